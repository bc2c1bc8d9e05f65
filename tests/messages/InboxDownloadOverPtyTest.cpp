#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "support/SettleWrites.h"
#include <functional>
#include <string>

#include "link/CInfo.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/DownloadWatchdogs.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "messages/IDistressMessageForm.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "messages/OutboxFixture.h"
#include "sim/SimInboxCommands.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/ShellCases.h"

using namespace tidepost;

namespace {

using Setup = test::LayoutAndLineEnd;

// The engine with the real serial adapter on a pseudo-terminal and the simulated transceiver,
// holding three messages, on its other side. The manual clock stands still unless a reply is cut:
// only prompts end the replies, and the waits are for real I/O only.
class InboxDownloadOverPty : public ::testing::TestWithParam<Setup>, public test::LinkOnPtyWithFakeWindow {
protected:
    void SetUp() override {
        EndLinesWith(GetParam().end);
        shell.Inbox.ListingLayout = GetParam().layout;
        for (const int number : {7, 2, 31}) {
            sim::SimMessage message;
            message.Number = number;
            message.Reference = 1000 + number;
            message.Received = QDateTime(QDate(2024, 5, 6), QTime(7, number), Qt::UTC);
            message.Body = QString::fromLatin1("Message %1\r\nfrom the sea: \x80\xe9\xff.").arg(number);
            ASSERT_TRUE(shell.Inbox.Add(message));
            bodies.append(message.Body.toLatin1());
        }
        ReplyInPieces(16);

        inbox = platform.DataFolder() + "/Inbox";
        QDir().mkpath(inbox);
        f.gInboxDir = inbox;
        RegisterMessageHandlers(messages);
        // The store folders' owners read them, as at the start.
        LoadStoreFolders(messages);
        test::SettleWrites(f.Writes);
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
    }

    // One download cycle from the listing on, until the queue has run empty. A reply the shell
    // cuts short ends by the time-out, which the clock is moved past once the cut reply is in.
    bool RunCycle() {
        QueueCommand(link, "ls IN.*", false, false);
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                if (cutLength > 0 && link.Dialogue.DialogueState == 1 && link.Dialogue.ReplyBuffer.size() >= cutLength) {
                    cutLength = 0;
                    platform.Clock.AdvanceMs(4001);
                }
                // A stored message's delete is queued once the disk holds it.
                return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 && cutLength == 0 &&
                       !InboxStoresPending(link);
            },
            10000);
    }
    // The next reply to the fetch of `name` stops in the middle of the message text.
    void CutFetchOf(const QString& name) {
        shell.ExtraCommands.append({"ty " + name, true, [this](sim::SimShell& s, const QString& line) {
                                        const QString body = sim::SimInboxCommands()[2].Reply(s, line);
                                        if (!cutDone) {
                                            cutDone = true;
                                            s.CutNextReplyAfter = static_cast<int>(line.size() + body.size() / 2);
                                            cutLength = s.CutNextReplyAfter;
                                        }
                                        return body;
                                    }});
    }
    // The next reply to the fetch of `name` stops after the characters that `keep` gives for the
    // whole reply, and the prompt follows at once.
    void StopFetchOf(const QString& name, std::function<qsizetype(const QString& whole)> keep) {
        shell.ExtraCommands.append({"ty " + name, true, [this, keep](sim::SimShell& s, const QString& line) {
                                        const QString body = sim::SimInboxCommands()[2].Reply(s, line);
                                        if (!stopDone) {
                                            stopDone = true;
                                            s.StopNextReplyAfter = static_cast<int>(
                                                keep(line + s.EchoTerminator + body + s.Prompt));
                                        }
                                        return body;
                                    }});
    }
    // The reply to the fetch of `name` holds, once, what `change` makes of the text between the
    // echo and the prompt; `always`: every reply to it does.
    void ChangeFetchOf(const QString& name, std::function<QString(const QString& body)> change, bool always = false) {
        shell.ExtraCommands.append({"ty " + name, true, [this, change, always](sim::SimShell& s, const QString& line) {
                                        const QString body = sim::SimInboxCommands()[2].Reply(s, line);
                                        if (changeDone && !always) return body;
                                        changeDone = true;
                                        return change(body);
                                    }});
    }
    // The sent-items log holds one submission that waits for its delivery report.
    void UseOutbox() {
        outbox = platform.DataFolder() + "/sent items/";
        ASSERT_TRUE(QDir().mkpath(outbox));
        f.gOutboxDir = outbox;
        {
            QFile file(outbox + "OUT.IDX");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::Lines({kWaiting}));
        }
        // The folder's owner reads the log written behind its back, as at a start.
        test::SettleWrites(f.Writes);
        messages.SentItems.Reload();
        test::SettleWrites(f.Writes);
    }
    QByteArray OutboxLog() {
        test::SettleWrites(f.Writes);
        QFile file(outbox + "OUT.IDX");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A status list, until the queue has run empty.
    bool RunStatusList() {
        QueueCommand(link, "st -l", false, false);
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0;
            },
            10000);
    }
    QString Disk(int counter) const {
        return platform.Clock.Now().toString("yyMMdd") + QString::number(counter).rightJustified(2, '0') + ".in";
    }
    QByteArray Read(const QString& name) const {
        QFile file(inbox + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList IndexLines() const {
        QStringList lines = QString::fromLatin1(Read("in.idx")).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    // Each listed message once in the inbox, byte for byte, in listing order, and none left on
    // the transceiver.
    void ExpectEachStoredOnce(const QList<int>& order) {
        EXPECT_EQ(QDir(inbox).entryList(QDir::Files, QDir::Name),
                  (QStringList{Disk(1), Disk(2), Disk(3), "in.idx"}));
        const QStringList lines = IndexLines();
        ASSERT_EQ(lines.size(), 3);
        const int numbers[] = {7, 2, 31};
        for (int i = 0; i < 3; ++i) {
            const int n = order[i];
            EXPECT_EQ(Read(Disk(i + 1)), bodies[n]) << i;
            EXPECT_TRUE(lines[i].startsWith(QString("IN.%1:").arg(numbers[n], 3, 10, QLatin1Char('0'))));
            EXPECT_TRUE(lines[i].endsWith(":Mem:No:" + Disk(i + 1))) << lines[i].toStdString();
        }
        EXPECT_TRUE(shell.Inbox.Messages.isEmpty());
        EXPECT_FALSE(f.gSession.ProcessingMsgs());
        EXPECT_FALSE(window.TimerOn("MessageTimer"));
    }

    Messages messages{f, link};
    QString inbox;
    QList<QByteArray> bodies;  // in the order added: messages 7, 2, 31
    qsizetype cutLength = 0;
    bool cutDone = false;
    bool stopDone = false;
    bool changeDone = false;
    QString outbox;
    const QByteArray kWaiting = test::SubmissionLine("12070303.out", "112", "OUT.021", "Sending");
};

TEST_P(InboxDownloadOverPty, EachListedMessageIsStoredAndDeleted) {
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Received,
              (QStringList{"st -l", "ls IN.*", "", "st -r", "ty IN.007 -b -k", "ty IN.002 -b -k", "ty IN.031 -b -k",
                           "delete IN.007", "delete IN.002", "delete IN.031"}));
    const auto size = [&](int i) { return QString::number(bodies[i].size()); };
    EXPECT_EQ(IndexLines(), (QStringList{"IN.007:102:0:0:24-05-06 07:07:" + size(0) + ":1007:Mem:No:" + Disk(1),
                                         "IN.002:102:0:0:24-05-06 07:02:" + size(1) + ":1002:Mem:No:" + Disk(2),
                                         "IN.031:102:0:0:24-05-06 07:31:" + size(2) + ":1031:Mem:No:" + Disk(3)}));
    ExpectEachStoredOnce({0, 1, 2});
}

TEST_P(InboxDownloadOverPty, CutReplyIsFetchedWholeInTheNextCycle) {
    CutFetchOf("IN.002");
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(QDir(inbox).entryList(QDir::Files).size(), 3) << "two messages and the index";
    EXPECT_EQ(shell.Inbox.Messages.size(), 1);
    EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")).contains("\"ty IN.002 -b -k\" ended without"));

    ASSERT_TRUE(RunCycle());
    ExpectEachStoredOnce({0, 2, 1});
}

// A distress message whose reply is cut sounds from its log record in that cycle, before the
// next cycle fetches it whole.
TEST_P(InboxDownloadOverPty, CutDistressMessageAlarmsBeforeItsRefetch) {
    struct Form : IDistressMessageForm {
        void Raise(qint16 priority) override { Raised.append(priority); }
        QList<qint16> Raised;
    } form;
    messages.DistressMessageForm = &form;
    shell.Inbox.Messages[1].Priority = 3;  // IN.002
    CutFetchOf("IN.002");
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Inbox.Messages.size(), 1) << "IN.002 is still on the transceiver";
    EXPECT_EQ(form.Raised, QList<qint16>{3});

    ASSERT_TRUE(RunCycle());
    ExpectEachStoredOnce({0, 2, 1});
    EXPECT_EQ(form.Raised, (QList<qint16>{3, 3})) << "the stored copy sounds as ever";
    messages.DistressMessageForm = nullptr;
}

// The transceiver breaks a fetch reply off and prints its prompt (or bytes are lost on the line):
// whatever came is neither stored nor deleted; the message is fetched again at once and stored
// once, whole.
TEST_P(InboxDownloadOverPty, AReplyStoppedEarlyWithThePromptIsFetchedAgainAndStoredOnce) {
    const QList<sim::SimMessage> messages = shell.Inbox.Messages;
    const QString end = shell.EchoTerminator;
    const qsizetype prompt = shell.Prompt.size();
    struct Case {
        const char* what;
        std::function<qsizetype(const QString&)> keep;
    };
    const Case cases[] = {
        {"after the echo", [&](const QString& whole) { return whole.indexOf(end) + end.size(); }},
        {"in the header", [&](const QString& whole) { return whole.indexOf("File") + 8; }},
        {"before the text", [&](const QString& whole) { return whole.indexOf("reference"); }},
        {"in the text", [&](const QString& whole) { return whole.size() - prompt - 12; }},
        {"one character short", [&](const QString& whole) { return whole.size() - prompt - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.Inbox.Messages = messages;
        shell.ExtraCommands.clear();
        shell.Received.clear();
        stopDone = false;
        for (const QString& name : QDir(inbox).entryList(QDir::Files)) QFile::remove(inbox + "/" + name);
        // The inbox emptied behind its owner's back is read again, as at a start.
        this->messages.InboxStore.Reload();
        test::SettleWrites(f.Writes);
        StopFetchOf("IN.002", c.keep);
        ASSERT_TRUE(RunCycle());
        EXPECT_TRUE(stopDone);
        EXPECT_EQ(shell.Received.mid(shell.Received.indexOf("st -r")),
                  (QStringList{"st -r", "ty IN.007 -b -k", "ty IN.002 -b -k", "", "ty IN.002 -b -k", "ty IN.031 -b -k",
                               "delete IN.007", "delete IN.002", "delete IN.031"}));
        ExpectEachStoredOnce({0, 1, 2});
    }
}

// The unit restarts, or reports an event, where the text of a fetch reply broke off, and its prompt
// follows: the reply is then as long as the text or longer. It is neither stored nor deleted; the
// message is fetched again at once and stored once, whole. The restart line in it is the unit's
// own and clears the sent item waiting for its report; a notification in it is no report.
TEST_P(InboxDownloadOverPty, AReplyPaddedWhereItsTextBrokeOffIsFetchedAgainAndStoredOnce) {
    UseOutbox();
    const QList<sim::SimMessage> messages = shell.Inbox.Messages;
    const QString end = shell.LineEnd;
    const QString restart = sim::SimShell::kRestartLine;
    const QByteArray cleared = QByteArray(kWaiting).replace(";Sending;", ";MES Cleared;");
    struct Case {
        const char* what;
        std::function<QString(const QString& body)> pad;
        bool restarted;
    };
    const Case cases[] = {
        {"the unit restarted", [&](const QString& body) { return body.chopped(12) + restart + end; }, true},
        {"the unit restarted right after the echo", [&](const QString& body) { return restart + end + body; }, true},
        {"a delivery report came",
         [&](const QString& body) {
             return body.chopped(12) + end + "INFO 81: Message delivered to destination." + end + "Reference number 4711" +
                    end + "LES 112 File OUT.021" + end;
         },
         false},
        {"an error came", [&](const QString& body) { return body.chopped(3) + end + "ERROR 255: Hardware fault" + end; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.Inbox.Messages = messages;
        shell.ExtraCommands.clear();
        shell.Received.clear();
        changeDone = false;
        for (const QString& name : QDir(inbox).entryList(QDir::Files)) QFile::remove(inbox + "/" + name);
        // The inbox emptied behind its owner's back is read again, as at a start.
        this->messages.InboxStore.Reload();
        test::SettleWrites(f.Writes);
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        UseOutbox();
        ChangeFetchOf("IN.002", c.pad);
        ASSERT_TRUE(RunCycle());
        EXPECT_TRUE(changeDone);
        EXPECT_EQ(shell.Received.mid(shell.Received.indexOf("st -r")),
                  (QStringList{"st -r", "ty IN.007 -b -k", "ty IN.002 -b -k", "", "ty IN.002 -b -k", "ty IN.031 -b -k",
                               "delete IN.007", "delete IN.002", "delete IN.031"}));
        ExpectEachStoredOnce({0, 1, 2});
        EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")).contains("\"ty IN.002 -b -k\" came"));
        EXPECT_EQ(OutboxLog(), test::Lines({c.restarted ? cleared : kWaiting}));
    }
}

// The unit may end a fetched text with a line end before its prompt. A text exactly as long as
// announced is whole with or without it, and is stored as announced, without that line end.
TEST_P(InboxDownloadOverPty, ATextExactlyAsAnnouncedIsStoredWithOrWithoutTheLineEndBeforeThePrompt) {
    for (const QString name : {"IN.007", "IN.031"})
        ChangeFetchOf(name, [&](const QString& body) { return body + shell.EchoTerminator; }, true);
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Received,
              (QStringList{"st -l", "ls IN.*", "", "st -r", "ty IN.007 -b -k", "ty IN.002 -b -k", "ty IN.031 -b -k",
                           "delete IN.007", "delete IN.002", "delete IN.031"}));
    ExpectEachStoredOnce({0, 1, 2});
}

// A message may quote anything: the transceiver's start-up line, a delivery report. Quoted, they
// are only stored: the sent item waiting for its report keeps it, and the real report that comes
// later with the status list is the one applied.
TEST_P(InboxDownloadOverPty, AMessageQuotingTheStartUpLineAndAReportLeavesTheSentItemsAlone) {
    UseOutbox();
    RegisterInfoChecks(link);
    const QString quote = "Your unit printed:\r\nStarting application program.\r\nINFO 81: Message delivered to "
                          "destination.\r\nReference number 666\r\nLES 112 File OUT.021\r\nstarting APPLICATION program.";
    shell.Inbox.Messages[1].Body = quote;  // IN.002
    bodies[1] = quote.toLatin1();
    ASSERT_TRUE(RunCycle());
    ExpectEachStoredOnce({0, 1, 2});
    EXPECT_EQ(OutboxLog(), test::Lines({kWaiting}));

    // The status list's lines end CR LF.
    shell.LineEnd = "\r\n";
    shell.AddInfo("81", "Message delivered to destination.\r\nReference number 4711\r\nLES 112 File OUT.021");
    ASSERT_TRUE(RunStatusList());
    EXPECT_EQ(OutboxLog(), test::Lines({QByteArray(kWaiting).replace(";OUT.021;Sending;", ";4711;Delivered;")}));
}

// A message whose fetch runs past the reply limit is left on the transceiver, and the dialogue
// goes on with the fetches behind it, so the others are stored and deleted in the same cycle.
TEST_P(InboxDownloadOverPty, OversizedMessageIsLeftAndTheOthersAreStored) {
    transport.Pacer.ChunkSize = 64 * 1024;
    shell.Inbox.Messages[1].Body = QString(1100 * 1024, u'm');  // IN.002
    shell.Inbox.Messages[1].ListedSize = 99999;  // the widest the first listing layout has room for
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Received,
              (QStringList{"st -l", "ls IN.*", "", "st -r", "ty IN.007 -b -k", "ty IN.002 -b -k", "ty IN.031 -b -k",
                           "delete IN.007", "delete IN.031"}));
    EXPECT_EQ(QDir(inbox).entryList(QDir::Files, QDir::Name), (QStringList{Disk(1), Disk(2), "in.idx"}));
    EXPECT_EQ(Read(Disk(1)), bodies[0]);
    EXPECT_EQ(Read(Disk(2)), bodies[2]);
    ASSERT_EQ(shell.Inbox.Messages.size(), 1);
    EXPECT_EQ(shell.Inbox.Messages[0].Number, 2);
    EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt"))
                    .contains("characters in reply to \"ty IN.002 -b -k\"; the reply was dropped."));
    EXPECT_TRUE(f.gSession.MesConnected());
    EXPECT_FALSE(f.gSession.ProcessingMsgs());
    EXPECT_FALSE(window.TimerOn("MessageTimer"));
}

// The first download of the run begins just before the first minute is over, and the operator
// asks to exit during it: the exit waits for the download, whose deletes all go out, however the
// watchdog that has run since the start ticks meanwhile.
TEST_P(InboxDownloadOverPty, ExitDuringTheFirstDownloadPastTheFirstMinuteWaitsForItsDeletes) {
    window.EnableTimers(true);  // the program's start: MessageTimer counts from here
    platform.Clock.AdvanceMs(59'000);
    QueueCommand(link, "ls IN.*", false, false);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Timer1_Timer(link);
            return f.gSession.ProcessingMsgs();
        },
        10000));
    ASSERT_FALSE(BeginCloseDown(link)) << "the exit waits for the download";

    platform.Clock.AdvanceMs(1'500);
    MessageTimer_Timer(link);  // a minute after the start
    bool unloaded = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Timer1_Timer(link);
            CloseDownTimer_Timer(link);
            unloaded = window.Calls.contains("UnloadMainForm");
            return unloaded || (link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 &&
                                !f.gSession.ProcessingMsgs());
        },
        10000));
    EXPECT_EQ(shell.Received.mid(shell.Received.indexOf("ty IN.007 -b -k")),
              (QStringList{"ty IN.007 -b -k", "ty IN.002 -b -k", "ty IN.031 -b -k", "delete IN.007", "delete IN.002",
                           "delete IN.031"}));
    EXPECT_TRUE(shell.Inbox.Messages.isEmpty());
    EXPECT_EQ(QDir(inbox).entryList(QDir::Files).size(), 4) << "three messages and the index";
    CloseDownTimer_Timer(link);
    EXPECT_TRUE(window.Calls.contains("UnloadMainForm")) << "the program ends once the download has";
}

TEST_P(InboxDownloadOverPty, LostDeleteLeavesOneCopy) {
    shell.Inbox.KeepNextDelete = true;
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Inbox.Messages.size(), 1);
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Received.mid(shell.Received.lastIndexOf("ls IN.*")),
              (QStringList{"ls IN.*", "", "st -r", "ty IN.007 -b -k", "delete IN.007"}));
    ExpectEachStoredOnce({0, 1, 2});
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLineEnds, InboxDownloadOverPty,
                         ::testing::Values(Setup{1, sim::EchoEnd::CrLf}, Setup{2, sim::EchoEnd::CrLf},
                                           Setup{1, sim::EchoEnd::Lf}, Setup{2, sim::EchoEnd::CrCrLf}),
                         test::ByLayoutAndLineEnd());

}  // namespace
