/*
 * Builds the holders of the password, clock, vessel data and signature dialogs and the calls that
 * open them. Each holder gets a lambda that builds its form from the shared context and hands the
 * form a callback that unloads that same holder, so the form can let itself go on close. The ask
 * calls reuse whatever instance the holder gives and empty its password field before showing, so
 * an earlier entry never shows again. UnloadAll releases the eight holders one after another.
 */
#include "config/ui/SetupDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include "config/Config.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/VesselDataForm.h"

namespace tidepost {

// Each lambda reads m_ctx only when it runs; m_ctx is declared after the holders and so is
// initialised after them.
SetupDialogs::SetupDialogs(ConfigUiContext& ctx)
    : ConfigPasswordForm(
          [this] { return new tidepost::ConfigPasswordForm(m_ctx, [this] { ConfigPasswordForm.unload(); }); }),
      TransmitPasswordForm(
          [this] { return new tidepost::TransmitPasswordForm(m_ctx, [this] { TransmitPasswordForm.unload(); }); }),
      VerifyConfigPasswordForm([this] {
          return new tidepost::VerifyConfigPasswordForm(m_ctx, [this] { VerifyConfigPasswordForm.unload(); });
      }),
      VerifyTransmitPasswordForm([this] {
          return new tidepost::VerifyTransmitPasswordForm(m_ctx, [this] { VerifyTransmitPasswordForm.unload(); });
      }),
      SetTimeForm([this] { return new tidepost::SetTimeForm(m_ctx, [this] { SetTimeForm.unload(); }); }),
      SetLocalTimeForm(
          [this] { return new tidepost::SetLocalTimeForm(m_ctx, [this] { SetLocalTimeForm.unload(); }); }),
      VesselDataForm([this] { return new tidepost::VesselDataForm(m_ctx, [this] { VesselDataForm.unload(); }); }),
      DefineSignatureForm(
          [this] { return new tidepost::DefineSignatureForm(m_ctx, [this] { DefineSignatureForm.unload(); }); }),
      m_ctx(ctx) {}

SetupDialogs::~SetupDialogs() = default;

void SetupDialogs::AskTransmitPassword() {
    tidepost::VerifyTransmitPasswordForm& form = VerifyTransmitPasswordForm.get();
    // Emptied on every call, also when the same dialog is shown again, so a half-typed password
    // from an earlier attempt is gone.
    form.Password->clear();
    form.ShowForm();
}

void SetupDialogs::AskConfigPassword(qint32 purpose) {
    // Written before the dialog appears, since the dialog's OK takes the purpose from the context.
    m_ctx.C.ConfigPasswordPurpose = purpose;
    tidepost::VerifyConfigPasswordForm& form = VerifyConfigPasswordForm.get();
    form.Password->clear();
    form.ShowForm();
}

void SetupDialogs::ShowSetTimeForm() {
    const bool shown = SetTimeForm.isShown();
    if (shown) return;
    tidepost::SetTimeForm& form = SetTimeForm.get();
    // The answer button gets the keyboard, so Enter or Space answers at once.
    form.show();
    form.activateWindow();
    form.CommandYes->setFocus();
}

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
