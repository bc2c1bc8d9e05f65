#pragma once
#include <QtGlobal>

#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct ConfigUi;
class ConfigPasswordForm;
class TransmitPasswordForm;
class VerifyConfigPasswordForm;
class VerifyTransmitPasswordForm;
class SetTimeForm;
class SetLocalTimeForm;
class VesselDataForm;
class DefineSignatureForm;

// The password, PC clock, vessel data and signature dialogs, each created on first use and let go
// when it closes.
struct SetupDialogs {
    explicit SetupDialogs(ConfigUi& ui);
    ~SetupDialogs();
    SetupDialogs(const SetupDialogs&) = delete;
    SetupDialogs& operator=(const SetupDialogs&) = delete;

    FormHolder<tidepost::ConfigPasswordForm> ConfigPasswordForm;
    FormHolder<tidepost::TransmitPasswordForm> TransmitPasswordForm;
    FormHolder<tidepost::VerifyConfigPasswordForm> VerifyConfigPasswordForm;
    FormHolder<tidepost::VerifyTransmitPasswordForm> VerifyTransmitPasswordForm;
    FormHolder<tidepost::SetTimeForm> SetTimeForm;
    FormHolder<tidepost::SetLocalTimeForm> SetLocalTimeForm;
    FormHolder<tidepost::VesselDataForm> VesselDataForm;
    FormHolder<tidepost::DefineSignatureForm> DefineSignatureForm;

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();
};

}  // namespace tidepost
