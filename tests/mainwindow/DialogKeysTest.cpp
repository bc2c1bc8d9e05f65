/*
 * Checks the keyboard behaviour of each dialog in kDialogs, each opened the way the program opens
 * it. Its OK button is the default, Return in a single-line field presses it, Return in an
 * editable multi-line text does not, and Esc closes the dialog. A second test checks that, in
 * Russian, every access key in those dialogs and on the main window can be typed with the Russian
 * layout. kDialogs pairs an opener on AllAreasFixture with the OK button's object name. Some
 * openers return a holder's window and others a new one, and DialogKeys::Drop disposes of each
 * kind. FirstField, MultiLineField and KeyedCaptions pick the controls and captions the tests
 * press or read.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "AllAreasFixture.h"
#include "foundation/AccessKeys.h"
#include "mainwindow/MainForm.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "link/ui/StatusWindows.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/VesselDataForm.h"
#include "config/ui/CommandForm.h"
#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/LatestDistressForm.h"
#include "distress/ui/Option112Form.h"
#include "editor/MessageForm.h"
#include "editor/IMessageViewerHost.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "foundation/ui/LanguageSelect.h"
#include "link/ui/CommSettingsForm.h"
#include "link/ui/SimInfoForm.h"
#include "mainwindow/AboutTidepost.h"
#include "mainwindow/Notices.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/SendingForm.h"
#include "remote/ui/RemotePasswordForm.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "link/ui/LinkUi.h"

namespace tidepost::test {
namespace {

// The name is used for SCOPED_TRACE. open returns the dialog's window, either a holder's through
// get() or a newly created one, and ok is looked up with findChild.
struct DialogCase {
    const char* name;
    std::function<QWidget*(AllAreasFixture&)> open;
    const char* ok;  // the object name of its OK button
};

// Every dialog with an OK button, opened as the program opens it.
const DialogCase kDialogs[] = {
    {"LES lists", [](AllAreasFixture& a) -> QWidget* { return &a.cu.LESConfigForm.get(); }, "OKButton"},
    {"LES name", [](AllAreasFixture& a) -> QWidget* { return &a.cu.LesEditForm.get(); }, "OKButton"},
    {"LES services", [](AllAreasFixture& a) -> QWidget* { return &a.cu.LesServicesForm.get(); }, "OKButton"},
    {"default LES", [](AllAreasFixture& a) -> QWidget* { return &a.cu.DefaultLESForm.get(); }, "OKButton"},
    {"default ISP", [](AllAreasFixture& a) -> QWidget* { return &a.cu.DefaultISPForm.get(); }, "OKButton"},
    {"service providers", [](AllAreasFixture& a) -> QWidget* { return &a.cu.EMailServicesForm.get(); }, "OKButton"},
    {"settings", [](AllAreasFixture& a) -> QWidget* { return &a.cu.SettingsForm.get(); }, "OKButton"},
    {"routing", [](AllAreasFixture& a) -> QWidget* { return &a.cu.RoutingForm.get(); }, "OKButton"},
    {"config password", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.ConfigPasswordForm.get(); }, "OKButton"},
    {"transmit password", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.TransmitPasswordForm.get(); },
     "OKButton"},
    {"config password check",
     [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.VerifyConfigPasswordForm.get(); }, "OKButton"},
    {"transmit password check",
     [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.VerifyTransmitPasswordForm.get(); }, "OKButton"},
    {"PC time", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.SetLocalTimeForm.get(); }, "OKButton"},
    {"vessel data", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.VesselDataForm.get(); }, "OKButton"},
    {"signature", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.DefineSignatureForm.get(); }, "OKButton"},
    {"system information", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Status.SystemInfoForm.get(); },
     "OKButton"},
    {"transceiver status", [](AllAreasFixture& a) -> QWidget* { return &a.linkUi.TransceiverStatusForm.get(); },
     "OKButton"},
    {"mobile number", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Status.MobileNoChangeForm.get(); },
     "OKButton"},
    {"command line", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Status.CommandForm.get(); }, "Command1"},
    {"EGC setup", [](AllAreasFixture& a) -> QWidget* { return &a.egcUi.EGCForms.get(); }, "OKButton"},
    {"ENID list", [](AllAreasFixture& a) -> QWidget* { return &a.egcUi.ENIDForms.get(); }, "OKButton"},
    {"latest distress", [](AllAreasFixture& a) -> QWidget* { return &a.distressUi.LatestDistressForms.get(); }, "OkButton"},
    {"distress alert setup",
     [](AllAreasFixture& a) -> QWidget* { return &a.distressUi.GeneratorWindows.DistressGeneratorForms.get(); }, "OKButton"},
    {"alert LES", [](AllAreasFixture& a) -> QWidget* { return &a.distressUi.GeneratorWindows.Option112Forms.get(); },
     "OKButton"},
    {"distress info", [](AllAreasFixture& a) -> QWidget* { return new DistressInfoForm(a.distressUi.Context); },
     "OKButton"},
    {"distress editor question",
     [](AllAreasFixture& a) -> QWidget* {
         // A null parent makes this a window of its own, which the tests need for the w->window()
         // == window checks.
         return new DistressEditorInfo(a.distressUi.Context, DistressEditorInfo::Kind::Question, nullptr);
     },
     "OKButton"},
    {"reporting programs", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.PUReportingForms.get(); }, "OKButton"},
    {"program status", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.ProgramStatusForms.get(); }, "CloseButton"},
    {"DNID list", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.DNIDForms.get(); }, "OKButton"},
    {"program set-up", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.DNIDPUProgramForms.get(); }, "OKButton"},
    {"message reporting", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.MessageReportingForms.get(); }, "OKButton"},
    {"no message reporting", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.NoMsgRepForms.get(); }, "OKButton"},
    {"position", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.PositionForms.get(); }, "OKButton"},
    {"remote password", [](AllAreasFixture& a) -> QWidget* { return &a.remoteUi.RemotePasswordForms.get(); }, "OKButton"},
    {"address book", [](AllAreasFixture& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressBookForm.get(); },
     "OKButton"},
    {"address card", [](AllAreasFixture& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressCard.get(); }, "OKButton"},
    {"address chooser", [](AllAreasFixture& a) -> QWidget* { return &a.messagesUi.AddressBookForms.AddressListForm.get(); },
     "OKButton"},
    {"send dialogue", [](AllAreasFixture& a) -> QWidget* { return &a.messagesUi.SendingForms.SendingForm.get(); }, "OKButton"},
    {"communication setup", [](AllAreasFixture& a) -> QWidget* { return new CommSettingsForm(a.linkUi, nullptr); },
     "OKButton"},
    {"language",
     [](AllAreasFixture& a) -> QWidget* {
         // A no-op ShowModal keeps ShowDialog from blocking, so the language window is loaded and
         // left for get() to return.
         a.ui.LanguageSelect.ShowModal = [](LanguageSelect&) {};
         a.ui.LanguageSelect.ShowDialog(false);
         return a.ui.LanguageSelect.get();
     },
     "OKButton"},
    {"simulated info", [](AllAreasFixture& a) -> QWidget* { return new SimInfoForm(a.linkUi, nullptr); }, "OKButton"},
    {"about", [](AllAreasFixture& a) -> QWidget* { return new AboutTidepost(a.f, nullptr, {}); }, "cmdOK"},
    {"new message notice", [](AllAreasFixture& a) -> QWidget* { return NewNewMessageForm(a.f, nullptr, {}); },
     "OKButton"},
};

// Only editable plain or rich text edits count, since Return there adds a new line. A read-only
// one is treated as an ordinary field.
bool TakesReturn(const QWidget* w) {
    const auto* plain = qobject_cast<const QPlainTextEdit*>(w);
    const auto* rich = qobject_cast<const QTextEdit*>(w);
    return (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly());
}

// The first control Tab reaches that is not a push button (Return on a button presses that
// button); null when the window has only buttons.
QWidget* FirstField(QWidget* window) {
    // Walks the focus chain starting at the window. The 500-step guard ends the walk if the chain
    // never comes back round to the window.
    QWidget* w = window;
    for (int guard = 0; guard < 500; ++guard) {
        w = w->nextInFocusChain();
        if (w == window) break;
        // Skips widgets of other windows and controls that are hidden, disabled or not reachable
        // with Tab.
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<QPushButton*>(w) || TakesReturn(w)) continue;
        return w;
    }
    return nullptr;
}

// Takes the first match in findChildren order, not Tab order.
QWidget* MultiLineField(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && TakesReturn(w)) return w;
    return nullptr;
}

// Key clicks need an active window. A failed ASSERT here returns only from Show, and the calling
// test goes on.
void Show(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

struct DialogKeys : AllAreasFixture {
    // The window gone or hidden, as Cancel and OK leave it.
    static bool Closed(const QPointer<QWidget>& w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }
    // Leaves the pointer null or the window gone, so the next open makes a new window.
    void Drop(QPointer<QWidget>& w) {
        // The language dialog is its holder's; the other windows go, holders or not.
        if (!w.isNull() && w.data() == ui.LanguageSelect.get()) ui.LanguageSelect.unload();
        else if (!w.isNull()) {
            w->hide();
            delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Each dialog is opened twice: once to check Return on a field, then again, fresh, for Return in a
// multi-line text and for Esc.
TEST_F(DialogKeys, EveryOKIsTheDefaultReturnPressesItAndEscClosesTheDialog) {
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        QPointer<QWidget> window = dialog.open(*this);
        ASSERT_NE(window, nullptr);
        auto* ok = window->findChild<QPushButton*>(dialog.ok);
        ASSERT_NE(ok, nullptr);
        // Being the default is what lets Return in a field press OK.
        EXPECT_TRUE(ok->isDefault());
        Show(window);
        // (An OK that waits for a choice, as in the address chooser, takes no key either.)
        if (QWidget* field = FirstField(window); field && ok->isEnabled()) {
            field->setFocus();
            // Counts clicked signals, so a Return that pressed OK twice or not at all fails.
            QSignalSpy pressed(ok, &QPushButton::clicked);
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(pressed.count(), 1) << "Return in " << field->objectName().toStdString();
        }
        Drop(window);

        // A new window, so the first Return press cannot affect the Esc check.
        window = dialog.open(*this);
        Show(window);
        if (QWidget* lines = MultiLineField(window)) {
            // Return in a text of several lines is a new line there.
            auto* button = window->findChild<QPushButton*>(dialog.ok);
            QSignalSpy pressed(button, &QPushButton::clicked);
            lines->setFocus();
            QTest::keyClick(lines, Qt::Key_Return);
            EXPECT_EQ(pressed.count(), 0) << lines->objectName().toStdString();
        }
        QWidget* focus = QApplication::focusWidget();
        // Esc goes to the focused control if it belongs to this dialog, otherwise to the dialog
        // itself.
        QTest::keyClick(focus && focus->window() == window ? focus : window.data(), Qt::Key_Escape);
        EXPECT_TRUE(Closed(window)) << "Esc";
        Drop(window);
    }
}

// The access keys a window shows: its buttons', its labels' that lead to a control, its frames'.
QStringList KeyedCaptions(QWidget* window) {
    // Labels count only when they have a buddy, because only then does their key lead to a
    // control.
    QStringList captions;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window) captions << b->text();
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->window() == window && l->buddy()) captions << l->text();
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->window() == window) captions << g->title();
    // Keeps just the captions that have an access key, that is, where AccessKeyOf is not null.
    captions.removeIf([](const QString& c) { return AccessKeyOf(c).isNull(); });
    return captions;
}

// With the Russian layout only Cyrillic letters (and digits) can be typed with Alt: in Russian every
// key of every dialog and of the main window's buttons is one, names such as "EGC", "LORAN",
// "SafetyNET" and "SATNAV" included.
TEST_F(DialogKeys, InRussianEveryKeyCanBeTypedWithTheRussianLayout) {
    // 1049 is the language code the code pairs with "Russian" when it switches the main window
    // below.
    f.Strings.SetMlLanguage(1049);
    // Digits are allowed as well as Cyrillic letters. Any Latin access key fails.
    const auto typable = [](QChar key) { return key.isDigit() || key.script() == QChar::Script_Cyrillic; };
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        QPointer<QWidget> window = dialog.open(*this);
        ASSERT_NE(window, nullptr);
        for (const QString& caption : KeyedCaptions(window))
            EXPECT_TRUE(typable(AccessKeyOf(caption))) << caption.toStdString();
        Drop(window);
    }
    // The main window is built after the language is set, and it is also told of the change so its
    // captions are switched.
    MainForm form(f, linkUi, &m);
    form.ml_RuntimeSupport_LanguageChanged(1049, "Russian");
    for (const QString& caption : KeyedCaptions(&form))
        EXPECT_TRUE(typable(AccessKeyOf(caption))) << "main window: " << caption.toStdString();
    // The EGC button must still have an access key, so the check cannot pass just by dropping that
    // key.
    EXPECT_FALSE(AccessKeyOf(form.findChild<QAbstractButton*>("EGCButton")->text()).isNull());
}

}  // namespace
}  // namespace tidepost::test
