/*
 * Wires the main window's menu items and F12 hot-list entries to handler methods on four command
 * objects (actions, distress, setup, debug) and on the window itself. Each table pairs either an
 * item's object name or a hot-list id and parent with a member-function pointer.
 * ConnectMenuCommands walks the tables in a fixed order: it looks each item up by object name
 * among the window's descendants, connects its triggered signal to the handler, and collects the
 * names it cannot find in UnconnectedMenuCommands. Hot-list rows go into HotListCommands. The
 * developer menus are hidden last.
 */
#include <QAction>

#include "foundation/MenuItemNames.h"
#include "link/Link.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SetupMenuCommands.h"

namespace tidepost {

namespace {

// One menu item and the handler to run when it is triggered.
template <class Menu>
struct MenuCommand {
    // The item's object name as MenuItem looks it up; it is read as Latin-1 when it is recorded as
    // missing.
    const char* Item;
    // Called on the command object passed to ConnectItems, never on the window unless that object
    // is the window.
    void (Menu::*Run)();
};

// The hot-list entries the handlers count and run again from the F12 popup: id, parent (0: any).
template <class Menu>
struct HotListCommand {
    // The hot-list id; the same id may appear in more than one row if the parents differ, as 2049
    // does under parent 0 and parent 2056.
    int Id;
    // Parent 0 matches the id under any parent; a non-zero parent narrows the row to entries under
    // that parent.
    int ParentId;
    // Run on the object handed to SetHotListRows.
    void (Menu::*Run)();
};

// Connects each item the menu tree holds to its handler in `menu`; the names of absent items go
// into `missing`.
template <class Menu, std::size_t N>
void ConnectItems(const MainForm& form, Menu& menu, const MenuCommand<Menu> (&commands)[N], QStringList& missing) {
    // Each table row is handled on its own, so one absent item does not stop the rest from
    // connecting.
    for (const MenuCommand<Menu>& command : commands) {
        // Null when the window holds no QAction with that object name.
        QAction* item = form.MenuItem(command.Item);
        // An absent item is not treated as an error: its name is kept for the caller, and the loop
        // moves on to the next row.
        if (item == nullptr) {
            missing.append(QString::fromLatin1(command.Item));
            continue;
        }
        // `menu` is the connection's context object, so the connection ends when the command
        // object is destroyed. The lambda keeps the item pointer so it can read and reset the
        // item's checked state.
        QObject::connect(item, &QAction::triggered, &menu, [&menu, item, run = command.Run](bool checked) {
            // A check item's mark is the handler's to set: undo the toggle Qt made on the click.
            if (item->isCheckable()) item->setChecked(!checked);
            (menu.*run)();
        });
    }
}

// Registers each row in `table` under its id and parent. Each stored callback holds `menu` by
// reference, so the command object must outlive the table's use of it.
template <class Menu, std::size_t N>
void SetHotListRows(HotListCommandTable& table, Menu& menu, const HotListCommand<Menu> (&rows)[N]) {
    // Rows go in table order, so a shared id is set once for each distinct parent.
    for (const HotListCommand<Menu>& row : rows)
        table.Set(row.Id, [&menu, run = row.Run] { (menu.*run)(); }, row.ParentId);
}

using Actions = ActionsMenuCommands;

// Login and preferred-ocean choices, aborting a transmission, status queries, mobile number and PC
// communication logging.
const MenuCommand<Actions> kActionsCommands[] = {
    {MenuItems::LoginEastMenu, &Actions::LoginEastMenu_Click},
    {MenuItems::LoginPacificMenu, &Actions::LoginPacificMenu_Click},
    {MenuItems::LoginIndianMenu, &Actions::LoginIndianMenu_Click},
    {MenuItems::LoginWestMenu, &Actions::LoginWestMenu_Click},
    {MenuItems::LogoutMenu, &Actions::LogoutMenu_Click},
    {MenuItems::PreferredEastMenu, &Actions::PreferredEastMenu_Click},
    {MenuItems::PreferredPacificMenu, &Actions::PreferredPacificMenu_Click},
    {MenuItems::PreferredIndianMenu, &Actions::PreferredIndianMenu_Click},
    {MenuItems::PreferredWestMenu, &Actions::PreferredWestMenu_Click},
    {MenuItems::PreferredNoneMenu, &Actions::PreferredNoneMenu_Click},
    {MenuItems::mnuAbortTransmission, &Actions::mnuAbortTransmission_Click},
    {MenuItems::TransceiverStatusMenu, &Actions::TransceiverStatusMenu_Click},
    {MenuItems::GPSStatusMenu, &Actions::GPSStatusMenu_Click},
    {MenuItems::PositionInfoMenu, &Actions::PositionInfoMenu_Click},
    {MenuItems::mobileNoMenu, &Actions::mobileNoMenu_Click},
    {MenuItems::mnuLogPCComm, &Actions::mnuLogPCComm_Click},
};

// mnuAbortTransmission and mnuLogPCComm have menu items here but no hot-list row.
const HotListCommand<Actions> kActionsHotList[] = {
    {2049, 0, &Actions::LoginEastMenu_Click},
    {2050, 0, &Actions::LoginPacificMenu_Click},
    {2051, 0, &Actions::LoginIndianMenu_Click},
    {2052, 0, &Actions::LoginWestMenu_Click},
    {2053, 0, &Actions::LogoutMenu_Click},
    // The preferred-ocean commands count the Login ids under their own parent: their entries must
    // set the preferred ocean, never log the terminal in.
    {2049, 2056, &Actions::PreferredEastMenu_Click},
    {2050, 2056, &Actions::PreferredPacificMenu_Click},
    {2051, 2056, &Actions::PreferredIndianMenu_Click},
    {2052, 2056, &Actions::PreferredWestMenu_Click},
    {2057, 0, &Actions::PreferredNoneMenu_Click},
    {2007, 0, &Actions::TransceiverStatusMenu_Click},
    {2008, 0, &Actions::GPSStatusMenu_Click},
    {2009, 0, &Actions::PositionInfoMenu_Click},
    {2035, 0, &Actions::mobileNoMenu_Click},
};

using Debug = DebugMenuCommands;

// The debug commands are connected to menu items only; no hot-list table is set up for them.
const MenuCommand<Debug> kDebugCommands[] = {
    {MenuItems::mnuLogWindow, &Debug::mnuLogWindow_Click},
    {MenuItems::mnuSendCommand, &Debug::mnuSendCommand_Click},
    {MenuItems::OnMenu, &Debug::OnMenu_Click},
    {MenuItems::OffMenu, &Debug::OffMenu_Click},
    {MenuItems::mnuEnableMenus, &Debug::mnuEnableMenus_Click},
    {MenuItems::mnuChangeTo560L, &Debug::mnuChangeTo560L_Click},
    {MenuItems::mnuChangeTo560M, &Debug::mnuChangeTo560M_Click},
    {MenuItems::mnuChangeTo560D, &Debug::mnuChangeTo560D_Click},
    {MenuItems::mnuChangeTo560SSA, &Debug::mnuChangeTo560SSA_Click},
    {MenuItems::mnuSimDistressGenerator, &Debug::mnuSimDistressGenerator_Click},
    {MenuItems::mnuRxEGCRoutine, &Debug::mnuRxEGCRoutine_Click},
    {MenuItems::mnuRxEGCSafety, &Debug::mnuRxEGCSafety_Click},
    {MenuItems::mnuRxEGCUrgency, &Debug::mnuRxEGCUrgency_Click},
    {MenuItems::mnuRxEGCDistress, &Debug::mnuRxEGCDistress_Click},
    {MenuItems::mnuSimEgcRxError, &Debug::mnuSimEgcRxError_Click},
    {MenuItems::mnuRepairEgcLog, &Debug::mnuRepairEgcLog_Click},
    {MenuItems::mnuSim_st_e, &Debug::mnuSim_st_e_Click},
    {MenuItems::mnuSimEnids, &Debug::mnuSimEnids_Click},
    {MenuItems::mnuSimInMsg560, &Debug::mnuSimInMsg560_Click},
    {MenuItems::mnuSimInDistMsg560, &Debug::mnuSimInDistMsg560_Click},
    {MenuItems::mnuSimMsgRxError, &Debug::mnuSimMsgRxError_Click},
    {MenuItems::mnuTestRxError, &Debug::mnuTestRxError_Click},
    {MenuItems::mnuSimInfo21, &Debug::mnuSimInfo21_Click},
    {MenuItems::mnuSimInfo22, &Debug::mnuSimInfo22_Click},
    {MenuItems::mnuSimInfo105, &Debug::mnuSimInfo105_Click},
    {MenuItems::mnuSimInfo111, &Debug::mnuSimInfo111_Click},
    {MenuItems::mnuSimInfo193, &Debug::mnuSimInfo193_Click},
    {MenuItems::mnuSimInfo116, &Debug::mnuSimInfo116_Click},
    {MenuItems::mnuSimInfo325, &Debug::mnuSimInfo325_Click},
    {MenuItems::mnuSimInfo325Double, &Debug::mnuSimInfo325Double_Click},
    {MenuItems::mnuSimInfo450, &Debug::mnuSimInfo450_Click},
    {MenuItems::mnuSimInfo473, &Debug::mnuSimInfo473_Click},
    {MenuItems::mnuSimInfo553, &Debug::mnuSimInfo553_Click},
    {MenuItems::mnuSimInfo111_105_325_103, &Debug::mnuSimInfo111_105_325_103_Click},
    {MenuItems::mnuSimInfo80_811_393_221, &Debug::mnuSimInfo80_811_393_221_Click},
    {MenuItems::mnuGetInfo560, &Debug::mnuGetInfo560_Click},
    {MenuItems::mnuSimDistressInfos, &Debug::mnuSimDistressInfos_Click},
};

using Distress = DistressMenuCommands;

// The distress generator, the latest distress, the distress test mode and the alert setting.
const MenuCommand<Distress> kDistressCommands[] = {
    {MenuItems::DistressGeneratorMenu, &Distress::DistressGeneratorMenu_Click},
    {MenuItems::mnuLatestDistress, &Distress::mnuLatestDistress_Click},
    {MenuItems::DistressTestModeMenu, &Distress::DistressTestModeMenu_Click},
    {MenuItems::LMAlertSetting, &Distress::LMAlertSetting_Click},
};

// One row per distress menu command, each under any parent.
const HotListCommand<Distress> kDistressHotList[] = {
    {2023, 0, &Distress::mnuLatestDistress_Click},
    {2024, 0, &Distress::DistressTestModeMenu_Click},
    {2022, 0, &Distress::DistressGeneratorMenu_Click},
    {2032, 0, &Distress::LMAlertSetting_Click},
};

using Setup = SetupMenuCommands;

// The setup menu's configuration dialogs and settings.
const MenuCommand<Setup> kSetupCommands[] = {
    {MenuItems::ConfigEGCMenu, &Setup::ConfigEGCMenu_Click},
    {MenuItems::ConfigPasswordMenu, &Setup::ConfigPasswordMenu_Click},
    {MenuItems::DefineSignature, &Setup::DefineSignature_Click},
    {MenuItems::DNID, &Setup::DNID_Click},
    {MenuItems::DNIDMenu, &Setup::DNIDMenu_Click},
    {MenuItems::ENIDMenu, &Setup::ENIDMenu_Click},
    {MenuItems::EMailServicesMenu, &Setup::EMailServicesMenu_Click},
    {MenuItems::LESMenu, &Setup::LESMenu_Click},
    {MenuItems::mnuRemoteConfigPassword, &Setup::mnuRemoteConfigPassword_Click},
    {MenuItems::mnuSettings, &Setup::mnuSettings_Click},
    {MenuItems::mnuTestSound, &Setup::mnuTestSound_Click},
    {MenuItems::mnuVesselData, &Setup::mnuVesselData_Click},
    {MenuItems::RoutingMenu, &Setup::RoutingMenu_Click},
    {MenuItems::SetDefaultISPMenu, &Setup::SetDefaultISPMenu_Click},
    {MenuItems::SetDefaultLESMenu, &Setup::SetDefaultLESMenu_Click},
    {MenuItems::SetPcTimeMenu, &Setup::SetPcTimeMenu_Click},
    {MenuItems::SystemInfoMenu, &Setup::SystemInfoMenu_Click},
    {MenuItems::TransmitPasswordMenu, &Setup::TransmitPasswordMenu_Click},
};

// Every setup command has exactly one hot-list row, and each row is under any parent.
const HotListCommand<Setup> kSetupHotList[] = {
    {2028, 0, &Setup::ConfigEGCMenu_Click},
    {2044, 0, &Setup::ConfigPasswordMenu_Click},
    {1998, 0, &Setup::DefineSignature_Click},
    {2017, 0, &Setup::DNID_Click},
    {2029, 0, &Setup::DNIDMenu_Click},
    {2030, 0, &Setup::ENIDMenu_Click},
    {2034, 0, &Setup::EMailServicesMenu_Click},
    {2033, 0, &Setup::LESMenu_Click},
    {2045, 0, &Setup::mnuRemoteConfigPassword_Click},
    {2716, 0, &Setup::mnuSettings_Click},
    {1503, 0, &Setup::mnuTestSound_Click},
    {1999, 0, &Setup::mnuVesselData_Click},
    {2031, 0, &Setup::RoutingMenu_Click},
    {2027, 0, &Setup::SetDefaultISPMenu_Click},
    {2026, 0, &Setup::SetDefaultLESMenu_Click},
    {2041, 0, &Setup::SetPcTimeMenu_Click},
    {2061, 0, &Setup::SystemInfoMenu_Click},
    {2043, 0, &Setup::TransmitPasswordMenu_Click},
};

// The window's own commands in the hot list; their items are connected where the menus are built.
const HotListCommand<MainForm> kFormHotList[] = {
    {2046, 0, &MainForm::CommSettings_Click},
    {2010, 0, &MainForm::TerminalModeMenu_Click},
};

}  // namespace

// findChild searches all descendants recursively and returns the first action with that object
// name, or null if there is none.
QAction* MainForm::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

// The tables are handled in a fixed order: actions, distress, setup and debug, with their hot-list
// rows, then the window's own hot-list rows.
void MainForm::ConnectMenuCommands() {
    // Emptied first, so after the call the list holds only the items this pass could not find.
    UnconnectedMenuCommands.clear();
    ConnectItems(*this, ActionsMenu(), kActionsCommands, UnconnectedMenuCommands);
    SetHotListRows(HotListCommands, ActionsMenu(), kActionsHotList);
    ConnectItems(*this, DistressMenu(), kDistressCommands, UnconnectedMenuCommands);
    SetHotListRows(HotListCommands, DistressMenu(), kDistressHotList);
    ConnectItems(*this, SetupMenu(), kSetupCommands, UnconnectedMenuCommands);
    SetHotListRows(HotListCommands, SetupMenu(), kSetupHotList);
    ConnectItems(*this, DebugMenu(), kDebugCommands, UnconnectedMenuCommands);
    // The window itself is the command object here, so these rows call MainForm's own handlers.
    SetHotListRows(HotListCommands, *this, kFormHotList);
    DebugMenu().AddDebugLabels(centralWidget());
    // The developer menus are never offered.
    for (const char* menu : {MenuItems::mnuDebug, MenuItems::mnuTest})
        if (QAction* item = MenuItem(menu)) item->setVisible(false);
}

}  // namespace tidepost
