/*
 * Connects the configuration area and the main window in both directions. A ConfigMainWindow
 * forwards the calls the area makes through IConfigMainWindow to the MainForm.
 * ConnectConfigDialogs installs that adapter as Config's main window, then fills the form's
 * MenuDialogs slots with lambdas that open or feed the ConfigUi dialogs. The lambdas hold
 * references to the ConfigUi, its Config and its setup dialogs, so those must outlive the form's
 * slots. Each dialog is reached through get() only when its slot runs.
 */
#include "app/ConfigWiring.h"

#include <QLineEdit>

#include "config/Config.h"
#include "config/ui/ConfigUi.h"
#include "config/ui/DefaultISPForm.h"
#include "config/DefaultIsp.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/IConfigMainWindow.h"
#include "config/ui/LESConfigForm.h"
#include "config/Routing.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/SetupDialogs.h"
#include "config/ui/StatusDialogs.h"
#include "config/ui/VesselDataForm.h"
#include "mainwindow/MainForm.h"

namespace tidepost {

namespace {

// Forwards each call unchanged to the form it was built on. It holds only a reference, so the form
// must outlive it.
class ConfigMainWindow : public IConfigMainWindow {
public:
    explicit ConfigMainWindow(MainForm& form) : m_form(form) {}
    void CcFieldVisible(bool value) override { m_form.CcFieldVisible(value); }
    void BCcFieldVisible(bool value) override { m_form.BCcFieldVisible(value); }
    void MainFormSetUp() override { m_form.MainFormSetUp(); }
    void ResetHotList() override { m_form.ResetHotList(); }
    void RunConfigPasswordAction(qint32 code) override { m_form.RunConfigPasswordAction(code); }
    void UpdateMnuInsertVesselName() override { m_form.UpdateMnuInsertVesselName(); }

private:
    MainForm& m_form;
};

// The passwords, the PC clock, the vessel data and the signature.
void ConnectSetupDialogs(MenuDialogs& d, ConfigUi& ui) {
    Config& c = ui.C;
    SetupDialogs& s = ui.Setup;
    d.ShowConfigPasswordForm = [&s] { s.ConfigPasswordForm.get().ShowForm(); };
    d.ShowTransmitPasswordForm = [&s] { s.TransmitPasswordForm.get().ShowForm(); };
    // Stores the guarded command's code in Config. The configuration password dialog reads it
    // there to know which action to run once the right password is given.
    d.VerifyConfigPasswordForm.SetConfigPasswordPurpose = [&c](qint32 code) { c.ConfigPasswordPurpose = code; };
    d.VerifyConfigPasswordForm.ClearPassword = [&s] { s.VerifyConfigPasswordForm.get().Password->clear(); };
    d.VerifyConfigPasswordForm.Show = [&s] { s.VerifyConfigPasswordForm.get().ShowForm(); };
    // The transmit password check and the PC clock dialog go through helper functions rather than
    // straight to a form's ShowForm.
    d.ShowVerifyTransmitPasswordForm = [&ui] { AskTransmitPassword(ui); };
    d.ShowSetTimeForm = [&ui] { ShowSetTimeForm(ui); };
    d.ShowSetLocalTimeForm = [&s] { s.SetLocalTimeForm.get().ShowForm(); };
    d.ShowVesselDataForm = [&s] { s.VesselDataForm.get().ShowForm(); };
    d.DefineSignatureForm.SetSignatureText = [&s](const QString& text) {
        s.DefineSignatureForm.get().SetSignatureText(text);
    };
    d.DefineSignatureForm.Show = [&s] { s.DefineSignatureForm.get().ShowForm(); };
}

}  // namespace

std::unique_ptr<IConfigMainWindow> ConnectConfigDialogs(MainForm& form, ConfigUi& ui) {
    Config& c = ui.C;
    auto main = std::make_unique<ConfigMainWindow>(form);
    // Config keeps only a raw pointer into the returned object, so the caller must hold that
    // object as long as Config may use it.
    c.MainWindow = main.get();
    MenuDialogs& d = form.Dialogs;
    d.LESConfigForm.SetLesList = [&ui](int ocean, const QStringList& items) { ui.LESConfigForm.get().SetLesList(ocean, items); };
    d.LESConfigForm.DisableEditButtons = [&ui] { ui.LESConfigForm.get().DisableEditButtons(); };
    d.LESConfigForm.Show = [&ui] { ui.LESConfigForm.get().ShowForm(); };
    d.DefaultLESForm.SetLesList = [&ui](int ocean, const QStringList& items) { ui.DefaultLESForm.get().SetLesList(ocean, items); };
    d.DefaultLESForm.SetLesListText = [&ui](int ocean, const QString& text) {
        ui.DefaultLESForm.get().SetLesListText(ocean, text);
    };
    d.DefaultLESForm.Show = [&ui] { ui.DefaultLESForm.get().ShowForm(); };
    d.ShowDefaultISPForm = [&ui] { ui.DefaultISPForm.get().ShowForm(); };
    d.OpenEMailServices = [&ui] { OpenEMailServices(ui); };
    d.ShowSettingsForm = [&ui] { ui.SettingsForm.get().ShowForm(); };
    d.OpenRoutingSetup = [&c] { OpenRoutingSetup(c); };
    // This is not a menu slot but the form's own hook: it applies the Cc/Bcc availability rule
    // through ApplyIspCcBccAvailability on Config.
    form.ApplyIspCcBccAvailability = [&c] { ApplyIspCcBccAvailability(c); };
    d.ShowSystemInfoForm = [&ui] { ShowSystemInfoForm(ui); };
    d.ShowMobileNoChangeForm = [&ui] { ShowMobileNoChangeForm(ui); };
    d.ShowTestSoundForm = [&ui] { ShowTestSoundForm(ui); };
    d.ShowCommandForm = [&ui] { ShowCommandForm(ui); };
    ConnectSetupDialogs(d, ui);
    return main;
}

}  // namespace tidepost
