/*
 * Tests MainForm, the main window, against a test platform. A fixture builds the platform, a
 * Foundation, a Link, its LinkUi and the form, and finds child timers, labels, bars and actions by
 * object name. Tests call tick handlers such as Timer1_Timer, CloseDownTimer_Timer and
 * MBoxTimer_Timer directly instead of running the event loop. Where time matters,
 * ClockDrivenTimers advances the platform clock. Objects share state through f.gSession flags,
 * link.Dialogue fields and platform.Serial, which the tests set before a tick and read after it.
 * The exit tests show close() being refused while a download runs, with CloseDownTimer then
 * finishing or cancelling the exit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PleaseWait.h"
#include "mainwindow/WaitForm.h"
#include "support/ClockDrivenTimers.h"
#include "support/TestPlatform.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// Members are built in declaration order and each takes a reference to one declared above it, so
// the form is built last and destroyed first.
struct MainFormFixture : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    // DataPath is set in the body, so it is only in place after every member, the form included,
    // has been constructed.
    MainFormFixture() { f.gConfiguration.DataPath = platform.DataFolder(); }

    // Returns null when no child of type T has that object name; tests that dereference the result
    // check it first.
    template <typename T>
    T* Find(const char* name) {
        return form.findChild<T*>(name);
    }
};

TEST_F(MainFormFixture, RegistersItselfWithTheFoundationAndTheLink) {
    EXPECT_EQ(f.Windows.MainForm, &form);
    EXPECT_EQ(link.Windows.Window, &form);
    EXPECT_EQ(form.objectName(), "MainForm");
}

TEST_F(MainFormFixture, UnregistersWhenDestroyed) {
    // Registration is last-wins and destruction clears rather than restores: the second form
    // replaces the fixture's form in f.Windows, so after it goes f.Windows.MainForm is null
    // although the fixture's form still exists.
    Link other{f};
    {
        LinkUi otherUi{other};
        MainForm second(f, otherUi);
        EXPECT_EQ(other.Windows.Window, &second);
    }
    EXPECT_EQ(other.Windows.Window, nullptr);
    EXPECT_EQ(f.Windows.MainForm, nullptr);
}

// One expected timer: its object name and its interval in milliseconds.
struct TimerCase {
    const char* name;
    int intervalMs;
};

class MainFormTimers : public MainFormFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(MainFormTimers, ExistWithTheirIntervalAndStartOff) {
    QTimer* timer = Find<QTimer>(GetParam().name);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), GetParam().intervalMs);
    EXPECT_FALSE(timer->isActive());
}

// The last argument is the gtest parameter-name generator, which gives each instance its name.
INSTANTIATE_TEST_SUITE_P(Timers, MainFormTimers,
                         ::testing::Values(TimerCase{"Timer1", 60}, TimerCase{"Timer2", 10000},
                                           TimerCase{"Timer_60S", 60000}, TimerCase{"EventTimer", 100},
                                           TimerCase{"CloseDownTimer", 65}, TimerCase{"EGCTimer", 60000},
                                           TimerCase{"MessageTimer", 60000}, TimerCase{"Winsock_timer", 500},
                                           TimerCase{"MBoxTimer", 300}),
                         tidepost::test::ByName());

TEST_F(MainFormFixture, ControlsAreFoundByName) {
    for (const char* name : {"Label1", "Label4", "Label10", "Label11", "MobileStatusField", "Infofield"})
        EXPECT_NE(Find<QLabel>(name), nullptr) << name;
    for (const char* name : {"AntenneBar", "PCConnBar", "TCUConnBar"}) EXPECT_NE(Find<QProgressBar>(name), nullptr) << name;
    EXPECT_NE(Find<QStatusBar>("MainFormStatusBar"), nullptr);
    ASSERT_NE(Find<QFrame>("InfoBox"), nullptr);
    EXPECT_TRUE(Find<QFrame>("InfoBox")->isHidden());
    EXPECT_NE(Find<QAction>("mnuLogPCComm"), nullptr);
}

// Enabling starts the dialogue timers but leaves CloseDownTimer stopped, because that one only
// runs during a delayed exit.
TEST_F(MainFormFixture, EnableTimersSwitchesTheDialogueTimers) {
    form.EnableTimers(true);
    EXPECT_TRUE(Find<QTimer>("Timer1")->isActive());
    EXPECT_TRUE(Find<QTimer>("Timer2")->isActive());
    EXPECT_TRUE(Find<QTimer>("MessageTimer")->isActive());
    EXPECT_TRUE(Find<QTimer>("MBoxTimer")->isActive());
    EXPECT_FALSE(Find<QTimer>("CloseDownTimer")->isActive());
    form.EnableTimers(false);
    EXPECT_FALSE(Find<QTimer>("Timer1")->isActive());
}

// MessageTimer runs from start-up; the first download, begun late in that first minute, still has
// its whole minute, and no more, before the watchdog's own tick ends it.
TEST_F(MainFormFixture, AWatchdogCountsFromTheStartOfItsDownload) {
    QTimer* watchdog = Find<QTimer>("MessageTimer");
    // Only the watchdog is tied to the test clock, so AdvanceMs fires MessageTimer alone.
    test::ClockDrivenTimers timers(platform.Clock, {watchdog});
    form.EnableTimers(true);
    // At 59 000 ms the download starts, so its minute ends at 119 000 ms, not at the 60 000 ms the
    // start-up tick would give.
    timers.AdvanceMs(59'000);
    // A listing reply with one IN.001 entry that ends in the prompt; in dialogue state 2 the tick
    // reads it as the answer and starts processing messages.
    link.Dialogue.ReplyBuffer = "ls IN.*\r\nIN.001\r\ncan0:/$ ";
    link.Dialogue.DialogueState = 2;
    form.Timer1_Timer();
    ASSERT_TRUE(f.gSession.ProcessingMsgs());
    EXPECT_TRUE(watchdog->isActive());

    timers.AdvanceMs(1'000);  // the minute since the start of the program is over
    EXPECT_TRUE(f.gSession.ProcessingMsgs());
    EXPECT_TRUE(watchdog->isActive());
    timers.AdvanceMs(58'999);
    EXPECT_TRUE(f.gSession.ProcessingMsgs());
    timers.AdvanceMs(1);  // the minute since the start of the download is over
    EXPECT_FALSE(f.gSession.ProcessingMsgs());
    EXPECT_FALSE(watchdog->isActive());

    // Enabling twice checks that a repeated call keeps the timer running instead of toggling it.
    form.SetEGCTimerEnabled(true);
    form.SetEGCTimerEnabled(true);
    EXPECT_TRUE(Find<QTimer>("EGCTimer")->isActive());
    form.SetEGCTimerEnabled(false);
    EXPECT_FALSE(Find<QTimer>("EGCTimer")->isActive());
}

TEST_F(MainFormFixture, EngineTickWritesTheActivityLabelAndRestartsItsTimer) {
    link.Dialogue.CommandQueue = "ver\r\n";
    // The port must be open, or the queued command is not written.
    platform.Serial.Open();
    form.Timer1_Timer();
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Idle");
    // The wait for the reply goes on: polled, or resting on the reply's time-out.
    EXPECT_TRUE(Find<QTimer>("Timer1")->isActive() || Find<QTimer>("ReplyTimeOutTimer")->isActive());
    EXPECT_EQ(platform.Serial.Written(), "ver\r\n");
}

TEST_F(MainFormFixture, DebugLabelsShowWhatTheEngineWrites) {
    // No port is opened here; in debug mode Label4 still shows the command the engine took from
    // the queue, and Label10 shows the tick marker.
    link.Dialogue.DebugMode = 1;
    link.Dialogue.CommandQueue = "st -l\r\n";
    form.Timer1_Timer();
    EXPECT_EQ(Find<QLabel>("Label4")->text(), "st -l\r\n");
    EXPECT_EQ(Find<QLabel>("Label10")->text(), "T1: *");
}

TEST_F(MainFormFixture, StatusPanelsCountFromOne) {
    // Panel numbers start at 1, so 2 writes into Panel2. Neither 4 nor 0 writes into Panel1.
    form.SetStatusPanelText(2, "2012-07-03 09:05:00: Logged in");
    EXPECT_EQ(Find<QLabel>("Panel2")->text(), "2012-07-03 09:05:00: Logged in");
    form.SetStatusPanelText(4, "nowhere");
    form.SetStatusPanelText(0, "nowhere");
    EXPECT_TRUE(Find<QLabel>("Panel1")->text().isEmpty());
}

TEST_F(MainFormFixture, MobileStatusKeepsTheCodeAndShowsItsTextWhileConnected) {
    // The code indexes this list from zero, so code 3 picks the fourth text.
    f.MobileStatusTexts = {"Mobile not connected", "Sending Distress", "Link Test...", "Connected to mobile"};
    QLabel* field = Find<QLabel>("MobileStatusField");
    // The Tag property keeps the code as a string even while no text is shown.
    form.SetMobileStatus(3);
    EXPECT_EQ(field->property("Tag").toString(), "3");
    EXPECT_TRUE(field->text().isEmpty()) << "no text while the transceiver does not answer";

    f.gSession.SetMesConnected(true);
    form.SetMobileStatus(3);
    EXPECT_EQ(field->text(), "Connected to mobile");
    // A code of 26 is dropped, so both the tag and the text keep the values for code 3.
    form.SetMobileStatus(26);
    EXPECT_EQ(field->property("Tag").toString(), "3") << "a code above 25 changes nothing";
    EXPECT_EQ(field->text(), "Connected to mobile");
}

TEST_F(MainFormFixture, BarsTakeTheirFillColourAndValue) {
    // The integer is read with red in the low byte: 65280 is 0x00FF00 and gives #00ff00, while 255
    // gives #ff0000.
    form.SetPCConnBarColor(65280);
    form.SetTCUConnBarColor(255);
    form.SetAntenneBarValue(60);
    EXPECT_EQ(Find<QProgressBar>("PCConnBar")->property("FillColor").toInt(), 65280);
    EXPECT_TRUE(Find<QProgressBar>("PCConnBar")->styleSheet().contains("#00ff00"));
    EXPECT_TRUE(Find<QProgressBar>("TCUConnBar")->styleSheet().contains("#ff0000"));
    EXPECT_EQ(Find<QProgressBar>("AntenneBar")->value(), 60);
}

TEST_F(MainFormFixture, UpdateMenuEnablesTheTransceiverItems) {
    // The action lives on the stack and outlives the form's use of it within this test.
    QAction item("Transceiver status");
    form.AddTransceiverMenuItem(&item);
    form.UpdateMenu(false);
    EXPECT_FALSE(item.isEnabled());
    form.UpdateMenu(true);
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(MainFormFixture, LogPCCommFollowsItsMenuItem) {
    EXPECT_FALSE(form.IsLogPCCommChecked());
    Find<QAction>("mnuLogPCComm")->setChecked(true);
    EXPECT_TRUE(form.IsLogPCCommChecked());
}

TEST_F(MainFormFixture, WaitFormIsCreatedOnFirstUseAndUnloaded) {
    // The wait form is built lazily by get(), and unloading it when it was never built does
    // nothing.
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    form.UnloadWaitForm();  // nothing to unload
    form.Busy().Wait.get().show();
    EXPECT_TRUE(form.Busy().Wait.isLoaded());
    form.UnloadWaitForm();
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
}

// ---- the exit that waits for a download ----

TEST_F(MainFormFixture, ExitWithoutDownloadClosesAtOnce) {
    // With no download running, close() succeeds at once, marks the dialogue as closing down and
    // closes the serial port.
    form.show();
    platform.Serial.Open();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(link.Dialogue.ClosingDown);
    EXPECT_FALSE(platform.Serial.PortOpen());
}

TEST_F(MainFormFixture, ExitWaitsForTheDownloadThenCloses) {
    form.show();
    platform.Serial.Open();
    f.gSession.SetProcessingMsgs(true);
    // A running message download makes close() refuse, and the form stays shown while
    // CloseDownTimer polls for the download to finish.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Find<QTimer>("CloseDownTimer")->isActive());

    // The first tick after the refusal shows the busy window with the closing text.
    form.CloseDownTimer_Timer();
    ASSERT_TRUE(form.IsPleaseWaitVisible());
    EXPECT_EQ(form.Busy().Working.get().findChild<QLabel*>("Label1")->text(), "Closing Tidepost...(Downloading Messages)");

    f.gSession.SetProcessingMsgs(false);
    // Once processing ends, the next tick hides both windows, stops the timer and closes the port.
    form.CloseDownTimer_Timer();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.IsPleaseWaitVisible());
    EXPECT_FALSE(Find<QTimer>("CloseDownTimer")->isActive());
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_TRUE(link.Dialogue.ClosingDown) << "closing the busy window with the program is not a cancel";
}

TEST_F(MainFormFixture, ClosingTheBusyWindowByHandCancelsTheExit) {
    form.show();
    // EGC processing blocks the exit just as a message download does.
    f.gSession.SetProcessingEgcs(true);
    EXPECT_FALSE(form.close());
    form.CloseDownTimer_Timer();
    ASSERT_TRUE(form.IsPleaseWaitVisible());

    // Closing the busy window by hand clears ClosingDown. The next tick then stops the timer,
    // leaves the form open and lets commands be queued again.
    form.Busy().Working.get().close();  // the user closes it
    EXPECT_FALSE(link.Dialogue.ClosingDown);
    form.CloseDownTimer_Timer();
    EXPECT_FALSE(Find<QTimer>("CloseDownTimer")->isActive());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(QueueCommand(link, "st -l", false, false));
}

TEST_F(MainFormFixture, ExitCommandClosesTheWindow) {
    form.show();
    // With nothing being processed, the menu exit closes the window at once.
    form.mnuExit_Click();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

TEST_F(MainFormFixture, QueuedTextsAreShownOnePerTickOldestFirstUnderTheFixedTitle) {
    // The title and button arguments are not used for display: every box shows the fixed title and
    // an OK button.
    QueueMessageBox(f, "first", "Error 53", 16);
    QueueMessageBox(f, "second");
    form.EnableTimers(true);
    form.MBoxTimer_Timer();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "first");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Tidepost Info");
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(Find<QTimer>("MBoxTimer")->isActive());
    form.MBoxTimer_Timer();
    // Each tick shows at most one box and the timer keeps running; on an empty queue it shows
    // nothing.
    form.MBoxTimer_Timer();  // nothing left: no box
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(platform.Boxes.Shown[1].text, "second");
    // Taken out, the same text may be queued and shown again.
    QueueMessageBox(f, "first");
    form.MBoxTimer_Timer();
    EXPECT_EQ(platform.Boxes.Shown.size(), 3);
}

TEST(MainFormLanguage, BarLabelsTakeTheirTextsFromTheStringTable) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    // The language is set before the form is built, because the constructor reads the bar labels
    // from the string table in that language.
    f.Strings.SetMlLanguage(1049);
    MainForm form{f, linkUi};
    EXPECT_EQ(form.findChild<QLabel*>("Label15")->text(), f.Strings.GetString(1918, 1049));
    EXPECT_EQ(form.findChild<QLabel*>("Label9")->text(), f.Strings.GetString(1920, 1049));
    EXPECT_NE(form.findChild<QLabel*>("Label15")->text(), "Antenna signal");
}
