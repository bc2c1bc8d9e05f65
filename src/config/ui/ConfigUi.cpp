#include "config/ui/ConfigUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "config/Config.h"
#include "config/DefaultIsp.h"
#include "config/Routing.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/VesselDataForm.h"
#include "link/Link.h"
#include "messages/Messages.h"

namespace tidepost {

ConfigUi::ConfigUi(Config& c)
    : C(c),
      F(c.F),
      L(c.L),
      LESConfigForm([this] { return new tidepost::LESConfigForm(*this); }),
      LesEditForm([this] { return new tidepost::LesEditForm(*this); }),
      LesServicesForm([this] { return new tidepost::LesServicesForm(*this); }),
      DefaultLESForm([this] { return new tidepost::DefaultLESForm(*this); }),
      DefaultISPForm([this] { return new tidepost::DefaultISPForm(*this); }),
      EMailServicesForm([this] { return new tidepost::EMailServicesForm(*this); }),
      SettingsForm([this] { return new tidepost::SettingsForm(*this); }),
      RoutingForm([this] { return new tidepost::RoutingForm(*this); }),
      Status(*this),
      Setup(*this) {
    C.Windows = this;
    L.Windows.SystemInfo = this;
}

ConfigUi::~ConfigUi() {
    if (L.Windows.SystemInfo == this) L.Windows.SystemInfo = nullptr;
    if (C.Windows == this) C.Windows = nullptr;
}

IConfigMainWindow* ConfigUi::MainWindow() const { return C.MainWindow; }

IAddressBookWindows* ConfigUi::AddressBookWindows() const { return C.M.AddressBookWindows; }

void ConfigUi::UpdateSystemInfo() {
    // Only a loaded dialog follows the replies; its load reads the session itself.
    if (auto* form = Status.SystemInfoForm.loaded()) form->Update();
}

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
    if (!edit || !edit->isVisible()) return std::nullopt;
    return edit->LesNo->text();
}

void ConfigUi::ShowLesServices(const QString& text) {
    tidepost::LesServicesForm& form = LesServicesForm.get();
    form.ServicesText->setProperty("filled", true);
    form.ServicesText->setText(text);
    form.adjustSize();
    form.show();
    form.raise();
}

void ConfigUi::SetPrinterRouting(const PrinterRouting& routing) {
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
void ConfigUi::OpenEMailServices() { tidepost::OpenEMailServices(*this); }
void ConfigUi::ShowMobileNoChangeForm() { tidepost::ShowMobileNoChangeForm(*this); }
void ConfigUi::ShowVerifyConfigPasswordForm(qint32 purpose) { AskConfigPassword(*this, purpose); }
void ConfigUi::ShowVerifyTransmitPasswordForm() { AskTransmitPassword(*this); }
void ConfigUi::ShowConfigPasswordForm() { Setup.ConfigPasswordForm.get().ShowForm(); }
void ConfigUi::ShowTransmitPasswordForm() { Setup.TransmitPasswordForm.get().ShowForm(); }
void ConfigUi::ShowSettingsForm() { SettingsForm.get().ShowForm(); }
void ConfigUi::ShowVesselDataForm() { Setup.VesselDataForm.get().ShowForm(); }
void ConfigUi::ShowTestSoundForm() { tidepost::ShowTestSoundForm(*this); }
void ConfigUi::ShowCommandForm() { tidepost::ShowCommandForm(*this); }
void ConfigUi::ShowSystemInfoForm() { tidepost::ShowSystemInfoForm(*this); }
void ConfigUi::ShowSetLocalTimeForm() { Setup.SetLocalTimeForm.get().ShowForm(); }
void ConfigUi::ShowDefaultISPForm() { DefaultISPForm.get().ShowForm(); }
void ConfigUi::ShowSetTimeForm() { tidepost::ShowSetTimeForm(*this); }

void ConfigUi::ShowDefineSignatureForm(const QString& signature) {
    tidepost::DefineSignatureForm& form = Setup.DefineSignatureForm.get();
    form.SetSignatureText(signature);
    form.ShowForm();
}

void ConfigUi::ShowLESConfigForm(const LesListsByOcean& lists) {
    tidepost::LESConfigForm& form = LESConfigForm.get();
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesList(ocean, lists[ocean]);
    form.DisableEditButtons();
    form.ShowForm();
}

void ConfigUi::ShowDefaultLESForm(const LesListsByOcean& lists, const std::array<QString, kOceanCount>& shown) {
    tidepost::DefaultLESForm& form = DefaultLESForm.get();
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesList(ocean, lists[ocean]);
    for (int ocean = 0; ocean < kOceanCount; ++ocean) form.SetLesListText(ocean, shown[ocean]);
    form.ShowForm();
}

void ConfigUi::ApplyIspCcBccAvailability() { tidepost::ApplyIspCcBccAvailability(C); }

}  // namespace tidepost
