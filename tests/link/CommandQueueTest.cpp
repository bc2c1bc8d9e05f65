/*
 * Tests the command queue, which is the text in link.Dialogue.CommandQueue. QueueCommand appends a
 * command or puts it at the front, ending it with CR LF and refusing duplicates.
 * TakeFirstCommandLine cuts lines off at each LF. IsCommandQueued matches without regard to letter
 * case. The closing-down gate is shared by IsCommandAllowed and QueueCommand. The tests also check
 * what a successful queue tells the status window and the main window. Each test gets a fresh
 * TestPlatform, Foundation and Link from QueueFixture, usually writes the queue text directly, and
 * then calls the free functions. Parameterised cases take their test names from their name field
 * through ByName.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/SerialLink.h"
#include "support/FakeLinkWindow.h"
#include "support/TestPlatform.h"
#include "support/ParamNames.h"
#include "support/RecordingLinkWindows.h"

using namespace tidepost;

namespace {

// Members are built in declaration order, and each takes the one before it: the Foundation uses
// the platform's Os, and the Link uses the Foundation.
struct QueueFixture : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};

    // Drains the queue line by line. An empty result means either an empty queue or text with no
    // LF yet, so a trailing partial line stays in the queue rather than being returned.
    QStringList TakeAllLines() {
        QStringList lines;
        for (QString l = TakeFirstCommandLine(link); !l.isEmpty(); l = TakeFirstCommandLine(link))
            lines.append(l);
        return lines;
    }
};

// One QueueCommand call with its arguments, plus the value the call must return (added).
struct QueueCall {
    QString cmd;
    bool allowDuplicate;
    bool atFront;
    bool added;
};

// The raw queue text to start from, the calls to make in order, and the exact queue text expected
// afterwards.
struct QueueCase {
    const char* name;
    QString before;
    QList<QueueCall> calls;
    QString after;
};

class QueueCommandCases : public QueueFixture, public ::testing::WithParamInterface<QueueCase> {};

// The queue is set as raw text so cases can start with content QueueCommand itself would not
// produce. Every call's return is checked, and no call may leave CommandQueueBusy set.
TEST_P(QueueCommandCases, AddsOrRefuses) {
    const QueueCase& c = GetParam();
    link.Dialogue.CommandQueue = c.before;
    for (const QueueCall& call : c.calls)
        EXPECT_EQ(QueueCommand(link, call.cmd, call.allowDuplicate, call.atFront), call.added) << call.cmd.toStdString();
    EXPECT_EQ(link.Dialogue.CommandQueue, c.after);
    EXPECT_FALSE(link.Dialogue.CommandQueueBusy);
}

// Worked rows: with "Y\r\n" queued, X at the front gives "\r\nX\r\nY\r\n", an empty line ahead of
// it. "st -l 5" already queued counts as "st -l" queued. The duplicate check is case-sensitive, so
// "st -l" is added after "ST -L". Empty text is refused even with duplicates allowed. Text that
// already holds LF or CR LF still gets one CR LF appended.
INSTANTIATE_TEST_SUITE_P(
    Queue, QueueCommandCases,
    ::testing::Values(
        QueueCase{"TwiceWithoutDuplicatesKeepsOne", "",
                  {{"st -l", false, false, true}, {"st -l", false, false, false}}, "st -l\r\n"},
        QueueCase{"TwiceWithDuplicatesKeepsBoth", "",
                  {{"st -l", true, false, true}, {"st -l", true, false, true}}, "st -l\r\nst -l\r\n"},
        QueueCase{"LongerQueuedCommandCountsAsQueued", "st -l 5\r\n",
                  {{"st -l", false, false, false}}, "st -l 5\r\n"},
        QueueCase{"CommandFollowedByCrCountsAsQueued", "st -l\r",
                  {{"st -l", false, false, false}}, "st -l\r"},
        QueueCase{"DuplicateTestHeedsLetterCase", "ST -L\r\n",
                  {{"st -l", false, false, true}}, "ST -L\r\nst -l\r\n"},
        QueueCase{"FrontPutsAnEmptyLineFirst", "Y\r\n",
                  {{"X", false, true, true}}, "\r\nX\r\nY\r\n"},
        QueueCase{"FrontDuplicateRefused", "minic -f\r\n",
                  {{"minic -f", false, true, false}}, "minic -f\r\n"},
        QueueCase{"EmptyAtTheEndChangesNothing", "ver\r\n",
                  {{"", true, false, false}}, "ver\r\n"},
        QueueCase{"CommandWithItsOwnLf", "",
                  {{"st -n\n", true, false, true}}, "st -n\n\r\n"},
        QueueCase{"TwoLinesInOneCall", "",
                  {{"st -v\r\nst -i", true, false, true}}, "st -v\r\nst -i\r\n"}),
    tidepost::test::ByName());

TEST_F(QueueFixture, FrontInsertionGoesOutAsEmptyLineThenCommandThenTheRest) {
    // Y is queued at the end first, so the front insertion has something to go ahead of.
    QueueCommand(link, "Y", false, false);
    QueueCommand(link, "X", false, true);
    EXPECT_EQ(TakeAllLines(), (QStringList{"\r\n", "X\r\n", "Y\r\n"}));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(QueueFixture, CommandWithItsOwnLfGoesOutAsTwoLines) {
    // The command's own LF ends one line, and the appended CR LF forms a second, empty-bodied
    // line.
    QueueCommand(link, "st -n\n", true, false);
    EXPECT_EQ(TakeAllLines(), (QStringList{"st -n\n", "\r\n"}));
}

TEST_F(QueueFixture, LinesEndAtEveryLfAndTextWithoutLfWaits) {
    // The direct writers add raw text: an upload submission ends with a bare LF.
    link.Dialogue.CommandQueue = "tx 1\nver\r\npartial";
    // A bare LF ends a line just as CR LF does, and the LF stays with the line taken.
    EXPECT_EQ(TakeFirstCommandLine(link), "tx 1\n");
    EXPECT_EQ(TakeFirstCommandLine(link), "ver\r\n");
    // "partial" has no LF, so nothing is taken and the text stays queued until a line end is
    // added.
    EXPECT_EQ(TakeFirstCommandLine(link), "");
    EXPECT_EQ(link.Dialogue.CommandQueue, "partial");
    link.Dialogue.CommandQueue += "\r\n";
    EXPECT_EQ(TakeFirstCommandLine(link), "partial\r\n");
    EXPECT_EQ(TakeFirstCommandLine(link), "");
    EXPECT_FALSE(link.Dialogue.CommandQueueBusy);
}

TEST_F(QueueFixture, IsCommandQueuedIgnoresLetterCase) {
    // IsCommandQueued matches a prefix of a queued line: "delete egc." finds "delete EGC.5" in
    // either case, while "delete IN." finds nothing.
    link.Dialogue.CommandQueue = "st -l\r\ndelete EGC.5\r\n";
    EXPECT_TRUE(IsCommandQueued(link, "delete egc."));
    EXPECT_TRUE(IsCommandQueued(link, "DELETE EGC."));
    EXPECT_TRUE(IsCommandQueued(link, "ST -L"));
    EXPECT_FALSE(IsCommandQueued(link, "delete IN."));
    link.Dialogue.CommandQueue.clear();
    EXPECT_FALSE(IsCommandQueued(link, "delete egc."));
}

// One admission row: whether the dialogue is closing down, which downloads the session is
// processing, the command, and whether it may pass.
struct AdmissionCase {
    const char* name;
    bool closingDown;
    bool egcs;
    bool msgs;
    QString cmd;
    bool allowed;
};

class Admission : public QueueFixture, public ::testing::WithParamInterface<AdmissionCase> {};

// Both gates are checked with the same state, and duplicates are allowed so that only the
// admission rule can refuse.
TEST_P(Admission, WhileClosingOnlyDownloadCommandsPass) {
    const AdmissionCase& c = GetParam();
    link.Dialogue.ClosingDown = c.closingDown;
    f.gSession.SetProcessingEgcs(c.egcs);
    f.gSession.SetProcessingMsgs(c.msgs);
    EXPECT_EQ(IsCommandAllowed(link, c.cmd), c.allowed);
    // QueueCommand uses the same gate and adds nothing when refused.
    EXPECT_EQ(QueueCommand(link, c.cmd, true, false), c.allowed);
    EXPECT_EQ(link.Dialogue.CommandQueue, c.allowed ? c.cmd + "\r\n" : QString());
}

// With ClosingDown false, every row passes. While closing, message processing admits "ty IN.",
// "DELETE IN." and "st -r", and EGC processing admits "ty egc.", "st -e" and "delete EGC.". "se -q
// 0" passes even with neither download. The remaining rows, such as "st -l", "ver" and "se -q 1",
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Queue, Admission,
    ::testing::Values(
        AdmissionCase{"NotClosingPoll", false, false, false, "st -l", true},
        AdmissionCase{"NotClosingUserCommand", false, true, true, "ls EGC.*", true},
        AdmissionCase{"MsgsFetch", true, false, true, "ty IN.12", true},
        AdmissionCase{"MsgsDeleteInCapitals", true, false, true, "DELETE IN.7", true},
        AdmissionCase{"MsgsLog", true, false, true, "st -r", true},
        AdmissionCase{"MsgsEgcListingRefused", true, false, true, "ls EGC.*", false},
        AdmissionCase{"MsgsPollRefused", true, false, true, "st -l", false},
        AdmissionCase{"MsgsEgcFetchRefused", true, false, true, "ty EGC.3", false},
        AdmissionCase{"EgcsFetchLowerCase", true, true, false, "ty egc.3", true},
        AdmissionCase{"EgcsLog", true, true, false, "st -e", true},
        AdmissionCase{"EgcsDelete", true, true, false, "delete EGC.5", true},
        AdmissionCase{"EgcsMessageFetchRefused", true, true, false, "ty IN.5", false},
        AdmissionCase{"BothMessageDelete", true, true, true, "delete IN.2", true},
        AdmissionCase{"BothPollRefused", true, true, true, "ver", false},
        AdmissionCase{"NoDownloadRefusesAll", true, false, false, "ty IN.5", false},
        AdmissionCase{"TestModeEndPasses", true, false, false, "se -q 0", true},
        AdmissionCase{"TestModeStartRefused", true, false, false, "se -q 1", false},
        AdmissionCase{"TestModeQueryRefused", true, false, false, "se -q", false}),
    tidepost::test::ByName());

// The transceiver status window, recording what the queue tells it and whether the queue was
// busy then.
struct StatusWindow : test::RecordingLinkWindows {
    // StatusVisible starts true because the queue tells the status window only while it is
    // visible.
    explicit StatusWindow(Link& link) : RecordingLinkWindows(link), m_link(link) {
        StatusVisible = true;
    }
    void SetTransceiverStatusCaption(const QString& caption) override {
        Captions.append(caption);
        // Busy is ORed in, so any caption set while the queue was busy is caught, even if a later
        // one was not.
        BusyWhileSet = BusyWhileSet || m_link.Dialogue.CommandQueueBusy;
    }
    QStringList Captions;
    bool BusyWhileSet = false;

private:
    Link& m_link;
};

// The caption is set once, only when exactly "st -w" is added while the window is visible, and not
// while the queue is busy.
TEST_F(QueueFixture, QueuingTheStatusCommandTellsAVisibleStatusWindow) {
    StatusWindow window(link);

    EXPECT_TRUE(QueueCommand(link, "st -w", false, true));
    EXPECT_EQ(window.Captions, QStringList{"Transceiver Status updating..."});
    EXPECT_FALSE(window.BusyWhileSet);

    // Only the exact command counts.
    QueueCommand(link, "st -w ", true, false);
    QueueCommand(link, "ST -W", true, false);
    EXPECT_EQ(window.Captions.size(), 1);

    // A refused duplicate returns before the window hears of it.
    EXPECT_FALSE(QueueCommand(link, "st -w", false, false));
    EXPECT_EQ(window.Captions.size(), 1);

    window.StatusVisible = false;
    EXPECT_TRUE(QueueCommand(link, "st -w", true, false));
    EXPECT_EQ(window.Captions.size(), 1);
}

// The closing-down gate refuses the command before the status window is reached.
TEST_F(QueueFixture, RefusedWhileClosingTheStatusWindowIsNotTold) {
    StatusWindow window(link);
    link.Dialogue.ClosingDown = true;
    EXPECT_FALSE(QueueCommand(link, "st -w", true, false));
    EXPECT_TRUE(window.Captions.isEmpty());
}

// The main window rests Timer1 while the dialogue has nothing to do; every way a line or a reply
// comes in tells it, refused lines do not.
TEST_F(QueueFixture, WorkArrivingTellsTheWindowAtOnce) {
    test::FakeLinkWindow window;
    link.Windows.Window = &window;
    EXPECT_TRUE(QueueCommand(link, "st -l", false, false));
    EXPECT_EQ(window.WorkArrivals, 1);
    EXPECT_FALSE(QueueCommand(link, "st -l", false, false)) << "a duplicate";
    EXPECT_FALSE(QueueCommand(link, "", false, false)) << "empty at the end";
    EXPECT_EQ(window.WorkArrivals, 1);
    // A front insertion counts as work, and so does PutAnswerAtHead. Together they take the count
    // from 1 to 3.
    EXPECT_TRUE(QueueCommand(link, "st -i", false, true));
    PutAnswerAtHead(link, "y");
    EXPECT_EQ(window.WorkArrivals, 3);

    // A character at the serial port while idle starts a reply.
    AttachSerialLink(link);
    platform.Serial.Open();
    // A receive threshold of 1 makes a single incoming character enough to start a reply, moving
    // the dialogue to state 1 and counting a fourth arrival.
    platform.Serial.SetRThreshold(1);
    platform.Serial.PushIncoming("INFO");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_EQ(window.WorkArrivals, 4);

    link.Dialogue.ClosingDown = true;
    // A line refused by the closing gate does not wake the window.
    EXPECT_FALSE(QueueCommand(link, "st -p", false, false));
    EXPECT_EQ(window.WorkArrivals, 4);
}

// A named change to the dialogue state and whether DialogueHasWork must then report work.
struct HasWorkCase {
    const char* name;
    std::function<void(LinkDialogue&)> set;
    bool work;
};

class DialogueWork : public QueueFixture, public ::testing::WithParamInterface<HasWorkCase> {};

TEST_P(DialogueWork, IsWhatKeepsTimer1Running) {
    link.Dialogue.ReceiveThreshold = 1;  // the idle step has run
    GetParam().set(link.Dialogue);
    EXPECT_EQ(DialogueHasWork(link), GetParam().work);
}

// Only the fully idle row reports no work. A due idle step (threshold 0), any queued text even
// without a line end, states 1 to 3, a requested terminal, or a nonzero DebugMode each keep Timer1
// running.
INSTANTIATE_TEST_SUITE_P(
    States, DialogueWork,
    ::testing::Values(HasWorkCase{"Idle", [](LinkDialogue& d) { d.ReceiveThreshold = 1; }, false},
                      HasWorkCase{"IdleStepDueAfterAReply", [](LinkDialogue& d) { d.ReceiveThreshold = 0; }, true},
                      HasWorkCase{"LineQueued", [](LinkDialogue& d) { d.CommandQueue = "st -l\r\n"; }, true},
                      HasWorkCase{"TextWithoutLineEnd", [](LinkDialogue& d) { d.CommandQueue = "st"; }, true},
                      HasWorkCase{"AwaitingAReply", [](LinkDialogue& d) { d.DialogueState = 1; }, true},
                      HasWorkCase{"ReplyComplete", [](LinkDialogue& d) { d.DialogueState = 2; }, true},
                      HasWorkCase{"Streaming", [](LinkDialogue& d) { d.DialogueState = 3; }, true},
                      HasWorkCase{"TerminalAskedFor", [](LinkDialogue& d) { d.TerminalModeRequested = true; }, true},
                      HasWorkCase{"DebugDisplay", [](LinkDialogue& d) { d.DebugMode = -1; }, true}),
    tidepost::test::ByName());

}  // namespace
