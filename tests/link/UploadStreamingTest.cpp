#include <QDir>
#include <QFile>
#include <ostream>

#include "DialogueFixture.h"
#include "link/CommandQueue.h"
#include "link/DispatchReply.h"
#include "link/IUploadProgressWindow.h"
#include "link/UploadChecks.h"
#include "link/UploadStreaming.h"
#include "support/FakeTransceiver.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"

using namespace tidepost;
using test::DialogueFixture;

namespace {

// The upload window's bar, recorded call by call.
struct ProgressBar final : IUploadProgressWindow {
    void ShowUploadProgress() override { Calls.append("Show"); }
    void HideUploadProgress() override { Calls.append("Hide"); }
    void SetUploadProgressMinimum(int v) override { Calls.append("Min " + QString::number(v)); }
    void SetUploadProgressMaximum(int v) override { Calls.append("Max " + QString::number(v)); }
    void SetUploadProgressValue(int v) override { Calls.append(QString::number(v)); }
    QStringList Calls;
};

// The engine after the echo of an upload command, with the sent-items folder "sent items" of the
// data folder and the upload window's bar recorded call by call.
struct Streaming : DialogueFixture {
    ProgressBar bar;
    QStringList& progress = bar.Calls;
    QString outbox = platform.DataFolder() + "/sent items";

    Streaming() {
        QDir().mkpath(outbox);
        f.gOutboxDir = outbox + "\\";  // a folder as the settings file may write it
        f.gSession.SetMesConnected(true);
        link.Windows.UploadProgress = &bar;
    }

    // An upload of the program's own, followed from its queuing with the bytes it streams (the
    // sent-items folder is never read for it).
    void Follow(const QString& name, const QByteArray& bytes) {
        BeginSentFileCheck(link, name, qint32(bytes.size()), bytes);
    }
    // The echo has come whole: the dispatch hands it to the streaming, whose first tick prepares
    // and whose first tick 100 ms later writes.
    void Echo(const QString& echo) {
        Complete(echo);
        Tick();
        ASSERT_EQ(link.Dialogue.DialogueState, 3);
    }
    void Stream() {
        Tick();
        platform.Clock.AdvanceMs(100);
        Tick();
    }
    QList<QByteArray> Writes() const { return platform.Serial.Writes; }
};

QByteArray Text(int length) {
    QByteArray text;
    for (int i = 0; i < length; ++i) text += char('a' + i % 26);
    return text;
}

struct PieceCase {
    int length;
    QList<int> pieces;      // sizes of the pieces written
    QStringList progress;   // the upload window's calls
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class Pieces : public Streaming, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(Pieces, FileGoesOutInPiecesOfAHundredAfterItsPause) {
    const PieceCase& c = GetParam();
    const QByteArray text = Text(c.length);
    Follow("12070301.out", text);
    Echo("tr 12070301.OUT -b " + QString::number(c.length) + "\r\n");

    Tick();  // prepares: the window, nothing written yet
    EXPECT_TRUE(platform.Serial.Writes.isEmpty());
    EXPECT_EQ(window.Label1, "Message to mobile");
    EXPECT_EQ(platform.Serial.RThreshold, 0) << "no receive events during the transfer";
    platform.Clock.AdvanceMs(99);
    Tick();
    EXPECT_TRUE(platform.Serial.Writes.isEmpty()) << "the transceiver has its pause after the echo";

    platform.Clock.AdvanceMs(1);
    Tick();
    QList<int> sizes;
    for (const QByteArray& w : Writes()) sizes.append(int(w.size()));
    EXPECT_EQ(sizes, c.pieces);
    EXPECT_EQ(platform.Serial.Written(), text);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(link.Dialogue.DialogueState, 1) << "now the answer to the upload";
    EXPECT_TRUE(link.Dialogue.ReplyBuffer.isEmpty());
    EXPECT_EQ(platform.Serial.RThreshold, 1);
    EXPECT_EQ(link.Dialogue.LastActivityTime, platform.Clock.MonotonicMs());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Pieces,
    ::testing::Values(PieceCase{250, {100, 100, 50}, {"Min 1", "Max 300", "Show", "100", "200", "300", "Hide"}},
                      PieceCase{350, {100, 100, 100, 50}, {"Min 1", "Max 500", "Show", "100", "200", "300", "400", "500", "Hide"}},
                      PieceCase{0, {}, {"Min 1", "Max 100", "Show", "100", "Hide"}},
                      PieceCase{150, {100, 50}, {"Min 1", "Max 300", "Show", "100", "200", "300", "Hide"}}),
    [](const auto& info) { return "Length" + std::to_string(info.param.length); });

// Only a message the program is sending is streamed, from memory: a file of that name in the
// sent-items folder is not read.
TEST_F(Streaming, AnUploadNobodyFollowsStreamsNothing) {
    QFile file(outbox + "/12070309.out");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    Echo("tr 12070309.out -b 5\r\n");
    Stream();
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_TRUE(DataFile("ErrorLog.txt").contains("\"tr 12070309.out -b 5\": it names no message the program is sending."));
}

TEST_F(Streaming, CyrillicGoesOutInCodePage866OnlyWhenChosenWithTheRussianInterface) {
    // "А а р Ё" in windows-1251.
    const QByteArray cp1251("\xC0 \xE0 \xF0 \xA8");
    const struct {
        int language;
        quint8 codePage;
        QByteArray sent;
    } cases[] = {
        {1049, 1, QByteArray("\x80 \xA0 \xE0 \xA8")},
        {1049, 0, cp1251},
        {1033, 1, cp1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language * 10 + c.codePage);
        platform.Serial.Writes.clear();
        f.Strings.CurrentLanguageId = c.language;
        link.Transfer.SendCodePage = c.codePage;
        // The code page of the upload is the one chosen when it was queued.
        Follow("12070301.out", cp1251);
        Echo("tr 12070301.out -b 7\r\n");
        Stream();
        EXPECT_EQ(platform.Serial.Written(), c.sent);
    }
}

TEST_F(Streaming, PrinterTextGoesOutOnlyForThePrinterFile) {
    Follow("12070301.out", "message");
    link.Transfer.RawTransferMode = true;
    link.Transfer.RawTransferText = "print me";

    // A message's echo streams its own file, whatever the printer waits for.
    Echo("tr 12070301.out -b 7\r\n");
    Stream();
    EXPECT_EQ(platform.Serial.Written(), "message");
    EXPECT_TRUE(link.Transfer.RawTransferMode);
    EXPECT_FALSE(window.Calls.contains("ShowWaitForm"));

    platform.Serial.Writes.clear();
    progress.clear();
    Echo("tr tideprnt.txt -b 8\r\n");
    Stream();
    EXPECT_EQ(platform.Serial.Written(), "print me");
    EXPECT_TRUE(window.Calls.contains("ShowWaitForm"));
    EXPECT_EQ(progress, (QStringList{"Min 1", "Max 100", "100", "Hide"})) << "the upload window stays hidden";
    EXPECT_FALSE(link.Transfer.RawTransferMode) << "once";
    EXPECT_TRUE(link.Transfer.RawTransferText.isEmpty());
}

TEST_F(Streaming, NothingGoesOutForANameThatIsNoPlainFileOrAnEchoAlreadyAnswered) {
    Follow("12070301.out", "message");
    platform.WriteDataFile("secret.txt", "secret");
    const char* echoes[] = {
        "tr ../secret.txt -b 6\r\n",
        "tr /etc/hostname -b 6\r\n",
        "tr sub\\secret.txt -b 6\r\n",
        "tr .hidden -b 6\r\n",
        "tr \r\n",
    };
    for (const char* echo : echoes) {
        SCOPED_TRACE(echo);
        Echo(echo);
        Stream();
        EXPECT_TRUE(Writes().isEmpty());
        EXPECT_EQ(link.Dialogue.DialogueState, 1) << "the answer to the upload command is still to come";
    }
    // Back at the prompt, the shell reads no upload: the file would run as commands. Its answer
    // has come, so the engine goes on with the next command.
    for (const char* echo : {"tr 12070301.out -b 7\r\ntr: no space left\r\ncan0:/$ ", "tr 12070301.out -b 0\r\ncan0:/$ "}) {
        SCOPED_TRACE(echo);
        progress.clear();
        Echo(echo);
        Tick();
        EXPECT_EQ(link.Dialogue.DialogueState, 0);
        EXPECT_TRUE(link.Dialogue.ReplyBuffer.isEmpty());
        EXPECT_EQ(platform.Serial.RThreshold, 1);
        EXPECT_EQ(progress, QStringList{"Hide"});
        Stream();
        EXPECT_TRUE(Writes().isEmpty());
    }
    const QString log = DataFile("ErrorLog.txt");
    EXPECT_EQ(log.count("Nothing was uploaded after \"tr "), 6) << log.toStdString();
    EXPECT_TRUE(log.contains("\"tr ../secret.txt -b 6\": it names no plain file name."));
    EXPECT_TRUE(log.contains("\"tr 12070301.out -b 7\": the transceiver answered with its prompt at once."));
}

TEST_F(Streaming, ALostLinkStopsAfterThePieceAndFailedWritesAreLoggedAndSkipped) {
    Follow("12070301.out", Text(250));
    f.gSession.SetMesConnected(false);
    Echo("tr 12070301.out -b 250\r\n");
    Stream();
    EXPECT_EQ(platform.Serial.Written(), Text(100));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), "Hide");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);

    f.gSession.SetMesConnected(true);
    platform.Serial.FailWrites = true;
    Echo("tr 12070301.out -b 250\r\n");
    Stream();
    EXPECT_EQ(DataFile("ErrorLog.txt").count(" Error "), 3) << "one line per failed piece";
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
}

TEST_F(Streaming, BothLinksCarryTheUpload) {
    Follow("12070301.out", Text(120));
    f.gSession.LanConnected = true;
    platform.Socket.State = ISocketControl::Connected;
    Echo("tr 12070301.out -b 120\r\n");
    Stream();
    EXPECT_EQ(platform.Serial.Written(), Text(120));
    EXPECT_EQ(platform.Socket.Written(), Text(120));
}

TEST_F(Streaming, ALinkLossBetweenPrepareAndWriteLeavesNothingForTheNextUpload) {
    Follow("12070301.out", "first");
    Follow("12070302.out", "second");
    Echo("tr 12070301.out -b 5\r\n");
    Tick();  // prepared
    link.Dialogue.DialogueState = 0;  // as a lost link leaves it
    Echo("tr 12070302.out -b 6\r\n");
    Stream();
    EXPECT_EQ(platform.Serial.Written(), "second");
}

// ---- the whole road through the engine, against the scripted transceiver ----

TEST_F(Streaming, TheTransceiverGetsTheCommandThenExactlyTheFile) {
    test::FakeTransceiver mes(platform.Serial);
    Follow("12070301.out", "\nHello\r\n");  // a file may begin with LF
    QueueCommand(link, "tr 12070301.out -b 6", true, false);
    QueueCommand(link, "ls 12070301.out", true, false);
    for (int i = 0; i < 40 && !link.Dialogue.CommandQueue.isEmpty(); ++i) TimerTick();
    for (int i = 0; i < 10; ++i) TimerTick();
    EXPECT_EQ(platform.Serial.Written(), "tr 12070301.out -b 6\r\nHello\r\nls 12070301.out\r\n");
    ASSERT_EQ(mes.Uploads.size(), 1);
    EXPECT_EQ(mes.Uploads[0].Name, "12070301.out");
    EXPECT_EQ(mes.Uploads[0].Bytes, "\nHello");
    EXPECT_EQ(mes.Received, (QStringList{"tr 12070301.out -b 6", "", "ls 12070301.out"}))
        << "the file's closing line end reads as an empty line";
    EXPECT_TRUE(mes.Unexpected.size() == 1 && mes.Unexpected[0] == "ls 12070301.out");
}

// A typed upload command answered otherwise (its window gone, a "transfer" then no upload) leaves
// the program's own next upload as it is: its file goes out.
TEST_F(Streaming, AnEarlierTypedCommandLeavesTheProgramsUploadAlone) {
    test::FakeTransceiver mes(platform.Serial);
    Follow("12070301.out", "Hello!");
    link.Transfer.TypedUploadCommand = "transfer notes.txt 3";
    QueueCommand(link, "tr 12070301.out -b 6", true, false);
    for (int i = 0; i < 60 && (mes.Uploads.isEmpty() || !mes.Uploads[0].Complete()); ++i) TimerTick();
    TimerTick(5);
    ASSERT_EQ(mes.Uploads.size(), 1);
    EXPECT_EQ(mes.Uploads[0].Bytes, "Hello!");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// ---- the terminal window ----

struct Terminal : Streaming {
    Terminal() {
        link.Windows.TerminalModeForm = &terminal;
        terminal.Visible = true;
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.CurrentPrompt = "can0:/$ ";
    }
};

TEST_F(Terminal, ShowsTheReplyWithoutItsEchoLine) {
    terminal.Text = QString(12000, 'o') + "can0:/$ st -s";
    Complete("st -s\r\nSignal\x02 50\x03\nok\r\ncan0:/$ ");
    Tick();
    EXPECT_EQ(terminal.Text, QString(9987, 'o') + "can0:/$ st -s" + "Signal 50\r\nok\r\ncan0:/$ ")
        << "cut to its last 10,000 characters, STX and ETX dropped, bare LF made CR LF";
    ASSERT_FALSE(terminal.Calls.isEmpty());
    EXPECT_EQ(terminal.Calls.last(), "MoveCaretToEnd");

    terminal.Text.clear();
    Complete("can0:/$ ");
    Tick();
    EXPECT_EQ(terminal.Text, "can0:/$ ") << "a bare prompt is shown whole";
    Complete("partial");
    Tick();
    EXPECT_EQ(terminal.Text, "can0:/$ ") << "no line end after an echo: nothing to show";
}

TEST_F(Terminal, SelfTestSummaryIsSwallowedOnceAfterThePositionQuery) {
    link.Polls.TerminalModeFormTag = "CheckGPS";
    Complete("se -p\r\nTest Summary: OK\r\ncan0:/$ ");
    Tick();
    EXPECT_TRUE(terminal.Text.isEmpty());
    EXPECT_TRUE(link.Polls.TerminalModeFormTag.isEmpty());
    Complete("se -p\r\nTest Summary: OK\r\ncan0:/$ ");
    Tick();
    EXPECT_EQ(terminal.Text, "Test Summary: OK\r\ncan0:/$ ");
}

TEST_F(Terminal, PassThroughSendsEveryKeyAndEndsAtAPromptSplitOverTwoReads) {
    Complete("tr notes.txt -b 3\r\n");
    Tick();
    EXPECT_EQ(terminal.Text, "");
    ASSERT_EQ(link.Dialogue.DialogueState, 3);

    link.Transfer.TerminalKey = "ab";  // typed between two ticks
    Arrive("ok\r\ncan0:/");
    Tick();
    EXPECT_EQ(platform.Serial.Written(), "ab");
    EXPECT_TRUE(link.Transfer.TerminalKey.isEmpty());
    EXPECT_EQ(platform.Serial.RThreshold, 0);
    EXPECT_EQ(link.Dialogue.DialogueState, 3);

    link.Transfer.TerminalKey = "c";
    Arrive("$ ");
    Tick();
    EXPECT_EQ(platform.Serial.Written(), "abc");
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    EXPECT_EQ(platform.Serial.RThreshold, 1);
    Tick();
    EXPECT_EQ(terminal.Text, "ok\r\ncan0:/$ ") << "all that was read, the first line too";
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

TEST_F(Terminal, PassThroughEndsWhenTheLinkIsLost) {
    Complete("tr notes.txt -b 3\r\n");
    Tick();
    Arrive("partial");
    f.gSession.SetMesConnected(false);
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    Tick();
    EXPECT_EQ(terminal.Text, "partial");

    f.gSession.SetMesConnected(true);
    Complete("tr notes.txt -b 3\r\n");
    Tick();
    platform.Serial.Close();
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 2) << "no link is up";
}

// The window closes (Esc) while the transceiver still reads an upload typed by hand: it must not
// read the next poll as the file's bytes. What it still expects is filled with blanks, the
// operator is told, and the poll goes out once the transceiver has answered the upload.
struct ClosedUploadCase {
    const char* name;
    const char* command;  // the typed upload command
    const char* typed;    // the keys typed and sent before the window closed
    const char* pending;  // the keys typed just before Esc, not sent yet
    bool escBeforeEcho;   // Esc came before the transceiver's echo of the command
    QByteArray file;      // what the transceiver stores
    const char* told;     // the notice, "" for none
};

class ClosedUpload : public Terminal, public ::testing::WithParamInterface<ClosedUploadCase> {};

TEST_P(ClosedUpload, IsFilledAndTheNextPollIsAnsweredWithinTheTimeOut) {
    const ClosedUploadCase& c = GetParam();
    test::FakeTransceiver mes(platform.Serial);
    QStringList polls;
    link.Dispatch.CheckInfos = [&](const QString& reply) { polls.append(reply); };
    // As the window queues it.
    link.Dialogue.CommandQueue = QString(c.command) + "\r\n";
    link.Transfer.TypedUploadCommand = c.command;
    if (c.escBeforeEcho) {
        Tick();
        terminal.Visible = false;
    }
    for (int i = 0; i < 20 && link.Dialogue.DialogueState != 3; ++i) TimerTick();  // sent, echoed
    ASSERT_EQ(link.Dialogue.DialogueState, 3);
    link.Transfer.TerminalKey = c.typed;
    TimerTick();

    link.Transfer.TerminalKey = c.pending;
    terminal.Visible = false;  // Esc
    mes.On("st -l", "");
    link.Dialogue.CommandQueue += "st -l\r\n";  // the poll, running again
    for (int i = 0; i < 20 && polls.isEmpty(); ++i) TimerTick();

    ASSERT_EQ(mes.Uploads.size(), 1);
    EXPECT_EQ(mes.Uploads[0].Bytes, c.file);
    EXPECT_EQ(mes.Received, (QStringList{c.command, "st -l"}));
    ASSERT_EQ(polls.size(), 1) << "answered within the time-out";
    EXPECT_EQ(polls[0], mes.ReplyOf("st -l", ""));
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_EQ(test::DrainErrorQueue(f), QString(c.told).isEmpty() ? QStringList{} : QStringList{c.told});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedUpload,
    ::testing::Values(
        ClosedUploadCase{"PartlyTyped", "tr note.txt -b 10", "abc", "", false, "abc       ",
                         "The terminal window was closed while the transceiver was still reading the upload of "
                         "'note.txt'.\r\nThe characters it still expected (7) were sent as blanks, so the file "
                         "'note.txt'\r\non the transceiver holds what was typed followed by those blanks."},
        ClosedUploadCase{"TypedJustBeforeEsc", "tr note.txt -b 6", "ab", "cd", false, "abcd  ",
                         "The terminal window was closed while the transceiver was still reading the upload of "
                         "'note.txt'.\r\nThe characters it still expected (2) were sent as blanks, so the file "
                         "'note.txt'\r\non the transceiver holds what was typed followed by those blanks."},
        ClosedUploadCase{"NothingTyped", "tr note.txt -b 4", "", "", false, "    ",
                         "The terminal window was closed while the transceiver was still reading the upload of "
                         "'note.txt'.\r\nThe characters it still expected (4) were sent as blanks, so the file "
                         "'note.txt'\r\non the transceiver holds what was typed followed by those blanks."},
        ClosedUploadCase{"EscBeforeTheEcho", "tr note.txt -b 4", "", "", true, "    ",
                         "The terminal window was closed while the transceiver was still reading the upload of "
                         "'note.txt'.\r\nThe characters it still expected (4) were sent as blanks, so the file "
                         "'note.txt'\r\non the transceiver holds what was typed followed by those blanks."},
        ClosedUploadCase{"AllTyped", "tr note.txt -b 3", "abc", "", false, "abc", ""}),
    tidepost::test::ByName());

// A typed upload the shell refuses (its echo ends with the prompt) reads nothing: the dialogue
// goes on at once, with the window shown or gone, and nothing is filled or told.
TEST_F(Terminal, ARefusedTypedUploadEndsAtOnce) {
    for (const bool windowGone : {false, true}) {
        SCOPED_TRACE(windowGone ? "window gone before the echo" : "window shown");
        test::FakeTransceiver mes(platform.Serial);
        QStringList polls;
        link.Dispatch.CheckInfos = [&](const QString& reply) { polls.append(reply); };
        terminal.Visible = true;
        mes.On("tr note.txt", "tr: usage: tr <file> -b <count>\r\n");
        mes.On("st -l", "");
        link.Dialogue.CommandQueue = "tr note.txt\r\n";
        link.Transfer.TypedUploadCommand = "tr note.txt";
        Tick();
        terminal.Visible = !windowGone;
        for (int i = 0; i < 20 && link.Dialogue.DialogueState != 3; ++i) TimerTick();
        ASSERT_EQ(link.Dialogue.DialogueState, 3);
        TimerTick();
        EXPECT_EQ(link.Dialogue.DialogueState, 0);
        EXPECT_EQ(platform.Serial.RThreshold, 1);

        link.Dialogue.CommandQueue += "st -l\r\n";
        for (int i = 0; i < 5 && mes.Received.size() < 2; ++i) TimerTick();
        for (int i = 0; i < 5 && !mes.AllAnswered(); ++i) TimerTick();
        EXPECT_EQ(mes.Received, (QStringList{"tr note.txt", "st -l"}));
        EXPECT_TRUE(mes.Uploads.isEmpty());
        if (windowGone) {
            for (int i = 0; i < 5 && polls.isEmpty(); ++i) TimerTick();
            EXPECT_EQ(polls, QStringList{mes.ReplyOf("st -l", "")});
        }
        EXPECT_TRUE(f.gSession.MesConnected());
        EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
        platform.Serial.Writes.clear();
    }
}

// The window is left while an upload of the program's own waits in the queue before the typed
// one: the program's file goes out whole, and the typed upload, echoed after it, is still the
// typed one, filled.
TEST_F(Terminal, ATypedUploadBehindOneOfTheProgramsIsStillFilled) {
    test::FakeTransceiver mes(platform.Serial);
    QStringList polls;
    link.Dispatch.CheckInfos = [&](const QString& reply) { polls.append(reply); };
    Follow("12070301.out", "Hello!");
    QueueCommand(link, "tr 12070301.out -b 6", true, false);
    link.Dialogue.CommandQueue += "tr note.txt -b 4\r\n";  // as the window queues it
    link.Transfer.TypedUploadCommand = "tr note.txt -b 4";
    terminal.Visible = false;  // Esc
    mes.On("st -l", "");
    for (int i = 0; i < 60 && mes.Uploads.size() < 2; ++i) TimerTick();
    link.Dialogue.CommandQueue += "st -l\r\n";
    for (int i = 0; i < 40 && polls.isEmpty(); ++i) TimerTick();

    ASSERT_EQ(mes.Uploads.size(), 2);
    EXPECT_EQ(mes.Uploads[0].Bytes, "Hello!");
    EXPECT_EQ(mes.Uploads[1].Bytes, "    ");
    EXPECT_EQ(mes.Received, (QStringList{"tr 12070301.out -b 6", "tr note.txt -b 4", "st -l"}));
    EXPECT_EQ(polls.size(), 1);
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_EQ(test::DrainErrorQueue(f).size(), 1) << "the operator is told of the filled upload";
}

TEST_F(Terminal, TransferIsAnUploadCommandOnlyInTheTerminal) {
    Complete("transfer notes.txt 3\r\n");
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 3);
    EXPECT_TRUE(IsUploadEcho(link, "tr x -b 1\r\n"));

    terminal.Visible = false;
    EXPECT_FALSE(IsUploadEcho(link, "transfer notes.txt 3\r\n"));
    EXPECT_TRUE(IsUploadEcho(link, "tr x -b 1\r\n"));
    Complete("transfer notes.txt 3\r\n");
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

}  // namespace
