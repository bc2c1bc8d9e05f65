/*
 * Tests the password dialogs: the change dialogs for the config and transmit passwords, and the
 * check dialogs that guard a command or the send dialogue. The Passwords fixture gives the config
 * windows over StoredPasswords with a fake platform that records message boxes and whose settings
 * store can be made to fail. Tests type into fields, click OK or send keys, then check the box
 * texts, the value read back with Stored, and whether the form is still loaded. Settle runs
 * deferred deletes so a closed form is gone before the next get() builds a fresh one.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "ConfigFixture.h"
#include "config/PasswordsFixture.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/StoredPassword.h"
#include "foundation/AppSettings.h"
#include "foundation/UsefullCodePages.h"
#include "messages/Messages.h"

namespace tidepost::test {
namespace {

// ---- The dialogs ----

struct Passwords : WithConfigWindows<StoredPasswords> {
    // Runs only DeferredDelete events, so forms closed with deleteLater are destroyed.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Collects, in order, the text of every box shown since Shown was last cleared, so whole
    // sequences can be compared.
    QStringList BoxTexts() {
        QStringList texts;
        for (const auto& box : platform.Boxes.Shown) texts << box.text;
        return texts;
    }
};

TEST_F(Passwords, ChangeDialogsStoreOnlyAnAcceptedChange) {
    const QString kNotInCodePage =
        "The new password holds a character that this PC's code page cannot store. The password was not changed.";
    struct Case {
        const char* what;
        bool transmit;
        QString stored;  // "<none>": the key missing
        QString oldText, newText, confirm;
        QString box;
        QString storedAfter;
    } cases[] = {
        {"nothing stored, empty old", false, "<none>", "", "Key1", "Key1", "New Config Password Registered OK!",
         "4L657931"},
        {"nothing stored, an old one typed", false, "<none>", "x", "Key1", "Key1", "Config Password Failure!", "<none>"},
        {"empty stored, empty old", false, "", "", "ab", "ab", "New Config Password Registered OK!", "6162"},
        {"right old, both new empty: guard lifted", false, "4L657931", "Key1", "", "",
         "New Config Password Registered OK!", ""},
        {"right old, case differs", false, "4L657931", "Key1", "abc", "ABC", "Config Password Failure!", "4L657931"},
        {"wrong old", false, "4L657931", "key1", "abc", "abc", "Config Password Failure!", "4L657931"},
        {"old with a blank", false, "4L657931", "Key1 ", "abc", "abc", "Config Password Failure!", "4L657931"},
        // Said why, as the remote password does; only to whoever knows the old one.
        {"new outside the code page", false, "", "", QString(QChar(0x0416)), QString(QChar(0x0416)), kNotInCodePage,
         ""},
        {"transmit, new outside the code page", true, "676P", "go", "g" + QString(QChar(0x0416)),
         "g" + QString(QChar(0x0416)), kNotInCodePage, "676P"},
        {"wrong old, new outside the code page", false, "4L657931", "key1", QString(QChar(0x0416)),
         QString(QChar(0x0416)), "Config Password Failure!", "4L657931"},
        {"damaged stored value matches nothing", false, "4L6", "", "abc", "abc", "Config Password Failure!", "4L6"},
        {"transmit accepted", true, "<none>", "", "go", "go", "New Transmit Password Registered OK!", "676P"},
        {"transmit refused", true, "676P", "gO", "x", "x", "Transmit Password Failure!", "676P"},
    };
    // Each case starts from a deleted key and an empty box list, so no case sees another's result.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const char* key = k.transmit ? kTransmitPasswordKey : kConfigPasswordKey;
        platform.Settings.DeleteKey(f.gProductName, "Config", key);
        if (k.stored != "<none>") Store(key, k.stored);
        platform.Boxes.Shown.clear();
        // Both dialogs are PasswordChangeForm, so the cast picks the concrete form from the setup
        // and the rest of the loop treats them alike.
        PasswordChangeForm& form = k.transmit ? static_cast<PasswordChangeForm&>(cu.Setup.TransmitPasswordForm.get())
                                              : static_cast<PasswordChangeForm&>(cu.Setup.ConfigPasswordForm.get());
        form.ShowForm();
        form.OldPassword->setText(k.oldText);
        form.NewPassword->setText(k.newText);
        form.ConfirmPassword->setText(k.confirm);
        // The field pointers are taken before the click so they can be checked after OK has closed
        // the dialog and before Settle deletes it.
        QLineEdit* fields[] = {form.OldPassword, form.NewPassword, form.ConfirmPassword};
        form.OKButton->click();
        // Every attempt, accepted or refused, shows exactly one box, titled with the product name.
        EXPECT_EQ(BoxTexts(), QStringList{k.box});
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].title, "Tidepost");
        EXPECT_EQ(Stored(key), k.storedAfter);
        // All three fields are cleared whatever the outcome.
        for (QLineEdit* field : fields) EXPECT_TRUE(field->text().isEmpty());
        // After OK, neither change dialog stays loaded in any of these cases.
        EXPECT_FALSE(cu.Setup.ConfigPasswordForm.isLoaded() || cu.Setup.TransmitPasswordForm.isLoaded());
        Settle();
    }
}

// When the save fails, the box names the form and handler with error 75, the dialog stays open
// with its text, and the stored value is unchanged. A second OK with working saves then succeeds
// with the same input.
TEST_F(Passwords, AChangeTheStoreCannotKeepIsToldAndTheDialogStays) {
    for (const bool transmit : {false, true}) {
        SCOPED_TRACE(transmit);
        const char* key = transmit ? kTransmitPasswordKey : kConfigPasswordKey;
        Store(key, "4L657931");
        platform.Boxes.Shown.clear();
        PasswordChangeForm& form = transmit ? static_cast<PasswordChangeForm&>(cu.Setup.TransmitPasswordForm.get())
                                            : static_cast<PasswordChangeForm&>(cu.Setup.ConfigPasswordForm.get());
        form.OldPassword->setText("Key1");
        form.NewPassword->setText("Key2");
        form.ConfirmPassword->setText("Key2");
        // FailSaves makes the fake settings store refuse writes.
        platform.Settings.FailSaves = true;
        form.OKButton->click();
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith(
            QString(transmit ? "(TransmitPasswordForm" : "(ConfigPasswordForm") +
            ".OKButton_Click) Error '75': Path/File access error.\r\n"))
            << platform.Boxes.Shown[0].text.toStdString();
        EXPECT_TRUE(transmit ? cu.Setup.TransmitPasswordForm.isLoaded() : cu.Setup.ConfigPasswordForm.isLoaded());
        EXPECT_EQ(form.NewPassword->text(), "Key2");
        EXPECT_EQ(Stored(key), "4L657931");
        // The old password still matches, so the failed save left the stored value usable.
        EXPECT_TRUE(StoredPasswordMatches(f, key, "Key1"));
        platform.Settings.FailSaves = false;
        // The failure did not clear the fields, so this click retries the same change.
        form.OKButton->click();
        EXPECT_EQ(BoxTexts().last(),
                  transmit ? "New Transmit Password Registered OK!" : "New Config Password Registered OK!");
        EXPECT_EQ(Stored(key), "4L657932");
        Settle();
    }
}

// Escape in a field closes the dialog like Cancel, with no box and no write.
TEST_F(Passwords, CancelStoresNothing) {
    Store(kConfigPasswordKey, "4L657931");
    auto& form = cu.Setup.ConfigPasswordForm.get();
    form.OldPassword->setText("Key1");
    form.NewPassword->setText("n");
    form.ConfirmPassword->setText("n");
    QTest::keyClick(form.ConfirmPassword, Qt::Key_Escape);
    EXPECT_FALSE(cu.Setup.ConfigPasswordForm.isLoaded());
    EXPECT_EQ(Stored(kConfigPasswordKey), "4L657931");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Each of the four password fields masks its text with '*' and has a non-empty accessible name
// that never contains the typed text.
TEST_F(Passwords, PasswordFieldsHideTheTextAndNameNoPassword) {
    auto& change = cu.Setup.TransmitPasswordForm.get();
    auto& verify = cu.Setup.VerifyTransmitPasswordForm.get();
    for (QLineEdit* field : {change.OldPassword, change.NewPassword, change.ConfirmPassword, verify.Password}) {
        field->setText("secret");
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field), '*');
        EXPECT_FALSE(field->accessibleName().isEmpty());
        EXPECT_FALSE(field->accessibleName().contains("secret"));
    }
    // The object names follow the transmit naming, not the shared class's field names.
    EXPECT_EQ(change.OldPassword->accessibleName(), "Old Transmit Password:");
    EXPECT_EQ(change.OldPassword->objectName(), "OldTransmitPassword");
    EXPECT_EQ(change.NewPassword->objectName(), "TransmitPassword");
    EXPECT_EQ(change.ConfirmPassword->objectName(), "ConfirmTransmitPassword");
}

TEST_F(Passwords, ANewTransmitPasswordFitsItsCheckField) {
    auto& change = cu.Setup.TransmitPasswordForm.get();
    // 25 characters, more than the check field accepts.
    const QString longer(25, QChar('k'));
    change.NewPassword->setText(longer);
    change.ConfirmPassword->setText(longer);
    change.OKButton->click();
    Settle();
    // Whatever was accepted can be typed into the check field and passes it.
    auto& verify = cu.Setup.VerifyTransmitPasswordForm.get();
    verify.Password->setText(longer);
    // The check field keeps 20 of the 25 characters, and that shortened text must match what the
    // change stored.
    EXPECT_EQ(verify.Password->text().size(), 20);
    EXPECT_TRUE(StoredPasswordMatches(f, kTransmitPasswordKey, verify.Password->text()));
    // The old field keeps no limit, so an older, longer password can still be changed.
    EXPECT_EQ(cu.Setup.TransmitPasswordForm.get().OldPassword->maxLength(), QLineEdit().maxLength());
}

// A wrong password shows one box, clears the field and keeps the dialog open without running a
// command. The purpose is read at OK time, so changing it while the dialog is open runs command 3,
// not 5.
TEST_F(Passwords, VerifyConfigWrongThenRight) {
    Store(kConfigPasswordKey, "4L657931");
    c.ConfigPasswordPurpose = 5;
    auto& form = cu.Setup.VerifyConfigPasswordForm.get();
    form.ShowForm();
    form.Password->setText("key1");
    // Return in the field acts as OK.
    QTest::keyClick(form.Password, Qt::Key_Return);
    EXPECT_EQ(BoxTexts(), QStringList{"Invalid Config Password!"});
    EXPECT_TRUE(form.Password->text().isEmpty());
    EXPECT_TRUE(cu.Setup.VerifyConfigPasswordForm.isLoaded());
    EXPECT_TRUE(main.Calls.isEmpty());

    // A second guarded command while it is open: the last one counts.
    c.ConfigPasswordPurpose = 3;
    form.Password->setText("Key1");
    form.OKButton->click();
    EXPECT_EQ(main.Calls, QStringList{"action 3"});
    EXPECT_FALSE(cu.Setup.VerifyConfigPasswordForm.isLoaded());
    // The successful check shows no box of its own, so the only box is the earlier refusal.
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

// A Cyrillic password set under windows-1251 must still match after the session switches to
// windows-1252, which has no Cyrillic letters. Matching must therefore not depend on the code page
// in use at check time.
TEST_F(Passwords, ACyrillicPasswordKeepsMatchingAfterALanguageSwitch) {
    // Set in a Russian session, whose code page is windows-1251.
    f.Strings.CurrentLanguageId = 1049;
    // ChooseAnsiCodePage picks the codec from the current language id.
    ChooseAnsiCodePage(f);
    ASSERT_EQ(f.Os.Codec.CodePage(), "windows-1251");
    auto& change = cu.Setup.ConfigPasswordForm.get();
    change.NewPassword->setText("Пароль");
    change.ConfirmPassword->setText("Пароль");
    change.OKButton->click();
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);  // accepted, said in Russian
    EXPECT_EQ(Stored(kConfigPasswordKey), "MPO0P0OOOLPM");
    Settle();

    // The next run speaks English, and so writes windows-1252.
    f.Strings.CurrentLanguageId = 1033;
    ChooseAnsiCodePage(f);
    ASSERT_EQ(f.Os.Codec.CodePage(), "windows-1252");
    c.ConfigPasswordPurpose = 5;
    auto& verify = cu.Setup.VerifyConfigPasswordForm.get();
    verify.ShowForm();
    verify.Password->setText("Пароль");
    verify.OKButton->click();
    EXPECT_EQ(main.Calls, QStringList{"action 5"});
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
    // A near miss and the empty string do not match, so the pass above is not a match-anything
    // result.
    EXPECT_FALSE(StoredPasswordMatches(f, kConfigPasswordKey, "Пароли"));
    EXPECT_FALSE(StoredPasswordMatches(f, kConfigPasswordKey, ""));
    Settle();

    // And it is still the old password for a change.
    auto& again = cu.Setup.ConfigPasswordForm.get();
    again.OldPassword->setText("Пароль");
    again.NewPassword->setText("Key1");
    again.ConfirmPassword->setText("Key1");
    again.OKButton->click();
    EXPECT_EQ(BoxTexts().last(), "New Config Password Registered OK!");
    // With the Cyrillic text accepted as the old password, the change stores the new value under
    // windows-1252.
    EXPECT_EQ(Stored(kConfigPasswordKey), "4L657931");
}

// A password in the wrong case is refused and leaves the send dialogue unopened. The right one
// closes the check and asks for the send dialogue.
TEST_F(Passwords, TransmitCheckOpensTheSendDialogueAfterTheRightPassword) {
    Store(kTransmitPasswordKey, "676P");
    cu.ShowVerifyTransmitPasswordForm();
    auto& form = cu.Setup.VerifyTransmitPasswordForm.get();
    EXPECT_TRUE(form.isVisible());
    form.Password->setText("GO");
    form.OKButton->click();
    EXPECT_EQ(BoxTexts(), QStringList{"Invalid Transmit Password!"});
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());

    form.Password->setText("go");
    form.OKButton->click();
    EXPECT_FALSE(cu.Setup.VerifyTransmitPasswordForm.isLoaded());
    // The send dialogue was asked for: with no address it refuses in its own words.
    EXPECT_EQ(BoxTexts().last(), "You have to select minimum one destination address!");
}

// A key as the keyboard gives it, its character included (Ctrl+A: code 1).
void Type(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Sends a single press, with no release, directly to the given widget, carrying the given
    // character with the key.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
}

// In the change dialog, a control character typed into a field is not inserted and moves focus on,
// in Old, New, Confirm, OK order. Normal typing and Backspace still edit.
TEST_F(Passwords, TransmitFieldsControlKeys) {
    Store(kTransmitPasswordKey, "676P");
    auto& change = cu.Setup.TransmitPasswordForm.get();
    change.ShowForm();
    change.OldPassword->setFocus();
    // A control character is dropped, and the focus moves on as the key's target.
    Type(change.OldPassword, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(change.focusWidget(), change.NewPassword);
    QTest::keyClicks(change.NewPassword, "ab");
    QTest::keyClick(change.NewPassword, Qt::Key_Backspace);
    EXPECT_EQ(change.NewPassword->text(), "a");
    Type(change.NewPassword, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
    EXPECT_EQ(change.focusWidget(), change.ConfirmPassword);
    Type(change.ConfirmPassword, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(change.focusWidget(), change.OKButton);
    // The Ctrl+A press left the old field empty and showed no box.
    EXPECT_TRUE(change.OldPassword->text().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // In the check dialog such a key runs OK; Tab keeps its role.
    auto& verify = cu.Setup.VerifyTransmitPasswordForm.get();
    verify.ShowForm();
    verify.Password->setText("go");
    // Tab leaves both the text and the open dialog as they were.
    QTest::keyClick(verify.Password, Qt::Key_Tab);
    EXPECT_TRUE(cu.Setup.VerifyTransmitPasswordForm.isLoaded());
    EXPECT_EQ(verify.Password->text(), "go");
    // Ctrl+E acts as OK with the right password, so the dialog closes.
    Type(verify.Password, Qt::Key_E, Qt::ControlModifier, QString(QChar(5)));
    EXPECT_FALSE(cu.Setup.VerifyTransmitPasswordForm.isLoaded());
}

}  // namespace
}  // namespace tidepost::test
