#pragma once
#include <QObject>

namespace tidepost {

struct AreaDialogs;
struct Foundation;
struct HotListHooks;
class IMenuWindow;
struct Link;

// The Distress menu's commands and the land mobile alert settings. The distress area builds and
// sends what these open; a command counts its use in the hot list whatever it then does.
class DistressMenuCommands : public QObject {
public:
    DistressMenuCommands(Foundation& f, Link& link, const AreaDialogs& dialogs, const HotListHooks& hotList,
                         IMenuWindow& window);

    void DistressGeneratorMenu_Click();
    // Asks for the latest distress information ("st -a") under the busy window.
    void mnuLatestDistress_Click();
    // Starts the distress buttons test while the transceiver answers and asks for its window.
    void DistressTestModeMenu_Click();
    void LMAlertSetting_Click();

private:
    Foundation& m_f;
    Link& m_link;
    const AreaDialogs& m_dialogs;
    const HotListHooks& m_hotList;
    IMenuWindow& m_window;
};

}  // namespace tidepost
