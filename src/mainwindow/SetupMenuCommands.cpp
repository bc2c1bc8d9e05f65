#include "mainwindow/SetupMenuCommands.h"

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/LesLists.h"
#include "foundation/MlText.h"
#include "mainwindow/ConfigPasswordGuard.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IMenuWindow.h"
#include "mainwindow/LesListItems.h"
#include "mainwindow/MenuDialogs.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

SetupMenuCommands::SetupMenuCommands(Foundation& f, const MenuDialogs& dialogs, const HotListHooks& hotList,
                                     IMenuWindow& window)
    : m_f(f), m_dialogs(dialogs), m_hotList(hotList), m_window(window) {}

void SetupMenuCommands::ConfigEGCMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs, 0, m_dialogs.OpenEGCSetup);
    m_hotList.Count(2028);
}

void SetupMenuCommands::ConfigPasswordMenu_Click() {
    Run(m_dialogs.ShowConfigPasswordForm);
    m_hotList.Count(2044);
}

void SetupMenuCommands::DefineSignature_Click() {
    auto& dialog = m_dialogs.DefineSignatureForm;
    if (dialog.SetSignatureText) dialog.SetSignatureText(GetIniValue(m_f, "[Signature]"));
    Run(dialog.Show);
    m_hotList.Count(1998);
}

void SetupMenuCommands::DNID_Click() {
    Run(m_dialogs.DNIDPUProgramForm.PrepareNewProgram);
    ConfigPasswordGuard(m_f, m_dialogs, 7, m_dialogs.OpenPUReporting);
    m_hotList.Count(2017);
}

void SetupMenuCommands::DNIDMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs, 2, m_dialogs.OpenDnidList);
    m_hotList.Count(2029);
}

void SetupMenuCommands::ENIDMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs, 13, [this] {
        if (m_f.gSession.MesConnected()) {
            Run(m_dialogs.OpenEnidList);
            return;
        }
        MessageBoxRequest box;
        box.text = MlText(m_f, 2695, "Error: No transceiver commnuication");
        box.title = MlText(m_f, 2697, "Information!");
        box.buttons = MsgButtons::Ok;
        box.icon = MsgIcon::Critical;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, m_window.Form());
    });
    m_hotList.Count(2030);
}

void SetupMenuCommands::EMailServicesMenu_Click() {
    // The provider dialog edits a fresh copy of isp.dat; shown without it, its OK could write back
    // a stale or missing copy. So the same preparation runs with and without a password.
    ConfigPasswordGuard(m_f, m_dialogs, 4, m_dialogs.OpenEMailServices);
    m_hotList.Count(2034);
}

void SetupMenuCommands::LESMenu_Click() {
    auto& dialog = m_dialogs.LESConfigForm;
    for (int ocean = 0; ocean < kOceanCount; ++ocean)
        if (dialog.SetLesList) dialog.SetLesList(ocean, LesListItems(m_f, ocean));
    Run(dialog.DisableEditButtons);
    Run(dialog.Show);
    m_hotList.Count(2033);
}

void SetupMenuCommands::mnuRemoteConfigPassword_Click() {
    Run(m_dialogs.ShowRemotePasswordForm);
    m_hotList.Count(2045);
}

void SetupMenuCommands::mnuSettings_Click() {
    Run(m_dialogs.ShowSettingsForm);
    m_hotList.Count(2716);
}

void SetupMenuCommands::mnuTestSound_Click() {
    Run(m_dialogs.ShowTestSoundForm);
    m_hotList.Count(1503);
}

void SetupMenuCommands::mnuVesselData_Click() {
    Run(m_dialogs.ShowVesselDataForm);
    m_hotList.Count(1999);
}

void SetupMenuCommands::RoutingMenu_Click() {
    ConfigPasswordGuard(m_f, m_dialogs, 1, m_dialogs.OpenRoutingSetup);
    m_hotList.Count(2031);
}

void SetupMenuCommands::SetDefaultISPMenu_Click() {
    Run(m_dialogs.ShowDefaultISPForm);
    m_hotList.Count(2027);
}

void SetupMenuCommands::SetDefaultLESMenu_Click() {
    static const char* const keys[kOceanCount] = {"[Default LES West]", "[Default LES East]",
                                                  "[Default LES Pacific]", "[Default LES Indian]"};
    auto& dialog = m_dialogs.DefaultLESForm;
    for (int ocean = 0; ocean < kOceanCount; ++ocean)
        if (dialog.SetLesList) dialog.SetLesList(ocean, LesListItems(m_f, ocean));
    for (int ocean = 0; ocean < kOceanCount; ++ocean) {
        const QString text = GetLesDisplayName(m_f, GetIniValue(m_f, keys[ocean]));
        if (dialog.SetLesListText) dialog.SetLesListText(ocean, text);
    }
    WriteIniFile(m_f);
    Run(dialog.Show);
    m_hotList.Count(2026);
}

void SetupMenuCommands::SetPcTimeMenu_Click() {
    // Counted first: the use counts even when the dialog then fails to open.
    m_hotList.Count(2041);
    Run(m_dialogs.ShowSetLocalTimeForm);
}

void SetupMenuCommands::SystemInfoMenu_Click() {
    Run(m_dialogs.ShowSystemInfoForm);
    m_hotList.Count(2061);
}

void SetupMenuCommands::TransmitPasswordMenu_Click() {
    Run(m_dialogs.ShowTransmitPasswordForm);
    m_hotList.Count(2043);
}

}  // namespace tidepost
