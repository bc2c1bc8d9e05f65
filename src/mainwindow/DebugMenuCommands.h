#pragma once
#include <QObject>
#include <QStringList>

class QWidget;

namespace tidepost {

struct Foundation;
class IMenuWindow;
struct Link;
struct LinkUi;
struct Messages;
struct AreaDialogs;

// The hidden developer menus Debug and Test: the debug display, the transceiver's type, the
// simulated receptions, replies and errors, the communication log window and the command
// dialog. None of them is counted in the hot list.
class DebugMenuCommands : public QObject {
public:
    // Without `messages` the simulated receive errors only mark their items.
    DebugMenuCommands(LinkUi& linkUi, Messages* messages, const AreaDialogs& dialogs, IMenuWindow& window);
    ~DebugMenuCommands() override;

    // The labels of the debug display that nothing else builds, hidden, in `area` beside "Label4".
    void AddDebugLabels(QWidget* area);

    void OnMenu_Click();
    void OffMenu_Click();
    void mnuEnableMenus_Click();
    void mnuChangeTo560L_Click();
    void mnuChangeTo560M_Click();
    void mnuChangeTo560D_Click();
    void mnuChangeTo560SSA_Click();
    void mnuSimDistressGenerator_Click();
    void mnuRxEGCRoutine_Click();
    void mnuRxEGCSafety_Click();
    void mnuRxEGCUrgency_Click();
    void mnuRxEGCDistress_Click();
    void mnuSimEgcRxError_Click();
    void mnuRepairEgcLog_Click();
    void mnuSim_st_e_Click();
    void mnuSimEnids_Click();
    void mnuSimInMsg560_Click();
    void mnuSimInDistMsg560_Click();
    void mnuSimMsgRxError_Click();
    // The message area's receive-error test window; nothing without that area's windows.
    void mnuTestRxError_Click();
    void mnuSimInfo21_Click();
    void mnuSimInfo22_Click();
    void mnuSimInfo105_Click();
    void mnuSimInfo111_Click();
    void mnuSimInfo193_Click();
    void mnuSimInfo116_Click();
    void mnuSimInfo325_Click();
    void mnuSimInfo325Double_Click();
    void mnuSimInfo450_Click();
    void mnuSimInfo473_Click();
    void mnuSimInfo553_Click();
    void mnuSimInfo111_105_325_103_Click();
    void mnuSimInfo80_811_393_221_Click();
    void mnuSimDistressInfos_Click();
    // The developer window "Simulate Infos", modal; released when it closes.
    void mnuGetInfo560_Click();
    void mnuSendCommand_Click();
    void mnuLogWindow_Click();

private:
    void SetDebugMode(bool on);
    // Inverts a check item's mark and returns the new state; `state` keeps it while the item is absent.
    bool ToggleCheckItem(const QString& name, bool& state);
    void QueueDebugCommand(const QString& text);
    void SimulateInfos(const QStringList& lines, bool infos, bool errors);

    Foundation& m_f;
    LinkUi& m_linkUi;
    Link& m_link;
    Messages* m_messages;
    const AreaDialogs& m_dialogs;
    IMenuWindow& m_window;
    bool m_debugMode = false;
    bool m_simDistressGenerator = false;
    bool m_simStE = false;
    bool m_simEnids = false;
    bool m_enableMenus = false;
    bool m_simEgcRxError = false;
    bool m_simMsgRxError = false;
};

}  // namespace tidepost
