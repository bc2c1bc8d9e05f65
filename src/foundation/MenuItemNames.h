/*
 * Holds each menu and menu item object name of the main window as an inline constexpr char array
 * whose text is spelled exactly as its identifier, grouped under the menu it sits in. Indexed
 * turns a control array's base name and an index into the name of one item. Whoever names an entry
 * and whoever looks one up both read the same array, so the two cannot drift apart. An item of a
 * control array has no constant of its own; it is reached through its base constant and Indexed.
 */
#pragma once
#include <QLatin1StringView>
#include <QString>

// The object names of the main window's menus and menu items, each spelled once: the menu tree
// names its entries with these, and every area that finds, enables or runs an item by name uses
// them too, so a misspelt name does not compile.
namespace tidepost::MenuItems {

// File
inline constexpr char FileMenu[] = "FileMenu";
// Being inline, each array is one object shared by every translation unit that includes this
// header, so no source file has to define it. Being constexpr, its text is fixed at compile time
// and can be used where a constant expression is needed. A const char* to it stays valid for the
// whole run.
inline constexpr char mnuNewMsg[] = "mnuNewMsg";
inline constexpr char mnuOpenMsg[] = "mnuOpenMsg";
inline constexpr char mnuSaveMsg[] = "mnuSaveMsg";
inline constexpr char mnuMergeMsg[] = "mnuMergeMsg";
inline constexpr char mnuPrintEditor[] = "mnuPrintEditor";
inline constexpr char mnuExit[] = "mnuExit";

// Edit
inline constexpr char Edit[] = "Edit";
// The spellings keep their own mix of prefixes and letter case, such as the all-small
// insertmobilenumber beside InsertSignature. The text is the object name itself, so changing one
// letter renames the entry at once for the tree and for every lookup.
inline constexpr char mnuCut[] = "mnuCut";
inline constexpr char mnuCopy[] = "mnuCopy";
inline constexpr char mnuPaste[] = "mnuPaste";
inline constexpr char mnuMsgTextSize[] = "mnuMsgTextSize";
inline constexpr char mnuMsgTextSizeInc[] = "mnuMsgTextSizeInc";
inline constexpr char mnuMsgTextSizeDec[] = "mnuMsgTextSizeDec";
inline constexpr char mnuInsert[] = "mnuInsert";
inline constexpr char InsertPosition[] = "InsertPosition";
inline constexpr char mnuInsertSpeedCourse[] = "mnuInsertSpeedCourse";
inline constexpr char InsertSignature[] = "InsertSignature";
inline constexpr char insertmobilenumber[] = "insertmobilenumber";
inline constexpr char Insertutcdatetime[] = "Insertutcdatetime";
inline constexpr char InsertLocalDateTime[] = "InsertLocalDateTime";
inline constexpr char mnuInsertVesselName[] = "mnuInsertVesselName";
inline constexpr char mnuInsertVesselData[] = "mnuInsertVesselData";
inline constexpr char DefineSignature[] = "DefineSignature";
inline constexpr char mnuVesselData[] = "mnuVesselData";

// View
inline constexpr char mnuView[] = "mnuView";
inline constexpr char mnuViewEditor[] = "mnuViewEditor";
inline constexpr char mnuViewDistressEditor[] = "mnuViewDistressEditor";
inline constexpr char InboxMenu[] = "InboxMenu";
inline constexpr char SentItemsMenu[] = "SentItemsMenu";
inline constexpr char EgcMenu[] = "EgcMenu";
inline constexpr char mnuInfoLog[] = "mnuInfoLog";
inline constexpr char mnuBrowser[] = "mnuBrowser";
inline constexpr char TransceiverStatusMenu[] = "TransceiverStatusMenu";
inline constexpr char GPSStatusMenu[] = "GPSStatusMenu";
inline constexpr char PositionInfoMenu[] = "PositionInfoMenu";
inline constexpr char TerminalModeMenu[] = "TerminalModeMenu";
inline constexpr char mnuCompactMode[] = "mnuCompactMode";

// Messaging
inline constexpr char SendMenu[] = "SendMenu";
inline constexpr char mnuNewMessage[] = "mnuNewMessage";
inline constexpr char mnuContacts[] = "mnuContacts";
inline constexpr char mnuFunctionKeyS[] = "mnuFunctionKeyS";
// Only the base of the names is stored here. The item for F1 is Indexed(mnuF, 0) and the item for
// F8 is Indexed(mnuF, 7), so the index is one less than the key's number.
inline constexpr char mnuF[] = "mnuF";  // a control array, "mnuF(0)" to "mnuF(7)": F1 to F8
inline constexpr char mnuFunctionKeySetup[] = "mnuFunctionKeySetup";
inline constexpr char DNID[] = "DNID";
inline constexpr char SendMessage[] = "SendMessage";

// Distress
inline constexpr char DistressMenu[] = "DistressMenu";
inline constexpr char DistressGeneratorMenu[] = "DistressGeneratorMenu";
inline constexpr char mnuLatestDistress[] = "mnuLatestDistress";
inline constexpr char DistressTestModeMenu[] = "DistressTestModeMenu";
inline constexpr char mnuTestSound[] = "mnuTestSound";

// Setup
inline constexpr char ConfigMenu[] = "ConfigMenu";
inline constexpr char SetDefaultISPMenu[] = "SetDefaultISPMenu";
inline constexpr char SetDefaultLESMenu[] = "SetDefaultLESMenu";
inline constexpr char ConfigEGCMenu[] = "ConfigEGCMenu";
inline constexpr char DNIDMenu[] = "DNIDMenu";
inline constexpr char ENIDMenu[] = "ENIDMenu";
inline constexpr char RoutingMenu[] = "RoutingMenu";
inline constexpr char LMAlertSetting[] = "LMAlertSetting";
inline constexpr char LESMenu[] = "LESMenu";
inline constexpr char EMailServicesMenu[] = "EMailServicesMenu";
inline constexpr char mobileNoMenu[] = "mobileNoMenu";
inline constexpr char SetPcTimeMenu[] = "SetPcTimeMenu";
inline constexpr char PasswordMenu[] = "PasswordMenu";
inline constexpr char TransmitPasswordMenu[] = "TransmitPasswordMenu";
inline constexpr char ConfigPasswordMenu[] = "ConfigPasswordMenu";
inline constexpr char mnuRemoteConfigPassword[] = "mnuRemoteConfigPassword";
inline constexpr char mnuLanguage[] = "mnuLanguage";
inline constexpr char mnuSelectCodePage[] = "mnuSelectCodePage";
inline constexpr char mnuWindows1251Cyrillic[] = "mnuWindows1251Cyrillic";
inline constexpr char mnuDos866Cyrillic[] = "mnuDos866Cyrillic";
inline constexpr char CommSettings[] = "CommSettings";
inline constexpr char mnuSettings[] = "mnuSettings";

// Actions
inline constexpr char OptionsMenu[] = "OptionsMenu";
inline constexpr char LoginMenu[] = "LoginMenu";
inline constexpr char LoginEastMenu[] = "LoginEastMenu";
inline constexpr char LoginPacificMenu[] = "LoginPacificMenu";
inline constexpr char LoginIndianMenu[] = "LoginIndianMenu";
inline constexpr char LoginWestMenu[] = "LoginWestMenu";
inline constexpr char LogoutMenu[] = "LogoutMenu";
inline constexpr char mnuPreferredOcean[] = "mnuPreferredOcean";
inline constexpr char ScanMenu[] = "ScanMenu";
inline constexpr char SetPreferredOceanMenu[] = "SetPreferredOceanMenu";
inline constexpr char PreferredEastMenu[] = "PreferredEastMenu";
inline constexpr char PreferredPacificMenu[] = "PreferredPacificMenu";
inline constexpr char PreferredIndianMenu[] = "PreferredIndianMenu";
inline constexpr char PreferredWestMenu[] = "PreferredWestMenu";
inline constexpr char PreferredNoneMenu[] = "PreferredNoneMenu";
inline constexpr char LinktestMenu[] = "LinktestMenu";
inline constexpr char mnuAbortTransmission[] = "mnuAbortTransmission";

// Forms
inline constexpr char mnuForms[] = "mnuForms";
// Sixty-four items share this base, with indices 0 to 63. An item's name is Indexed(mnuForm, i),
// so Indexed(mnuForm, 12) is "mnuForm(12)".
inline constexpr char mnuForm[] = "mnuForm";  // a control array, "mnuForm(0)" to "mnuForm(63)"

// Help
inline constexpr char HelpMenu[] = "HelpMenu";
inline constexpr char SystemInfoMenu[] = "SystemInfoMenu";
inline constexpr char mnuAbout[] = "mnuAbout";
inline constexpr char mnuLogging[] = "mnuLogging";
inline constexpr char mnuLogPCComm[] = "mnuLogPCComm";

// The developer menus, never offered
inline constexpr char mnuDebug[] = "mnuDebug";
inline constexpr char DebugMenu[] = "DebugMenu";
inline constexpr char OnMenu[] = "OnMenu";
inline constexpr char OffMenu[] = "OffMenu";
inline constexpr char mnuEnableMenus[] = "mnuEnableMenus";
inline constexpr char mnuChangeTo560L[] = "mnuChangeTo560L";
inline constexpr char mnuChangeTo560M[] = "mnuChangeTo560M";
inline constexpr char mnuChangeTo560D[] = "mnuChangeTo560D";
inline constexpr char mnuChangeTo560SSA[] = "mnuChangeTo560SSA";

inline constexpr char mnuTest[] = "mnuTest";
inline constexpr char mnuLogWindow[] = "mnuLogWindow";
inline constexpr char mnuDistressGenerator[] = "mnuDistressGenerator";
inline constexpr char mnuSimDistressGenerator[] = "mnuSimDistressGenerator";
inline constexpr char mnuTestEGC[] = "mnuTestEGC";
inline constexpr char mnuRxEGCRoutine[] = "mnuRxEGCRoutine";
inline constexpr char mnuRxEGCSafety[] = "mnuRxEGCSafety";
inline constexpr char mnuRxEGCUrgency[] = "mnuRxEGCUrgency";
inline constexpr char mnuRxEGCDistress[] = "mnuRxEGCDistress";
inline constexpr char mnuSimEgcRxError[] = "mnuSimEgcRxError";
inline constexpr char mnuRepairEgcLog[] = "mnuRepairEgcLog";
inline constexpr char mnuSim_st_e[] = "mnuSim_st_e";
inline constexpr char muEnid[] = "muEnid";
inline constexpr char mnuSimEnids[] = "mnuSimEnids";
inline constexpr char mnuSimMessage[] = "mnuSimMessage";
inline constexpr char mnuSimInMsg560[] = "mnuSimInMsg560";
inline constexpr char mnuSimInDistMsg560[] = "mnuSimInDistMsg560";
inline constexpr char mnuSimMsgRxError[] = "mnuSimMsgRxError";
inline constexpr char mnuTestRxError[] = "mnuTestRxError";
inline constexpr char mnuDontSendMsg[] = "mnuDontSendMsg";
inline constexpr char mnuSimulateInfos[] = "mnuSimulateInfos";
inline constexpr char mnuSimInfoEasy[] = "mnuSimInfoEasy";
inline constexpr char mnuSimInfo21[] = "mnuSimInfo21";
inline constexpr char mnuSimInfo22[] = "mnuSimInfo22";
inline constexpr char mnuSimInfo105[] = "mnuSimInfo105";
inline constexpr char mnuSimInfo111[] = "mnuSimInfo111";
inline constexpr char mnuSimInfo193[] = "mnuSimInfo193";
inline constexpr char mnuSimInfo116[] = "mnuSimInfo116";
inline constexpr char mnuSimInfo325[] = "mnuSimInfo325";
inline constexpr char mnuSimInfo325Double[] = "mnuSimInfo325Double";
inline constexpr char mnuSimInfo450[] = "mnuSimInfo450";
inline constexpr char mnuSimInfo473[] = "mnuSimInfo473";
inline constexpr char mnuSimInfo553[] = "mnuSimInfo553";
inline constexpr char mnuSimInfo111_105_325_103[] = "mnuSimInfo111_105_325_103";
inline constexpr char mnuSimInfo80_811_393_221[] = "mnuSimInfo80_811_393_221";
inline constexpr char mnuDebugInfos[] = "mnuDebugInfos";
inline constexpr char mnuGetInfo560[] = "mnuGetInfo560";
inline constexpr char mnuSimDistressInfos[] = "mnuSimDistressInfos";
inline constexpr char mnuSendCommand[] = "mnuSendCommand";

// The folder grids' popup menus
inline constexpr char mnuMessagePopUp[] = "mnuMessagePopUp";
// a control array, "mnuMessagePopUpItem(0)" to "mnuMessagePopUpItem(10)"
inline constexpr char mnuMessagePopUpItem[] = "mnuMessagePopUpItem";

// Each popup below is listed as its own menu name followed by its items' names. These items are
// single constants rather than a control array, so they are used directly, with no Indexed.
inline constexpr char SentItemsPopup[] = "SentItemsPopup";
inline constexpr char OpenSentMessage[] = "OpenSentMessage";
inline constexpr char SentItemsSortColumn[] = "SentItemsSortColumn";
inline constexpr char ResubmitMessage[] = "ResubmitMessage";
inline constexpr char SentItemsDeleteMessage[] = "SentItemsDeleteMessage";

inline constexpr char InboxPopup[] = "InboxPopup";
inline constexpr char OpenMessage[] = "OpenMessage";
inline constexpr char InSortColumn[] = "InSortColumn";
inline constexpr char InboxMarkUnread[] = "InboxMarkUnread";
inline constexpr char InboxDeleteMessage[] = "InboxDeleteMessage";

inline constexpr char EGCPopup[] = "EGCPopup";
inline constexpr char OpenEgc[] = "OpenEgc";
inline constexpr char EGCSortColumn[] = "EGCSortColumn";
inline constexpr char EGCMarkUnread[] = "EGCMarkUnread";
inline constexpr char EGCDelete[] = "EGCDelete";

// The object name of one item of a control array: Indexed(mnuF, 0) is "mnuF(0)".
inline QString Indexed(const char* array, int index) {
    // %1 takes the array's text, read as Latin-1 up to its terminating zero, and the second arg
    // fills %2 with the index in decimal. So Indexed(mnuF, 3) gives "mnuF(3)", the name of F4. The
    // index is formatted as given, with no check against the array's range. The caller keeps it
    // within 0 to 7 for mnuF, 0 to 63 for mnuForm and 0 to 10 for mnuMessagePopUpItem; a negative
    // index gives a name such as "mnuF(-1)".
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

}  // namespace tidepost::MenuItems
