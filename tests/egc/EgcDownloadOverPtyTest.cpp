#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <string>

#include "egc/Egc.h"
#include "platform/BackgroundWriter.h"
#include "egc/EgcFixture.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/DownloadWatchdogs.h"
#include "link/Link.h"
#include "link/PeriodicPolls.h"
#include "link/SerialLink.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "messages/OutboxFixture.h"
#include "sim/SimEgcCommands.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/LinkTicks.h"
#include "support/SettleWrites.h"
#include "support/ShellCases.h"

using namespace tidepost;

namespace {

using Setup = test::LayoutAndLineEnd;

// The engine with the real serial adapter on a pseudo-terminal and the simulated transceiver,
// holding one distress EGC, on its other side.
class EgcDownloadOverPty : public ::testing::TestWithParam<Setup>, public test::LinkOnPtyWithFakeWindow {
protected:
    void SetUp() override {
        EndLinesWith(GetParam().end);
        shell.EgcStore.ListingLayout = GetParam().layout;
        sim::SimEgc egc;
        egc.Number = 7;
        egc.Les = 101;
        egc.Service = 31;
        egc.Priority = 3;
        egc.Received = QDateTime(QDate(2006, 12, 31), QTime(14, 5), Qt::UTC);
        egc.Reference = 1234;
        egc.Routing = "+M";
        QString text = "MAYDAY RELAY\r\nfrom the sea: \x80\xe9\xff.\r\n";
        while (text.size() < 512) text += "position and details follow. ";
        egc.Text = text.left(512);
        ASSERT_TRUE(shell.EgcStore.Add(egc));
        text512 = egc.Text.toLatin1();
        ReplyInPieces(16);

        folder = platform.DataFolder() + "/egc";
        QDir().mkpath(folder);
        f.gEgcDir = folder;
        ReadIniFile(f);
        RegisterMessageHandlers(messages);
        RegisterEgcHandlers(egcArea);
        egcArea.EgcView = &view;
        egcArea.EgcAlarm = &alarm;
        // The store folders' owners read them, as at the start.
        LoadStoreFolders(messages);
        test::SettleWrites(f.Writes);
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
    }

    // One poll of the EGC listing, until the queue has run empty.
    bool Poll() {
        QueueCommand(link, "ls EGC.*", false, false);
        // Idle once the last stored EGC's file is on the disk and its delete has gone too.
        return test::RunLinkUntil(link, platform.Clock,
                                  [&] { return test::LinkIdle(link) && !egcArea.gEGC.Storing(); });
    }
    // The EGC folder emptied (made anew), and read so by its owner.
    void FreshFolder() {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        messages.EgcStore.Reload();
        test::SettleWrites(f.Writes);
    }
    QString Disk(int counter) const {
        return platform.Clock.Now().toString("yyMMdd") + QString::number(counter).rightJustified(2, '0') + ".egc";
    }
    QByteArray Read(const QString& name) const {
        WaitForBackgroundWrites(name);
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString ErrorLogText() const { return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")); }
    // An EGC the transceiver receives, numbered as the unit numbers it: on from the highest it
    // holds, from 001 again when it holds none.
    void Arrive(int priority, const QTime& at, int reference, const QString& routing = "+M") {
        sim::SimEgc egc;
        egc.Priority = priority;
        egc.Service = priority == 3 ? 14 : 31;
        egc.Received = QDateTime(QDate(2006, 12, 31), at, Qt::UTC);
        egc.Reference = reference;
        egc.Routing = routing;
        egc.Text = (priority == 3 ? "MAYDAY RELAY " : "SECURITE ") + QString::number(reference) + "\r\n";
        ASSERT_TRUE(shell.EgcStore.Add(egc));
    }
    QStringList IndexLines() const {
        QStringList lines = QString::fromLatin1(Read(folder + "/egc.idx")).split("\r\n", Qt::SkipEmptyParts);
        return lines;
    }
    QStringList EgcCommands() const {
        QStringList commands;
        for (const QString& line : shell.Received)
            if (line != "st -l") commands.append(line);
        return commands;
    }

    // Every reply to the fetch of EGC.007 holds what `change` makes of the text between the echo
    // and the prompt; `once`: only the first does.
    void ChangeFetch(std::function<QString(const QString& body)> change, bool once) {
        shell.ExtraCommands = {{"ty EGC.007", true, [this, change, once](sim::SimShell& s, const QString& line) {
                                    const QString body = sim::SimEgcCommands()[2].Reply(s, line);
                                    if (once && changed) return body;
                                    changed = true;
                                    return change(body);
                                }}};
    }
    // The sent-items log holds one submission that waits for its delivery report.
    void UseOutbox() {
        const QString outbox = platform.DataFolder() + "/sent items/";
        ASSERT_TRUE(QDir().mkpath(outbox));
        f.gOutboxDir = outbox;
        QFile file(outbox + "OUT.IDX");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::Lines({kWaiting}));
    }
    QByteArray OutboxLog() const { return Read(f.gOutboxDir + "OUT.IDX"); }

    Messages messages{f, link};
    Egc egcArea{f, link, messages};
    test::FakeEgcView view;
    test::FakeEgcAlarm alarm;
    QString folder;
    QByteArray text512;
    bool changed = false;
    const QByteArray kWaiting = test::SubmissionLine("12070303.out", "112", "OUT.021", "Sending");
};

TEST_P(EgcDownloadOverPty, ADistressEgcIsStoredIndexedAlarmedAndDeleted) {
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
    EXPECT_EQ(Read(folder + "/egc.idx"),
              ("EGC.007:101:31:3:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
    const QByteArray ini = Read(platform.DataFolder() + "/Tidepost.ini");
    EXPECT_TRUE(ini.contains("[LastEgcNumber]\r\n007\r\n"));
    EXPECT_TRUE(ini.contains("[LastEgcDate]\r\n2006-12-31 14:05\r\n"));
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(view.Rows.size(), 1);
    EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
    EXPECT_FALSE(f.gSession.ProcessingEgcs());
    EXPECT_FALSE(window.TimerOn("EGCTimer"));
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));

    // The next poll fetches nothing.
    shell.Received.clear();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), QStringList{"ls EGC.*"});
    EXPECT_EQ(alarm.Raised, 1);
}

TEST_P(EgcDownloadOverPty, WithoutItsFolderTheEgcAlarmsStaysAndComesAgain) {
    QDir(folder).removeRecursively();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k"}));
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(shell.EgcStore.Egcs.size(), 1) << "not deleted";
    EXPECT_FALSE(f.gSession.ProcessingEgcs());

    QDir().mkpath(folder);
    shell.Received.clear();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
    EXPECT_EQ(alarm.Raised, 1) << "it sounded with the copy that could not be stored";
}

// The transceiver breaks the fetch reply off and prints its prompt (or bytes are lost on the
// line): what came is neither stored nor deleted; the EGC is fetched again at once and stored once,
// whole. The distress EGC sounds with the short copy and again when it is stored.
TEST_P(EgcDownloadOverPty, AReplyStoppedEarlyWithThePromptIsFetchedAgainAndStoredOnce) {
    const QString whole = shell.ReplyTo("ty EGC.007 -b -k");
    ASSERT_TRUE(whole.contains("File EGC.007, 512 bytes"));
    bool stopped = false;
    shell.OnLineRead = [&](const QString& line) {
        if (line.startsWith("ty EGC.007") && !stopped) {
            stopped = true;
            shell.StopNextReplyAfter = static_cast<int>(whole.size() - shell.Prompt.size() - 100);
        }
    };
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(stopped);
    QStringList commands = EgcCommands();
    commands.removeAll(QString());
    EXPECT_EQ(commands, (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
    EXPECT_EQ(Read(folder + "/egc.idx"),
              ("EGC.007:101:31:3:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
    EXPECT_EQ(alarm.Raised, 2);
    EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
    EXPECT_TRUE(ErrorLogText().contains("came short (412 of 512 characters)"));
}

// The unit restarts, or reports an event, where the text of the fetch reply broke off, and its
// prompt follows: the reply is then as long as the text or longer. Nothing of it is stored, and
// the EGC is not deleted; it is fetched again at once and stored once, whole. The restart line in
// it is the unit's own and clears the sent item waiting for its report; a notification is no
// report.
TEST_P(EgcDownloadOverPty, AReplyPaddedWhereItsTextBrokeOffIsFetchedAgainAndStoredOnce) {
    const QList<sim::SimEgc> egcs = shell.EgcStore.Egcs;
    const QString end = shell.LineEnd;
    const QString restart = sim::SimShell::kRestartLine;
    const QByteArray cleared = QByteArray(kWaiting).replace(";Sending;", ";MES Cleared;");
    struct Case {
        const char* what;
        std::function<QString(const QString& body)> pad;
        bool restarted;
    };
    const Case cases[] = {
        {"the unit restarted", [&](const QString& body) { return body.chopped(20) + restart + end; }, true},
        {"a delivery report came",
         [&](const QString& body) {
             return body.chopped(20) + end + "INFO 81: Message delivered to destination." + end + "Reference number 4711" +
                    end + "LES 112 File OUT.021" + end;
         },
         false},
        {"an error came", [&](const QString& body) { return body.chopped(1) + end + "ERROR 255: Hardware fault" + end; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.EgcStore.Egcs = egcs;
        shell.Received.clear();
        changed = false;
        alarm.Raised = 0;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + "/" + name);
        // The folder emptied behind its owner's back is read again, as at a start.
        messages.EgcStore.Reload();
        test::SettleWrites(f.Writes);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        SetIniValue(f, "[LastEgcDate]", "", true);
        UseOutbox();
        ChangeFetch(c.pad, true);
        ASSERT_TRUE(Poll());
        EXPECT_TRUE(changed);
        QStringList commands = EgcCommands();
        commands.removeAll(QString());
        EXPECT_EQ(commands, (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "ty EGC.007 -b -k", "delete EGC.007"}));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{Disk(1), "egc.idx"}));
        EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
        EXPECT_EQ(Read(folder + "/egc.idx"),
                  ("EGC.007:101:31:3:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
        EXPECT_EQ(alarm.Raised, 2) << "with the first copy that was not whole, and when stored";
        EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
        EXPECT_TRUE(ErrorLogText().contains("\"ty EGC.007 -b -k\" came too long"));
        EXPECT_EQ(OutboxLog(), test::Lines({c.restarted ? cleared : kWaiting}));
    }
}

// An EGC exactly as long as announced is stored as announced, also when the unit puts a line end
// between it and its prompt. One that quotes the unit's start-up line is only stored: the sent
// item waiting for its report stays as it is.
TEST_P(EgcDownloadOverPty, AnEgcExactlyAsAnnouncedIsStoredAndWhatItQuotesIsNotTheUnits) {
    UseOutbox();
    const QByteArray quoting = "NAVAREA warning quoted:\r\nStarting application program.\r\n" + text512.mid(55);
    shell.EgcStore.Egcs[0].Text = QString::fromLatin1(quoting);
    ChangeFetch([&](const QString& body) { return body + shell.EchoTerminator; }, false);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(Read(folder + "/" + Disk(1)), quoting);
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(OutboxLog(), test::Lines({kWaiting}));
}

// The station's reference does not fit the log's field: the EGC keeps its priority all the same.
TEST_P(EgcDownloadOverPty, ADistressEgcWithAnOversizedReferenceIsStoredAsDistressAndAlarms) {
    shell.EgcStore.Egcs[0].Reference = 99999999999;
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(Read(folder + "/egc.idx"),
              ("EGC.007:101:31:3:0:2006-12-31 14:05:512:-1:+M:No:" + Disk(1) + "\r\n").toLatin1());
    EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
}

// The line drops while "delete EGC.007" is on its way: the delete never runs, the link loss resets
// the session and so empties the high-water mark, and the next listing offers the EGC again.
TEST_P(EgcDownloadOverPty, AnEgcWhoseDeleteWasLostIsStoredOnce) {
    f.gSession.SetProductModel(2);
    EventTimer_Timer(link);  // the transceiver as first seen
    bool dropped = false;
    shell.OnLineRead = [&](const QString& line) {
        if (line != "delete EGC.007" || dropped) return;
        dropped = true;
        shell.Mute = true;
    };
    ASSERT_TRUE(Poll());
    ASSERT_TRUE(dropped);
    EXPECT_EQ(f.gSession.ProductModel(), 0) << "the time-out took the link for lost and reset the session";
    shell.Mute = false;
    EXPECT_EQ(shell.EgcStore.Egcs.size(), 1);
    EGCTimer_Timer(link);   // the download's watchdog
    EventTimer_Timer(link);  // the session was reset: the mark is emptied
    ASSERT_EQ(GetIniValue(f, "[LastEgcNumber]"), "");

    shell.Received.clear();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(Read(folder + "/egc.idx"),
              ("EGC.007:101:31:3:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
    EXPECT_EQ(alarm.Raised, 1) << "a distress EGC sounds once";
    EXPECT_EQ(view.Rows.size(), 1);
    EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
}

// A run ended after sending a fetch and before reading its reply: the whole reply waits in the
// port when the program opens it again. It answers nothing this run asked: nothing is stored and
// nothing deleted; the EGC comes, clean, with the next listing.
TEST_P(EgcDownloadOverPty, AFetchReplyWaitingInThePortAtStartIsNeitherStoredNorDeleted) {
    AttachSerialLink(link);  // text that comes unasked is read, as in the program
    const QByteArray left = shell.ReplyTo("ty EGC.007 -b -k").toLatin1();
    port.Serial.Close();
    ASSERT_TRUE(pty.Write(left));
    ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
    ASSERT_TRUE(test::RunLinkUntil(link, platform.Clock, [&] { return test::LinkIdle(link); }));
    EXPECT_FALSE(ErrorLogText().contains("did not ask for")) << "emptied as the port opened";
    // The same reply arriving unasked once the dialogue runs: ignored, or stored.
    ASSERT_TRUE(pty.Write(left));
    ASSERT_TRUE(test::RunLinkUntil(link, platform.Clock, [&] {
        return test::LinkIdle(link) &&
               (ErrorLogText().contains("did not ask for") || QDir(folder).entryList(QDir::Files).size() > 1);
    }));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"egc.idx"});
    EXPECT_EQ(alarm.Raised, 0);
    EXPECT_EQ(EgcCommands(), QStringList{});
    EXPECT_EQ(shell.EgcStore.Egcs.size(), 1);

    ASSERT_TRUE(Poll());
    EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.007 -b -k", "delete EGC.007"}));
    EXPECT_EQ(Read(folder + "/" + Disk(1)), text512);
    EXPECT_EQ(Read(folder + "/egc.idx"),
              ("EGC.007:101:31:3:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
}

// Once every EGC is stored and deleted the unit numbers afresh, and its log keeps the lines of the
// EGCs deleted before. A distress EGC under the name of one stored before (in a later minute, or
// in the very minute of the last one stored) is a new EGC: fetched, stored with its own log line,
// alarmed, and deleted only after it is stored.
TEST_P(EgcDownloadOverPty, ANewEgcUnderTheNameOfOneStoredBeforeIsStoredAndAlarmed) {
    struct Case {
        const char* what;
        QTime distressAt;
    };
    const Case cases[] = {{"an hour later", QTime(16, 0)}, {"in the minute of the last one stored", QTime(15, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.EgcStore = {};
        shell.EgcStore.ListingLayout = GetParam().layout;
        FreshFolder();
        SetIniValue(f, "[LastEgcNumber]", QString(), false);
        SetIniValue(f, "[LastEgcDate]", QString(), false);
        alarm.Raised = 0;
        Arrive(0, QTime(15, 0), 501);
        Arrive(0, QTime(15, 0), 502);
        ASSERT_TRUE(Poll());
        ASSERT_EQ(IndexLines().size(), 2);
        ASSERT_TRUE(shell.EgcStore.Egcs.isEmpty());

        Arrive(3, c.distressAt, 503);
        ASSERT_EQ(shell.EgcStore.Egcs.at(0).FileName(), "EGC.001");
        // Six polls of a minute: the first one brings it.
        for (int poll = 0; poll < 6; ++poll) {
            shell.Received.clear();
            ASSERT_TRUE(Poll());
            if (poll == 0)
                EXPECT_EQ(EgcCommands(), (QStringList{"ls EGC.*", "st -e", "ty EGC.001 -b -k", "delete EGC.001"}));
            else
                EXPECT_EQ(EgcCommands(), QStringList{"ls EGC.*"}) << poll;
        }
        const QStringList lines = IndexLines();
        ASSERT_EQ(lines.size(), 3);
        const QStringList parts = lines[2].split(':');
        ASSERT_EQ(parts.size(), 12);
        EXPECT_EQ(parts[0], "EGC.001");
        EXPECT_EQ(parts[2], "14");
        EXPECT_EQ(parts[3], "3") << "stored as the distress EGC it is";
        EXPECT_EQ(parts[5] + ":" + parts[6], "2006-12-31 " + c.distressAt.toString("hh:mm"));
        EXPECT_EQ(parts[8], "503");
        EXPECT_EQ(Read(folder + "/" + parts[11]), QByteArray("MAYDAY RELAY 503\r\n"));
        EXPECT_EQ(alarm.Raised, 1);
        EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
    }
}

// An EGC the unit did not route to memory stays on it: the log says so once, and the EGC log is
// not asked for again at every poll for it. A new EGC under its name later is told again.
TEST_P(EgcDownloadOverPty, AnEgcNotMarkedForSavingIsToldOnce) {
    shell.EgcStore = {};
    shell.EgcStore.ListingLayout = GetParam().layout;
    Arrive(1, QTime(15, 0), 601, "Pr");
    int logsAsked = 0;
    for (int poll = 0; poll < 6; ++poll) {
        shell.Received.clear();
        ASSERT_TRUE(Poll());
        logsAsked += static_cast<int>(EgcCommands().count("st -e"));
        EXPECT_FALSE(EgcCommands().contains("ty EGC.001 -b -k"));
    }
    EXPECT_EQ(logsAsked, 1);
    EXPECT_EQ(ErrorLogText().count("EGC.001 not saved: EGC not marked for saving"), 1);
    EXPECT_EQ(shell.EgcStore.Egcs.size(), 1);

    // The unit cleared it and took another under the same name.
    ASSERT_TRUE(shell.EgcStore.Remove(1));
    Arrive(1, QTime(15, 7), 602, "Pr");
    for (int poll = 0; poll < 6; ++poll) ASSERT_TRUE(Poll());
    EXPECT_EQ(ErrorLogText().count("EGC.001 not saved: EGC not marked for saving"), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"egc.idx"});
}

INSTANTIATE_TEST_SUITE_P(Setups, EgcDownloadOverPty,
                         ::testing::Values(Setup{1, sim::EchoEnd::CrLf}, Setup{2, sim::EchoEnd::CrLf},
                                           Setup{1, sim::EchoEnd::Lf}, Setup{2, sim::EchoEnd::CrCrLf}),
                         test::ByLayoutAndLineEnd());

}  // namespace
