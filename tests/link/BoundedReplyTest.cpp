#include <gtest/gtest.h>

#include <algorithm>

#include "DialogueFixture.h"
#include "link/CommandQueue.h"
#include "link/ReplyLimits.h"
#include "link/SerialLink.h"
#include "support/FakeTransceiver.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

const QString kDroppedForSize = "(MainForm.Timer1_Timer) Error '57': The transceiver sent ";
const QString kDroppedForTime = "(MainForm.Timer1_Timer) Error '57': The transceiver kept sending for ";

// A line that talks without a prompt: the serial event starts the engine receiving, as at the
// real port, and the status-list handler shows whether a dropped reply was dispatched after all.
struct BoundedReply : test::DialogueFixture {
    int dispatched = 0;

    BoundedReply() {
        AttachSerialLink(link);
        link.Dispatch.CheckInfos = [this](const QString&) { ++dispatched; };
        f.gSession.SetMesConnected(true);
        QueueCommand(link, "st -l", true, false);
        Tick();  // sent; the engine waits for the reply
    }
    int ErrorLines(const QString& text) const { return int(DataFile("ErrorLog.txt").count(text)); }
};

// Text that is no reply to the command sent (it does not begin with its echo).
TEST_F(BoundedReply, ABabblingLineIsDroppedPastAMebibyteAndTheLinkLost) {
    const QByteArray noise(64 * 1024, '~');
    qsizetype largest = 0;
    int lostAfter = -1;
    for (int chunk = 1; chunk <= 60; ++chunk) {
        Arrive(noise);
        TimerTick();
        largest = std::max(largest, link.Dialogue.ReplyBuffer.size());
        if (lostAfter < 0 && !f.gSession.MesConnected()) lostAfter = chunk;
    }
    EXPECT_EQ(lostAfter, 17) << "the 17th chunk takes the reply past 1 MiB";
    EXPECT_LE(largest, kMaxReplyChars) << "a reply past the limit is dropped in the tick it gets there";
    EXPECT_EQ(window.PCConnBarColor, 255);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(ErrorLines(kDroppedForSize + "1114112 characters without a prompt; the reply was dropped and the "
                                           "link counts as lost."),
              1)
        << "one line for the outage, however long the line babbles";
}

TEST_F(BoundedReply, ATricklingLineIsCutOffAtItsDeadline) {
    const qint64 deadline = ReplyDeadlineMs(link);
    const qint64 started = platform.Clock.MonotonicMs() + 1000;  // the first chunk
    qint64 lostAt = -1;
    for (qint64 elapsed = 0; lostAt < 0 && elapsed <= deadline + 3000; elapsed += 1000) {
        platform.Clock.AdvanceMs(1000);  // well inside the time-out, which counts from the last chunk
        Arrive(QByteArray(100, '#'));
        Tick();
        if (!f.gSession.MesConnected()) lostAt = platform.Clock.MonotonicMs() - started;
        else ASSERT_EQ(link.Dialogue.DialogueState, 1) << elapsed;
    }
    EXPECT_GT(lostAt, deadline);
    EXPECT_LE(lostAt, deadline + 1000);
    EXPECT_TRUE(link.Dialogue.ReplyBuffer.isEmpty());
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(ErrorLines(kDroppedForTime), 1);
}

// Fetches answered by the transceiver in turn, the first with a message past the limit; the fetch
// row's handler records what it is handed.
struct OversizedReply : test::DialogueFixture {
    test::FakeTransceiver mes{platform.Serial};
    QStringList fetched;
    qsizetype largest = 0;
    bool linkLost = false;

    OversizedReply() {
        f.gSession.SetMesConnected(true);
        link.Dispatch.Transfer_IN_To_PC = [this](const QString& reply) { fetched.append(reply); };
    }
    // Ticks until the queue has run empty and the dialogue is idle again.
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            TimerTick();
            largest = std::max(largest, link.Dialogue.ReplyBuffer.size());
            linkLost = linkLost || !f.gSession.MesConnected();
            if (mes.AllAnswered() && link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0) return;
        }
    }
    int ErrorLines(const QString& text) const { return int(DataFile("ErrorLog.txt").count(text)); }
};

TEST_F(OversizedReply, IsDroppedAndTheFetchesBehindItGoOutAfterItsEnd) {
    const QString big = QString(1100 * 1024, u'm') + "\r\n";
    mes.On("ty IN.005 -b -k", big).ChunkSizes = QList<int>(20, 64 * 1024);
    mes.On("ty IN.006 -b -k", "six\r\n");
    mes.On("ty IN.007 -b -k", "seven\r\n");
    for (const char* fetch : {"ty IN.005 -b -k", "ty IN.006 -b -k", "ty IN.007 -b -k"}) QueueCommand(link, fetch, true, false);
    Run(200);

    EXPECT_TRUE(mes.AllAnswered());
    EXPECT_TRUE(mes.Unexpected.isEmpty()) << mes.Unexpected.join(", ").toStdString();
    EXPECT_EQ(mes.Received, (QStringList{"ty IN.005 -b -k", "ty IN.006 -b -k", "ty IN.007 -b -k"}));
    EXPECT_LE(largest, kMaxReplyChars);
    EXPECT_FALSE(linkLost) << "the transceiver answered all along, and no time-out passed";
    ASSERT_EQ(fetched.size(), 3);
    EXPECT_TRUE(fetched[0].startsWith("ty IN.005 -b -k\r\nmmm"));
    EXPECT_LE(fetched[0].size(), kMaxReplyChars);
    EXPECT_TRUE(TransceiverPromptAtEnd(fetched[0]).isEmpty()) << "handed on as a reply cut short, never as a whole one";
    EXPECT_EQ(fetched[1], mes.ReplyOf("ty IN.006 -b -k", "six\r\n"));
    EXPECT_EQ(fetched[2], mes.ReplyOf("ty IN.007 -b -k", "seven\r\n"));
    EXPECT_EQ(ErrorLines("(MainForm.Timer1_Timer) Error '57': The transceiver sent more than 1048576 characters in "
                         "reply to \"ty IN.005 -b -k\"; the reply was dropped."),
              1);
}

// A reply whose prompt falls right after the limit, in the same read, ends there.
TEST_F(OversizedReply, EndingInTheReadThatPassesTheLimit) {
    const QString body = QString(kMaxReplyChars - 20, u'm');
    mes.On("ty IN.005 -b -k", body).ChunkSizes = {int(kMaxReplyChars - 100)};
    mes.On("st -l", "");
    QueueCommand(link, "ty IN.005 -b -k", true, false);
    QueueCommand(link, "st -l", true, false);
    Run(20);
    EXPECT_TRUE(mes.AllAnswered());
    EXPECT_FALSE(linkLost);
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_TRUE(TransceiverPromptAtEnd(fetched[0]).isEmpty());
    EXPECT_EQ(link.Dialogue.CurrentPrompt, "can0:/$ ");
}

// Past the limit a reply that goes on without its prompt is read until its deadline, as any
// reply: then it is dropped, nothing of it handed on, and the link counts as lost.
TEST_F(OversizedReply, ThatNeverEndsIsCutOffAtItsDeadline) {
    platform.Serial.Close();
    platform.Serial.SetSettings("115200,n,8,1");
    platform.Serial.Open();
    mes.On("ty IN.005 -b -k").Silent = true;
    QueueCommand(link, "ty IN.005 -b -k", true, false);
    TimerTick();
    Arrive("ty IN.005 -b -k\r\n");
    const qint64 deadline = ReplyDeadlineMs(link);
    const qint64 started = platform.Clock.MonotonicMs() + 1000;  // the echo is read with the first chunk
    qint64 lostAt = -1;
    for (int i = 0; lostAt < 0 && i < 200; ++i) {
        platform.Clock.AdvanceMs(1000);
        Arrive(QByteArray(64 * 1024, 'm'));
        Tick();
        largest = std::max(largest, link.Dialogue.ReplyBuffer.size());
        if (!f.gSession.MesConnected()) lostAt = platform.Clock.MonotonicMs() - started;
    }
    EXPECT_GT(lostAt, deadline);
    EXPECT_LE(lostAt, deadline + 1000);
    EXPECT_LE(largest, kMaxReplyChars);
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_EQ(ErrorLines("Error '57': The transceiver sent more than "), 1);
    EXPECT_EQ(ErrorLines(kDroppedForTime), 1);
}

using LineSpeed = test::DialogueFixture;

TEST_F(LineSpeed, ALongReplyAtTheLineSpeedIsKeptWhole) {
    platform.Serial.Close();
    platform.Serial.SetSettings("115200,n,8,1");
    platform.Serial.Open();
    QString handled;
    link.Dialogue.EchoTerminator = "\r\n";
    link.Dialogue.EchoTerminatorLength = 2;
    link.Dispatch.HandleInboxListing = [&](const QString& r) { handled = r; };
    QueueCommand(link, "ls IN.*", true, false);
    Tick();

    // Just under the limit, at 11,520 characters a second: 87 s of steady text.
    const QString reply = "ls IN.*\r\n" + QString(1'000'000, 'm') + "\r\ncan0:/$ ";
    constexpr qsizetype kPerTick = 691;  // 60 ms of the line
    for (qsizetype at = 0; at < reply.size(); at += kPerTick) {
        Arrive(reply.mid(at, kPerTick).toLatin1());
        TimerTick();
        ASSERT_EQ(link.Dialogue.DialogueState, 1) << at;
    }
    TimerTick(2);
    EXPECT_EQ(handled, reply);
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_FALSE(DataFile("ErrorLog.txt").contains("Error '57'"));
}

TEST_F(BoundedReply, AReplyAtItsPromptEndsTheOutageSoTheNextIsLoggedAgain) {
    const QByteArray noise(256 * 1024, '~');
    for (int i = 0; i < 5; ++i) {
        Arrive(noise);
        TimerTick();
    }
    ASSERT_EQ(ErrorLines(kDroppedForSize), 1);

    TimerTick(3);  // the rest of the line is read and answered as the idle engine finds it
    QueueCommand(link, "st -l", true, false);
    TimerTick();
    Arrive("st -l\r\ncan0:/$ ");
    TimerTick(3);
    ASSERT_TRUE(f.gSession.MesConnected());

    for (int i = 0; i < 5; ++i) {
        Arrive(noise);
        TimerTick();
    }
    EXPECT_EQ(ErrorLines(kDroppedForSize), 2);
}

TEST_F(BoundedReply, WhileTheTerminalIsInUseTheReplyIsDroppedAndTheLinkKept) {
    link.Windows.TerminalModeForm = &terminal;
    terminal.Visible = true;
    for (int i = 0; i < 20; ++i) {
        Arrive(QByteArray(64 * 1024, '~'));
        TimerTick();
        ASSERT_LE(link.Dialogue.ReplyBuffer.size(), kMaxReplyChars);
    }
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_EQ(ErrorLines(kDroppedForSize), 1);
}

struct DeadlineCase {
    const char* name;
    const char* settings;  // nullptr: the serial port is closed (the LAN link)
    qint64 deadlineMs;
};

class ReplyDeadline : public test::DialogueFixture, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(ReplyDeadline, FollowsTheSpeedOfTheLine) {
    const DeadlineCase& c = GetParam();
    platform.Serial.Close();
    if (c.settings) {
        platform.Serial.SetSettings(c.settings);
        platform.Serial.Open();
    }
    EXPECT_EQ(ReplyDeadlineMs(link), c.deadlineMs);
}

// Twice the time 1 MiB takes at 10 bits a character, never under a minute.
INSTANTIATE_TEST_SUITE_P(Speeds, ReplyDeadline,
                         ::testing::Values(DeadlineCase{"Fastest", "115200,n,8,1", 182'044},
                                           DeadlineCase{"Common", "9600,n,8,1", 2'184'532},
                                           DeadlineCase{"Slowest", "2400,n,8,1", 8'738'132},
                                           DeadlineCase{"Unreadable", "fast,n,8,1", 8'738'132},
                                           DeadlineCase{"AtLeastAMinute", "921600,n,8,1", 60'000},
                                           DeadlineCase{"LanLink", nullptr, 182'044}),
                         tidepost::test::ByName());

}  // namespace
