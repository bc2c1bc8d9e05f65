/*
 * Tests the distress test-mode machine: its transition table, the "se -q 1" and "se -q 0" commands
 * it puts at the front of the command queue, and its three timers. It also covers how replies to
 * "se -q" move it between states and how the 20-minute limit on a running test holds across link
 * losses, reconnects and late ticks. TimedTestMode drives the 60 s test timer on the manual clock
 * the way the event loop would. FakeTestWindow shows what the machine tells a plugged-in window.
 */
#include <QTimer>

#include "distress/TestModeFixture.h"
#include "link/CommandQueue.h"
#include "link/LinkLoss.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using TestMode = TestModeFixture;

// Stands in for the test window: whether it is up, and what it was last told.
struct FakeTestWindow : IDistressTestWindow {
    bool IsVisible() const override { return Visible; }
    void ShowTestModeStatus(qint32 state) override { Shown = state; }
    void HideForGood() override { Visible = false; }
    // Counts each open so a test can tell whether the machine opened the window at all, not just
    // what state it last showed.
    void ShowModal(qint32 state, QWidget*) override {
        Shown = state;
        ++Modal;
    }
    // Starts hidden, so the window only counts as visible after a test or LoseLink makes it so.
    bool Visible = false;
    qint32 Shown = kTestIdle;
    int Modal = 0;
};

TEST_F(TestMode, TransitionsFollowTheTableAndUnlistedPairsChangeNothing) {
    struct Row {
        qint32 state;
        int event;
        qint32 next;
        const char* queued;  // the command queue afterwards
        bool initTimer;
        bool testTimer;
    };
    // Each row gives a start state, an event, the expected state, the exact queue contents
    // afterwards and which timers run. Front entries start with an empty line, hence the leading
    // "\r\n". Events 7 and -1 are not in the table and must change nothing.
    const Row rows[] = {
        {kTestIdle, kTestStartRequested, kTestInitiating, "\r\nse -q 1\r\n", true, false},
        {kTestIdle, kTestModeEntered, kTestUnderTest, "", false, true},
        {kTestIdle, kTestCancelPressed, kTestIdle, "", false, false},
        {kTestIdle, kTestModeLeft, kTestIdle, "", false, false},
        {kTestIdle, kTestTimerExpired, kTestIdle, "", false, false},
        {kTestIdle, 7, kTestIdle, "", false, false},
        {kTestInitiating, kTestModeEntered, kTestUnderTest, "", false, true},
        {kTestInitiating, kTestModeLeft, kTestIdle, "", false, false},
        {kTestInitiating, kTestTimerExpired, kTestCancelling, "\r\nse -q 0\r\n", true, false},
        {kTestInitiating, kTestStartRequested, kTestInitiating, "", true, false},
        {kTestInitiating, kTestCancelPressed, kTestInitiating, "", true, false},
        {kTestUnderTest, kTestCancelPressed, kTestCancelling, "\r\nse -q 0\r\n", true, false},
        {kTestUnderTest, kTestTimerExpired, kTestCancelling, "\r\nse -q 0\r\n", true, false},
        {kTestUnderTest, kTestModeLeft, kTestIdle, "", false, false},
        {kTestUnderTest, kTestStartRequested, kTestUnderTest, "", false, true},
        {kTestUnderTest, kTestModeEntered, kTestUnderTest, "", false, true},
        {kTestCancelling, kTestModeEntered, kTestUnderTest, "", false, true},
        {kTestCancelling, kTestModeLeft, kTestIdle, "", false, false},
        {kTestCancelling, kTestTimerExpired, kTestIdle, "", false, false},
        {kTestCancelling, kTestStartRequested, kTestCancelling, "", true, false},
        {kTestCancelling, kTestCancelPressed, kTestCancelling, "", true, false},
        {kTestCancelling, -1, kTestCancelling, "", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.state << " + " << r.event);
        // ModeLeft leads to Idle from every state, so this undoes whatever the previous row left
        // behind before Reach takes the road again.
        machine().HandleEvent(kTestModeLeft);
        machine().HandleEvent(kTestModeLeft);
        // Reach empties the queue, so the check below sees only what this row's event queued.
        Reach(r.state);
        machine().HandleEvent(r.event);
        EXPECT_EQ(machine().GetState(), r.next);
        EXPECT_EQ(queue(), r.queued);
        EXPECT_EQ(machine().InitTimer->isActive(), r.initTimer);
        if (r.initTimer) {
            // The start or cancel waits 10 s for an answer.
            EXPECT_EQ(machine().InitTimer->interval(), 10000);
        }
        EXPECT_EQ(machine().TestModeTimer->isActive(), r.testTimer);
        if (r.testTimer) {
            // The running test is counted in 60 s ticks.
            EXPECT_EQ(machine().TestModeTimer->interval(), 60000);
        }
        // On from the entry into UnderTest to the return to Idle; a start that is given up never had it.
        const bool onTop = r.next == kTestUnderTest || (r.next == kTestCancelling && r.state != kTestInitiating);
        EXPECT_EQ(machine().OnTopTimer->isActive(), onTop);
    }
}

TEST_F(TestMode, OnTopTimerNeverRunsForATestThatNeverStarted) {
    Reach(kTestInitiating);
    // Simulates the 10 s start timeout with no answer from the transceiver.
    machine().InitTimer_Timer();
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_FALSE(machine().OnTopTimer->isActive());
}

TEST_F(TestMode, UnansweredStartIsCancelledAfterTenSecondsAndGivenUpTenSecondsLater) {
    Reach(kTestInitiating);
    // The first timeout sends the end and arms the init timer again for the wait on the cancel.
    machine().InitTimer_Timer();
    EXPECT_EQ(queue(), "\r\nse -q 0\r\n");
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_TRUE(machine().InitTimer->isActive());
    queue().clear();
    // The second timeout gives up: the machine goes back to Idle, sends nothing and leaves the
    // timer stopped with interval 0.
    machine().InitTimer_Timer();
    EXPECT_EQ(machine().GetState(), kTestIdle);
    EXPECT_TRUE(queue().isEmpty()) << "nothing more is sent";
    EXPECT_FALSE(machine().InitTimer->isActive());
    EXPECT_EQ(machine().InitTimer->interval(), 0);
    // A later poll that finds the test running brings the window back.
    Reply("Distress functionality disabled");
    EXPECT_EQ(machine().GetState(), kTestUnderTest);
    EXPECT_EQ(notifications.DistressTestWindowRequests, 1);
}

TEST_F(TestMode, TestLeftRunningEndsAtTheTwentiethTick) {
    Reach(kTestUnderTest);
    // Ticks 1 to 19 leave the test running and queue nothing.
    for (int tick = 1; tick < 20; ++tick) {
        machine().TestModeTimer_Timer();
        ASSERT_EQ(machine().GetState(), kTestUnderTest) << tick;
    }
    EXPECT_TRUE(queue().isEmpty());
    // The 20th tick, 20 minutes in, ends the test. The count reads 20 again afterwards and the
    // tick timer stops.
    machine().TestModeTimer_Timer();
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_EQ(queue(), "\r\nse -q 0\r\n");
    EXPECT_EQ(machine().TestModeTicksLeft, 20);
    EXPECT_FALSE(machine().TestModeTimer->isActive());
}

TEST_F(TestMode, OppositeLineWaitingIsWithdrawnEitherWay) {
    // The commands in the queue, without the empty lines that go before front entries.
    const auto lines = [this] {
        // Splits the queue into lines and drops the empty ones, so only the order of the commands
        // is compared.
        QStringList out = queue().split("\r\n");
        out.removeAll(QString());
        return out;
    };
    Reach(kTestIdle);
    // A regular command waits in the queue to show that front entries go ahead of it and that it
    // is never withdrawn.
    queue() = "st -l\r\n";
    machine().HandleEvent(kTestStartRequested);
    machine().HandleEvent(kTestModeEntered);
    // The cancel comes while "se -q 1" still waits to go out, so that line is removed and "se -q
    // 0" takes its place at the front.
    machine().HandleEvent(kTestCancelPressed);
    EXPECT_EQ(lines(), (QStringList{"se -q 0", "st -l"})) << "the start that never went out is withdrawn";
    EXPECT_TRUE(queue().startsWith("\r\nse -q 0\r\n")) << "the end goes out first";

    // A start withdraws the waiting end and takes its place.
    QueueTestModeCommand(link, true);
    EXPECT_EQ(lines(), (QStringList{"se -q 1", "st -l"}));
    QueueTestModeCommand(link, true);
    EXPECT_EQ(lines(), (QStringList{"se -q 1", "se -q 1", "st -l"})) << "a second start is no opposite";
    // An end withdraws both waiting starts, not just one, and leaves a single "se -q 0".
    QueueTestModeCommand(link, false);
    EXPECT_EQ(lines(), (QStringList{"se -q 0", "st -l"}));
}

TEST_F(TestMode, RepliesDriveTheMachine) {
    struct Case {
        const char* what;
        qint32 state;
        QString command;
        QString body;
        qint32 next;
        QStringList boxes;
        QList<bool> flags;      // Link::Transceiver.DistressTestModeActive as set, in order
        int windowRequests;
    };
    // "not implemented" is matched in any letter case. It shows a box only for a command with an
    // argument and clears the flag only when a start was pending. "enabled" is matched only as
    // written: in lower case it leaves Initiating alone. "Illegal argument" shows its own box
    // text, which differs in case from the "not implemented" box.
    const Case cases[] = {
        {"bare query, not implemented", kTestIdle, "se -q", "NOT implemented", kTestIdle, {}, {}, 0},
        {"bare query, not implemented, running", kTestUnderTest, "se -q", "not IMPLEMENTED", kTestUnderTest, {}, {}, 0},
        {"start, not implemented", kTestInitiating, "se -q 1", "Not Implemented", kTestIdle,
         {"Distress Test Mode not supported"}, {false}, 0},
        {"stop, not implemented, idle", kTestIdle, "se -q 0", "NOT implemented", kTestIdle,
         {"Distress Test Mode not supported"}, {}, 0},
        {"enabled while initiating", kTestInitiating, "se -q", "Distress functionality enabled", kTestIdle, {}, {}, 0},
        {"enabled while cancelling", kTestCancelling, "se -q 0", "Distress functionality enabled", kTestIdle, {}, {}, 0},
        {"enabled while idle", kTestIdle, "se -q", "Distress functionality enabled", kTestIdle, {}, {}, 0},
        {"illegal argument while idle", kTestIdle, "se -q 1", "Illegal argument", kTestIdle,
         {"Distress test mode not supported"}, {}, 0},
        {"illegal argument while initiating", kTestInitiating, "se -q 1", "Illegal argument", kTestIdle,
         {"Distress test mode not supported"}, {false}, 0},
        {"disabled while idle", kTestIdle, "se -q", "Distress functionality disabled", kTestUnderTest, {}, {true}, 1},
        {"disabled while initiating", kTestInitiating, "se -q 1", "Distress functionality disabled", kTestUnderTest,
         {}, {true}, 1},
        {"disabled while cancelling", kTestCancelling, "se -q", "Distress functionality disabled", kTestUnderTest, {},
         {true}, 1},
        {"disabled while under test", kTestUnderTest, "se -q", "Distress functionality disabled", kTestUnderTest, {},
         {}, 0},
        {"case counts for the others", kTestInitiating, "se -q", "distress functionality enabled", kTestInitiating, {},
         {}, 0},
        {"anything else", kTestUnderTest, "se -q", "What?", kTestUnderTest, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine().HandleEvent(kTestModeLeft);
        machine().HandleEvent(kTestModeLeft);
        Reach(c.state);
        // Resets the counters so only this reply's window requests are counted.
        notifications.DistressTestWindowRequests = 0;
        // 7 is neither 0 nor 1, so the check can tell "left alone" apart from "set to false".
        link.Transceiver.DistressTestModeActive = 7;
        Reply(c.body, c.command);
        EXPECT_EQ(machine().GetState(), c.next);
        EXPECT_EQ(Boxes(), c.boxes);
        // When the list is empty the flag must still read 7. Otherwise it must read the last value
        // set, as 1 or 0.
        const int flag = c.flags.isEmpty() ? 7 : (c.flags.last() ? 1 : 0);
        EXPECT_EQ(link.Transceiver.DistressTestModeActive, flag);
        EXPECT_EQ(notifications.DistressTestWindowRequests, c.windowRequests);
    }
}

TEST_F(TestMode, DisabledWhileCancellingRestartsTheCountOfTwenty) {
    Reach(kTestUnderTest);
    // Uses up 5 of the 20 ticks before the cancel.
    for (int tick = 0; tick < 5; ++tick) machine().TestModeTimer_Timer();
    machine().HandleEvent(kTestCancelPressed);
    // The transceiver says the test is still on, so the machine goes back to UnderTest with a
    // fresh count of 20, not the 15 that were left.
    Reply("Distress functionality disabled");
    EXPECT_EQ(machine().GetState(), kTestUnderTest);
    EXPECT_EQ(machine().TestModeTicksLeft, 20);
}

// The test window's timer as the event loop would run it on the manual clock: its first tick
// comes one interval after it was switched on, each later one an interval after the one before.
struct TimedTestMode : TestMode {
    TimedTestMode() { distress.Test.SetWindow(&window); }
    // Unplugs the window in the destructor body, which runs before the member window is destroyed,
    // so the machine is not left pointing at it.
    ~TimedTestMode() override { distress.Test.SetWindow(nullptr); }
    static constexpr qint64 kMinute = 60000;
    // Milliseconds since the current case started, on the manual clock.
    qint64 Now() const { return platform.Clock.MonotonicMs() - start; }
    // Call after anything that may have switched the timer on.
    void TimerMayHaveStarted() {
        // Sets the next tick one interval ahead, but only if the timer is now running. Otherwise
        // the old due time stays and RunUntil skips it while the timer is off.
        if (machine().TestModeTimer->isActive()) due = Now() + machine().TestModeTimer->interval();
    }
    void RunUntil(qint64 t) {
        // Fires every tick due at or before t, moving the clock exactly to each one. For example,
        // with due at 60000 and t = 150000, ticks fire at 60000 and 120000, then the clock goes on
        // to 150000. A tick due exactly at t fires.
        while (machine().TestModeTimer->isActive() && due <= t) {
            platform.Clock.AdvanceMs(due - Now());
            machine().TestModeTimer_Timer();
            due = Now() + machine().TestModeTimer->interval();
        }
        if (t > Now()) platform.Clock.AdvanceMs(t - Now());
    }
    // The link drops with the window up, as ConnectionLost finds it.
    void LoseLink() {
        // Marks the window as up so the check below can show that losing the link hides it.
        window.Visible = true;
        ConnectionLost(link);
        EXPECT_FALSE(window.Visible);
    }
    // The link is back and the first poll asks for the test mode.
    void Reconnect(const QString& answer = "Distress functionality disabled") {
        f.gSession.SetMesConnected(true);
        Reply(answer);
        TimerMayHaveStarted();
    }
    // The end counts as sent when "se -q 0" is anywhere in the queue, front or back.
    bool Ended() const { return link.Dialogue.CommandQueue.contains("se -q 0"); }

    FakeTestWindow window;
    // Initialized when the fixture is built; each case in a loop resets it.
    qint64 start = platform.Clock.MonotonicMs();
    qint64 due = 0;
};

TEST_F(TimedTestMode, LinkLostAgainAndAgainDoesNotStretchTheTestPastTwentyMinutes) {
    struct Case {
        const char* what;
        qint64 period;     // from one loss of the link to the next
        qint64 downFor;    // until the first poll after it
    };
    const Case cases[] = {
        {"every 10 minutes, back at once", 10 * kMinute, 0},
        {"every 10 minutes, back after 30 s", 10 * kMinute, 30000},
        {"every 7 minutes, back after 45 s", 7 * kMinute, 45000},
        {"every 90 s, back after 1 s", 90000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine().HandleEvent(kTestModeLeft);
        // Clears the queue so that Ended reports only this case's commands.
        queue().clear();
        start = platform.Clock.MonotonicMs();
        Reply("Distress functionality disabled");
        ASSERT_EQ(machine().GetState(), kTestUnderTest);
        TimerMayHaveStarted();
        // A loss happens only if the reconnect after it comes before 20 minutes. With period 10
        // minutes and downFor 0 that is one loss, at 10 minutes; with 90 s and 1 s it is thirteen.
        for (qint64 lost = c.period; lost + c.downFor < 20 * kMinute; lost += c.period) {
            RunUntil(lost);
            LoseLink();
            ASSERT_EQ(machine().GetState(), kTestIdle);
            RunUntil(lost + c.downFor);
            Reconnect();
            ASSERT_EQ(machine().GetState(), kTestUnderTest) << Now();
        }
        // Time spent with the link down still counts: the test ends exactly 20 minutes after it
        // was first seen running, not 20 minutes of running time.
        RunUntil(20 * kMinute - 1);
        EXPECT_EQ(machine().GetState(), kTestUnderTest);
        EXPECT_FALSE(Ended());
        RunUntil(20 * kMinute);
        EXPECT_EQ(machine().GetState(), kTestCancelling);
        EXPECT_TRUE(Ended());
    }
}

TEST_F(TimedTestMode, TheDeadlineIsKeptUntilTheTransceiverSaysTheTestIsOver) {
    struct Case {
        const char* what;
        std::function<void(TimedTestMode&)> between;  // at 10 minutes, after the link was lost
        // For example, a new test started at 10 minutes is due at 30, so 5 minutes are left when
        // it is seen at 25.
        qint64 minutesLeft;  // left to the test seen running at 25 minutes; 0: ended at once
    };
    const Case cases[] = {
        {"nothing heard", [](TimedTestMode&) {}, 0},
        {"the end of a cancel never confirmed",
         [](TimedTestMode& t) {
             t.Reconnect();
             t.machine().HandleEvent(kTestCancelPressed);
             // The cancel's 10 s wait runs out with no answer, so the machine is back in Idle but
             // the end was never confirmed.
             t.machine().InitTimer_Timer();
             ASSERT_EQ(t.machine().GetState(), kTestIdle);
         },
         0},
        {"a poll finding the test over", [](TimedTestMode& t) { t.Reconnect("Distress functionality enabled"); }, 20},
        {"the transceiver reporting the end", [](TimedTestMode& t) { t.machine().HandleEvent(kTestModeLeft); }, 20},
        {"the operator starting a new test: it has its own 20 minutes from 10 on",
         [](TimedTestMode& t) {
             t.f.gSession.SetMesConnected(true);
             t.machine().HandleEvent(kTestStartRequested);
             t.Reply("Distress functionality disabled", "se -q 1");
             t.TimerMayHaveStarted();
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine().HandleEvent(kTestModeLeft);
        start = platform.Clock.MonotonicMs();
        Reply("Distress functionality disabled");
        TimerMayHaveStarted();
        RunUntil(10 * kMinute);
        LoseLink();
        c.between(*this);
        queue().clear();
        // The tick timer is not running while the link is down, so this only moves the clock to 25
        // minutes.
        RunUntil(25 * kMinute);
        Reconnect();
        // With the old deadline passed and never cleared, the poll at 25 minutes that finds the
        // test on ends it right away.
        if (c.minutesLeft == 0) {
            EXPECT_EQ(machine().GetState(), kTestCancelling) << "ended as its time-out ends it";
            EXPECT_TRUE(Ended());
            EXPECT_TRUE(machine().InitTimer->isActive());
            // Still running when the end goes unconfirmed: each report ends it again.
            machine().InitTimer_Timer();
            queue().clear();
            Reply("Distress functionality disabled");
            EXPECT_EQ(machine().GetState(), kTestCancelling);
            EXPECT_TRUE(Ended());
        } else {
            EXPECT_EQ(machine().GetState(), kTestUnderTest);
            EXPECT_FALSE(Ended());
            // The earlier deadline was forgotten, so the remaining ticks count from the test's own
            // start.
            EXPECT_EQ(machine().TestModeTicksLeft, c.minutesLeft);
        }
    }
}

TEST_F(TimedTestMode, AUnitThatKeepsTheTestOnPastItsTimeIsToldAgainEachMinute) {
    Reply("Distress functionality disabled");
    TimerMayHaveStarted();
    RunUntil(20 * kMinute);
    ASSERT_TRUE(Ended());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        queue().clear();
        // The end answered with the test still on: the window says so, and nothing goes out at once.
        Reply("Distress functionality disabled", "se -q 0");
        EXPECT_EQ(machine().GetState(), kTestUnderTest);
        EXPECT_FALSE(Ended());
        TimerMayHaveStarted();
        // One minute less a millisecond after that reply, nothing has been sent yet.
        RunUntil(Now() + kMinute - 1);
        EXPECT_FALSE(Ended());
        // The next tick, one minute after the reply, sends the end again. This repeats on each
        // attempt.
        RunUntil(Now() + 1);
        EXPECT_EQ(machine().GetState(), kTestCancelling);
        EXPECT_TRUE(Ended());
    }
}

TEST_F(TimedTestMode, TicksThatComeLateDoNotStretchTheTest) {
    Reply("Distress functionality disabled");
    // A machine too busy to tick: the clock runs on, the first tick comes 21 minutes late.
    platform.Clock.AdvanceMs(21 * kMinute);
    // One late tick is enough to end the test, because the limit is judged by the clock, not by
    // counting ticks.
    machine().TestModeTimer_Timer();
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_TRUE(Ended());
}

TEST_F(TestMode, EndTestRunsTheTimeOutRowOnlyWhileStartingOrRunning) {
    const struct {
        qint32 state;
        qint32 next;
        const char* queued;
    } cases[] = {
        {kTestIdle, kTestIdle, ""},
        {kTestInitiating, kTestCancelling, "\r\nse -q 0\r\n"},
        {kTestUnderTest, kTestCancelling, "\r\nse -q 0\r\n"},
        {kTestCancelling, kTestCancelling, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Sends ModeLeft twice to return to Idle before each case.
        machine().HandleEvent(kTestModeLeft);
        machine().HandleEvent(kTestModeLeft);
        Reach(c.state);
        distress.Test.EndTest();
        EXPECT_EQ(distress.Test.GetState(), c.next);
        EXPECT_EQ(queue(), c.queued);
    }
}

// The machine tells a plugged-in window each state, hides it on the return to Idle and opens it
// only for a test that is on; without a window it runs the same.
TEST_F(TestMode, TheMachineDrivesAPluggedInWindowAndRunsWithoutOne) {
    Reach(kTestUnderTest);
    // With no window plugged in, IsVisible reads false and ShowModal does nothing, yet the cancel
    // below still queues the end.
    EXPECT_FALSE(distress.Test.IsVisible());
    distress.Test.ShowModal(nullptr);
    machine().HandleEvent(kTestCancelPressed);
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_EQ(queue(), "\r\nse -q 0\r\n");
    machine().HandleEvent(kTestModeLeft);

    FakeTestWindow window;
    distress.Test.SetWindow(&window);
    // The machine is in Idle, so no window is opened.
    distress.Test.ShowModal(nullptr);
    EXPECT_EQ(window.Modal, 0) << "no test, no window";
    Reach(kTestInitiating);
    EXPECT_EQ(window.Shown, kTestInitiating);
    distress.Test.ShowModal(nullptr);
    EXPECT_EQ(window.Modal, 1);
    window.Visible = true;
    // IsVisible reports what the plugged-in window says.
    EXPECT_TRUE(distress.Test.IsVisible());
    machine().HandleEvent(kTestModeEntered);
    EXPECT_EQ(window.Shown, kTestUnderTest);
    // Leaving test mode returns to Idle, which hides the window for good.
    machine().HandleEvent(kTestModeLeft);
    EXPECT_FALSE(window.Visible) << "the return to Idle hides it";
    EXPECT_FALSE(distress.Test.IsVisible());
    // Unplugs the window before the local window goes out of scope.
    distress.Test.SetWindow(nullptr);
}

}  // namespace
