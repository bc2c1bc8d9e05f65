#pragma once
#include <QtGlobal>

#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct ConfigUiContext;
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
    explicit SetupDialogs(ConfigUiContext& ctx);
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

    // The send command with a transmit password stored: the field emptied, the dialog shown.
    void AskTransmitPassword();
    // A command guarded by the configuration password: its code kept for the OK, the field emptied,
    // the dialog shown.
    void AskConfigPassword(qint32 purpose);
    // What the event timer does while the PC clock question is unanswered: shows it when it is not
    // shown. An open one is left where it is: raising it every tick would take the focus from any
    // other window.
    void ShowSetTimeForm();

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();

private:
    // What their windows are built with.
    ConfigUiContext& m_ctx;
};

}  // namespace tidepost
