/*
 * Wires the main window's menu items and hot-list entries to their handlers, using static tables
 * kept per handler object. ConnectMenuCommands works through the Actions, Distress and Setup
 * tables in turn. For each table it connects every item it finds by object name to a member of
 * that menu object, and registers every hot-list row in HotListCommands by id and parent. It then
 * does the same for handlers that are members of MainForm itself. A table row with no matching
 * QAction is skipped without notice. Handlers are kept as member-function pointers and called
 * through the object captured with them, so that object must still exist whenever an item fires or
 * a hot-list entry runs.
 */
#include <QAction>

#include "link/Link.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SetupMenuCommands.h"

namespace tidepost {

namespace {

// One row of a menu table: the object name of a QAction in the window's menu tree, and the member
// of Menu that a click on it runs.
template <class Menu>
struct MenuCommand {
    // Looked up with findChild by object name, so it must match the QAction's objectName exactly,
    // letter case included.
    const char* Item;
    // Called on the Menu object passed to ConnectItems; the row itself holds no object.
    void (Menu::*Run)();
};

// The hot-list entries the handlers count and run again from the F12 popup: id, parent (0: any).
template <class Menu>
struct HotListCommand {
    // The key HotListCommandTable::Set stores the row under; the same id may appear in two rows
    // when their parents differ, as with the preferred-ocean rows.
    int Id;
    int ParentId;
    void (Menu::*Run)();
};

// Connects each item the menu tree holds to its handler in `menu`; absent items are skipped.
template <class Menu, std::size_t N>
void ConnectItems(const MainForm& form, Menu& menu, const MenuCommand<Menu> (&commands)[N]) {
    // The lambda copies the QAction pointer and the member pointer, so the table is not read again
    // when the item fires. Passing &menu as the context object makes Qt drop the connection when
    // the menu object is destroyed.
    for (const MenuCommand<Menu>& command : commands) {
        QAction* item = form.MenuItem(command.Item);
        if (item == nullptr) continue;
        QObject::connect(item, &QAction::triggered, &menu, [&menu, item, run = command.Run](bool checked) {
            // A check item's mark is the handler's to set: undo the toggle Qt made on the click.
            if (item->isCheckable()) item->setChecked(!checked);
            (menu.*run)();
        });
    }
}

// Registers every row of a hot-list table through HotListCommandTable::Set, each as a closure that
// calls the row's member on `menu`. The closure holds `menu` by reference, so `menu` must outlive
// the table's entries.
template <class Menu, std::size_t N>
void SetHotListRows(HotListCommandTable& table, Menu& menu, const HotListCommand<Menu> (&rows)[N]) {
    for (const HotListCommand<Menu>& row : rows)
        table.Set(row.Id, [&menu, run = row.Run] { (menu.*run)(); }, row.ParentId);
}

using Actions = ActionsMenuCommands;

// Items handled by ActionsMenuCommands; mnuAbortTransmission and mnuLogPCComm have no row in
// kActionsHotList below.
const MenuCommand<Actions> kActionsCommands[] = {
    {"LoginEastMenu", &Actions::LoginEastMenu_Click},
    {"LoginPacificMenu", &Actions::LoginPacificMenu_Click},
    {"LoginIndianMenu", &Actions::LoginIndianMenu_Click},
    {"LoginWestMenu", &Actions::LoginWestMenu_Click},
    {"LogoutMenu", &Actions::LogoutMenu_Click},
    {"PreferredEastMenu", &Actions::PreferredEastMenu_Click},
    {"PreferredPacificMenu", &Actions::PreferredPacificMenu_Click},
    {"PreferredIndianMenu", &Actions::PreferredIndianMenu_Click},
    {"PreferredWestMenu", &Actions::PreferredWestMenu_Click},
    {"PreferredNoneMenu", &Actions::PreferredNoneMenu_Click},
    {"mnuAbortTransmission", &Actions::mnuAbortTransmission_Click},
    {"TransceiverStatusMenu", &Actions::TransceiverStatusMenu_Click},
    {"GPSStatusMenu", &Actions::GPSStatusMenu_Click},
    {"PositionInfoMenu", &Actions::PositionInfoMenu_Click},
    {"mobileNoMenu", &Actions::mobileNoMenu_Click},
    {"mnuLogPCComm", &Actions::mnuLogPCComm_Click},
};

// Each id and parent here must equal what the matching Actions handler counts, or the popup's
// entry would run a command other than the one whose use was counted.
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

using Distress = DistressMenuCommands;

// Items handled by DistressMenuCommands; each of the four also has a row in kDistressHotList.
const MenuCommand<Distress> kDistressCommands[] = {
    {"DistressGeneratorMenu", &Distress::DistressGeneratorMenu_Click},
    {"mnuLatestDistress", &Distress::mnuLatestDistress_Click},
    {"DistressTestModeMenu", &Distress::DistressTestModeMenu_Click},
    {"LMAlertSetting", &Distress::LMAlertSetting_Click},
};

const HotListCommand<Distress> kDistressHotList[] = {
    {2023, 0, &Distress::mnuLatestDistress_Click},
    {2024, 0, &Distress::DistressTestModeMenu_Click},
    {2022, 0, &Distress::DistressGeneratorMenu_Click},
    {2032, 0, &Distress::LMAlertSetting_Click},
};

using Setup = SetupMenuCommands;

// Setup items; each of the eighteen also has a row in kSetupHotList.
const MenuCommand<Setup> kSetupCommands[] = {
    {"ConfigEGCMenu", &Setup::ConfigEGCMenu_Click},
    {"ConfigPasswordMenu", &Setup::ConfigPasswordMenu_Click},
    {"DefineSignature", &Setup::DefineSignature_Click},
    {"DNID", &Setup::DNID_Click},
    {"DNIDMenu", &Setup::DNIDMenu_Click},
    {"ENIDMenu", &Setup::ENIDMenu_Click},
    {"EMailServicesMenu", &Setup::EMailServicesMenu_Click},
    {"LESMenu", &Setup::LESMenu_Click},
    {"mnuRemoteConfigPassword", &Setup::mnuRemoteConfigPassword_Click},
    {"mnuSettings", &Setup::mnuSettings_Click},
    {"mnuTestSound", &Setup::mnuTestSound_Click},
    {"mnuVesselData", &Setup::mnuVesselData_Click},
    {"RoutingMenu", &Setup::RoutingMenu_Click},
    {"SetDefaultISPMenu", &Setup::SetDefaultISPMenu_Click},
    {"SetDefaultLESMenu", &Setup::SetDefaultLESMenu_Click},
    {"SetPcTimeMenu", &Setup::SetPcTimeMenu_Click},
    {"SystemInfoMenu", &Setup::SystemInfoMenu_Click},
    {"TransmitPasswordMenu", &Setup::TransmitPasswordMenu_Click},
};

// Each id here is the one its handler passes to m_hotList.Count, for example ConfigEGCMenu_Click
// counts 2028 and is set under 2028. Changing one without the other splits the count from the
// entry it should run.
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

using Handler = void (MainForm::*)();

// The same shape as MenuCommand, but the handlers are MainForm members and run on the window
// itself, so no menu object is involved.
struct FormMenuCommand {
    const char* Item;
    Handler Run;
};

// The menu items and their handlers. Items the menu tree does not hold are skipped.
const FormMenuCommand kMenuCommands[] = {
    {"mnuLogWindow", &MainForm::mnuLogWindow_Click},
    {"mnuSendCommand", &MainForm::mnuSendCommand_Click},
    {"OnMenu", &MainForm::OnMenu_Click},
    {"OffMenu", &MainForm::OffMenu_Click},
    {"mnuEnableMenus", &MainForm::mnuEnableMenus_Click},
    {"mnuChangeTo560L", &MainForm::mnuChangeTo560L_Click},
    {"mnuChangeTo560M", &MainForm::mnuChangeTo560M_Click},
    {"mnuChangeTo560D", &MainForm::mnuChangeTo560D_Click},
    {"mnuChangeTo560SSA", &MainForm::mnuChangeTo560SSA_Click},
    {"mnuSimDistressGenerator", &MainForm::mnuSimDistressGenerator_Click},
    {"mnuRxEGCRoutine", &MainForm::mnuRxEGCRoutine_Click},
    {"mnuRxEGCSafety", &MainForm::mnuRxEGCSafety_Click},
    {"mnuRxEGCUrgency", &MainForm::mnuRxEGCUrgency_Click},
    {"mnuRxEGCDistress", &MainForm::mnuRxEGCDistress_Click},
    {"mnuSimEgcRxError", &MainForm::mnuSimEgcRxError_Click},
    {"mnuRepairEgcLog", &MainForm::mnuRepairEgcLog_Click},
    {"mnuSim_st_e", &MainForm::mnuSim_st_e_Click},
    {"mnuSimEnids", &MainForm::mnuSimEnids_Click},
    {"mnuSimInMsg560", &MainForm::mnuSimInMsg560_Click},
    {"mnuSimInDistMsg560", &MainForm::mnuSimInDistMsg560_Click},
    {"mnuSimMsgRxError", &MainForm::mnuSimMsgRxError_Click},
    {"mnuTestRxError", &MainForm::mnuTestRxError_Click},
    {"mnuSimInfo21", &MainForm::mnuSimInfo21_Click},
    {"mnuSimInfo22", &MainForm::mnuSimInfo22_Click},
    {"mnuSimInfo105", &MainForm::mnuSimInfo105_Click},
    {"mnuSimInfo111", &MainForm::mnuSimInfo111_Click},
    {"mnuSimInfo193", &MainForm::mnuSimInfo193_Click},
    {"mnuSimInfo116", &MainForm::mnuSimInfo116_Click},
    {"mnuSimInfo325", &MainForm::mnuSimInfo325_Click},
    {"mnuSimInfo325Double", &MainForm::mnuSimInfo325Double_Click},
    {"mnuSimInfo450", &MainForm::mnuSimInfo450_Click},
    {"mnuSimInfo473", &MainForm::mnuSimInfo473_Click},
    {"mnuSimInfo553", &MainForm::mnuSimInfo553_Click},
    {"mnuSimInfo111_105_325_103", &MainForm::mnuSimInfo111_105_325_103_Click},
    {"mnuSimInfo80_811_393_221", &MainForm::mnuSimInfo80_811_393_221_Click},
    {"mnuGetInfo560", &MainForm::mnuGetInfo560_Click},
    {"mnuSimDistressInfos", &MainForm::mnuSimDistressInfos_Click},
};

// Hot-list row for a MainForm member, with ParentId read as in HotListCommand.
struct FormHotListCommand {
    int Id;
    int ParentId;
    Handler Run;
};

// Only these two window-level commands have hot-list rows; none of the items in kMenuCommands has
// one.
const FormHotListCommand kHotListCommands[] = {
    {2046, 0, &MainForm::CommSettings_Click},
    {2010, 0, &MainForm::TerminalModeMenu_Click},
};

}  // namespace

// findChild searches every descendant of the window, so it finds actions in nested submenus; it
// returns nullptr when no object has that name.
QAction* MainForm::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

// Meant to run once: connect adds a new connection on every call, so a second call would make each
// click run its handler twice.
void MainForm::ConnectMenuCommands() {
    ConnectItems(*this, ActionsMenu(), kActionsCommands);
    // The object ActionsMenu() returns here is the one the hot-list closures keep by reference;
    // the same holds for DistressMenu() and SetupMenu() below.
    SetHotListRows(HotListCommands, ActionsMenu(), kActionsHotList);
    ConnectItems(*this, DistressMenu(), kDistressCommands);
    SetHotListRows(HotListCommands, DistressMenu(), kDistressHotList);
    ConnectItems(*this, SetupMenu(), kSetupCommands);
    SetHotListRows(HotListCommands, SetupMenu(), kSetupHotList);
    // The same connection ConnectItems makes, with the window serving as both handler object and
    // connection context.
    for (const FormMenuCommand& command : kMenuCommands) {
        QAction* item = MenuItem(command.Item);
        if (item == nullptr) continue;
        connect(item, &QAction::triggered, this, [this, item, run = command.Run](bool checked) {
            // A check item's mark is the handler's to set: undo the toggle Qt made on the click.
            if (item->isCheckable()) item->setChecked(!checked);
            (this->*run)();
        });
    }
    // Registered in the same HotListCommands table as the menu-object rows, after all of them.
    for (const FormHotListCommand& command : kHotListCommands)
        HotListCommands.Set(command.Id, [this, run = command.Run] { (this->*run)(); }, command.ParentId);
    AddDebugLabels();
    // The developer menus are never offered.
    for (const char* menu : {"mnuDebug", "mnuTest"})
        if (QAction* item = MenuItem(menu)) item->setVisible(false);
}

}  // namespace tidepost
