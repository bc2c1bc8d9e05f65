/*
 * Runs the Setup menu's commands. Each command opens one dialog through the area interfaces in
 * AreaDialogs and then counts its use on the hot list under a fixed id. Some commands reach their
 * dialog only through ConfigPasswordGuard, which is given the foundation, the config dialogs, a
 * number and the action to run; whether the action runs is left to that guard. Each area interface
 * pointer is checked before use, so a missing area skips the dialog while the use is still
 * counted. The object keeps the foundation, dialogs, hot-list hooks and window it was built with,
 * and the commands use them on every call.
 */
#include "mainwindow/SetupMenuCommands.h"

#include "config/ui/IConfigDialogs.h"
#include "egc/ui/IEgcDialogs.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/LesLists.h"
#include "foundation/MlText.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/ConfigPasswordGuard.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IMenuWindow.h"
#include "mainwindow/LesListItems.h"
#include "platform/IMessageBoxes.h"
#include "remote/ui/IRemoteDialogs.h"
#include "reporting/ui/IReportingDialogs.h"

namespace tidepost {

namespace {

// Index i of the result holds LesListItems(f, i), for each ocean index from 0 up to kOceanCount -
// 1.
LesListsByOcean AllLesLists(Foundation& f) {
    LesListsByOcean lists;
    for (int ocean = 0; ocean < kOceanCount; ++ocean) lists[ocean] = LesListItems(f, ocean);
    return lists;
}

}  // namespace

SetupMenuCommands::SetupMenuCommands(Foundation& f, const AreaDialogs& dialogs, const HotListHooks& hotList,
                                     IMenuWindow& window)
    : m_f(f), m_dialogs(dialogs), m_hotList(hotList), m_window(window) {}

void SetupMenuCommands::ConfigEGCMenu_Click() {
    // The count below runs after the guard returns, whatever the guard decided about the action.
    ConfigPasswordGuard(m_f, m_dialogs.Config, 0, [this] {
        if (IEgcDialogs* egc = m_dialogs.Egc) egc->OpenEGCSetup();
    });
    m_hotList.Count(2028);
}

void SetupMenuCommands::ConfigPasswordMenu_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowConfigPasswordForm();
    m_hotList.Count(2044);
}

void SetupMenuCommands::DefineSignature_Click() {
    // The signature dialog is handed the current [Signature] value read from the ini file.
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowDefineSignatureForm(GetIniValue(m_f, "[Signature]"));
    m_hotList.Count(1998);
}

void SetupMenuCommands::DNID_Click() {
    // Runs before the guard and outside it, so the preparation happens even when the guarded
    // OpenPUReporting does not.
    if (IReportingDialogs* reporting = m_dialogs.Reporting) reporting->PrepareNewProgram();
    ConfigPasswordGuard(m_f, m_dialogs.Config, 7, [this] {
        if (IReportingDialogs* reporting = m_dialogs.Reporting) reporting->OpenPUReporting();
    });
    m_hotList.Count(2017);
}

void SetupMenuCommands::DNIDMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs.Config, 2, [this] {
        if (IReportingDialogs* reporting = m_dialogs.Reporting) reporting->OpenDnidList();
    });
    m_hotList.Count(2029);
}

void SetupMenuCommands::ENIDMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs.Config, 13, [this] {
        // The ENID list opens only while the MES link is up. Otherwise a critical box with an OK
        // button reports that there is no transceiver communication, parented to the menu window's
        // form.
        if (m_f.gSession.MesConnected()) {
            if (IEgcDialogs* egc = m_dialogs.Egc) egc->OpenEnidList();
            return;
        }
        MessageBoxRequest box;
        box.text = MlText(m_f, 2695, "Error: No transceiver commnuication");
        box.title = MlText(m_f, 2697, "Information!");
        box.buttons = MsgButtons::Ok;
        box.icon = MsgIcon::Critical;
        // When the platform offers no message-box service, no box is shown and the command only
        // counts.
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, m_window.Form());
    });
    m_hotList.Count(2030);
}

void SetupMenuCommands::EMailServicesMenu_Click() {
    // The provider dialog edits the list as isp.dat's owner keeps it; shown without its preparation,
    // its OK could write back a list it never showed. So the same preparation runs with and without
    // a password.
    ConfigPasswordGuard(m_f, m_dialogs.Config, 4, [this] {
        if (IConfigDialogs* config = m_dialogs.Config) config->OpenEMailServices();
    });
    m_hotList.Count(2034);
}

void SetupMenuCommands::LESMenu_Click() {
    // The lists for every ocean are built before the dialog opens.
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowLESConfigForm(AllLesLists(m_f));
    m_hotList.Count(2033);
}

void SetupMenuCommands::mnuRemoteConfigPassword_Click() {
    if (IRemoteDialogs* remote = m_dialogs.Remote) remote->ShowRemotePasswordForm();
    m_hotList.Count(2045);
}

void SetupMenuCommands::mnuSettings_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowSettingsForm();
    m_hotList.Count(2716);
}

void SetupMenuCommands::mnuTestSound_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowTestSoundForm();
    m_hotList.Count(1503);
}

void SetupMenuCommands::mnuVesselData_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowVesselDataForm();
    m_hotList.Count(1999);
}

void SetupMenuCommands::RoutingMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs.Config, 1, [this] {
        if (IConfigDialogs* config = m_dialogs.Config) config->OpenRoutingSetup();
    });
    m_hotList.Count(2031);
}

void SetupMenuCommands::SetDefaultISPMenu_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowDefaultISPForm();
    m_hotList.Count(2027);
}

void SetupMenuCommands::SetDefaultLESMenu_Click() {
    // Ini keys in ocean-index order, the same index AllLesLists uses: 0 West, 1 East, 2 Pacific, 3
    // Indian.
    static const char* const keys[kOceanCount] = {"[Default LES West]", "[Default LES East]",
                                                  "[Default LES Pacific]", "[Default LES Indian]"};
    IConfigDialogs* config = m_dialogs.Config;
    // Without config dialogs the LES lists are not built, but the display names are still read and
    // the ini file is still written.
    const LesListsByOcean lists = config ? AllLesLists(m_f) : LesListsByOcean{};
    std::array<QString, kOceanCount> shown;
    for (int ocean = 0; ocean < kOceanCount; ++ocean)
        shown[ocean] = GetLesDisplayName(m_f, GetIniValue(m_f, keys[ocean]));
    // Runs before the dialog opens, and whether or not there is a dialog to open.
    WriteIniFile(m_f);
    if (config) config->ShowDefaultLESForm(lists, shown);
    m_hotList.Count(2026);
}

void SetupMenuCommands::SetPcTimeMenu_Click() {
    // Counted first: the use counts even when the dialog then fails to open.
    m_hotList.Count(2041);
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowSetLocalTimeForm();
}

void SetupMenuCommands::SystemInfoMenu_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowSystemInfoForm();
    m_hotList.Count(2061);
}

void SetupMenuCommands::TransmitPasswordMenu_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowTransmitPasswordForm();
    // As in the other plain commands, the use is counted after the dialog call, even when no
    // config dialogs are present.
    m_hotList.Count(2043);
}

}  // namespace tidepost
