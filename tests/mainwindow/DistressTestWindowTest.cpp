// The distress buttons test window as the main window shows it: modally, from its 100 ms timer,
// while the replies and the status lists keep arriving underneath.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "distress/Distress.h"
#include "distress/ui/DistressUi.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/DispatchReply.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

const QString kPrompt = QStringLiteral("can0:/$ ");
const QString kTestEnded = QStringLiteral("INFO 803: Distress buttons test mode ended");
const QString kTestEntered = QStringLiteral("INFO 733: Distress buttons test mode entered");

struct DistressTestWindow : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    Messages messages{f, link};
    MessagesUi messagesUi{messages};
    Distress distress{f, link, messages};
    DistressUi distressUi{distress};

    DistressTestWindow() {
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        RegisterDistressHandlers(distress);
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = kPrompt;
        f.gSession.SetMesConnected(true);
    }
    ~DistressTestWindow() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    DistressTest& test() { return distress.Test; }
    qint32 State() { return test().GetState(); }

    // A whole reply through the dispatch, as the engine hands it over.
    void Dispatch(const QString& reply) {
        link.Dialogue.LastCommandSent = reply.section(QLatin1Char('\r'), 0, 0);
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }
    void Reply(const QString& command, const QString& body) { Dispatch(command + "\r\n" + body + "\r\n" + kPrompt); }
    void StatusList(const QStringList& entries) {
        Dispatch("st -l\r\n" + entries.join("\r\n") + (entries.isEmpty() ? "" : "\r\n") + kPrompt);
    }

    struct Seen {
        qint32 state = -1;  // when the window came up
        QString status;
        bool cancelEnabled = false;
        bool upAfter = false;  // still up once `whileShown` was done
        qint32 stateAfter = -1;
    };
    // One tick of the main window's test-window timer. When it shows the window, `whileShown`
    // runs inside the window's modal wait; a window still up after it is then closed the
    // operator's way (Cancel, confirmed), which ends the wait. Returns what the window showed,
    // or nothing when the tick showed no window.
    std::optional<Seen> Tick(const std::function<void()>& whileShown) {
        // The ticks are the test's: the running timer must not add its own inside the wait.
        form.findChild<QTimer*>("DistressButtonsTestWindowTimer")->stop();
        std::optional<Seen> seen;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            DistressModeForm& window = distressUi.TestWindow.Window();
            seen = Seen{State(), window.StatusLabel->text(), window.CancelButton->isEnabled()};
            if (!window.isVisible()) return;
            whileShown();
            seen->upAfter = window.isVisible();
            seen->stateAfter = State();
            if (!seen->upAfter) return;
            window.CancelButton->click();
            Reply("se -q 0", "Distress functionality enabled");
            if (window.isVisible()) {
                ADD_FAILURE() << "the window stays up after the test ended";
                window.HideForGood();
            }
        });
        inside.start(0);
        form.DistressButtonsTestWindowTimer_Timer();
        return seen;
    }
    // A first test started from the menu, confirmed, cancelled with the Cancel button and ended
    // as `end` ends it; the window is hidden again.
    void FirstTestCancelled(const std::function<void()>& end) {
        form.DistressMenu().DistressTestModeMenu_Click();
        const auto seen = Tick([&] {
            Reply("se -q 1", "Distress functionality disabled");
            distressUi.TestWindow.Window().CancelButton->click();
            EXPECT_EQ(State(), kTestCancelling);
            end();
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->state, kTestInitiating);
        EXPECT_EQ(State(), kTestIdle);
        EXPECT_FALSE(test().IsVisible());
        // Whatever the first window left for later deletion goes before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The second test's window: up while the test runs, either still from its start or brought
    // back by the next tick; the operator then ends the test.
    void ExpectUpUnderTest(const Seen& second) {
        if (second.upAfter) {
            EXPECT_EQ(second.stateAfter, kTestUnderTest);
            return;
        }
        EXPECT_EQ(State(), kTestUnderTest);
        const auto seen = Tick([] {});
        ASSERT_TRUE(seen) << "no test window while the distress buttons are in test mode";
        EXPECT_EQ(seen->state, kTestUnderTest);
        EXPECT_TRUE(seen->status.startsWith("Distress buttons are under test."));
        EXPECT_TRUE(seen->cancelEnabled);
        EXPECT_TRUE(seen->upAfter);
    }
};

// The end of the first test reported late, while the second test's window is already up: the
// window goes with the old end and must come back for the new test on the next tick.
TEST_F(DistressTestWindow, ASecondTestStartedRightAfterACancelAlwaysShowsItsWindow) {
    struct Case {
        const char* what;
        bool firstEndConfirmed;              // the Cancel's "enabled" came before the second start
        std::function<void(DistressTestWindow&)> whileSecondIsUp;
    };
    const Case cases[] = {
        {"the poll finds the second test running", true,
         [](DistressTestWindow& t) {
             t.Reply("se -q 1", "Distress functionality disabled");
             t.Reply("se -q", "Distress functionality disabled");
         }},
        {"one status list ends the first test and starts the second", true,
         [](DistressTestWindow& t) {
             t.Reply("se -q 1", "Distress functionality disabled");
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             t.StatusList({kTestEntered, kTestEnded, kTestEntered});
             t.Reply("se -q", "Distress functionality disabled");
         }},
        {"the status list comes before the second start is confirmed", true,
         [](DistressTestWindow& t) {
             t.StatusList({kTestEnded});
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             t.Reply("se -q 1", "Distress functionality disabled");
             t.StatusList({kTestEntered});
         }},
        {"the Cancel's reply arrives after the second start", false,
         [](DistressTestWindow& t) {
             t.Reply("se -q 0", "Distress functionality enabled");
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             t.Reply("se -q 1", "Distress functionality disabled");
             t.StatusList({kTestEnded, kTestEntered});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a confirmation the Cancel gives up after its 10 s and hides the window.
        FirstTestCancelled([&] {
            if (c.firstEndConfirmed) Reply("se -q 0", "Distress functionality enabled");
            else test().Machine.InitTimer_Timer();
        });
        // Two seconds later, from the menu again.
        platform.Clock.AdvanceSeconds(2);
        form.DistressMenu().DistressTestModeMenu_Click();
        EXPECT_EQ(link.Dialogue.CommandQueue.count("se -q 1"), 1);
        link.Dialogue.CommandQueue.clear();
        const auto seen = Tick([&] { c.whileSecondIsUp(*this); });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->state, kTestInitiating);
        ExpectUpUnderTest(*seen);
        EXPECT_EQ(State(), kTestIdle);
        EXPECT_FALSE(Tick([] {})) << "nothing more is shown once the test is over";
        EXPECT_FALSE(form.bShowDistressButtonsTestWindow);
    }
}

// A request made while the window is up and the test still runs changes nothing: the window
// is shown once, and after the test no window comes back.
TEST_F(DistressTestWindow, ARequestWhileTheWindowIsUpShowsNoSecondWindow) {
    form.DistressMenu().DistressTestModeMenu_Click();
    const auto seen = Tick([&] {
        Reply("se -q 1", "Distress functionality disabled");
        StatusList({kTestEntered});
        EXPECT_TRUE(form.bShowDistressButtonsTestWindow);
        distressUi.TestWindow.Window().CancelButton->click();
        Reply("se -q 0", "Distress functionality enabled");
    });
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->upAfter);
    EXPECT_EQ(State(), kTestIdle);
    EXPECT_FALSE(Tick([] {}));
    EXPECT_FALSE(form.bShowDistressButtonsTestWindow);
}

}  // namespace
