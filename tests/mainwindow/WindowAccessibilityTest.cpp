/*
 * Checks the accessibility of a fixed set of windows. The Windows fixture builds the program's
 * core objects, and each WindowCase builds one fresh window from them. The first test builds every
 * window once per language, announces the switch, and checks that the window is announced as a
 * window or dialog, has a title, gives every visible control a spoken name, and that Russian names
 * and labels contain no English word. The second test checks which widget has the focus when a
 * window opens. The third checks that access keys in the main window and the address book do not
 * clash.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMap>
#include <QMenuBar>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "editor/FunctionKeyForm.h"
#include "editor/MessageForm.h"
#include "editor/IMessageViewerHost.h"
#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/ui/WindowRoles.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/ui/TerminalModeForm.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PleaseWait.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/SendingForm.h"
#include "support/Spoken.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Members are built in declaration order and each takes the ones above it, so reordering them
// would hand a constructor an object not yet built.
struct Windows : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};

    Windows() {
        // Set before any test body runs, so every window the tests create sees the test platform's
        // data folder.
        f.gConfiguration.DataPath = platform.DataFolder();
        InstallWindowRoles();
    }
    // The destructor body runs before the members are destroyed, so widgets queued with
    // deleteLater are deleted while the objects they refer to still exist.
    ~Windows() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The language switch as each window hears it (the main window listens once it has loaded).
    void Announce(QWidget* window, int language) {
        // Any id other than 1033 is named "Russian"; the tests only ever pass 1033 or 1049.
        const QString name = language == 1033 ? "English" : "Russian";
        // qobject_cast gives null for any widget that is not a MainForm, so every other window
        // hears the switch through the strings notifier.
        if (auto* main = qobject_cast<MainForm*>(window)) main->ml_RuntimeSupport_LanguageChanged(language, name);
        else f.Strings.Notifier.AnnounceLanguage(language, name);
    }
};

// The name only labels failure messages; make returns a new window the caller owns and must
// delete.
struct WindowCase {
    const char* name;
    std::function<QWidget*(Windows&)> make;
};

// Each factory builds a fresh window on every call, so a test can build a window once per
// language.
const WindowCase kWindows[] = {
    {"main window", [](Windows& w) -> QWidget* { return new MainForm(w.f, w.linkUi, &w.m); }},
    {"address book", [](Windows& w) -> QWidget* { return new AddressBookForm(w.messagesUi.Context); }},
    {"address card", [](Windows& w) -> QWidget* { return new AddressCard(w.messagesUi.Context); }},
    {"address chooser", [](Windows& w) -> QWidget* { return new AddressListForm(w.messagesUi.Context); }},
    {"send dialogue", [](Windows& w) -> QWidget* { return new SendingForm(w.messagesUi.Context); }},
    {"viewer", [](Windows& w) -> QWidget* { return new MessageForm(w.f, nullptr, [] {}); }},
    {"default messages",
     [](Windows& w) -> QWidget* {
         // This is the only case that calls ShowForm before returning, so tests see this window
         // already shown.
         auto* form = new FunctionKeyForm(w.f, nullptr, [] {});
         form->ShowForm();
         return form;
     }},
    {"terminal mode", [](Windows& w) -> QWidget* { return new TerminalModeForm(w.linkUi, [] {}); }},
    {"please wait", [](Windows& w) -> QWidget* { return new PleaseWait(w.f, nullptr, [] {}); }},
};

// Counts as a control only widgets a user operates or reads a value from. Labels and group boxes
// are left out, and QAbstractButton covers push buttons, check boxes, radio buttons and tool
// buttons.
bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QProgressBar*>(w);
}

using test::EnglishWordIn;
using test::SpokenName;

// The controls a user meets: shown with the window, of this window (not a child window's).
QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window) && IsControl(w)) controls.append(w);
    return controls;
}

TEST_F(Windows, EveryControlHasASpokenNameAndEveryWindowIsAnnouncedAsOneInBothLanguages) {
    for (const WindowCase& c : kWindows) {
        for (int language : {1033, 1049}) {
            // Set before the window is built, so texts the window loads while it is being built
            // come from this language.
            f.Strings.CurrentLanguageId = language;
            // The unique_ptr deletes each window at the end of its iteration, before the next case
            // is built.
            std::unique_ptr<QWidget> window(c.make(*this));
            Announce(window.get(), language);
            const std::string where = std::string(c.name) + (language == 1033 ? " (English)" : " (Russian)");

            // A null interface stops the whole test, since every check below it uses the
            // interface.
            QAccessibleInterface* self = QAccessible::queryAccessibleInterface(window.get());
            ASSERT_NE(self, nullptr) << where;
            EXPECT_TRUE(self->role() == QAccessible::Window || self->role() == QAccessible::Dialog)
                << where << " is announced with role " << self->role();
            EXPECT_FALSE(window->windowTitle().trimmed().isEmpty()) << where << " has no title";

            for (QWidget* control : Controls(window.get())) {
                const QString name = SpokenName(control);
                EXPECT_FALSE(name.isEmpty()) << where << ": " << control->objectName().toStdString() << " has no name";
                // Empty names were already reported above and are not checked again for English.
                if (language == 1049 && !name.isEmpty()) {
                    EXPECT_EQ(EnglishWordIn(name), QString())
                        << where << ": " << control->objectName().toStdString() << " speaks " << name.toStdString();
                }
            }
            // Labels are checked only in Russian, because English labels are expected to contain
            // English words.
            if (language != 1049) continue;
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->window() != window.get() || !label->isVisibleTo(window.get())) continue;
                EXPECT_EQ(EnglishWordIn(label->text()), QString())
                    << where << ": label " << label->objectName().toStdString() << " shows " << label->text().toStdString();
            }
        }
    }
    f.Strings.CurrentLanguageId = 1033;
}

// Opened, a window puts the focus on one of its controls (its first field or default button), so
// the keyboard works at once.
TEST_F(Windows, EveryWindowOpensWithTheFocusOnOneOfItsControls) {
    for (const WindowCase& c : kWindows) {
        std::unique_ptr<QWidget> window(c.make(*this));
        bool focusable = false;
        // StrongFocus and TabFocus both have the TabFocus bit set, while ClickFocus and NoFocus do
        // not. A window where no control can take the keyboard focus is skipped below.
        for (QWidget* control : Controls(window.get())) focusable |= control->focusPolicy() & Qt::TabFocus;
        if (!focusable) continue;
        window->show();
        window->activateWindow();
        // If the window never becomes active, the assertion ends the test without checking the
        // remaining windows.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << c.name;
        QWidget* focus = QApplication::focusWidget();
        // The focus widget must belong to this window, not just be non-null.
        EXPECT_TRUE(focus != nullptr && focus->window() == window.get()) << c.name;
        // Hidden before the unique_ptr deletes it at the end of the iteration.
        window->hide();
    }
}

TEST_F(Windows, AccessKeysOfTheMainWindowAndTheAddressBookClashWithNoneInEitherLanguage) {
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        // Both windows are built on the stack once per language, so texts loaded while they are
        // being built follow the language that was just set.
        MainForm form(f, linkUi, &m);
        AddressBookForm book(messagesUi.Context);
        Announce(&form, language);
        Announce(&book, language);
        for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&book)}) {
            // Created fresh for each window, so two different windows may use the same key. owners
            // maps each key to the first text that claimed it.
            QMap<QChar, QString> owners;
            const auto own = [&](const QString& text, bool shown) {
                const QChar key = AccessKeyOf(text);
                // Texts with no access key, and menus that are not visible, take no part in the
                // clash check.
                if (key.isNull() || !shown) return;
                EXPECT_FALSE(owners.contains(key)) << language << ": " << text.toStdString() << " and "
                                                   << owners.value(key).toStdString() << " share a key";
                owners.insert(key, text);
            };
            // Menu bar titles count only for the main window; buttons count for both windows.
            if (window == &form)
                for (QAction* menu : form.menuBar()->actions()) own(menu->text(), menu->isVisible());
            // Buttons that belong to child windows are left out by comparing the button's window()
            // with this window.
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->window() == window) own(b->text(), true);
        }
        // Beyond having no clash, each of these main-window buttons must have an access key in
        // both languages.
        for (const char* name : {"SendButton", "ToButton", "EditorButton", "InboxButton", "OutboxButton", "EGCButton"})
            EXPECT_FALSE(AccessKeyOf(form.findChild<QAbstractButton*>(name)->text()).isNull()) << language << name;
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(book.ToButton), static_cast<QAbstractButton*>(book.CCButton),
                                   static_cast<QAbstractButton*>(book.BccButton)})
            EXPECT_FALSE(AccessKeyOf(b->text()).isNull()) << language << b->text().toStdString();
    }
    f.Strings.CurrentLanguageId = 1033;
}

}  // namespace
