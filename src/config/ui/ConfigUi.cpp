/*
 * Holds the configuration area's windows and answers for them through four interfaces. These are
 * the reply handlers' window access, the system information refresh, the main window's dialog menu
 * and the sibling opener. Each FormHolder builds its form on first get() from a factory that
 * passes the shared context. Most factories also pass a callback that unloads the form's own
 * holder. The status and setup dialogs sit in two sub-holders built with the same context. While
 * the object lives it is registered in Config::Windows and Link::Windows.SystemInfo.
 */
#include "config/ui/ConfigUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "config/Config.h"
#include "config/DefaultIsp.h"
#include "config/Routing.h"
#include "config/ui/CommandForm.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "config/ui/VesselDataForm.h"
#include "link/Link.h"
#include "messages/Messages.h"

namespace tidepost {

// Context is declared before the holders, so it is built before any factory can use it.
// LesEditForm's factory gets no unload callback, unlike the others.
ConfigUi::ConfigUi(Config& c)
    : C(c),
      Context{c, c.F, c.L, *this},
      LESConfigForm([this] { return new tidepost::LESConfigForm(Context, [this] { LESConfigForm.unload(); }); }),
      LesEditForm([this] { return new tidepost::LesEditForm(Context); }),
      LesServicesForm([this] { return new tidepost::LesServicesForm(Context, [this] { LesServicesForm.unload(); }); }),
      DefaultLESForm([this] { return new tidepost::DefaultLESForm(Context, [this] { DefaultLESForm.unload(); }); }),
      DefaultISPForm([this] { return new tidepost::DefaultISPForm(Context, [this] { DefaultISPForm.unload(); }); }),
      EMailServicesForm(
          [this] { return new tidepost::EMailServicesForm(Context, [this] { EMailServicesForm.unload(); }); }),
      SettingsForm([this] { return new tidepost::SettingsForm(Context, [this] { SettingsForm.unload(); }); }),
      RoutingForm([this] { return new tidepost::RoutingForm(Context, [this] { RoutingForm.unload(); }); }),
      Status(Context),
      Setup(Context) {
    // Registers itself so that reply handlers and identity replies reach these windows; the
    // destructor undoes this.
    C.Windows = this;
    C.L.Windows.SystemInfo = this;
}

ConfigUi::~ConfigUi() {
    // Each pointer is cleared only while it still points here, so another holder registered later
    // stays in place.
    if (C.L.Windows.SystemInfo == this) C.L.Windows.SystemInfo = nullptr;
    if (C.Windows == this) C.Windows = nullptr;
}

FormHolder<tidepost::LesEditForm>& ConfigUi::LesEditDialog() { return LesEditForm; }

void ConfigUi::DeleteMarkedLes(int ocean) {
    // Only a list dialog that is already loaded has marked entries, so none is created just to
    // delete from it.
    if (tidepost::LESConfigForm* lists = LESConfigForm.loaded()) lists->DeleteMarkedLES(ocean);
}

IConfigMainWindow* ConfigUi::MainWindow() const { return C.MainWindow; }

IAddressBookWindows* ConfigUi::AddressBookWindows() const { return C.M.AddressBookWindows; }

void ConfigUi::UpdateSystemInfo() {
    // Only a loaded dialog follows the replies; its load reads the session itself.
    if (auto* form = Status.SystemInfoForm.loaded()) form->Update();
}

// Every holder, including both sub-holders, is unloaded; a holder with no loaded form is expected
// to skip it.
void ConfigUi::UnloadAll() {
    LESConfigForm.unload();
    LesEditForm.unload();
    LesServicesForm.unload();
    DefaultLESForm.unload();
    DefaultISPForm.unload();
    EMailServicesForm.unload();
    SettingsForm.unload();
    RoutingForm.unload();
    Status.UnloadAll();
    Setup.UnloadAll();
}

std::optional<QString> ConfigUi::ShownLesNumber() const {
    const tidepost::LesEditForm* edit = LesEditForm.loaded();
    // None while the edit dialog is unloaded or hidden, so a number left in a hidden dialog does
    // not count as shown.
    if (!edit || !edit->isVisible()) return std::nullopt;
    return edit->LesNo->text();
}

void ConfigUi::ShowLesServices(const QString& text) {
    // get() creates the dialog if it is not loaded yet. The text is then set, the dialog sized to
    // it and brought forward.
    tidepost::LesServicesForm& form = LesServicesForm.get();
    form.ServicesText->setProperty("filled", true);
    form.ServicesText->setText(text);
    form.adjustSize();
    form.show();
    form.raise();
}

void ConfigUi::SetPrinterRouting(const PrinterRouting& routing) {
    // Copies the six routing values into the routing dialog, creating it if needed, before the
    // dialog is shown.
    tidepost::RoutingForm& form = RoutingForm.get();
    form.LocalPrinterPC = routing.PC;
    form.LocalPrinterModem = routing.Modem;
    form.LocalPrinterOFF = routing.OFF;
    form.LocalPrinterPCValue = routing.PCValue;
    form.LocalPrinterModemValue = routing.ModemValue;
    form.LocalPrinterOFFValue = routing.OFFValue;
}

void ConfigUi::SetRoute(int routeClass, int mask) { RoutingForm.get().SetRoute(routeClass, mask); }

void ConfigUi::ShowRoutingDialog() { RoutingForm.get().ShowForm(); }

void ConfigUi::OpenRoutingSetup() { tidepost::OpenRoutingSetup(C); }
void ConfigUi::OpenEMailServices() { EMailServicesForm.get().ShowFromIspFile(); }
void ConfigUi::ShowMobileNoChangeForm() { Status.MobileNoChangeForm.get().ShowForm(); }
void ConfigUi::ShowVerifyConfigPasswordForm(qint32 purpose) { Setup.AskConfigPassword(purpose); }
void ConfigUi::ShowVerifyTransmitPasswordForm() { Setup.AskTransmitPassword(); }
void ConfigUi::ShowConfigPasswordForm() { Setup.ConfigPasswordForm.get().ShowForm(); }
void ConfigUi::ShowTransmitPasswordForm() { Setup.TransmitPasswordForm.get().ShowForm(); }
void ConfigUi::ShowSettingsForm() { SettingsForm.get().ShowForm(); }
void ConfigUi::ShowVesselDataForm() { Setup.VesselDataForm.get().ShowForm(); }
void ConfigUi::ShowTestSoundForm() { Status.TestSoundForm.get().ShowForm(); }
void ConfigUi::ShowCommandForm() { Status.CommandForm.get().ShowForm(); }
void ConfigUi::ShowSystemInfoForm() { Status.SystemInfoForm.get().ShowForm(); }
void ConfigUi::ShowSetLocalTimeForm() { Setup.SetLocalTimeForm.get().ShowForm(); }
void ConfigUi::ShowDefaultISPForm() { DefaultISPForm.get().ShowForm(); }
void ConfigUi::ShowSetTimeForm() { Setup.ShowSetTimeForm(); }

void ConfigUi::ShowDefineSignatureForm(const QString& signature) {
    // The signature is filled in before the dialog shows, so it never appears empty.
    tidepost::DefineSignatureForm& form = Setup.DefineSignatureForm.get();
    form.SetSignatureText(signature);
    form.ShowForm();
}

void ConfigUi::ShowLESConfigForm(const LesListsByOcean& lists) {
    tidepost::LESConfigForm& form = LESConfigForm.get();
    // Every ocean's list is filled before the edit buttons are disabled and the dialog shown.
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesList(ocean, lists[ocean]);
    form.DisableEditButtons();
    form.ShowForm();
}

void ConfigUi::ShowDefaultLESForm(const LesListsByOcean& lists, const std::array<QString, kOceanCount>& shown) {
    tidepost::DefaultLESForm& form = DefaultLESForm.get();
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesList(ocean, lists[ocean]);
    // The shown texts are set only after every list has its entries.
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesListText(ocean, shown[ocean]);
    form.ShowForm();
}

void ConfigUi::ApplyIspCcBccAvailability() { tidepost::ApplyIspCcBccAvailability(C); }

}  // namespace tidepost
