/*
 * Turns menu clicks into table rows: most handlers call RunActionsCommand and then
 * CountActionsCommand with their item name, and add only what the table cannot hold. The preferred
 * ocean adds check marks and a settings entry, the status queries add the wait window and request
 * flags on m_link.Requests, and the mobile number adds the password guard. The object keeps
 * references only, so Foundation, Link, the dialogs, the hot list and the window must outlive it.
 */
#include "mainwindow/ActionsMenuCommands.h"

#include <QAction>

#include "config/ui/IConfigDialogs.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MenuItemNames.h"
#include "link/ILinkStatusWindows.h"
#include "link/Link.h"
#include "mainwindow/ActionsCommandTable.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/ConfigPasswordGuard.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IMenuWindow.h"

namespace tidepost {

ActionsMenuCommands::ActionsMenuCommands(Foundation& f, Link& link, const AreaDialogs& dialogs,
                                         const HotListHooks& hotList, IMenuWindow& window)
    : m_f(f), m_link(link), m_dialogs(dialogs), m_hotList(hotList), m_window(window) {}

void ActionsMenuCommands::LoginEastMenu_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::LoginEastMenu);
    CountActionsCommand(m_hotList, MenuItems::LoginEastMenu);
}

void ActionsMenuCommands::LoginPacificMenu_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::LoginPacificMenu);
    CountActionsCommand(m_hotList, MenuItems::LoginPacificMenu);
}

void ActionsMenuCommands::LoginIndianMenu_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::LoginIndianMenu);
    CountActionsCommand(m_hotList, MenuItems::LoginIndianMenu);
}

void ActionsMenuCommands::LoginWestMenu_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::LoginWestMenu);
    CountActionsCommand(m_hotList, MenuItems::LoginWestMenu);
}

void ActionsMenuCommands::LogoutMenu_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::LogoutMenu);
    CountActionsCommand(m_hotList, MenuItems::LogoutMenu);
}

// Items the window cannot find are skipped. Called with false before one item is checked, it makes
// the five items behave as one choice.
void ActionsMenuCommands::CheckPreferredOceanMenu(bool checked) {
    for (const char* name :
         {MenuItems::PreferredNoneMenu, MenuItems::PreferredEastMenu, MenuItems::PreferredPacificMenu,
          MenuItems::PreferredIndianMenu, MenuItems::PreferredWestMenu})
        if (QAction* item = m_window.MenuItem(name)) item->setChecked(checked);
}

// The check marks and the settings entry change only when the guard lets the line through, while
// the use is counted either way. Pacific chosen while disconnected is refused by its Connected
// guard, so the marks and "[Preferred Ocean]" stay as they were and only the count rises; when
// connected, "Pacific" is stored.
void ActionsMenuCommands::SetPreferredOcean(const QString& item) {
    if (RunActionsCommand(m_f, m_link, item)) {
        CheckPreferredOceanMenu(false);
        if (QAction* own = m_window.MenuItem(item)) own->setChecked(true);
        SetIniValue(m_f, "[Preferred Ocean]", ActionsCommandRow(item).PreferredOcean, true);
    }
    CountActionsCommand(m_hotList, item);
}

void ActionsMenuCommands::PreferredEastMenu_Click() { SetPreferredOcean(MenuItems::PreferredEastMenu); }
void ActionsMenuCommands::PreferredPacificMenu_Click() { SetPreferredOcean(MenuItems::PreferredPacificMenu); }
void ActionsMenuCommands::PreferredIndianMenu_Click() { SetPreferredOcean(MenuItems::PreferredIndianMenu); }
void ActionsMenuCommands::PreferredWestMenu_Click() { SetPreferredOcean(MenuItems::PreferredWestMenu); }
void ActionsMenuCommands::PreferredNoneMenu_Click() { SetPreferredOcean(MenuItems::PreferredNoneMenu); }

// Guard None, so "cl" is queued even without a connection; the row has no hot-list id, so nothing
// is counted.
void ActionsMenuCommands::mnuAbortTransmission_Click() {
    RunActionsCommand(m_f, m_link, MenuItems::mnuAbortTransmission);
}

// When connected, the request flag is set, the wait window shown and the line queued, then the
// status window's output is emptied. Without a connection the window is just shown, keeping
// whatever it held before.
void ActionsMenuCommands::TransceiverStatusMenu_Click() {
    ILinkStatusWindows* windows = m_link.Windows.StatusWindows;
    if (m_f.gSession.MesConnected()) {
        m_link.Requests.TransceiverStatusRequested = true;
        m_window.ShowWaitForm();
        RunActionsCommand(m_f, m_link, MenuItems::TransceiverStatusMenu);
        if (windows) windows->SetTransceiverStatusOutput(QString());
    } else if (windows) {
        windows->ShowTransceiverStatus();
    }
    CountActionsCommand(m_hotList, MenuItems::TransceiverStatusMenu);
}

void ActionsMenuCommands::GPSStatusMenu_Click() {
    if (m_f.gSession.MesConnected()) {
        m_window.ShowWaitForm();
        RunActionsCommand(m_f, m_link, MenuItems::GPSStatusMenu);
        m_link.Requests.GpsStatusRequested = true;
    } else if (m_link.Windows.StatusWindows) {
        m_link.Windows.StatusWindows->ShowGpsStatus();
    }
    CountActionsCommand(m_hotList, MenuItems::GPSStatusMenu);
}

// No connection check: the row's guard is None, so the flag is set and the line queued either way.
void ActionsMenuCommands::PositionInfoMenu_Click() {
    m_link.Requests.PositionFormRequested = true;
    m_window.ShowWaitForm();
    RunActionsCommand(m_f, m_link, MenuItems::PositionInfoMenu);
    CountActionsCommand(m_hotList, MenuItems::PositionInfoMenu);
}

// The mobile-number form opens only through the password guard and only if a configuration dialog
// exists. The use is counted whatever the password outcome.
void ActionsMenuCommands::mobileNoMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs.Config, 5, [this] {
        if (IConfigDialogs* config = m_dialogs.Config) config->ShowMobileNoChangeForm();
    });
    CountActionsCommand(m_hotList, MenuItems::mobileNoMenu);
}

// Toggles against the menu's current check mark and stores "Yes" or "No" under "[Logging]"; it
// uses no table row and is not counted in the hot list.
void ActionsMenuCommands::mnuLogPCComm_Click() {
    const bool logging = !m_window.IsLogPCCommChecked();
    m_window.SetLogPCCommChecked(logging);
    SetIniValue(m_f, "[Logging]", logging ? "Yes" : "No", true);
}

}  // namespace tidepost
