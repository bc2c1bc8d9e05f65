/*
 * Checks that Tab visits every control of the password, clock, vessel data and signature dialogs
 * in a fixed order, that key controls carry the expected accessible names and descriptions, and
 * that open dialogs re-translate when the language changes. TabRound starts at the given control
 * and yields the objectNames of the stops Tab makes from there, so each expected list is the whole
 * round in order. Window<T>() gives the fixture's instance of a form.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ConfigContextFixture.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/VesselDataForm.h"
#include "support/TabRound.h"

namespace tidepost::test {
namespace {

TEST_F(ConfigContextFixture, TabReachesEveryControlOfThePasswordClockVesselAndSignatureDialogs) {
    auto& config = Window<ConfigPasswordForm>();
    EXPECT_EQ(TabRound(config.OldPassword), (QStringList{"OldConfigPassword", "ConfigPassword",
                                                         "ConfirmConfigPassword", "OKButton", "CancelButton"}));
    auto& verify = Window<VerifyConfigPasswordForm>();
    EXPECT_EQ(TabRound(verify.Password), (QStringList{"Password", "OKButton", "CancelButton"}));
    EXPECT_EQ(verify.windowTitle(), "Password verification");
    EXPECT_EQ(verify.Password->accessibleName(), "Please enter Config Password:");

    auto& question = Window<SetTimeForm>();
    EXPECT_EQ(TabRound(question.CommandYes), (QStringList{"CommandYes", "CommandNo"}));

    // Starting from SetPcTimeAlways, the round lists SetPcTimeNever as the group's stop, so Never
    // is the option checked when the form opens.
    auto& time = Window<SetLocalTimeForm>();
    // The two options are one stop, at the chosen one.
    EXPECT_EQ(TabRound(time.SetPcTimeAlways),
              (QStringList{"SetPcTimeNever", "UtcTimeEx", "LocalTimeEx", "OKButton", "CancelButton"}));
    EXPECT_EQ(time.UtcTimeEx->accessibleDescription(), "Current UTC time");
    EXPECT_EQ(time.LocalTimeEx->accessibleDescription(), "New local time");

    auto& vessel = Window<VesselDataForm>();
    EXPECT_EQ(TabRound(vessel.VesselName), (QStringList{"VesselName", "VesselType", "Flag", "Destination", "Cargo",
                                                        "Comment", "OKButton", "CancelButton"}));
    // tabChangesFocus makes Tab in the multi-line comment move focus instead of typing a tab
    // character; without it the round would stop at Comment.
    EXPECT_TRUE(vessel.Comment->tabChangesFocus());
    EXPECT_EQ(vessel.Flag->accessibleName(), "Flag:");

    auto& signature = Window<DefineSignatureForm>();
    EXPECT_EQ(TabRound(signature.SignatureText), (QStringList{"SignatureText", "OKButton", "CancelButton"}));
    EXPECT_TRUE(signature.SignatureText->tabChangesFocus());
    EXPECT_EQ(signature.SignatureText->accessibleName(), "Define Signature");
}

TEST_F(ConfigContextFixture, SetupDialogsFollowTheLanguage) {
    auto& vessel = Window<VesselDataForm>();
    auto& time = Window<SetLocalTimeForm>();
    auto& transmit = Window<TransmitPasswordForm>();
    auto& question = Window<SetTimeForm>();
    // All four forms were opened before the announcement, so the Russian texts below show that
    // open dialogs re-translate in place.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(vessel.windowTitle(), QString::fromUtf8("Данные судна"));
    EXPECT_EQ(vessel.VesselName->accessibleName(), QString::fromUtf8("Название судна:"));
    EXPECT_EQ(time.UtcTimeEx->accessibleDescription(), QString::fromUtf8("Текущее время UTC"));
    EXPECT_EQ(transmit.windowTitle(), QString::fromUtf8("Пароль передачи"));
    // The ampersand keeps the mnemonic, so Alt with the underlined letter still presses the button
    // after the change.
    EXPECT_EQ(question.CommandYes->text(), QString::fromUtf8("&Да"));
}

}  // namespace
}  // namespace tidepost::test
