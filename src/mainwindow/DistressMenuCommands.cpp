/*
 * Carries out the Distress menu's commands. Each one opens a distress-area dialog or drives the
 * link, then counts its use in the hot list, even when the dialog interface is null or the
 * transceiver is not connected.
 */
#include "mainwindow/DistressMenuCommands.h"

#include "distress/ui/IDistressDialogs.h"
#include "foundation/Foundation.h"
#include "foundation/MenuItemNames.h"
#include "link/IDistressTest.h"
#include "link/Link.h"
#include "mainwindow/ActionsCommandTable.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IMenuWindow.h"

namespace tidepost {

DistressMenuCommands::DistressMenuCommands(Foundation& f, Link& link, const AreaDialogs& dialogs,
                                           const HotListHooks& hotList, IMenuWindow& window)
    : m_f(f), m_link(link), m_dialogs(dialogs), m_hotList(hotList), m_window(window) {}

void DistressMenuCommands::DistressGeneratorMenu_Click() {
    if (IDistressDialogs* distress = m_dialogs.Distress) distress->OpenDistressGenerator();
    m_hotList.Count(2022);
}

void DistressMenuCommands::mnuLatestDistress_Click() {
    m_link.Requests.LatestDistressRequested = true;
    // The request flag is raised before the command runs, and the wait window is shown after it.
    RunActionsCommand(m_f, m_link, MenuItems::mnuLatestDistress);
    m_window.ShowWaitForm();
    CountActionsCommand(m_hotList, MenuItems::mnuLatestDistress);
}

void DistressMenuCommands::DistressTestModeMenu_Click() {
    constexpr int kStartRequested = 0;
    // Without a transceiver connection, neither the test nor its window starts; only the use is
    // counted.
    if (m_f.gSession.MesConnected()) {
        // A null distress test still gets its window opened when connected; only the start event
        // is skipped.
        if (IDistressTest* test = m_link.DistressTest) test->HandleEvent(kStartRequested);
        m_window.ShowDistressButtonsTestWindow();
    }
    m_hotList.Count(2024);
}

void DistressMenuCommands::LMAlertSetting_Click() {
    if (IDistressDialogs* distress = m_dialogs.Distress) distress->OpenLmAlertSettings();
    m_hotList.Count(2032);
}

}  // namespace tidepost
