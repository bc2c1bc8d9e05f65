/*
 * Drives the dialogue engine tick by tick through DialogueFixture's fake serial port, socket,
 * clock and window. The tests use four states. In 0 (idle) the engine takes the first queued line
 * and writes it to every link that is up. In 1 it gathers incoming chunks into ReplyBuffer until a
 * recognised prompt is followed by a quiet tick, an upload echo has been read, or the time-out
 * passes since the last chunk. In 2 the next tick hands the reply to a Dispatch handler. In 3 it
 * runs StreamingStep. Further tests cover the communication log, the debug labels, the terminal
 * form, Timer1 switching, a failing handler, and reading and resetting settings in StartDialogue.
 */
#include <QFile>
#include <cctype>
#include <gtest/gtest.h>

#include <stdexcept>

#include "DialogueFixture.h"
#include "foundation/LogFiles.h"
#include "foundation/RuntimeError.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "support/FakeTransceiver.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/ParamNames.h"

using namespace tidepost;
using test::DialogueFixture;

namespace {

using Engine = DialogueFixture;

// ---- idle: taking and sending a line ----

TEST_F(Engine, IdleTickWithAnEmptyQueueWaits) {
    // An idle tick with nothing queued clears a leftover reply and resets the receive threshold to
    // 1. It also labels the window and stamps activity with the monotonic clock.
    link.Dialogue.ReplyBuffer = "left over";
    platform.Serial.RThreshold = 0;
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_EQ(window.Label1, "Idle");
    EXPECT_EQ(platform.Serial.RThreshold, 1);
    EXPECT_TRUE(link.Dialogue.ReplyBuffer.isEmpty());
    EXPECT_EQ(link.Dialogue.LastActivityTime, platform.Clock.MonotonicMs());
    EXPECT_TRUE(platform.Serial.Writes.isEmpty());
}

TEST_F(Engine, SendsOnlyTheFirstLineAndStartsReceiving) {
    // Two lines are queued so it can be seen that only the first is taken per send.
    QueueCommand(link, "st -l", true, false);
    QueueCommand(link, "ver", true, false);
    Tick();
    EXPECT_EQ(Sent(), "st -l\r\n");
    EXPECT_EQ(link.Dialogue.CommandQueue, "ver\r\n");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
}

TEST_F(Engine, TakesLinesEndingInABareLfAndLeavesTextWithoutOne) {
    link.Dialogue.CommandQueue = "st -n\n\r\nhalf";
    Tick();
    EXPECT_EQ(Sent(), "st -n\n");
    // State is put back to 0 by hand between ticks, standing in for a finished reply so the next
    // idle tick takes the next line.
    link.Dialogue.DialogueState = 0;
    Tick();
    EXPECT_EQ(Sent(), "st -n\n\r\n");
    link.Dialogue.DialogueState = 0;
    Tick();
    EXPECT_EQ(Sent(), "st -n\n\r\n");  // "half" has no line end yet
    EXPECT_EQ(link.Dialogue.CommandQueue, "half");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

TEST_F(Engine, UploadCommandGoesOutWithoutItsLf) {
    // For an upload command only the CR goes out, and TransferLineSent is set. The echo test
    // further down shows that this flag delays reading by half a second.
    link.Dialogue.CommandQueue = "tr AB123456.TXT -b 250\r\n";
    Tick();
    EXPECT_EQ(Sent(), "tr AB123456.TXT -b 250\r");
    EXPECT_TRUE(link.Dialogue.TransferLineSent);
}

TEST_F(Engine, TextIsSentInTheAnsiCodePage) {
    // The characters must reach the port as the same single bytes, not as multi-byte text.
    link.Dialogue.CommandQueue = QString::fromLatin1("ty \xC5\xE6\xF8\r\n");
    Tick();
    EXPECT_EQ(platform.Serial.Written(), QByteArray("ty \xC5\xE6\xF8\r\n"));
}

// A link setup and which of the two links the line must be written to.
struct LinkCase {
    const char* name;
    bool serialOpen;
    int socketState;
    bool lanConnected;
    bool toSerial;
    bool toSocket;
};

class EngineLinks : public Engine, public ::testing::WithParamInterface<LinkCase> {};

// Rows show the serial port is written whenever it is open. The socket is written only when it is
// Connected and the session is LAN connected.
TEST_P(EngineLinks, WritesEveryLinkThatIsUp) {
    const LinkCase& c = GetParam();
    if (!c.serialOpen) platform.Serial.Close();
    platform.Socket.State = c.socketState;
    f.gSession.LanConnected = c.lanConnected;
    link.Dialogue.CommandQueue = "st -w\r\n";
    Tick();
    EXPECT_EQ(platform.Serial.Written(), c.toSerial ? QByteArray("st -w\r\n") : QByteArray());
    EXPECT_EQ(platform.Socket.Written(), c.toSocket ? QByteArray("st -w\r\n") : QByteArray());
    EXPECT_EQ(link.Dialogue.DialogueState, 1);  // the line was taken even when no link took it
}

INSTANTIATE_TEST_SUITE_P(
    Links, EngineLinks,
    ::testing::Values(LinkCase{"SerialOnly", true, ISocketControl::Closed, false, true, false},
                      LinkCase{"LanOnly", false, ISocketControl::Connected, true, false, true},
                      LinkCase{"Both", true, ISocketControl::Connected, true, true, true},
                      LinkCase{"SocketWithoutLanSession", false, ISocketControl::Connected, false, false, false},
                      LinkCase{"LanSessionWithSocketConnecting", true, ISocketControl::Connecting, true, true, false},
                      LinkCase{"Neither", false, ISocketControl::Closed, false, false, false}),
    tidepost::test::ByName());

TEST_F(Engine, WithBothLinksUpTheSocketTextReplacesThePortText) {
    platform.Socket.State = ISocketControl::Connected;
    f.gSession.LanConnected = true;
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    // Both links deliver text before the reading tick, and the socket's text replaces the port's
    // in the reply buffer.
    Arrive("port text");
    platform.Socket.PushIncoming("socket text");
    Tick();
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "socket text");
}

TEST_F(Engine, FailedWriteIsCheckedLoggedAndForgotten) {
    int checks = 0;
    // Counts calls to the check hook, which each failed write triggers once.
    link.Dialogue.CheckCommEvent = [&] { ++checks; };
    platform.Serial.FailWrites = true;
    platform.Socket.State = ISocketControl::Connected;
    platform.Socket.FailSends = true;
    f.gSession.LanConnected = true;
    link.Dialogue.CommandQueue = "ver\r\nst -l\r\n";
    Tick();

    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    // Each of the two failed writes called the check hook and added one error log line. The line
    // itself is dropped rather than retried, so only "st -l" remains queued.
    EXPECT_EQ(checks, 2);
    const QStringList lines = DataFile("ErrorLog.txt").split("\r\n");
    ASSERT_EQ(lines.size(), 3);  // two lines, each ending with CR LF
    EXPECT_TRUE(lines[0].endsWith(" Error 8021: Write failed")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" Error 40020: Send failed")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
    // The log line carries the time of the fixture's fake clock.
    EXPECT_TRUE(lines[0].contains("09:05:00"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\n");
}

// ---- receiving: when a reply is complete ----

TEST_F(Engine, ReplyCompletesOnTheFirstQuietTickOnly) {
    link.Dialogue.CommandQueue = "st -w\r\n";
    Tick();
    Arrive("st -w\r\nStatus: OK\r\ncan1:/$ ");
    // The first tick after the arrival reads the prompt; completion waits for the next tick, which
    // reads nothing.
    TimerTick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1) << "the tick that reads the prompt does not end the reply";
    EXPECT_EQ(window.Label1, "Receiving");
    TimerTick();
    // Completion also records the prompt and marks the session connected to the transceiver.
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_EQ(link.Dialogue.CurrentPrompt, "can1:/$ ");
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_TRUE(f.gSession.ConnectedToTCU_Via_Com);
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "st -w\r\nStatus: OK\r\ncan1:/$ ");
}

TEST_F(Engine, ReplyArrivingInPiecesIsCollectedWhole) {
    test::FakeTransceiver mes(platform.Serial);
    // The fake transceiver answers "ver" in pieces of 3, 5 and 7 characters and ends the answer
    // with its prompt.
    mes.On("ver", "Version 3.1\r\n").ChunkSizes = {3, 5, 7};
    QString handled;
    link.Dispatch.HandleVersionReply = [&](const QString& r) { handled = r; };
    link.Dialogue.EchoTerminator = "\r\n";
    link.Dialogue.CommandQueue = "ver\r\n";
    // Ticks up to 20 times, stopping as soon as the handler has received the reply.
    for (int i = 0; i < 20 && handled.isEmpty(); ++i) TimerTick();
    EXPECT_EQ(handled, "ver\r\nVersion 3.1\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// One reply ending to judge: the line end learnt from the echo, the reply text, whether it
// completes, and the prompt recorded.
struct EndCase {
    const char* name;
    QString echoTerminator;
    QString reply;
    bool complete;
    QString prompt;  // CurrentPrompt afterwards
};

class EngineReplyEnd : public Engine, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EngineReplyEnd, DecidesWhetherTheReplyIsComplete) {
    const EndCase& c = GetParam();
    link.Dialogue.EchoTerminator = c.echoTerminator;
    link.Dialogue.EchoTerminatorLength = static_cast<qint16>(c.echoTerminator.size());
    // State 1 with fresh activity starts receiving without a send, and without an early time-out.
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive(c.reply.toLatin1());
    TimerTick();  // reads
    TimerTick();  // quiet
    EXPECT_EQ(link.Dialogue.DialogueState, c.complete ? 2 : 1);
    EXPECT_EQ(f.gSession.MesConnected(), c.complete);
    EXPECT_EQ(link.Dialogue.CurrentPrompt, c.prompt);
}

// Rows: "can0", "can1" and "can2" prompts at the very end complete and are recorded, while "can3"
// does not. A reply ending in "> " or " >" completes without recording a prompt. A password
// request completes only when it begins a line, judged by the learnt line end: with CR CR LF
// learnt, plain CR LF before it does not count. ": " and a lone character never complete.
INSTANTIATE_TEST_SUITE_P(
    Ends, EngineReplyEnd,
    ::testing::Values(
        EndCase{"Can0", "\r\n", "ver\r\nx\r\ncan0:/$ ", true, "can0:/$ "},
        EndCase{"Can1", "\r\n", "ver\r\nx\r\ncan1:/$ ", true, "can1:/$ "},
        EndCase{"Can2", "\r\n", "ver\r\nx\r\ncan2:/$ ", true, "can2:/$ "},
        EndCase{"Can3IsNoPrompt", "\r\n", "ver\r\nx\r\ncan3:/$ ", false, ""},
        EndCase{"PromptNotAtTheEnd", "\r\n", "ver\r\ncan0:/$ x", false, ""},
        EndCase{"InteractiveGreaterBlank", "\r\n", "ro\r\n1 Routing\r\n> ", true, ""},
        EndCase{"InteractiveBlankGreater", "\r\n", "ro\r\nChoice >", true, ""},
        EndCase{"TcuPromptDoesNotComplete", "\r\n", "minic -f\r\nkv880:/$ ", false, "kv880:/$ "},
        EndCase{"PasswordAfterTheLineEnd", "\r\n", "sysconf\r\nEnter password: ", true, ""},
        EndCase{"NewPasswordAfterTheLineEnd", "\r\n", "sysconf\r\nEnter new password: ", true, ""},
        EndCase{"ConfirmPasswordAfterTheLineEnd", "\r\n", "sysconf\r\nConfirm new password: ", true, ""},
        EndCase{"PasswordAfterOtherTextOnItsLine", "\r\n", "sysconf\r\nWrong. Enter password: ", false, ""},
        EndCase{"PasswordAfterABareLfWithLfLearnt", "\n", "sysconf\nEnter password: ", true, ""},
        EndCase{"PasswordAfterCrLfWithCrCrLfLearnt", "\r\r\n", "sysconf\r\r\nx\r\nEnter password: ", false, ""},
        EndCase{"PasswordAfterCrCrLfWithCrCrLfLearnt", "\r\r\n", "sysconf\r\r\nx\r\r\nEnter password: ", true, ""},
        EndCase{"UnsupportedShellDoesNotComplete", "\r\n", "ver\r\n: ", false, ""},
        EndCase{"SingleCharacterIsNeverTested", "\r\n", ">", false, ""}),
    tidepost::test::ByName());

// However the link cuts a reply, with a quiet tick after every piece, the reply ends at its
// prompt and nowhere before, and reaches its row whole and once.
TEST_F(Engine, ReplyCutAtAnyByteEndsOnlyAtItsPrompt) {
    QStringList handled;
    link.Dispatch.HandleStatusInfoReply = [&](const QString& r) { handled.append(r); };
    // Each of the three line ends is learnt in turn, so the prompt tests follow the ending the
    // echo taught.
    for (const QString lineEnd : {"\r\n", "\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = lineEnd;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(lineEnd.size());
        const QString reply = "st -i" + lineEnd + "Mobile number: 123456789" + lineEnd + "Ocean: AOR-E" + lineEnd +
                              "can0:/$ ";
        // Every cut point from the first to the last character is tried. The first part plus two
        // ticks must stay in state 1, and the rest plus three ticks must dispatch the whole reply
        // exactly once.
        for (int cut = 1; cut < reply.size(); ++cut) {
            handled.clear();
            link.Dialogue.ReplyBuffer.clear();
            link.Dialogue.DialogueState = 1;
            StampActivity(link);
            Arrive(reply.left(cut).toLatin1());
            TimerTick(2);
            ASSERT_EQ(link.Dialogue.DialogueState, 1) << "cut at " << cut;
            Arrive(reply.mid(cut).toLatin1());
            TimerTick(3);  // read, quiet: complete, dispatch
            ASSERT_EQ(handled, QStringList{reply}) << "cut at " << cut;
            ASSERT_EQ(link.Dialogue.DialogueState, 0);
        }
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(Engine, HugeReplyInManyPiecesIsCollectedWholeAndEndsOnce) {
    QStringList handled;
    link.Dispatch.HandleInboxListing = [&](const QString& r) { handled.append(r); };
    link.Dialogue.EchoTerminator = "\r\n";
    link.Dialogue.EchoTerminatorLength = 2;
    QString reply = "ls IN.*\r\n";
    // Builds 20000 listing lines, far longer than a single read, followed by the prompt.
    for (int i = 0; i < 20000; ++i) reply += QString("IN.%1  1234  01-02-2024 10:11\r\n").arg(i, 5, 10, QChar('0'));
    reply += "can0:/$ ";
    link.Dialogue.CommandQueue = "ls IN.*\r\n";
    Tick();
    // The 4093-character pieces fall across line and prompt boundaries, and no tick between pieces
    // may end the reply.
    for (qsizetype at = 0; at < reply.size(); at += 4093) {
        Arrive(reply.mid(at, 4093).toLatin1());
        TimerTick();
        ASSERT_EQ(link.Dialogue.DialogueState, 1);
    }
    TimerTick(2);
    ASSERT_EQ(handled.size(), 1);
    EXPECT_EQ(handled[0], reply);
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(Engine, UnsupportedTransceiverTextIsQueuedOncePerRun) {
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    // A bare ": " after the echo marks a transceiver this program does not support.
    Arrive("ver\r\n: ");
    TimerTick(3);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"The transceiver is not supported by this version of Tidepost"});
    // The flag holds the message back for the rest of the run; StartDialogue clears it.
    EXPECT_TRUE(link.Dialogue.NotSupportedShown);

    // The next unsupported reply of the same run queues nothing.
    link.Dialogue.ReplyBuffer.clear();
    Arrive("st -l\r\n: ");
    TimerTick(3);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    // The unsupported reply still does not complete, so the dialogue stays in state 1.
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
}

// A box opened by the tick would hold the dialogue until someone clicks: a refusal from the
// transceiver is queued for the message timer and the next command goes out at once.
TEST_F(Engine, RefusalReplyInsideTheTickLetsTheNextCommandGoOut) {
    f.gSession.SetMesConnected(true);
    QueueCommand(link, "se -g 1 2", true, false);
    QueueCommand(link, "st -l", true, false);
    // Any box shown during the tick fails the test at once.
    platform.Boxes.OnShow = [](const MessageBoxRequest& box) {
        ADD_FAILURE() << "box shown inside the tick: " << box.text.toStdString();
    };
    TimerTick();
    EXPECT_EQ(Sent(), "se -g 1 2\r\n");
    Arrive("se -g 1 2\r\nERROR 17: LES not valid\r\ncan0:/$ ");
    // Ticks until "st -l" goes out, at most 10 times.
    for (int i = 0; i < 10 && !Sent().contains("st -l"); ++i) TimerTick();
    EXPECT_EQ(Sent(), "se -g 1 2\r\nst -l\r\n");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // The refusal is dispatched as a queued message carrying the transceiver's error and the
    // consequence.
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"ERROR 17: LES not valid\r\n\r\nDistress generator not updated."});
}

TEST_F(Engine, TcuPromptQueuesTheBridgeStartAtTheFrontOnce) {
    link.Dialogue.CommandQueue = "st -l\r\n";
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    // A TCU prompt is recorded and marks the session connected to the TCU, but does not complete
    // the reply or mark the transceiver connected.
    Arrive("\r\nkv880:/$ ");
    TimerTick();
    TimerTick(3);  // quiet ticks: the duplicate rule keeps one copy
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nminic -f\r\nst -l\r\n");
    EXPECT_EQ(link.Dialogue.CurrentPrompt, "kv880:/$ ");
    EXPECT_TRUE(f.gSession.ConnectedToTCU_Via_Com);
    EXPECT_FALSE(f.gSession.MesConnected());
}

TEST_F(Engine, TcuPromptReplyEndsByTheTimeOutAndIsDispatched) {
    f.gSession.SetMesConnected(true);
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive("\r\nkv880:/$ ");
    TimerTick();
    // The TCU prompt never completes the reply, so 4001 ms, just past the 4 second time-out, ends
    // it instead.
    platform.Clock.AdvanceMs(4001);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_FALSE(f.gSession.MesConnected()) << "the link was declared lost";
    // The time-out declares the link lost and sets the connection bar to 255.
    EXPECT_EQ(window.PCConnBarColor, 255);
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "\r\nkv880:/$ ");
    Tick();  // dispatched; the next idle tick sends the empty line, then the bridge start
    Tick();
    // The front insertion put an empty line ahead of the bridge start, so the empty line goes out
    // first.
    EXPECT_EQ(Sent(), "\r\n");
}

TEST_F(Engine, NoBridgeStartOnceMinicRuns) {
    // With the bridge already started, a TCU prompt queues nothing.
    link.Dialogue.MinicStarted = true;
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive("\r\nkv880:/$ ");
    TimerTick(2);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(Engine, TransceiverPromptReplacesTheTcuPrompt) {
    link.Dialogue.CurrentPrompt = "kv880:/$ ";
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    // A transceiver prompt arriving after the bridge start replaces the recorded TCU prompt.
    Arrive("minic -f\r\nbridge up\r\ncan0:/$ ");
    TimerTick(2);
    EXPECT_EQ(link.Dialogue.CurrentPrompt, "can0:/$ ");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// ---- receiving: time-out ----

TEST_F(Engine, ChunksLessThanTheTimeOutApartNeverTimeOut) {
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ls IN.*\r\n";
    Tick();
    // Ten chunks 3.9 seconds apart make 39 seconds in all, and no tick times out because each
    // chunk restarts the count.
    for (int i = 0; i < 10; ++i) {
        platform.Clock.AdvanceMs(3900);
        Arrive("IN.00" + QByteArray::number(i) + "\r\n");
        Tick();
        ASSERT_EQ(link.Dialogue.DialogueState, 1) << "chunk " << i;
    }
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(Engine, TimeOutCountsFromTheLastChunk) {
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ls IN.*\r\n";
    Tick();
    platform.Clock.AdvanceMs(3000);
    Arrive("ls IN.*\r\nIN.001");
    Tick();
    // Exactly the time-out after the last chunk is not yet past it; one more millisecond is.
    platform.Clock.AdvanceMs(4000);  // 7 s after the send, exactly 4 s after the chunk
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    platform.Clock.AdvanceMs(1);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_FALSE(f.gSession.MesConnected());
    // A timed-out reply is handed on as it stands, and the link is marked lost.
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "ls IN.*\r\nIN.001") << "the partial reply is dispatched as it is";
}

TEST_F(Engine, TimeOutUsesTheConfiguredSeconds) {
    // With 9 seconds configured, 8000 ms is within the time-out and 9001 ms is past it.
    link.Dialogue.CommandTimeOut = 9;
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    platform.Clock.AdvanceMs(8000);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    platform.Clock.AdvanceMs(1001);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
}

TEST_F(Engine, TimeOutIgnoresTheWallClock) {
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    // The time-out follows the monotonic clock, so moving the wall clock a day forward ends
    // nothing.
    platform.Clock.Set(platform.Clock.Now().addDays(1));  // midnight, or the clock set forward
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(Engine, TimeOutWhileTheTerminalIsOpenKeepsTheLink) {
    // With the terminal visible, a time-out still completes the reply but keeps the link connected
    // and leaves the bar colour at -1.
    link.Windows.TerminalModeForm = &terminal;
    terminal.Visible = true;
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    Arrive("ver\r\npartial");
    Tick();
    platform.Clock.AdvanceMs(4001);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_EQ(window.PCConnBarColor, -1);
}

TEST_F(Engine, LateTickAfterThePromptCompletesTheReplyAndKeepsTheLink) {
    QString handled;
    link.Dispatch.HandleVersionReply = [&](const QString& r) { handled = r; };
    link.Dialogue.EchoTerminator = "\r\n";
    f.gSession.SetMesConnected(true);
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    Arrive("ver\r\nVersion 3.1\r\ncan0:/$ ");
    TimerTick();  // the whole reply with its prompt is read
    // A modal box held the timer: the next tick comes after the time-out.
    platform.Clock.AdvanceMs(qint64(link.Dialogue.CommandTimeOut) * 1000 + 1000);
    Tick();
    // The prompt was read before the late tick, so the reply completes normally and is not treated
    // as timed out.
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_EQ(window.PCConnBarColor, -1) << "the link was not declared lost";
    Tick();
    EXPECT_EQ(handled, "ver\r\nVersion 3.1\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_TRUE(f.gSession.MesConnected());
}

// ---- uploads ----

TEST_F(Engine, UploadEchoWaitsHalfASecondThenEndsTheReplyAtOnce) {
    link.Dialogue.CommandQueue = "tr AB123456.TXT -b 250\r\n";
    Tick();
    // The echo is waiting at the port, but the first ticks must leave it unread.
    Arrive("tr AB123456.TXT -b 250\r\n");

    Tick();  // records the deadline, reads nothing
    EXPECT_EQ(platform.Serial.Incoming(), "tr AB123456.TXT -b 250\r\n");
    platform.Clock.AdvanceMs(499);
    Tick();
    // At 499 ms the echo is still unread.
    EXPECT_EQ(platform.Serial.Incoming(), "tr AB123456.TXT -b 250\r\n");
    EXPECT_TRUE(link.Dialogue.TransferLineSent);

    platform.Clock.AdvanceMs(1);
    Tick();  // the half second has passed: read
    // Reading the echo after the half second clears TransferLineSent.
    EXPECT_FALSE(link.Dialogue.TransferLineSent);
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "tr AB123456.TXT -b 250\r\n");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);

    Tick();  // first quiet tick: the echo is the whole reply
    // An upload echo needs no prompt: the first quiet tick completes the reply.
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 3) << "the dispatch hands the echo to the streaming";
}

TEST_F(Engine, StreamingStepRunsWhenRegisteredOtherwiseTheEngineWaitsForTheAnswer) {
    int streamed = 0;
    link.Dialogue.DialogueState = 3;
    // In state 3 each tick calls the registered step and leaves the state for it to change.
    link.Dialogue.StreamingStep = [&] { ++streamed; };
    Tick();
    EXPECT_EQ(streamed, 1);
    EXPECT_EQ(link.Dialogue.DialogueState, 3);

    // Without a step, state 3 goes back to awaiting an answer. It clears the reply buffer, resets
    // the threshold to 1 and stamps activity.
    link.Dialogue.StreamingStep = nullptr;
    link.Dialogue.ReplyBuffer = "tr X -b 1\r\n";
    platform.Serial.RThreshold = 0;
    platform.Clock.AdvanceMs(100);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_TRUE(link.Dialogue.ReplyBuffer.isEmpty());
    EXPECT_EQ(platform.Serial.RThreshold, 1);
    EXPECT_EQ(link.Dialogue.LastActivityTime, platform.Clock.MonotonicMs());
}

// ---- logging, debug display, terminal mode, the timer ----

TEST_F(Engine, CommLogHoldsEveryChunkJoinedWhileLoggingIsOn) {
    // Logging is switched on in the fake window, which the engine consults on each chunk.
    window.LogPCComm = true;
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Tick();  // an empty chunk still touches the log
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(QFile::exists(platform.DataFolder() + "/CommLog.txt"));
    Arrive("st -l\r\n");
    Tick();
    Arrive("can0:/$ ");
    Tick();
    // The chunks are appended exactly as read, with nothing added between them.
    EXPECT_EQ(DataFile("CommLog.txt"), "st -l\r\ncan0:/$ ");
}

// With the data folder not answering, the chunks read from the link go on being read and handed
// to the log, never waited for; once the folder answers they land in the order they came.
TEST_F(Engine, CommLogChunksWaitForAHungFolderWithoutHoldingTheLink) {
    window.LogPCComm = true;
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    {
        // The hung folder blocks log writes until Answer, and the scope ends it before the file is
        // read.
        test::HungFolder hung(platform.DataFolder());
        for (const QByteArray chunk : {"st -l\r\n", "INFO 80\r\n", "can0:/$ "}) {
            Arrive(chunk);
            Tick();
        }
        EXPECT_TRUE(hung.WaitUntilHolding());
        EXPECT_TRUE(link.Dialogue.ReplyBuffer.endsWith("can0:/$ ")) << "the link read on";
        // No part of the log write ran on the window thread while the folder was blocked.
        EXPECT_EQ(hung.OnWindowThread(), QStringList());
        hung.Answer();
        test::SettleWrites(f.Writes);
    }
    EXPECT_EQ(DataFile("CommLog.txt"), "st -l\r\nINFO 80\r\ncan0:/$ ");
}

// A communication log left on for weeks: past its limit it keeps its newest half, cut where a
// line starts, and the chunks go on arriving after it.
TEST_F(Engine, CommLogPastItsLimitKeepsItsNewestHalf) {
    QByteArray old;
    // Fills the old log to within 10 bytes of the limit, so the next chunk takes it past.
    for (int i = 0; old.size() < kMaxLogBytes - 10; ++i) old += "st -l\r\nINFO " + QByteArray::number(i) + "\r\ncan0:/$ ";
    platform.WriteDataFile("CommLog.txt", old);
    window.LogPCComm = true;
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive("st -l\r\nINFO new\r\ncan0:/$ ");
    Tick();
    const QByteArray full = old + "st -l\r\nINFO new\r\ncan0:/$ ";
    const QByteArray kept = platform.ReadDataFile("CommLog.txt");
    ASSERT_LT(kept.size(), full.size()) << "the log was cut";
    EXPECT_TRUE(full.endsWith(kept));
    EXPECT_LE(kept.size(), full.size() / 2);
    EXPECT_TRUE(kept.startsWith("INFO ") || kept.startsWith("can0:/$ ")) << kept.left(20).constData();
    // The byte just before the kept part is an LF, so the cut falls where a line starts.
    EXPECT_EQ(full.at(full.size() - kept.size() - 1), '\n');
}

TEST_F(Engine, NoCommLogWhileLoggingIsOff) {
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive("st -l\r\n");
    Tick();
    test::SettleWrites(f.Writes);
    // With logging off, not even an empty log file is created.
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/CommLog.txt"));
}

TEST_F(Engine, DebugDisplayShowsTheQueueAndTicks) {
    // In debug mode each tick shows the queue in Label4 and appends a star to Label10.
    link.Dialogue.DebugMode = 1;
    link.Dialogue.CommandQueue = "a\r\nb\r\n";
    window.Label10 = "T1: ";
    Tick();
    EXPECT_EQ(window.Label4, "a\r\nb\r\n");
    EXPECT_EQ(window.Label10, "T1: *");
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(window.Label10, "T1: *****");  // 9 characters: the next tick starts again
    Tick();
    EXPECT_EQ(window.Label10, "T1: ");

    link.Dialogue.DebugMode = 0;
    // With debug mode off, the tick leaves Label10 as it was.
    Tick();
    EXPECT_EQ(window.Label10, "T1: ");
}

TEST_F(Engine, TerminalIsShownOnceTheQueueHasRunEmpty) {
    link.Windows.TerminalModeForm = &terminal;
    link.Dialogue.TerminalModeRequested = true;
    link.Dialogue.CommandQueue = "ver\r\n";
    Tick();
    // The terminal waits while a line is sent and its reply awaited.
    EXPECT_TRUE(terminal.Calls.isEmpty()) << "a queued line goes first";

    link.Dialogue.DialogueState = 0;
    Tick();
    // Once the dialogue is idle with an empty queue, the terminal is shown, given its prompt and
    // focused, and the main window's wait form is unloaded.
    EXPECT_EQ(terminal.Calls, (QStringList{"Show", "InitPrompt", "Focus"}));
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
}

TEST_F(Engine, TerminalThatStaysHiddenGetsNoFocus) {
    link.Windows.TerminalModeForm = &terminal;
    terminal.ShowMakesVisible = false;
    link.Dialogue.TerminalModeRequested = true;
    Tick();
    // Focus is given only when showing the terminal actually made it visible.
    EXPECT_EQ(terminal.Calls, (QStringList{"Show", "InitPrompt"}));
}

TEST_F(Engine, TimerIsOffWhileTheTickRunsAndOnAfterIt) {
    bool onDuringHandler = true;
    // Records whether Timer1 was on while the handler ran.
    link.Dispatch.HandleVersionReply = [&](const QString&) { onDuringHandler = window.TimerOn("Timer1"); };
    link.Dialogue.EchoTerminator = "\r\n";
    Complete("ver\r\n1.0\r\ncan0:/$ ");
    Tick();
    EXPECT_FALSE(onDuringHandler);
    // Exactly one off and one on: the timer is stopped for the whole tick and restarted after it.
    EXPECT_EQ(window.TimerCalls, (QStringList{"Timer1 off", "Timer1 on"}));
}

TEST_F(Engine, FailingHandlerIsLoggedAndTheDialogueGoesOn) {
    int later = 0;
    link.Dialogue.EchoTerminator = "\r\n";
    link.Dispatch.HandleVersionReply = [](const QString&) {
        // The handler throws the engine's runtime error type during dispatch.
        throw RuntimeError(RuntimeError::kTypeMismatch, "ParseVersion", "Type mismatch");
    };
    link.Dispatch.ClearOutboxAfterMesRestart = [&] { ++later; };
    Complete("ver\r\nStarting application program.\r\ncan0:/$ ");
    EXPECT_NO_THROW(Tick());
    EXPECT_EQ(later, 1) << "the rows after the failing one still run";
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_TRUE(window.TimerOn("Timer1"));
    // The error is logged under the timer handler's name with number 13. Timer1 is on again, and
    // the dialogue returns to idle.
    EXPECT_TRUE(DataFile("ErrorLog.txt").contains("(MainForm.Timer1_Timer) Error '13': Type mismatch."));
}

// ---- start-up ----

struct TimeOutCase {
    const char* stored;  // nullptr: not stored
    qint16 seconds;
};

class CommandTimeOutSetting : public Engine, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(CommandTimeOutSetting, IsRoundedAndAtLeastFour) {
    const TimeOutCase& c = GetParam();
    if (c.stored) platform.Settings.Save(f.gProductName, "Settings", "CommandTimeOut", c.stored);
    EXPECT_EQ(ReadCommandTimeOut(f), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Values, CommandTimeOutSetting,
                         ::testing::Values(TimeOutCase{nullptr, 4}, TimeOutCase{"4", 4}, TimeOutCase{"10", 10},
                                           TimeOutCase{"3", 4}, TimeOutCase{"0", 4}, TimeOutCase{"-7", 4},
                                           TimeOutCase{"6.4", 6}, TimeOutCase{"6.5", 6}, TimeOutCase{"7.5", 8},
                                           TimeOutCase{" 12 ", 12}, TimeOutCase{"abc", 4}, TimeOutCase{"", 4},
                                           TimeOutCase{"99999", 32767}),
                         [](const auto& info) {
                             // Names rows by their stored text: NotStored for none, StoredEmpty
                             // for an empty string, otherwise CaseName applied to "Stored "
                             // followed by the value.
                             const char* stored = info.param.stored;
                             if (!stored) return std::string("NotStored");
                             return *stored ? tidepost::test::CaseName(std::string("Stored ") + stored)
                                            : std::string("StoredEmpty");
                         });

TEST_F(Engine, StartDialogueResetsTheDialogue) {
    platform.Settings.Save(f.gProductName, "Settings", "CommandTimeOut", "12");
    link.Dialogue.CommandQueue = "stale\r\n";
    link.Dialogue.DialogueState = 2;
    link.Dialogue.MinicStarted = true;
    link.Dialogue.NotSupportedShown = true;
    // Clears the queue, the state and the run flags, and reads CommandTimeOut again from the
    // stored setting.
    StartDialogue(link);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_FALSE(link.Dialogue.MinicStarted);
    EXPECT_FALSE(link.Dialogue.NotSupportedShown);
    EXPECT_EQ(link.Dialogue.CommandTimeOut, 12);
}

}  // namespace
