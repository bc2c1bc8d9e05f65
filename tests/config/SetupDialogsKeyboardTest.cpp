/*
 * Tests that the setup dialogs built by ConfigFixture can be used from the keyboard and follow the
 * language. TabRound walks the focus chain from one control and lists, by object name, the
 * controls Tab stops at, so whole tab orders can be compared. The tests also check accessible
 * names and descriptions, and that announcing a language changes dialogs that are already open.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ConfigFixture.h"
#include "config/DefineSignatureForm.h"
#include "config/PasswordChangeForm.h"
#include "config/PasswordVerifyForm.h"
#include "config/SetLocalTimeForm.h"
#include "config/SetTimeForm.h"
#include "config/VesselDataForm.h"

namespace tidepost::test {
namespace {

// The controls Tab visits from `first`, once round, by name.
QStringList TabRound(QWidget* first) {
    // Starts at `first` itself, so `first` is listed when it qualifies. Qt's focus chain is
    // circular, so the loop ends back at `first`.
    QStringList names;
    QWidget* w = first;
    do {
        // The policy is tested as a bit, so StrongFocus and WheelFocus count too. Disabled,
        // unnamed and Qt-internal "qt_" widgets are skipped.
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && !w->objectName().isEmpty() &&
            !w->objectName().startsWith("qt_"))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(ConfigFixture, TabReachesEveryControlOfThePasswordClockVesselAndSignatureDialogs) {
    auto& config = c.Setup->ConfigPasswordForm.get();
    EXPECT_EQ(TabRound(config.OldPassword), (QStringList{"OldConfigPassword", "ConfigPassword",
                                                         "ConfirmConfigPassword", "OKButton", "CancelButton"}));
    auto& verify = c.Setup->VerifyConfigPasswordForm.get();
    EXPECT_EQ(TabRound(verify.Password), (QStringList{"Password", "OKButton", "CancelButton"}));
    EXPECT_EQ(verify.windowTitle(), "Password verification");
    EXPECT_EQ(verify.Password->accessibleName(), "Please enter Config Password:");

    auto& question = c.Setup->SetTimeForm.get();
    EXPECT_EQ(TabRound(question.CommandYes), (QStringList{"CommandYes", "CommandNo"}));

    auto& time = c.Setup->SetLocalTimeForm.get();
    EXPECT_EQ(TabRound(time.SetPcTimeAlways), (QStringList{"SetPcTimeAlways", "SetPcTimeNever", "UtcTimeEx",
                                                           "LocalTimeEx", "OKButton", "CancelButton"}));
    EXPECT_EQ(time.UtcTimeEx->accessibleDescription(), "Current UTC time");
    EXPECT_EQ(time.LocalTimeEx->accessibleDescription(), "New local time");

    auto& vessel = c.Setup->VesselDataForm.get();
    EXPECT_EQ(TabRound(vessel.VesselName), (QStringList{"VesselName", "VesselType", "Flag", "Destination", "Cargo",
                                                        "Comment", "OKButton", "CancelButton"}));
    // Tab in the multi-line Comment moves focus instead of typing a tab, so it never traps the
    // keyboard.
    EXPECT_TRUE(vessel.Comment->tabChangesFocus());
    EXPECT_EQ(vessel.Flag->accessibleName(), "Flag:");

    auto& signature = c.Setup->DefineSignatureForm.get();
    EXPECT_EQ(TabRound(signature.SignatureText), (QStringList{"SignatureText", "OKButton", "CancelButton"}));
    // The same holds for the signature text.
    EXPECT_TRUE(signature.SignatureText->tabChangesFocus());
    EXPECT_EQ(signature.SignatureText->accessibleName(), "Define Signature");
}

TEST_F(ConfigFixture, SetupDialogsFollowTheLanguage) {
    auto& vessel = c.Setup->VesselDataForm.get();
    auto& time = c.Setup->SetLocalTimeForm.get();
    auto& transmit = c.Setup->TransmitPasswordForm.get();
    auto& question = c.Setup->SetTimeForm.get();
    // 1049 is the language id announced together with "Russian". The dialogs were fetched before
    // the announcement and must change in place.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(vessel.windowTitle(), QString::fromUtf8("Данные судна"));
    EXPECT_EQ(vessel.VesselName->accessibleName(), QString::fromUtf8("Название судна:"));
    EXPECT_EQ(time.UtcTimeEx->accessibleDescription(), QString::fromUtf8("Текущее время UTC"));
    EXPECT_EQ(transmit.windowTitle(), QString::fromUtf8("Пароль передачи"));
    // The "&" marks the button's keyboard mnemonic.
    EXPECT_EQ(question.CommandYes->text(), QString::fromUtf8("&Да"));
}

}  // namespace
}  // namespace tidepost::test
