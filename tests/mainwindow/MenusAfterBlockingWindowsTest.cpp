// A window that blocks the main window (the distress test, the address chooser) disables it while
// it is open; every menu, item and button must be as before once it has gone, however it went.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "AllAreasFixture.h"
#include "distress/DistressTest.h"
#include "distress/DistressTestMode.h"
#include "mainwindow/DistressMenuCommands.h"
#include "distress/ui/DistressModeForm.h"
#include "link/DispatchReply.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "messages/AddressSearch.h"
#include "messages/ui/AddressListForm.h"

using namespace tidepost;

namespace {

// Set as the dialogue's current prompt in the fixture and appended by Reply after every body, so
// each reply built here ends on that prompt.
const QString kPrompt = QStringLiteral("can0:/$ ");

// Builds the main window over every area with the distress handlers registered and the session
// marked MES-connected; each test opens a blocking window through ExpectAsBefore.
struct MenusAfterBlockingWindows : test::AllAreasFixture {
    std::unique_ptr<MainForm> form;

    MenusAfterBlockingWindows() {
        RegisterDistressHandlers(d);
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = kPrompt;
        f.gSession.SetMesConnected(true);
        // Both names contain "Ops", so the chooser test's search for "Ops" has two to offer; its
        // OK case selects row 1, the second.
        m.AddressBookEntries = {{"Ops North", 0, 1, "north@ship.example", {}},
                                {"Ops South", 0, 1, "south@ship.example", {}}};
        form = std::make_unique<MainForm>(f, linkUi, &m);
        // A window is laid out at its first, small size before it takes its place: the menus
        // that do not fit the bar then are parked in its overflow menu.
        form->resize(120, 300);
        form->show();
        QCoreApplication::processEvents();
        form->resize(1200, 800);
        QCoreApplication::processEvents();
    }
    // Hides every other top-level window first, so a window a failed case left up does not carry
    // into the next test; then deletes the form and runs pending deferred deletions.
    ~MenusAfterBlockingWindows() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form.get()) window->hide();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Plays a whole reply straight into the dispatcher, without the timers: Reply("se -q 1",
    // "Distress functionality disabled") fills the buffer with "se -q 1\r\nDistress functionality
    // disabled\r\ncan0:/$ ", sets state 2 and dispatches.
    void Reply(const QString& command, const QString& body) {
        link.Dialogue.LastCommandSent = command;
        link.Dialogue.ReplyBuffer = command + "\r\n" + body + "\r\n" + kPrompt;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }

    // Whether each item of the menu bar and each button of the main window is enabled, by name.
    QMap<QString, bool> Enabled() const {
        QMap<QString, bool> states;
        for (QAction* item : form->menuBar()->findChildren<QAction*>())
            if (!item->objectName().isEmpty()) states.insert(item->objectName(), item->isEnabled());
        // An item found by both searches is inserted twice under its name, the second insert
        // replacing the first; nameless items are skipped as they cannot be matched across
        // snapshots.
        for (QAction* item : form->findChildren<QAction*>())
            if (!item->objectName().isEmpty()) states.insert(item->objectName(), item->isEnabled());
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (!button->objectName().isEmpty() && button->window() == form.get())
                states.insert(button->objectName(), button->isEnabled());
        return states;
    }

    // `open` shows a blocking window and returns once it has gone; `close` runs inside its wait.
    void ExpectAsBefore(const std::function<void()>& open, const std::function<void()>& close) {
        const QMap<QString, bool> before = Enabled();
        ASSERT_TRUE(before.value("SendMessage")) << "the case starts with a working Send";
        bool blocked = false;
        // A zero-delay single shot fires only once an event loop runs, which is inside open()'s
        // wait; there it records whether the main window was disabled, then ends the window.
        QTimer::singleShot(0, [&] {
            blocked = !form->isEnabled();
            close();
        });
        open();
        EXPECT_TRUE(blocked) << "the window blocked the main window";
        EXPECT_TRUE(form->isEnabled());
        const QMap<QString, bool> after = Enabled();
        // Only names present before are compared; a name missing afterwards reads false from
        // after.value, so a vanished item counts as disabled.
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
};

TEST_F(MenusAfterBlockingWindows, TheDistressTestWindowGivesEverythingBackHoweverItEnds) {
    struct Case {
        const char* how;
        std::function<void(MenusAfterBlockingWindows&)> end;
    } cases[] = {
        {"Cancel, confirmed by the unit",
         [](MenusAfterBlockingWindows& t) {
             t.Reply("se -q 1", "Distress functionality disabled");
             t.distressUi.TestWindow.Window().CancelButton->click();
             t.Reply("se -q 0", "Distress functionality enabled");
         }},
        {"the unit ends the test",
         [](MenusAfterBlockingWindows& t) {
             t.Reply("se -q 1", "Distress functionality disabled");
             t.Reply("st -l", "INFO 803: Distress buttons test mode ended");
             // The re-enable reply is sent only if the window is still up after the unit's end
             // message.
             if (t.distressUi.TestWindow.Window().isVisible()) t.Reply("se -q 0", "Distress functionality enabled");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ExpectAsBefore(
            [&] {
                // The window's timer is stopped so the test drives its tick by calling the handler
                // right after the menu click.
                form->findChild<QTimer*>("DistressButtonsTestWindowTimer")->stop();
                form->DistressMenu().DistressTestModeMenu_Click();
                form->DistressButtonsTestWindowTimer_Timer();
            },
            [&] {
                c.end(*this);
                if (distressUi.TestWindow.Window().isVisible()) {
                    ADD_FAILURE() << "the test window stays up";
                    // Hidden here so open()'s wait ends and the remaining cases still run.
                    distressUi.TestWindow.Window().HideForGood();
                }
            });
        // Runs deletions the finished case deferred, so none of its leftovers survive into the
        // next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MenusAfterBlockingWindows, TheAddressChooserGivesEverythingBackHoweverItCloses) {
    struct Case {
        const char* how;
        std::function<void(AddressListForm&)> close;
    } cases[] = {
        {"Esc", [](AddressListForm& c) { QTest::keyClick(c.AddressList, Qt::Key_Escape); }},
        {"Cancel", [](AddressListForm& c) { c.CancelButton->click(); }},
        {"OK",
         [](AddressListForm& c) {
             c.AddressList->setCurrentRow(1);
             c.OKButton->click();
         }},
        {"close box", [](AddressListForm& c) { c.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Searching for "Ops" with the last argument true opens the chooser; `close` then finds it
        // already loaded.
        ExpectAsBefore([&] { ResolveAddressField(m, "Ops", ";", true); },
                       [&] {
                           AddressListForm* chooser = messagesUi.AddressBookForms.AddressListForm.loaded();
                           ASSERT_NE(chooser, nullptr);
                           c.close(*chooser);
                       });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
