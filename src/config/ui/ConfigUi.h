#pragma once
#include "config/IConfigWindows.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigDialogs.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/ui/SetupDialogs.h"
#include "config/ui/StatusDialogs.h"
#include "foundation/ui/FormHolder.h"
#include "link/ISystemInfoWindow.h"

namespace tidepost {

struct Config;
class LESConfigForm;
class LesEditForm;
class LesServicesForm;
class DefaultLESForm;
class DefaultISPForm;
class EMailServicesForm;
class SettingsForm;
class RoutingForm;

// The configuration area's windows, each created on first use and let go when it closes; every one
// is built with the area's context and opens its siblings through this holder (IConfigFormOpener).
// Made where the area's state is made and after it; while it lives the area's reply handlers reach
// them (Config::Windows) and the replies that tell the transceiver's identity refill the system
// information (Link::Windows.SystemInfo). The main window's menus open its dialogs through
// IConfigDialogs.
struct ConfigUi final : IConfigWindows, ISystemInfoWindow, IConfigDialogs, IConfigFormOpener {
    explicit ConfigUi(Config& c);
    ~ConfigUi() override;
    ConfigUi(const ConfigUi&) = delete;
    ConfigUi& operator=(const ConfigUi&) = delete;

    std::optional<QString> ShownLesNumber() const override;
    void ShowLesServices(const QString& text) override;
    void SetPrinterRouting(const PrinterRouting& routing) override;
    void SetRoute(int routeClass, int mask) override;
    void ShowRoutingDialog() override;
    void UpdateSystemInfo() override;

    void OpenRoutingSetup() override;
    void OpenEMailServices() override;
    void ShowMobileNoChangeForm() override;
    void ShowVerifyConfigPasswordForm(qint32 purpose) override;
    void ShowVerifyTransmitPasswordForm() override;
    void ShowConfigPasswordForm() override;
    void ShowTransmitPasswordForm() override;
    void ShowSettingsForm() override;
    void ShowVesselDataForm() override;
    void ShowTestSoundForm() override;
    void ShowCommandForm() override;
    void ShowSystemInfoForm() override;
    void ShowSetLocalTimeForm() override;
    void ShowDefaultISPForm() override;
    void ShowSetTimeForm() override;
    void ShowDefineSignatureForm(const QString& signature) override;
    void ShowLESConfigForm(const LesListsByOcean& lists) override;
    void ShowDefaultLESForm(const LesListsByOcean& lists, const std::array<QString, kOceanCount>& shown) override;
    void ApplyIspCcBccAvailability() override;

    FormHolder<tidepost::LesEditForm>& LesEditDialog() override;
    void DeleteMarkedLes(int ocean) override;
    IConfigMainWindow* MainWindow() const override;
    IAddressBookWindows* AddressBookWindows() const override;

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();

    // The area's state, for its own procedures.
    Config& C;
    // What every window is built with; made before them and let go after them.
    ConfigUiContext Context;

    FormHolder<tidepost::LESConfigForm> LESConfigForm;
    FormHolder<tidepost::LesEditForm> LesEditForm;
    FormHolder<tidepost::LesServicesForm> LesServicesForm;
    FormHolder<tidepost::DefaultLESForm> DefaultLESForm;
    FormHolder<tidepost::DefaultISPForm> DefaultISPForm;
    FormHolder<tidepost::EMailServicesForm> EMailServicesForm;
    FormHolder<tidepost::SettingsForm> SettingsForm;
    FormHolder<tidepost::RoutingForm> RoutingForm;
    // The system information, the mobile number, the sound test and the command line.
    StatusDialogs Status;
    // The passwords, the PC clock, the vessel data and the signature.
    SetupDialogs Setup;
};

}  // namespace tidepost
