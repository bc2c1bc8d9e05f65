/*
 * Tests what the link does when the connection to the transceiver drops, when its links are
 * closed, when the program exits while a download or a distress buttons test is still running, and
 * when terminal mode is entered. Each test starts from the LinkLoss fixture, which puts the
 * session and the transceiver into a connected, busy state so that every reset shows as a change.
 * It then calls ConnectionLost, CloseConnection, BeginCloseDown, CloseDownTimer_Timer or
 * EnterTerminalMode and reads the fake window, platform and distress test. The exit runs as a
 * timer: BeginCloseDown either closes at once and returns true, or starts CloseDownTimer and
 * returns false. Each CloseDownTimer_Timer tick then checks again what the exit waits for, and the
 * fake clock is advanced to reach the time bounds.
 */
#include <gtest/gtest.h>

#include "DialogueFixture.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DownloadWatchdogs.h"
#include "link/LinkLoss.h"
#include "link/UploadChecks.h"
#include "support/ParamNames.h"

using namespace tidepost;
using test::DialogueFixture;

namespace {

// Every field that ConnectionLost is expected to reset is given a non-default value here, so a
// reset is seen as a change rather than as the value the field already had.
struct LinkLoss : DialogueFixture {
    // The tests set this fake's Visible, State and OnEndTest, and read back its LinkLosses,
    // EndTests and Events.
    test::FakeDistressTest distressTest;

    LinkLoss() {
        link.DistressTest = &distressTest;
        f.gSession.SetMesConnected(true);
        f.gSession.SetMobileNumber(431234567);
        f.gSession.SetProcessingMsgs(true);
        f.gSession.LanConnected = true;
        f.gSession.ConnectedToTCU = true;
        link.Transceiver.TransceiverSerialNumber = "SN 0815";
        link.Transceiver.MesPrinterConfigured = true;
        link.Transceiver.DistressTestModeActive = 1;
        link.Transceiver.MenuUpdateBusy = true;
        // The dialogue state is non-zero only so that the reset to 0 can be seen.
        link.Dialogue.DialogueState = 1;
    }
};

// The transceiver's state is cleared, but LanConnected and ConnectedToTCU in f.gSession keep their
// values. The serial port also stays open, because closing it is CloseConnection's job and not
// this one's.
TEST_F(LinkLoss, ForgetsTheTransceiverAndTurnsTheIndicatorsRed) {
    ConnectionLost(link);
    EXPECT_FALSE(f.gSession.MesConnected());
    EXPECT_EQ(f.gSession.MobileNumber(), 0);
    EXPECT_FALSE(f.gSession.ProcessingMsgs());
    EXPECT_TRUE(f.gSession.LanConnected) << "the link variables survive";
    EXPECT_TRUE(f.gSession.ConnectedToTCU);
    // A single menu update with false is recorded, so the menus are updated exactly once.
    EXPECT_EQ(window.MenuUpdates, QList<bool>{false});
    EXPECT_TRUE(link.Transceiver.TransceiverSerialNumber.isEmpty());
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured);
    EXPECT_EQ(window.MobileStatus, 0);
    EXPECT_EQ(window.AntenneBar, 0);
    EXPECT_EQ(window.PCConnBarColor, 255);
    EXPECT_EQ(link.Transceiver.DistressTestModeActive, 0);
    EXPECT_FALSE(link.Transceiver.MenuUpdateBusy);
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_TRUE(platform.Serial.PortOpen()) << "the links stay open";
}

// With no SentFileChecks pending there is nothing to withdraw: no box is queued, and even a "tx"
// line stays in the command queue unchanged.
TEST_F(LinkLoss, WithoutAnUploadOnItsWayNothingIsQueued) {
    link.Dialogue.CommandQueue = "tx AB123456.TXT -c 112\n";
    ConnectionLost(link);
    EXPECT_EQ(ErrorQueue(f).Count(), 0);
    EXPECT_EQ(link.Dialogue.CommandQueue, "tx AB123456.TXT -c 112\n") << "a checked upload's submission stays";
}

// Two uploads are being checked. Every line naming one of them is taken out of the queue: the "tx"
// for 456 and the "tr", "ls" and "tx" for 457. "st -l" and the "ls" of an unchecked file keep
// their order. One box is queued for both uploads, and both names reach MarkUploadFailed in the
// order their checks began.
TEST_F(LinkLoss, UploadsOnTheirWayAreReportedWithdrawnAndMarkedFailed) {
    QStringList failed;
    link.Dispatch.MarkUploadFailed = [&](const QString& name) { failed.append(name); };
    BeginSentFileCheck(link, "AB123456.TXT", 250);
    BeginSentFileCheck(link, "AB123457.TXT", 30);
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 2);
    // A check whose size was already confirmed is still withdrawn and marked failed.
    link.Requests.SentFileChecks[0].SizeChecked = true;
    link.Dialogue.CommandQueue = "tx AB123456.TXT -c 112 -n\ntr AB123457.TXT -b 30\r\nls AB123457.TXT\r\nst -l\r\n"
                                 "tx AB123457.TXT -c 112 -n\nls AB123458.TXT\r\n";
    ConnectionLost(link);
    ASSERT_EQ(ErrorQueue(f).Count(), 1);
    EXPECT_EQ(ErrorQueue(f).Peek().toString(),
              "The PC has lost connection to the mobile. Due to this the message might not have been sent.");
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    EXPECT_EQ(failed, (QStringList{"AB123456.TXT", "AB123457.TXT"}));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\nls AB123458.TXT\r\n");
}

// The fake starts hidden, so the first loss is not passed on; once it is visible, LinkLost is
// called exactly once.
TEST_F(LinkLoss, DistressTestWindowIsToldOnlyWhenVisible) {
    ConnectionLost(link);
    EXPECT_EQ(distressTest.LinkLosses, 0);
    distressTest.Visible = true;
    ConnectionLost(link);
    EXPECT_EQ(distressTest.LinkLosses, 1);
    // Told as a lost link, not as the transceiver's report that the test ended.
    EXPECT_TRUE(distressTest.Events.isEmpty());
}

// Both windows are null. The reset of the dialogue state must still happen, and nothing may be
// dereferenced.
TEST_F(LinkLoss, WorksWithoutAnyWindow) {
    link.Windows.Window = nullptr;
    link.DistressTest = nullptr;
    EXPECT_NO_THROW(ConnectionLost(link));
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// ---- closing the links ----

struct CloseCase {
    // Used by ByName to name each instance.
    const char* name;
    bool lanConnected;
    // Socket state the fake platform reports before closing.
    int socketState;
    // Whether the Winsock timer is expected to be stopped afterwards.
    bool winsockTimerStopped;
    // Expected number of socket closes.
    int socketCloses;
};

// Runs the same closing assertions once for each CloseCase.
class CloseConnectionCases : public LinkLoss, public ::testing::WithParamInterface<CloseCase> {};

// The Winsock timer is switched on and the tray icon shown first, so that stopping the timer and
// removing the icon are both visible. In every mode the serial port is closed once and the tray
// icon is removed.
TEST_P(CloseConnectionCases, ClosesTheLinksOfTheMode) {
    const CloseCase& c = GetParam();
    f.gSession.LanConnected = c.lanConnected;
    platform.Socket.State = c.socketState;
    window.Timers["Winsock_timer"] = true;
    f.Windows.TrayIconShown = true;

    CloseConnection(link);

    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.CloseCount, 1);
    EXPECT_EQ(window.TimerOn("Winsock_timer"), !c.winsockTimerStopped);
    EXPECT_EQ(platform.Socket.CloseCount, c.socketCloses);
    EXPECT_FALSE(f.gSession.MesConnected());
    EXPECT_GE(platform.Tray.RemoveCount, 1);
    EXPECT_FALSE(f.Windows.TrayIconShown);
}

// Only LAN mode stops the Winsock timer, and the socket is closed only when it is not already
// Closed. For example, LanWithTheSocketAlreadyClosed stops the timer with 0 socket closes, while a
// pending connection still gets one close.
INSTANTIATE_TEST_SUITE_P(
    Modes, CloseConnectionCases,
    ::testing::Values(CloseCase{"SerialLeavesTheLanTimerRunning", false, ISocketControl::Closed, false, 0},
                      CloseCase{"LanStopsItsTimerAndClosesTheSocket", true, ISocketControl::Connected, true, 1},
                      CloseCase{"LanWithTheSocketAlreadyClosed", true, ISocketControl::Closed, true, 0},
                      CloseCase{"LanWithAConnectionPending", true, ISocketControl::Connecting, true, 1}),
    tidepost::test::ByName());

// The port is already closed before the call, so CloseCount stays at the 1 from that close:
// CloseConnection does not close it a second time.
TEST_F(LinkLoss, ClosingAClosedSerialPortDoesNothing) {
    platform.Serial.Close();
    CloseConnection(link);
    EXPECT_EQ(platform.Serial.CloseCount, 1);
}

// ---- the exit that waits for a download ----

struct DownloadCase {
    // The EGC processing flag set on f.gSession.
    bool egcs;
    // The message processing flag set on f.gSession.
    bool msgs;
    // What IsDownloadIdle is expected to answer for these flags.
    bool idle;
    // The caption expected in the please-wait window.
    QString caption;
};

class ClosingDown : public LinkLoss, public ::testing::WithParamInterface<DownloadCase> {};

// When the download is idle only IsDownloadIdle is checked, because the waiting path is what the
// rest of the test covers.
TEST_P(ClosingDown, ShowsWhatItWaitsFor) {
    const DownloadCase& c = GetParam();
    f.gSession.SetProcessingEgcs(c.egcs);
    f.gSession.SetProcessingMsgs(c.msgs);
    EXPECT_EQ(IsDownloadIdle(link), c.idle);
    if (c.idle) return;

    EXPECT_FALSE(BeginCloseDown(link));
    EXPECT_TRUE(link.Dialogue.ClosingDown);
    EXPECT_TRUE(window.TimerOn("CloseDownTimer"));
    EXPECT_TRUE(platform.Serial.PortOpen());

    // The first tick shows the please-wait window with its caption. The second tick must not show
    // it again, and the main form is not unloaded while the download runs.
    CloseDownTimer_Timer(link);
    EXPECT_EQ(window.PleaseWaitCaption, c.caption);
    EXPECT_TRUE(window.PleaseWaitVisible);
    CloseDownTimer_Timer(link);
    EXPECT_EQ(window.Calls.count("ShowPleaseWait"), 1) << "shown on the first tick only";
    EXPECT_FALSE(window.Calls.contains("UnloadMainForm"));
}

// When both flags are set, the EGC caption is the one shown, so EGC processing takes precedence
// over messages in the caption.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ClosingDown,
    ::testing::Values(DownloadCase{false, false, true, ""},
                      DownloadCase{false, true, false, "Closing Tidepost...(Downloading Messages)"},
                      DownloadCase{true, false, false, "Closing Tidepost...(Downloading EGC's)"},
                      DownloadCase{true, true, false, "Closing Tidepost...(Downloading EGC's)"}),
    [](const auto& info) {
        // Names each instance after the flags it sets.
        const DownloadCase& c = info.param;
        return std::string(c.egcs ? (c.msgs ? "EgcsAndMessages" : "Egcs") : (c.msgs ? "Messages" : "Nothing"));
    });

// With no download running, the port closes at once, BeginCloseDown returns true and no timer is
// started; ClosingDown is still set.
TEST_F(LinkLoss, ExitWithoutDownloadClosesAtOnce) {
    f.gSession.SetProcessingMsgs(false);
    EXPECT_TRUE(BeginCloseDown(link));
    EXPECT_TRUE(link.Dialogue.ClosingDown);
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_FALSE(window.TimerOn("CloseDownTimer"));
}

// The fixture leaves message processing on, so this exit waits.
TEST_F(LinkLoss, ExitGoesOnOnceTheDownloadHasEnded) {
    ASSERT_FALSE(BeginCloseDown(link));
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen());

    // Only commands that finish the download are admitted while the exit waits.
    EXPECT_FALSE(QueueCommand(link, "st -l", false, false));
    EXPECT_TRUE(QueueCommand(link, "delete IN.1", false, false));
    // One message tick moves the queued delete along; the port stays open while that delete is
    // still underway.
    MessageTimer_Timer(link);
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen()) << "the download ends with its delete";

    // The delete's reply never came to the dispatch: with nothing of the download left, the
    // watchdog ends it at the latest.
    link.Dialogue.CommandQueue.clear();
    link.Dialogue.DialogueState = 0;
    MessageTimer_Timer(link);
    CloseDownTimer_Timer(link);
    // After one more message tick and close-down tick, the port is closed, MesConnected is cleared
    // and unloading the main form is the last window call.
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_FALSE(f.gSession.MesConnected());
    ASSERT_FALSE(window.Calls.isEmpty());
    EXPECT_EQ(window.Calls.last(), "UnloadMainForm");
}

// Stores on their way to the disk hold the exit only for their share of the end's bound for the
// disk (the rest is the end's own writes'), counted while nothing else holds the download: the
// transceiver's part (a command queued, a reply to come) is waited for as before. Once their share
// is over the download ends, its deletes unsent.
TEST_F(LinkLoss, StoresHoldTheExitOnlyForTheEndsBound) {
    // Lets the test switch whether inbox stores count as still on their way to the disk.
    bool storing = true;
    link.Dispatch.InboxStoresPending = [&] { return storing; };
    // With a 10 s bound the stores get 8 s and the end's writers keep 2 s, as the checks below
    // show.
    f.ExitWritesBound = std::chrono::milliseconds(10'000);
    link.Dialogue.DialogueState = 0;
    ASSERT_FALSE(BeginCloseDown(link));
    // A queued delete still holds the exit, so even 20 s later the port is open. The stores' wait
    // is not counted yet, because something else still holds the download.
    ASSERT_TRUE(QueueCommand(link, "delete IN.1", false, false));
    platform.Clock.AdvanceMs(20'000);
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen()) << "a delete still to go is the transceiver's part";
    EXPECT_EQ(link.Dialogue.ClosingDownStoresWaitMs, 0);

    link.Dialogue.CommandQueue.clear();
    // The stores' wait starts only once the queue is empty: 7,999 ms later the download still
    // runs, and the next 1 ms ends it.
    platform.Clock.AdvanceMs(7'999);
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_TRUE(f.gSession.ProcessingMsgs());
    platform.Clock.AdvanceMs(1);
    CloseDownTimer_Timer(link);
    EXPECT_FALSE(f.gSession.ProcessingMsgs());
    EXPECT_FALSE(platform.Serial.PortOpen());
    ASSERT_FALSE(window.Calls.isEmpty());
    EXPECT_EQ(window.Calls.last(), "UnloadMainForm");
    // 8,000 ms is recorded as the time spent waiting for the stores.
    EXPECT_EQ(link.Dialogue.ClosingDownStoresWaitMs, 8'000) << "the end's writers get what is left: 2 s";

    // Stores that reach the disk within the bound let the download end as ever.
    window.Calls.clear();
    // A second exit starts: the port is reopened and message processing switched on again.
    platform.Serial.Open();
    f.gSession.SetProcessingMsgs(true);
    ASSERT_FALSE(BeginCloseDown(link));
    platform.Clock.AdvanceMs(4'000);
    CloseDownTimer_Timer(link);
    storing = false;
    // The stores finish after 4 s, within the bound, so the download ends as usual and its delete
    // is admitted. The recorded wait is 4,000 ms.
    EXPECT_TRUE(QueueCommand(link, "delete IN.2", false, false)) << "the stored message's delete goes out";
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_EQ(link.Dialogue.ClosingDownStoresWaitMs, 4'000);
}

// Polls queued before the exit would go out ahead of the download's deletes: they are taken
// out, every other line stays where it was.
TEST_F(LinkLoss, AnExitThatWaitsForADownloadTakesThePollsOutOfTheQueue) {
    // Lines may end in LF or CR LF, and each line keeps its own end. The "st -n" line ends in LF
    // alone and goes, leaving the CR LF empty line after it. The "0" line keeps its bare LF. Only
    // "ty", the empty line, "se -p", "0" and the delete remain.
    link.Dialogue.CommandQueue =
        "ty IN.002 -b -k\r\nst -l\r\nse -q\r\nti -u\r\nst -v\r\nst -i\r\nst -s\r\nst -w\r\nru -g\r\nver\r\n"
        "se -r 1\r\nls EGC.*\r\nst -n\n\r\nse -p\r\n0\ndelete IN.001\r\nti -u\r\n";
    ASSERT_FALSE(BeginCloseDown(link));
    EXPECT_EQ(link.Dialogue.CommandQueue, "ty IN.002 -b -k\r\n\r\nse -p\r\n0\ndelete IN.001\r\n");
}

// Clearing ClosingDown between ticks makes the next tick stop the timer without closing the port
// or unloading the form, and QueueCommand admits the poll again.
TEST_F(LinkLoss, ClosingTheBusyWindowCancelsTheExit) {
    ASSERT_FALSE(BeginCloseDown(link));
    CloseDownTimer_Timer(link);
    link.Dialogue.ClosingDown = false;  // what closing the busy window by hand does
    CloseDownTimer_Timer(link);
    EXPECT_FALSE(window.TimerOn("CloseDownTimer"));
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_FALSE(window.Calls.contains("UnloadMainForm"));
    EXPECT_TRUE(QueueCommand(link, "st -l", false, false)) << "commands are admitted again";
}

// ---- the exit and the distress buttons test ----

struct ExitDuringTest : LinkLoss {
    // Message processing is off, so only the distress test can hold the exit.
    ExitDuringTest() {
        f.gSession.SetProcessingMsgs(false);
        // The fake machine: ending the test moves it to Cancelling.
        distressTest.OnEndTest = [this] { distressTest.State = 3; };
    }
    // Reads the error log from the data folder as Latin-1.
    QString ErrorLog() const { return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")); }
};

// Ending the test once is not enough. While the state is 3, ticks wait without calling EndTest
// again. When the state goes back to 2, the next tick calls EndTest a second time. At 0 the port
// closes, the form unloads and nothing is written to the error log.
TEST_F(ExitDuringTest, ExitWaitsUntilTheTestHasEndedAndEndsItAgainWhenItRuns) {
    distressTest.State = 2;
    EXPECT_FALSE(BeginCloseDown(link));
    EXPECT_EQ(distressTest.EndTests, 1);
    EXPECT_TRUE(window.TimerOn("CloseDownTimer"));
    CloseDownTimer_Timer(link);
    EXPECT_EQ(distressTest.EndTests, 1) << "Cancelling waits for the transceiver";
    EXPECT_TRUE(platform.Serial.PortOpen());

    distressTest.State = 2;  // the transceiver reports the test running
    CloseDownTimer_Timer(link);
    EXPECT_EQ(distressTest.EndTests, 2);
    EXPECT_FALSE(window.Calls.contains("UnloadMainForm"));

    distressTest.State = 0;
    CloseDownTimer_Timer(link);
    EXPECT_FALSE(platform.Serial.PortOpen());
    ASSERT_FALSE(window.Calls.isEmpty());
    EXPECT_EQ(window.Calls.last(), "UnloadMainForm");
    EXPECT_TRUE(ErrorLog().isEmpty());
}

// A test in state 1 is ended at once, just as a running one is.
TEST_F(ExitDuringTest, StartingTestIsEndedToo) {
    distressTest.State = 1;
    EXPECT_FALSE(BeginCloseDown(link));
    EXPECT_EQ(distressTest.EndTests, 1);
}

// One millisecond short of kDistressTestExitWaitMs the exit still waits. At the bound it closes
// anyway and writes one error log line.
TEST_F(ExitDuringTest, WaitsAtMostThirtySecondsThenLogsAndEnds) {
    distressTest.State = 2;
    ASSERT_FALSE(BeginCloseDown(link));
    platform.Clock.AdvanceMs(kDistressTestExitWaitMs - 1);
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen());
    platform.Clock.AdvanceMs(1);
    CloseDownTimer_Timer(link);
    EXPECT_FALSE(platform.Serial.PortOpen());
    ASSERT_FALSE(window.Calls.isEmpty());
    EXPECT_EQ(window.Calls.last(), "UnloadMainForm");
    EXPECT_EQ(ErrorLog().count("did not confirm the end of the distress buttons test"), 1);
}

// The port is reopened and EndTests reset for each case, because every case closes at once. A link
// that is down, or a link with no test running, gives an exit with no EndTest and no timer.
TEST_F(ExitDuringTest, NoWaitWhileTheTransceiverDoesNotAnswerOrNoTestRuns) {
    const struct {
        const char* what;
        bool connected;
        int state;
    } cases[] = {{"link down", false, 2}, {"idle", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.Serial.Open();
        f.gSession.SetMesConnected(c.connected);
        distressTest.State = c.state;
        distressTest.EndTests = 0;
        EXPECT_TRUE(BeginCloseDown(link));
        EXPECT_EQ(distressTest.EndTests, 0);
        EXPECT_FALSE(window.TimerOn("CloseDownTimer"));
    }
}

// The test has ended but the download still holds the exit. Only once processing stops does the
// next tick close the port.
TEST_F(ExitDuringTest, DownloadAndTestAreBothWaitedFor) {
    f.gSession.SetProcessingMsgs(true);
    distressTest.State = 2;
    ASSERT_FALSE(BeginCloseDown(link));
    distressTest.State = 0;
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(platform.Serial.PortOpen()) << "the download still runs";
    f.gSession.SetProcessingMsgs(false);
    CloseDownTimer_Timer(link);
    EXPECT_FALSE(platform.Serial.PortOpen());
}

// ---- terminal mode ----

TEST_F(LinkLoss, EnterTerminalModeStopsThePollAndWaitsForTheQueue) {
    // Timer2 is on and one line is queued with the dialogue idle. The call sets the request, moves
    // the caret and stops Timer2, but it does not show the terminal yet.
    link.Windows.TerminalModeForm = &terminal;
    window.Timers["Timer2"] = true;
    link.Dialogue.CommandQueue = "st -l\r\n";
    link.Dialogue.DialogueState = 0;
    EnterTerminalMode(link);
    EXPECT_TRUE(link.Dialogue.TerminalModeRequested);
    EXPECT_EQ(terminal.Calls, QStringList{"MoveCaretToEnd"});
    EXPECT_FALSE(window.TimerOn("Timer2"));

    // The first tick sends the queued line, so the terminal waits. Only after the dialogue is idle
    // again does the next tick show it, then init the prompt and focus it, in that order.
    Tick();  // sends the queued line first
    EXPECT_EQ(terminal.Calls, QStringList{"MoveCaretToEnd"});
    link.Dialogue.DialogueState = 0;
    Tick();
    EXPECT_EQ(terminal.Calls, (QStringList{"MoveCaretToEnd", "Show", "InitPrompt", "Focus"}));
}

}  // namespace
