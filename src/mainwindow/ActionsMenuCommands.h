#pragma once
#include <QObject>

class QString;

namespace tidepost {

struct AreaDialogs;
struct Foundation;
struct HotListHooks;
class IMenuWindow;
struct Link;

// The Actions menu's commands (login, logout, preferred ocean, clear protocol), the status
// queries of the View menu, the mobile number and the communication log switch. Each queues its
// row of ActionsCommandTable as its guard allows and counts its use in the hot list last,
// whether or not the guard let the command through.
class ActionsMenuCommands : public QObject {
public:
    ActionsMenuCommands(Foundation& f, Link& link, const AreaDialogs& dialogs, const HotListHooks& hotList,
                        IMenuWindow& window);

    void LoginEastMenu_Click();
    void LoginPacificMenu_Click();
    void LoginIndianMenu_Click();
    void LoginWestMenu_Click();
    void LogoutMenu_Click();
    void PreferredEastMenu_Click();
    void PreferredPacificMenu_Click();
    void PreferredIndianMenu_Click();
    void PreferredWestMenu_Click();
    void PreferredNoneMenu_Click();
    void mnuAbortTransmission_Click();
    void TransceiverStatusMenu_Click();
    void GPSStatusMenu_Click();
    void PositionInfoMenu_Click();
    void mobileNoMenu_Click();
    void mnuLogPCComm_Click();

private:
    void CheckPreferredOceanMenu(bool checked);
    void SetPreferredOcean(const QString& item);

    Foundation& m_f;
    Link& m_link;
    const AreaDialogs& m_dialogs;
    const HotListHooks& m_hotList;
    IMenuWindow& m_window;
};

}  // namespace tidepost
