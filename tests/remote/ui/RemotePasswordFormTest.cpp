/*
 * Drives the remote password dialog through a RemoteUi built on a Remote, and checks what it
 * shows, stores and keeps open. Most tests fill the three fields, press OK, then read the single
 * message box raised and the stored setting. The stored value is read both raw, through the app
 * setting, and in clear text, through StoredRemotePassword. RemoteUi holds the form as a loaded
 * window: ShowRemotePasswordForm loads it, and isLoaded turning false shows it was closed.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "remote/RemoteFixture.h"
#include "foundation/AppSettings.h"
#include "foundation/UsefullCodePages.h"
#include "remote/Remote.h"
#include "remote/RemotePassword.h"
#include "remote/ui/RemotePasswordForm.h"
#include "remote/ui/RemoteUi.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// Declaration order matters: remote is built from the fixture's members before remoteUi takes it.
struct RemotePasswordDialog : RemoteFixture {
    Remote remote{f, link, m};
    RemoteUi remoteUi{remote};

    // The raw setting, empty when none was saved; unlike StoredRemotePassword it is not decoded.
    QString Stored() { return GetAppSetting(f, f.gProductName, "Config", "Remote Password", QString()); }
    void Store(const QString& password) {
        // Writes the encoded form directly, so a test can start from a known password without
        // going through the dialog.
        SaveAppSetting(f, f.gProductName, "Config", "Remote Password", EncodeHexComplement(f, password));
    }
    // Fills the three fields of a freshly opened dialog and presses OK; the box's text. The
    // dialog closes, except after a new password that cannot be stored (the old one was right):
    // then it stays, with what was typed, for the new one to be typed again.
    QString Change(const QString& oldPassword, const QString& newPassword, const QString& confirmation,
                   bool staysOpen = false) {
        remoteUi.ShowRemotePasswordForm();
        RemotePasswordForm& form = remoteUi.RemotePasswordForms.get();
        form.OldRemotePassword->setText(oldPassword);
        form.RemotePassword->setText(newPassword);
        form.ConfirmRemotePassword->setText(confirmation);
        // Cleared so that the one box counted below is the one this click raised.
        platform.Boxes.Shown.clear();
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        // A change that is accepted or refused unloads the dialog; only an unstorable new password
        // keeps it loaded.
        EXPECT_EQ(remoteUi.RemotePasswordForms.isLoaded(), staysOpen);
        if (staysOpen) {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.OldRemotePassword->text(), oldPassword);
            EXPECT_EQ(form.RemotePassword->text(), newPassword);
            EXPECT_EQ(form.ConfirmRemotePassword->text(), confirmation);
            // Closes the dialog that was kept open, so the next call opens a fresh one with empty
            // fields.
            form.CancelButton_Click();
        }
        EXPECT_EQ(platform.Boxes.Shown.size(), 1);
        // value(0) gives an empty text when no box was shown, so the comparison fails instead of
        // reading past the end.
        return platform.Boxes.Shown.value(0).text;
    }
};

TEST_F(RemotePasswordDialog, ChangesOnlyWithTheOldPasswordAndASoundNewOne) {
    const QString ok = "New Remote Password Registered OK!";
    const QString failure = "Remote Password Failure!";
    const QString shortText = RemotePasswordChangeText(f, RemotePasswordChange::TooShort);
    const QString unstorable = RemotePasswordChangeText(f, RemotePasswordChange::UnknownCharacter);
    struct Case {
        const char* what;
        QString old, fresh, confirmation;
        QString box;
        QString storedAfter;  // clear text
        bool staysOpen = false;
    };
    // The cases run in order on one store, each starting from what the case before left. For
    // example, "wrong old" is checked against the "secret123" that "none stored" saved, and the
    // last case empties it again.
    const Case cases[] = {
        {"none stored, old not empty", "x", "secret123", "secret123", failure, ""},
        {"none stored", "", "secret123", "secret123", ok, "secret123"},
        {"wrong old", "Secret123", "another1", "another1", failure, "secret123"},
        {"confirmation differs in case", "secret123", "another1", "Another1", failure, "secret123"},
        {"too short", "secret123", "abc1234", "abc1234", shortText, "secret123", true},
        {"control character", "secret123", "secret\t123", "secret\t123", unstorable, "secret123", true},
        {"outside the code page", "secret123", QString::fromUtf8("секрет123"), QString::fromUtf8("секрет123"),
         unstorable, "secret123", true},
        {"accented letters", "secret123", QString::fromLatin1("s\xe9\x63ret123"), QString::fromLatin1("s\xe9\x63ret123"),
         ok, QString::fromLatin1("s\xe9\x63ret123")},
        {"empty turns it off", QString::fromLatin1("s\xe9\x63ret123"), "", "", ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Change(c.old, c.fresh, c.confirmation, c.staysOpen), c.box);
        EXPECT_EQ(platform.Boxes.Shown.value(0).title, f.gProductName);
        EXPECT_EQ(StoredRemotePassword(f), c.storedAfter);
        // Two stored characters per clear character: the nine-character accented password is kept
        // as 18, and an empty one as nothing.
        EXPECT_EQ(Stored().size(), 2 * c.storedAfter.size());
    }
    // After "empty turns it off" the setting holds no text at all, not an encoded empty value.
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(RemotePasswordDialog, AChangeTheStoreCannotKeepIsToldAndTheDialogStays) {
    Store("secret123");
    remoteUi.ShowRemotePasswordForm();
    RemotePasswordForm& form = remoteUi.RemotePasswordForms.get();
    form.OldRemotePassword->setText("secret123");
    form.RemotePassword->setText("another1");
    form.ConfirmRemotePassword->setText("another1");
    platform.Boxes.Shown.clear();
    // Makes the next save fail, so the OK handler takes its error path.
    platform.Settings.FailSaves = true;
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    // The message starts with the handler's name and error 75.
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith(
        "(RemotePasswordForm.OKButton_Click) Error '75': Path/File access error.\r\n"))
        << platform.Boxes.Shown[0].text.toStdString();
    EXPECT_TRUE(remoteUi.RemotePasswordForms.isLoaded());
    // A failed save leaves the old password in place.
    EXPECT_EQ(StoredRemotePassword(f), "secret123");
    platform.Settings.FailSaves = false;
    // The fields were kept, so pressing OK again without retyping succeeds once saves work.
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(platform.Boxes.Shown.last().text, "New Remote Password Registered OK!");
    EXPECT_EQ(StoredRemotePassword(f), "another1");
    EXPECT_FALSE(remoteUi.RemotePasswordForms.isLoaded());
}

// After "too short" the operator types only the new password again, from the keyboard: the
// dialog is still open, the keyboard in the new password with its text selected.
TEST_F(RemotePasswordDialog, ATooShortPasswordIsTypedAgainInTheSameDialog) {
    Store("secret123");
    remoteUi.ShowRemotePasswordForm();
    RemotePasswordForm& form = remoteUi.RemotePasswordForms.get();
    // The form must be the active window for focusWidget and the key clicks to land in its fields.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.OldRemotePassword->setFocus();
    QTest::keyClicks(form.OldRemotePassword, "secret123");
    QTest::keyClick(form.OldRemotePassword, Qt::Key_Tab);
    // Typing into focusWidget checks that Tab moved from the old password to the new one, and then
    // on to the confirmation.
    QTest::keyClicks(QApplication::focusWidget(), "short1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "short1");
    platform.Boxes.Shown.clear();
    // Return in the confirmation field triggers the default OK button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, RemotePasswordChangeText(f, RemotePasswordChange::TooShort));
    ASSERT_TRUE(remoteUi.RemotePasswordForms.isLoaded());
    // "short1" (six characters) is refused. The focus comes back to the new password with all its
    // text selected, so the next keys replace it.
    EXPECT_EQ(QApplication::focusWidget(), form.RemotePassword);
    EXPECT_EQ(form.RemotePassword->selectedText(), form.RemotePassword->text());

    // Only the new password and its confirmation are typed again; the old password field still
    // holds what was typed before.
    QTest::keyClicks(form.RemotePassword, "longer12");
    QTest::keyClick(form.RemotePassword, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "longer12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(platform.Boxes.Shown.last().text, "New Remote Password Registered OK!");
    EXPECT_EQ(StoredRemotePassword(f), "longer12");
    EXPECT_FALSE(remoteUi.RemotePasswordForms.isLoaded());
}

TEST_F(RemotePasswordDialog, ACyrillicPasswordIsStillTheOldOneAfterALanguageSwitch) {
    // Language 1049 with ChooseAnsiCodePage selects a code page in which the Cyrillic password can
    // be stored.
    f.Strings.CurrentLanguageId = 1049;
    ChooseAnsiCodePage(f);
    Change("", "пароль123", "пароль123");  // accepted, said in Russian
    EXPECT_EQ(StoredRemotePassword(f), "пароль123");
    // After switching to 1033 the code page is windows-1252, yet the Cyrillic old password must
    // still match.
    f.Strings.CurrentLanguageId = 1033;
    ChooseAnsiCodePage(f);
    ASSERT_EQ(f.Os.Codec.CodePage(), "windows-1252");
    // A one-digit difference is refused, so the match stays exact across the code page switch.
    EXPECT_EQ(Change("пароль124", "another1", "another1"), "Remote Password Failure!");
    EXPECT_EQ(Change("пароль123", "another1", "another1"), "New Remote Password Registered OK!");
    EXPECT_EQ(StoredRemotePassword(f), "another1");
}

TEST_F(RemotePasswordDialog, CancelStoresNothingAndTheNextOpeningIsEmpty) {
    Store("secret123");
    // Runs once with the Cancel button and once with Escape; both must close the dialog without
    // storing.
    for (const bool escape : {false, true}) {
        remoteUi.ShowRemotePasswordForm();
        RemotePasswordForm* form = &remoteUi.RemotePasswordForms.get();
        for (QLineEdit* field : {form->OldRemotePassword, form->RemotePassword, form->ConfirmRemotePassword})
            field->setText("secret123x");
        if (escape) QTest::keyClick(form->RemotePassword, Qt::Key_Escape);
        else QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        EXPECT_FALSE(remoteUi.RemotePasswordForms.isLoaded());
        EXPECT_EQ(StoredRemotePassword(f), "secret123");
        // Reopening after a cancel shows empty fields, not the text typed before.
        remoteUi.ShowRemotePasswordForm();
        form = &remoteUi.RemotePasswordForms.get();
        EXPECT_TRUE(form->OldRemotePassword->text().isEmpty());
        EXPECT_TRUE(form->RemotePassword->text().isEmpty());
        form->CancelButton_Click();
    }
    // Neither way of cancelling shows a message box.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(RemotePasswordDialog, KeyboardAndScreenReader) {
    remoteUi.ShowRemotePasswordForm();
    RemotePasswordForm& form = remoteUi.RemotePasswordForms.get();
    EXPECT_EQ(form.windowTitle(), "Remote Password");
    QLabel* labels[] = {form.OldRemotePasswordLabel, form.RemotePasswordLabel, form.ConfirmRemotePasswordLabel};
    QLineEdit* fields[] = {form.OldRemotePassword, form.RemotePassword, form.ConfirmRemotePassword};
    const char* names[] = {"Old Remote Password:", "New Remote Password:", "Confirm Remote Password:"};
    for (int i = 0; i < 3; ++i) {
        // Each label's buddy and & mnemonic give a keyboard shortcut to its field; the accessible
        // name is what a screen reader announces.
        EXPECT_EQ(labels[i]->buddy(), fields[i]);
        EXPECT_EQ(fields[i]->accessibleName(), names[i]);
        EXPECT_EQ(fields[i]->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(labels[i]->text().contains('&'));
    }
    EXPECT_TRUE(form.OKButton->isDefault());
    EXPECT_EQ(form.OKButton->text(), "OK");
    EXPECT_EQ(form.CancelButton->text(), "Cancel");
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // When the dialog opens, the focus is in the old password field.
    EXPECT_EQ(QApplication::focusWidget(), form.OldRemotePassword);
    // Tab moves top to bottom, then to the buttons.
    for (QWidget* next : {static_cast<QWidget*>(form.RemotePassword), static_cast<QWidget*>(form.ConfirmRemotePassword),
                          static_cast<QWidget*>(form.OKButton), static_cast<QWidget*>(form.CancelButton)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << QApplication::focusWidget()->objectName().toStdString();
    }
    form.OldRemotePassword->setFocus();

    // A control character typed into a field is dropped and moves the focus on.
    // Ctrl+A and Ctrl+B as the keyboard delivers them: the characters 1 and 2.
    auto press = [](QWidget* w, Qt::Key key, char16_t code) {
        // The event carries the control character as its text, as a real Ctrl+letter press does.
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier, QString(QChar(code)));
        QApplication::sendEvent(w, &event);
    };
    press(form.OldRemotePassword, Qt::Key_A, 1);
    EXPECT_TRUE(form.OldRemotePassword->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form.RemotePassword);
    // Sent straight to the confirmation field, so the focus moves from there on to OK.
    press(form.ConfirmRemotePassword, Qt::Key_B, 2);
    EXPECT_EQ(QApplication::focusWidget(), form.OKButton);
    form.CancelButton_Click();

    // These pin the edges: characters 1 and 15 move on, while 8, 16 and a letter do not.
    EXPECT_TRUE(RemotePasswordKeyMovesOn(QChar(1)));
    EXPECT_TRUE(RemotePasswordKeyMovesOn(QChar(15)));
    EXPECT_FALSE(RemotePasswordKeyMovesOn(QChar(8)));
    EXPECT_FALSE(RemotePasswordKeyMovesOn(QChar(16)));
    EXPECT_FALSE(RemotePasswordKeyMovesOn(QChar('a')));
}

TEST_F(RemotePasswordDialog, CaptionsFollowTheLanguage) {
    remoteUi.ShowRemotePasswordForm();
    RemotePasswordForm& form = remoteUi.RemotePasswordForms.get();
    // Announcing a language while the dialog is open retranslates its captions at once, and the
    // label keeps its & mnemonic.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Пароль удалённого доступа"));
    EXPECT_EQ(form.RemotePassword->accessibleName(), QString::fromUtf8("Новый пароль удалённого доступа:"));
    EXPECT_EQ(form.RemotePasswordLabel->text(), QString::fromUtf8("&Новый пароль удалённого доступа:"));
    EXPECT_EQ(form.CancelButton->text(), QString::fromUtf8("Отмена"));
    form.CancelButton_Click();
}

}  // namespace
