#include "config/ui/SetupDialogs.h"

#include "config/ui/DefineSignatureForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/VesselDataForm.h"

namespace tidepost {

SetupDialogs::SetupDialogs(ConfigUi& ui)
    : ConfigPasswordForm([&ui] { return new tidepost::ConfigPasswordForm(ui); }),
      TransmitPasswordForm([&ui] { return new tidepost::TransmitPasswordForm(ui); }),
      VerifyConfigPasswordForm([&ui] { return new tidepost::VerifyConfigPasswordForm(ui); }),
      VerifyTransmitPasswordForm([&ui] { return new tidepost::VerifyTransmitPasswordForm(ui); }),
      SetTimeForm([&ui] { return new tidepost::SetTimeForm(ui); }),
      SetLocalTimeForm([&ui] { return new tidepost::SetLocalTimeForm(ui); }),
      VesselDataForm([&ui] { return new tidepost::VesselDataForm(ui); }),
      DefineSignatureForm([&ui] { return new tidepost::DefineSignatureForm(ui); }) {}

SetupDialogs::~SetupDialogs() = default;

void SetupDialogs::UnloadAll() {
    ConfigPasswordForm.unload();
    TransmitPasswordForm.unload();
    VerifyConfigPasswordForm.unload();
    VerifyTransmitPasswordForm.unload();
    SetTimeForm.unload();
    SetLocalTimeForm.unload();
    VesselDataForm.unload();
    DefineSignatureForm.unload();
}

}  // namespace tidepost
