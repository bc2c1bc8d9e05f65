#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/ILog.h"
#include "foundation/UsefullCodePages.h"
#include "messages/IDistressMessageForm.h"
#include "messages/FetchReply.h"
#include "messages/IRemoteConfig.h"
#include "messages/InboxIndexLine.h"
#include "messages/InboxStoreFixture.h"
#include "messages/MessageFileNames.h"
#include "messages/RxErrorCounters.h"
#include "messages/TransferInToPC.h"
#include "messages/UnindexedFiles.h"
#include "platform/AtomicFile.h"
#include "support/StoreKillPoints.h"
#include "support/FailingStaging.h"
#include "support/HeldFlushes.h"
#include "support/StoreFilesByHand.h"

using namespace tidepost;

namespace {

struct FakeDistressMessageForm : IDistressMessageForm {
    void Raise(qint16 priority) override { Raised.append(priority); }
    QList<qint16> Raised;
};

// What the remote-configuration decoders and processors of one test were given and did.
struct RemoteConfigRecord {
    bool PasswordOK = true;
    bool Malformed = false;
    bool ProcessOK = true;
    QString Password;
    QTime Time;
    QDate Date;
    int Decoded = 0;
    int Processed = 0;
    QString ProcessLogFile;
};

// Recognises a packet by "<RC>" and logs one line when it decodes it.
struct FakeRemoteConfig : IRemoteConfig {
    explicit FakeRemoteConfig(RemoteConfigRecord& r) : record(r) {}
    void SetPassword(const QString& password) override { record.Password = password; }
    void SetUTCTime(const QTime& time) override { record.Time = time; }
    void SetUTCDate(const QDate& date) override { record.Date = date; }
    void SetLogging(ILog* l) override { log = l; }
    bool ExistConfig(const QString& text) override { return text.contains("<RC>"); }
    RemoteConfigPacket DecodeConfig(const QString&) override {
        ++record.Decoded;
        if (log) log->Log("Decoding packet");
        RemoteConfigPacket packet;
        packet.PasswordOK = record.PasswordOK;
        packet.Malformed = record.Malformed;
        packet.Commands = {RemoteConfigCommand{"SAVEISP", {}, 0, true}};
        packet.Payload = "payload";
        return packet;
    }
    RemoteConfigRecord& record;
    ILog* log = nullptr;
};

struct FakeRemoteConfigProcess : IRemoteConfigProcess {
    explicit FakeRemoteConfigProcess(RemoteConfigRecord& r) : record(r) {}
    void SetLogFile(const QString& fileName) override { record.ProcessLogFile = fileName; }
    void ProcessConfig(const RemoteConfigPacket&, IRemoteConfigProgress*, std::function<void(bool)> done) override {
        ++record.Processed;
        done(record.ProcessOK);
    }
    RemoteConfigRecord& record;
};

struct TransferInToPC : test::InboxStoreFixture {
    void Set(const QString& section, const QString& key, const QString& value) {
        SaveAppSetting(f, f.gProductName, section, key, value);
    }
    void SetVersions(int cpuMajor, int cpuMinor, int tcuMajor, int tcuMinor) {
        f.gConfiguration.SetMinicSwVersion(cpuMajor, cpuMinor);
        f.gConfiguration.SetTcuSwVersion(tcuMajor, tcuMinor);
    }
    void UseRemoteConfig() {
        m.NewRemoteConfig = [this] { return std::make_unique<FakeRemoteConfig>(remote); };
        m.NewRemoteConfigProcess = [this] { return std::make_unique<FakeRemoteConfigProcess>(remote); };
    }
    QString Disk(int counter) const { return Today() + QString::number(counter).rightJustified(2, '0') + ".in"; }
    RemoteConfigRecord remote;
};

TEST_F(TransferInToPC, StoresEachListedMessageWithItsIndexLineAndDeletesIt) {
    const QString bodies[] = {"First message\r\nsecond line", QString::fromLatin1("Caf\xe9 \xff\r\n"), "x"};
    for (int i = 0; i < 3; ++i) AddMessage(i + 1, bodies[i]);
    ReadListingAndLog();
    StartDownload();

    for (int i = 0; i < 3; ++i) {
        Fetch(i + 1);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(i + 1) + "\r\n");
        EXPECT_FALSE(DownloadEnded()) << "the delete still keeps the download running";
        link.Dialogue.CommandQueue.clear();
    }
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), Disk(2), Disk(3), "in.idx"}));
    EXPECT_EQ(InboxFile(Disk(1)), QByteArray("First message\r\nsecond line"));
    EXPECT_EQ(InboxFile(Disk(2)), QByteArray("Caf\xe9 \xff\r\n"));
    EXPECT_EQ(InboxFile(Disk(3)), QByteArray("x"));
    EXPECT_EQ(IndexLines(), (QStringList{"IN.001:102:0:0:06-12-31 23:51:26:341:Mem:No:" + Disk(1),
                                         "IN.002:102:0:0:06-12-31 23:52:8:342:Mem:No:" + Disk(2),
                                         "IN.003:102:0:0:06-12-31 23:53:1:343:Mem:No:" + Disk(3)}));
    EXPECT_EQ(m.gFetchMsgNumber, "003");
    EXPECT_TRUE(platform.Tray.Visible);
    EXPECT_EQ(TakeBoxes(), QStringList{"New message received"}) << "one notice waits for all three";
}

// The transceiver forgets a message once told to delete it: the delete goes out only once the disk
// holds the message's file, its name in the folder and its index line. Each flush is let go in
// turn: until the last of them is done no delete is queued and no row is shown; the window thread
// flushes nothing.
TEST_F(TransferInToPC, TheDeleteWaitsUntilTheDiskHoldsTheMessage) {
    test::HeldFlushes disk;
    messagesWindow.Shown = 1;  // the inbox view on screen
    AddMessage(1, "Hello");
    ReadListingAndLog();
    StartDownload();
    settleWrites = false;
    Fetch(1);
    // The file is written on the writer, then flushed with its name in the folder, then its line.
    const QStringList steps = {inbox + "/" + Disk(1), inbox, inbox + "/in.idx"};
    for (qsizetype step = 0; step < steps.size(); ++step) {
        ASSERT_TRUE(disk.WaitForAsked(size_t(step) + 1));
        EXPECT_EQ(disk.Asked().last(), steps[step]) << step;
        EXPECT_EQ(InboxFile(Disk(1)), QByteArray("Hello"));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(link.Dialogue.CommandQueue.contains("delete IN.001")) << step;
        EXPECT_TRUE(messagesWindow.InboxRows.isEmpty()) << step;
        EXPECT_FALSE(DownloadEnded()) << step;
        // Its line is written only once the file and its name are on the disk.
        EXPECT_EQ(IndexLines().size(), step >= 2 ? 1 : 0) << step;
        disk.Let(1);
    }
    disk.Release();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(disk.Done().mid(0, steps.size()), steps);
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(messagesWindow.InboxRows.size(), 1);
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"})) << "the mark of a file not yet indexed is gone";
}

TEST_F(TransferInToPC, IndexLineOfTheWorkedExample) {
    sim::SimMessage& message = AddMessage(1, QString(812, 'a'));
    message.Received = QDateTime(QDate(2006, 12, 31), QTime(23, 59), Qt::UTC);
    message.Reference = 345;
    ReadListingAndLog();
    Fetch(1);
    const QString line = "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:" + Disk(1);
    ASSERT_EQ(IndexLines(), QStringList{line});
    EXPECT_EQ(line.split(':').size(), 11);
    EXPECT_EQ(InboxFile("in.idx"), (line + "\r\n").toLatin1());
}

TEST_F(TransferInToPC, AnIndexOfAnotherLetterCaseIsTheOneAppendedTo) {
    QFile::remove(inbox + "/in.idx");
    QFile index(inbox + "/IN.IDX");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("IN.007:102:0:0:06-12-30 10:00:5:1:Mem:Yes:06123001.in\r\n");
    index.close();
    ReadStoreFolders();
    AddMessage(1, "Hello");
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "IN.IDX"}));
    EXPECT_EQ(QString::fromLatin1(InboxFile("IN.IDX")).count("\r\n"), 2);
}

// Only a packet that was carried out is deleted unstored, by the download after the one that
// fetched it; every other packet is kept as an ordinary message, except while the transceiver's
// time is unknown, when it stays where it is.
TEST_F(TransferInToPC, RemoteConfigurationPacketIsDeletedUnstoredOnlyWhenCarriedOut) {
    enum Fate { Deleted, Stored, Left };
    struct Case {
        const char* what;
        const char* allow;  // nullptr: the setting is absent
        bool timeKnown, passwordOk, malformed, processOk;
        Fate fate;
        QStringList boxes;
        const char* logLine;
    };
    const QString seeLog = "\r\nPlease refer to 'RemoteLog.txt' for details.";
    const Case cases[] = {
        {"carried out", nullptr, true, true, false, true, Deleted, {"Remote configuration completed successfully."},
         "Remote configuration completed successfully"},
        {"a command failed", "1", true, true, false, false, Deleted, {"Error: Remote configuration failed." + seeLog},
         "Error: Remote configuration failed"},
        {"token refused", "1", true, false, false, true, Stored,
         {"Error: Remote configuration failed. Password not valid." + seeLog, "New message received"},
         "Error: Remote configuration failed. Password not valid "},
        {"malformed", "1", true, true, true, true, Stored,
         {"Error: Remote configuration failed." + seeLog, "New message received"}, "Error: Remote configuration failed"},
        {"not allowed", "0", true, true, false, true, Stored, {"New message received"},
         "Error: Remote configuration not allowed"},
        {"not a number", "yes", true, true, false, true, Stored, {"New message received"},
         "Error: Remote configuration not allowed"},
        {"time unknown", "1", false, true, false, true, Left, {}, "Error: Transceiver time unknown"},
    };
    UseRemoteConfig();
    Set("Config", "Remote Password", EncodeHexComplement(f, "secret123"));
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote = RemoteConfigRecord{};
        remote.PasswordOK = c.passwordOk;
        remote.Malformed = c.malformed;
        remote.ProcessOK = c.processOk;
        f.gSession.SetSystemTimeSet(c.timeKnown);
        if (c.allow) Set("Settings", "AllowRemoteConfig", c.allow);
        messagesWindow.FormsMenuUpdates = 0;
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        QFile::remove(platform.DataFolder() + "/RemoteSeen.txt");
        link.Dialogue.CommandQueue.clear();
        const QString body = "<RC>SAVEISP</RC> " + QString::number(++number) + "\r\n";
        AddMessage(number, body);
        ReadListingAndLog();
        const int indexLines = IndexLines().size();
        StartDownload();
        Fetch(number);
        if (c.fate == Deleted) {
            // It runs once its note is on the disk, and stays on the transceiver until the next
            // download, which deletes it.
            EXPECT_EQ(link.Dialogue.CommandQueue, "");
            EXPECT_EQ(remote.Processed, 1);
            ReadListingAndLog();
            StartDownload();
            Fetch(number);
        }

        EXPECT_EQ(link.Dialogue.CommandQueue, c.fate == Left ? "" : "delete " + Name(number) + "\r\n");
        EXPECT_EQ(IndexLines().size(), indexLines + (c.fate == Stored ? 1 : 0));
        if (c.fate == Stored) {
            EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), body.toLatin1());
        }
        EXPECT_EQ(TakeBoxes(), c.boxes);
        const bool decoded = c.timeKnown && !QString(c.allow ? c.allow : "1").startsWith(u'0') &&
                             QString(c.allow ? c.allow : "1") != "yes";
        EXPECT_EQ(remote.Decoded, decoded ? 1 : 0);
        EXPECT_EQ(messagesWindow.FormsMenuUpdates, decoded ? 1 : 0);
        EXPECT_EQ(remote.Processed, c.fate == Deleted ? 1 : 0);
        const QString log = QString::fromLatin1(platform.ReadDataFile("RemoteLog.txt"));
        EXPECT_TRUE(log.contains(QString(c.logLine) + "\r\n")) << log.toStdString();
        if (decoded) {
            EXPECT_EQ(remote.Password, "secret123");
            EXPECT_EQ(remote.Date, QDate(2024, 5, 6));
            EXPECT_EQ(remote.Time, QTime(13, 45));
            EXPECT_TRUE(log.contains("Decoding packet"));
        }
        if (c.fate == Deleted) {
            EXPECT_EQ(remote.ProcessLogFile, "RemoteLog.txt");
        }
        EXPECT_EQ(DownloadEnded(), c.fate == Left) << "a queued delete keeps the download running";
    }
}

// A copy of a packet that ran is kept as a message and runs nothing.
TEST_F(TransferInToPC, RemoteConfigurationPacketSeenBeforeIsStoredAndNotRunAgain) {
    UseRemoteConfig();
    Set("Config", "Remote Password", EncodeHexComplement(f, "secret123"));
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    f.gSession.SetSystemTimeSet(true);
    AddMessage(1, "<RC>SAVEISP</RC>\r\n");
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(remote.Processed, 1);
    EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt").left(11), "2024050613;");
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(StoredFiles(), QStringList{});
    TakeBoxes();

    link.Dialogue.CommandQueue.clear();
    Fetch(1);  // the delete was lost, or the packet was sent again
    EXPECT_EQ(remote.Processed, 1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(InboxFile(Disk(1)), QByteArray("<RC>SAVEISP</RC>\r\n"));
    EXPECT_EQ(TakeBoxes(), QStringList{"New message received"});
    EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("RemoteLog.txt")).contains("Error: Packet already processed\r\n"));
}

TEST_F(TransferInToPC, WithoutRemoteConfigurationAPacketIsAnOrdinaryMessage) {
    AddMessage(4, "<RC>SAVEISP</RC>\r\n");
    ReadListingAndLog();
    Fetch(4);
    EXPECT_EQ(InboxFile(Disk(1)), QByteArray("<RC>SAVEISP</RC>\r\n"));
}

TEST_F(TransferInToPC, UnlistedMessageIsNeitherStoredNorDeletedAndPrintedOnThe560Family) {
    const std::tuple<int, bool> cases[] = {{4, true}, {5, true}, {3, false}};
    Set("Settings", "PrintIncomingMsg", "1");
    ReadListingAndLog();  // an empty inbox
    AddMessage(9, "Unlisted\r\ntext");
    for (const auto& [type, printed] : cases) {
        f.gSession.SetProductType(type);
        platform.Printer.Jobs.clear();
        StartDownload();
        Fetch(9);
        EXPECT_EQ(InboxFiles(), QStringList{"in.idx"});
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        EXPECT_TRUE(DownloadEnded());
        ASSERT_EQ(platform.Printer.Jobs.size(), printed ? 1 : 0) << type;
        if (printed) {
            // The reply without its echo line and prompt.
            EXPECT_EQ(platform.Printer.Jobs[0],
                      (QStringList{"", "File IN.009, 14 bytes", "From LES 102, reference 349", "Unlisted", "text"}));
        }
    }
}

TEST_F(TransferInToPC, ListedMessageMissingFromTheLogIsLoggedAndLeftOnTheTransceiver) {
    f.gSession.SetProductType(4);
    Set("Settings", "PrintIncomingMsg", "1");
    AddMessage(1, "Body");
    ReadListingAndLog();
    m.gInboxLog = {InLogEntry{}};
    StartDownload();
    Fetch(1);
    EXPECT_TRUE(ErrorLogText().contains("A message was received that was not found in the In Log\r\n"));
    EXPECT_EQ(InboxFiles(), QStringList{"in.idx"});
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
    EXPECT_TRUE(DownloadEnded());
}

// The length is checked on every link, whatever software the transceiver and a TCU run (a serial
// link knows no TCU version at all).
TEST_F(TransferInToPC, LengthIsCheckedWhateverTheSoftwareVersions) {
    struct Case {
        int cpuMajor, cpuMinor, tcuMajor, tcuMinor;
    };
    const Case cases[] = {{1, 2, 1, 3}, {1, 3, 1, 2}, {2, 3, 1, 3}, {1, 3, 2, 5}, {0, 0, 0, 0}, {1, 3, 1, 3}, {1, 9, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1.%2 %3.%4").arg(c.cpuMajor).arg(c.cpuMinor).arg(c.tcuMajor).arg(c.tcuMinor).toStdString());
        shell.Inbox.Messages.clear();
        FreshInbox();
        WriteRxErrorList(f, kRxErrorKindMessage, "");
        SetVersions(c.cpuMajor, c.cpuMinor, c.tcuMajor, c.tcuMinor);
        AddMessage(1, "Short").ListedSize = 6;
        ReadListingAndLog();
        StartDownload();
        Fetch(1);
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nty IN.001 -b -k\r\n");
        EXPECT_EQ(InboxFiles(), QStringList{"in.idx"});
        EXPECT_EQ(ReadRxErrorList(f, kRxErrorKindMessage), ";1,1");
        EXPECT_FALSE(DownloadEnded());
        link.Dialogue.CommandQueue.clear();
    }
}

TEST_F(TransferInToPC, WholeMessageClearsItsCounter) {
    SetVersions(1, 3, 1, 3);
    WriteRxErrorList(f, kRxErrorKindMessage, ";7,2;1,4");
    AddMessage(1, "Whole");
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(ReadRxErrorList(f, kRxErrorKindMessage), ";7,2");
    EXPECT_EQ(InboxFile(Disk(1)), QByteArray("Whole"));
}

// A short message is fetched again, at the front of the queue and always with " -b -k", after each
// of its first ten receptions; after the eleventh the user is told, and the message stays on the
// transceiver: nothing is stored or deleted. A later cycle fetches it once more, quietly, until it
// comes whole. The debug menu's "Simulate message rx error" makes every message look one
// character short.
TEST_F(TransferInToPC, ShortMessageIsFetchedTenTimesMoreThenLeftOnTheTransceiver) {
    for (const bool debugFlag : {false, true}) {
        SCOPED_TRACE(debugFlag ? "debug flag" : "short");
        shell.Inbox.Messages.clear();
        FreshInbox();
        f.gSession.SetProductModel(6);
        m.mnuSimMsgRxError = debugFlag;
        sim::SimMessage& message = AddMessage(1, "Twelve chars");
        if (!debugFlag) message.ListedSize = 13;
        ReadListingAndLog();
        StartDownload();
        for (int i = 1; i <= 10; ++i) {
            link.Dialogue.CommandQueue = "delete IN.009\r\n";
            Fetch(1, " -b");
            ASSERT_EQ(link.Dialogue.CommandQueue, "\r\nty IN.001 -b -k\r\ndelete IN.009\r\n") << i;
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), i);
        }
        EXPECT_EQ(StoredFiles(), QStringList{});
        link.Dialogue.CommandQueue.clear();
        Fetch(1);
        EXPECT_EQ(TakeBoxes(), (QStringList{"The message 'IN.001' was attempted received 10 times, but was received "
                                            "with errors."}));
        EXPECT_EQ(StoredFiles(), QStringList{}) << "a short copy is never stored";
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "nor deleted, nor fetched again in this cycle";
        EXPECT_TRUE(DownloadEnded());
        EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 11);

        // The next cycles fetch it once each, without a box, until it comes whole.
        for (int cycle = 0; cycle < 2; ++cycle) {
            ReadListingAndLog();
            StartDownload();
            Fetch(1);
            EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
            EXPECT_TRUE(TakeBoxes().isEmpty());
            EXPECT_EQ(StoredFiles(), QStringList{});
            EXPECT_TRUE(DownloadEnded());
        }
        m.mnuSimMsgRxError = false;
        message.ListedSize = -1;
        ReadListingAndLog();
        Fetch(1);
        EXPECT_EQ(InboxFile(Disk(1)), QByteArray("Twelve chars"));
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
        EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 0);
        EXPECT_EQ(TakeBoxes(), QStringList{"New message received"});
        link.Dialogue.CommandQueue.clear();
    }
}

// The transceiver ended the reply with its prompt, but the reply is short: bytes were lost on the
// line, or the unit broke it off. Whatever came, the command's own echo included, is neither
// stored nor deleted; the message is fetched again at once, and stored once when it comes whole.
TEST_F(TransferInToPC, AReplyStoppedEarlyWithThePromptIsNeitherStoredNorDeleted) {
    const QString body = "Line one of the message\r\nLine two\r\n";
    AddMessage(1, body);
    ReadListingAndLog();
    const QString prompt = link.Dialogue.CurrentPrompt;
    const QString whole = shell.ReplyTo("ty IN.001 -b -k");
    const QString withoutPrompt = whole.chopped(prompt.size());
    const qsizetype text = withoutPrompt.size() - body.size();
    const qsizetype header = whole.indexOf("File");
    struct Case {
        const char* what;
        QString reply;
    };
    const Case cases[] = {
        {"echo and its line end", "ty IN.001 -b -k\r\n" + prompt},
        {"in the header", whole.left(header + 8) + prompt},
        {"after the header's first line", whole.left(whole.indexOf("\r\n", header) + 2) + prompt},
        {"no text", withoutPrompt.left(text) + prompt},
        {"in the text", withoutPrompt.left(text + 10) + prompt},
        {"before the last line end", withoutPrompt.chopped(2) + prompt},
        {"one character short", withoutPrompt.chopped(1) + prompt},
        {"all of it but the header gives more", QString(withoutPrompt).replace(", 35 bytes", ", 36 bytes") + prompt},
    };
    ASSERT_TRUE(whole.contains("File IN.001, 35 bytes\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRxErrorList(f, kRxErrorKindMessage, "");
        link.Dialogue.CommandQueue = "ty IN.002 -b -k\r\n";
        StartDownload();
        Dispatch(c.reply);
        EXPECT_EQ(StoredFiles(), QStringList{});
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nty IN.001 -b -k\r\nty IN.002 -b -k\r\n") << "fetched again first";
        EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 1);
        EXPECT_TRUE(TakeBoxes().isEmpty());
    }
    EXPECT_EQ(ErrorLogText().count("(Transfer_IN_To_PC) The reply to \"ty IN.001 -b -k\" came "), std::size(cases));
    EXPECT_TRUE(ErrorLogText().contains("came short (10 of 35 characters); the message stays on the transceiver."));

    link.Dialogue.CommandQueue.clear();
    Dispatch(whole);
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"}));
    EXPECT_EQ(InboxFile(Disk(1)), body.toLatin1());
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 0);
}

// An urgency or distress message sounds with its first short copy, from its log record: it may
// never come whole. Its repeats do not sound again; the whole copy, once stored, sounds as ever.
// A short copy of a message stored already is only deleted.
TEST_F(TransferInToPC, AShortUrgentCopySoundsOnceAndACopyOfAStoredMessageIsOnlyDeleted) {
    FakeDistressMessageForm form;
    m.DistressMessageForm = &form;
    AddMessage(1, "MAYDAY RELAY position follows", 3);
    AddMessage(2, "Routine text");
    ReadListingAndLog();
    StartDownload();
    const QString whole = shell.ReplyTo("ty IN.001 -b -k");
    const QString shortCopy = whole.chopped(12) + link.Dialogue.CurrentPrompt;
    for (int i = 0; i < 3; ++i) {
        link.Dialogue.CommandQueue.clear();
        Dispatch(shortCopy);
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nty IN.001 -b -k\r\n");
    }
    EXPECT_EQ(form.Raised, QList<qint16>{3});
    const QString routine = shell.ReplyTo("ty IN.002 -b -k");
    Dispatch(routine.chopped(12) + link.Dialogue.CurrentPrompt);
    EXPECT_EQ(form.Raised, QList<qint16>{3}) << "a routine message does not sound";
    EXPECT_EQ(StoredFiles(), QStringList{});

    link.Dialogue.CommandQueue.clear();
    Dispatch(whole);
    EXPECT_EQ(form.Raised, (QList<qint16>{3, 3}));
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 0);

    // Its delete was lost; a short copy of it comes with the next cycle.
    link.Dialogue.CommandQueue.clear();
    ReadListingAndLog();
    StartDownload();
    Dispatch(shortCopy);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(form.Raised, (QList<qint16>{3, 3}));
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindMessage, 1), 0);
    m.DistressMessageForm = nullptr;
}

// A remote-configuration packet cut short is neither decoded nor carried out, and its token is not
// spent: the whole copy that follows is carried out, once.
TEST_F(TransferInToPC, ACutPacketIsNotCarriedOutAndTheWholeOneIs) {
    UseRemoteConfig();
    Set("Config", "Remote Password", EncodeHexComplement(f, "secret123"));
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    f.gSession.SetSystemTimeSet(true);
    const QString body = "<RC>SAVEISP</RC>\r\n" + QString("Provider|101|||\r\n").repeated(14);
    AddMessage(1, body);
    ReadListingAndLog();
    const QString whole = shell.ReplyTo("ty IN.001 -b -k");
    const QString prompt = link.Dialogue.CurrentPrompt;
    for (const qsizetype keep : {qsizetype(20), whole.indexOf("<RC>") + 20, whole.size() - prompt.size() - 70}) {
        SCOPED_TRACE(keep);
        link.Dialogue.CommandQueue.clear();
        StartDownload();
        Dispatch(whole.left(keep) + prompt);
        EXPECT_EQ(remote.Decoded, 0);
        EXPECT_EQ(remote.Processed, 0);
        EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/RemoteSeen.txt"));
        EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/RemoteLog.txt"));
        EXPECT_EQ(StoredFiles(), QStringList{});
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nty IN.001 -b -k\r\n");
        EXPECT_TRUE(TakeBoxes().isEmpty());
    }
    link.Dialogue.CommandQueue.clear();
    Dispatch(whole);
    EXPECT_EQ(remote.Processed, 1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "") << "deleted by the next fetch";
    Dispatch(whole);
    EXPECT_EQ(remote.Processed, 1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(StoredFiles(), QStringList{});
    EXPECT_EQ(TakeBoxes(), QStringList{"Remote configuration completed successfully."});
}

TEST_F(TransferInToPC, PriorityDecidesBetweenNoticeAndAlarm) {
    struct Case {
        int priority;
        const char* notify;  // nullptr: the setting is absent
        bool alarm;          // raised, rather than the tray icon and notice
        bool notice;
    };
    const Case cases[] = {
        {0, nullptr, false, true},
        {1, "0", false, false},
        {1, "off", false, false},  // not a number counts as 0
        {0, "2", false, true},
        {2, nullptr, true, false},
        {3, nullptr, true, false},
        {2, "0", true, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(number);
        FakeDistressMessageForm form;
        m.DistressMessageForm = &form;
        if (c.notify) Set("Settings", "NewMessageNotify", c.notify);
        platform.Tray.Visible = false;
        platform.Sound.Played.clear();
        shell.Inbox.Messages.clear();
        AddMessage(++number, "Text", c.priority);
        ReadListingAndLog();
        Fetch(number);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
        link.Dialogue.CommandQueue.clear();
        EXPECT_EQ(platform.Tray.Visible, !c.alarm);
        // The alarm window sounds on its own timer: nothing plays and no box waits in the queue.
        EXPECT_TRUE(platform.Sound.Played.isEmpty());
        EXPECT_EQ(form.Raised, c.alarm ? QList<qint16>{qint16(c.priority)} : QList<qint16>{});
        EXPECT_EQ(TakeBoxes(), c.notice ? QStringList{"New message received"} : QStringList{});
        m.DistressMessageForm = nullptr;
    }
}

TEST_F(TransferInToPC, InboxViewGetsARowOfTheNewMessage) {
    sim::SimMessage& distress = AddMessage(1, "Mayday", 3);
    distress.Presentation = 7;
    distress.Les = 5;
    AddMessage(2, "Urgent", 2);
    ReadListingAndLog();
    messagesWindow.Shown = 1;
    Fetch(1);
    Fetch(2);
    messagesWindow.Shown = 2;
    AddMessage(3, "Not shown");
    ReadListingAndLog();
    Fetch(3);
    messagesWindow.Shown = 1;
    AddMessage(4, "Safety", 1);
    ReadListingAndLog();
    Fetch(4);
    ASSERT_EQ(messagesWindow.InboxRows.size(), 3);
    EXPECT_EQ(messagesWindow.InboxRows[2].cells[3], "Safety");
    EXPECT_EQ(messagesWindow.InboxRows[2].foreColor, 0);
    EXPECT_EQ(messagesWindow.InboxRows[0].cells,
              (QStringList{Disk(1), "IN.001", "005", "Distress", "8 Bit Data", "06-12-31 23:51", "6", "341", "Mem"}));
    EXPECT_EQ(messagesWindow.InboxRows[0].foreColor, 255);
    EXPECT_EQ(messagesWindow.InboxRows[1].cells[3], "Urgent");
    EXPECT_EQ(messagesWindow.InboxRows[1].cells[4], "7 Bit IA5");
    EXPECT_EQ(messagesWindow.InboxRows[1].foreColor, 255) << "urgency is red as in the reloaded view";
    EXPECT_EQ(messagesWindow.InboxSelections, 3);
}

// The row shown at once and the row the view makes of the stored line when it loads again are
// built in two places: they must agree cell for cell, in the user's language too.
TEST_F(TransferInToPC, RowShownAtOnceIsTheRowOfItsStoredLine) {
    f.Strings.SetMlLanguage(1049);
    sim::SimMessage& distress = AddMessage(1, "Mayday", 3);
    distress.Presentation = 7;
    distress.Les = 5;
    distress.Reference = 4711;
    distress.Routing = "Direct";
    AddMessage(2, "Safety first, and a longer body", 1).Presentation = 6;
    AddMessage(3, "Routine", 0);
    ReadListingAndLog();
    messagesWindow.Shown = 1;
    for (int number : {1, 2, 3}) Fetch(number);
    const QStringList lines = IndexLines();
    ASSERT_EQ(lines.size(), 3);
    ASSERT_EQ(messagesWindow.InboxRows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const std::optional<FlexRow> stored = InboxRowFromIndexLine(lines[i], PriorityTexts(f));
        ASSERT_TRUE(stored);
        EXPECT_EQ(messagesWindow.InboxRows[i].cells, stored->Cells());
        EXPECT_EQ(messagesWindow.InboxRows[i].foreColor, stored->ForeColor);
    }
    EXPECT_EQ(messagesWindow.InboxRows[0].cells[3], "Бедствие");
}

TEST_F(TransferInToPC, StoredMessageIsPrintedWholeOnThe560FamilyWhenAsked) {
    struct Case {
        int productType;
        const char* setting;  // nullptr: absent
        bool printed;
    };
    const Case cases[] = {{4, nullptr, false}, {4, "1", true},  {5, "1", true},  {3, "1", false},
                          {0, "1", false},     {4, "0", false}, {4, "2", false}, {4, "one", false}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(number);
        f.gSession.SetProductType(c.productType);
        if (c.setting) Set("Settings", "PrintIncomingMsg", c.setting);
        platform.Printer.Jobs.clear();
        shell.Inbox.Messages.clear();
        AddMessage(++number, "First line\r\nSecond line");
        ReadListingAndLog();
        Fetch(number);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n") << "stored in every case";
        link.Dialogue.CommandQueue.clear();
        ASSERT_EQ(platform.Printer.Jobs.size(), c.printed ? 1 : 0);
        if (c.printed) {
            EXPECT_EQ(platform.Printer.Jobs[0], (QStringList{"", "First line", "Second line"}));
        }
    }
}

// The disk is full while the message file is written: its flush fails, as a full disk's does
// where it gives the file its room only then.
TEST_F(TransferInToPC, DiskFullQueuesTheDiskSpaceBoxAndStillRaisesTheAlarm) {
    const QString file = inbox + "/" + Disk(1);
    const QString staging = UnindexedMarkPath(file);
    const test::FailingStaging full(file, ENOSPC, file);
    FakeDistressMessageForm form;
    m.DistressMessageForm = &form;
    AddMessage(1, "Mayday", 3);
    ReadListingAndLog();
    StartDownload();
    Fetch(1);
    m.DistressMessageForm = nullptr;
    EXPECT_EQ(TakeBoxes(), QStringList{"(Transfer_IN_To_PC) Error '61': Disk full.\r\nThese messages were not stored "
                                       "and stay on the transceiver: IN.001.\r\nSo do the messages that arrive until "
                                       "the disk takes them again; the first download after that stores them all.\r\n"
                                       "Please provide more space on the disk drive immediately by removing unused "
                                       "files."});
    EXPECT_EQ(form.Raised, QList<qint16>{3});
    EXPECT_EQ(StoredFiles(), QStringList{}) << "no message file, no index line";
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "the message stays on the transceiver";
    EXPECT_TRUE(DownloadEnded());
    EXPECT_FALSE(platform.Tray.Visible);
}

TEST_F(TransferInToPC, OtherStoreFailuresQueueTheErrorBox) {
    struct Case {
        const char* what;
        std::function<void(TransferInToPC&)> setUp;
        const char* box;
        QStringList files;
    };
    // Each error in turn differs from the one before, so each is told (the same error again is
    // the same episode, told once).
    const Case cases[] = {
        // Planted by another account that may write the folder: the line goes nowhere through it.
        {"index is a link to a file elsewhere",
         [](TransferInToPC& t) {
             QFile::remove(t.inbox + "/in.idx");
             QFile::link(t.platform.DataFolder() + "/elsewhere.txt", t.inbox + "/in.idx");
         },
         "(Transfer_IN_To_PC) Error '75': Path/File access error.", {"in.idx"}},
        {"no inbox folder", [](TransferInToPC& t) { QDir(t.inbox).removeRecursively(); },
         "(Transfer_IN_To_PC) Error '76': Path not found.", {}},
        // The message file goes again with the failed index line: it would be stored once more,
        // as a second file, each time the message comes.
        {"index is a folder",
         [](TransferInToPC& t) {
             QFile::remove(t.inbox + "/in.idx");
             QDir(t.inbox).mkdir("in.idx");
         },
         "(Transfer_IN_To_PC) Error '75': Path/File access error.", {}},
        {"no inbox named", [](TransferInToPC& t) { t.f.gInboxDir.clear(); },
         "(Transfer_IN_To_PC) Error '76': Path not found.", {"in.idx"}},
    };
    platform.WriteDataFile("elsewhere.txt", "the user's own\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInbox();
        f.gInboxDir = inbox;
        shell.Inbox.Messages.clear();
        // A text of its own in each case: the same text, still not stored, would not sound again.
        AddMessage(1, QString("Text: ") + c.what, 2);
        ReadListingAndLog();
        c.setUp(*this);
        StartDownload();
        FakeDistressMessageForm form;
        m.DistressMessageForm = &form;
        Fetch(1);
        m.DistressMessageForm = nullptr;
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QString(c.box) +
                                        "\r\nThese messages were not stored and stay on the transceiver: IN.001.\r\n"))
            << boxes[0].toStdString();
        EXPECT_EQ(form.Raised, QList<qint16>{2}) << "an urgency message sounds though it was not stored";
        QStringList files = QDir(inbox).entryList(QDir::Files);
        EXPECT_EQ(files.replaceInStrings(Today(), "TODAY"), c.files);
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        EXPECT_TRUE(DownloadEnded());
    }
    EXPECT_FALSE(QFileInfo::exists("/" + Disk(1))) << "nothing is stored at the top of the file system";
    EXPECT_EQ(platform.ReadDataFile("elsewhere.txt"), "the user's own\n");

    // Once the inbox can be written again, the message that came again is stored once.
    f.gInboxDir = inbox;
    StartDownload();
    Fetch(1);
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"}));
    EXPECT_EQ(IndexLines().size(), 1);
}

// A disk that keeps refusing the messages is told once an episode, which ends when a store succeeds
// or the error changes: the box names the messages not stored (the first ten and a count of the
// rest) and says they stay on the transceiver. None is deleted, a distress message still sounds,
// and each is stored once the disk takes it.
TEST_F(TransferInToPC, AFailingDiskIsToldOnceAnEpisodeWithTheMessagesKept) {
    const QString kept = "\r\nThese messages were not stored and stay on the transceiver: %1.\r\nSo do the messages "
                         "that arrive until the disk takes them again; the first download after that stores them "
                         "all.\r\n";
    const QString full = "(Transfer_IN_To_PC) Error '61': Disk full." + kept +
                         "Please provide more space on the disk drive immediately by removing unused files.";
    const QString readOnly = "(Transfer_IN_To_PC) Error '70': Read-only file system." + kept + "'" + inbox +
                             "/' is on a read-only file system: nothing can be written there until it is writable "
                             "again. A system may make a disk read-only after a disk error.";
    struct Step {
        const char* what;
        int error;  // of every flush; 0: the disk takes the messages
        int first, last;  // the messages fetched
        QStringList boxes;  // a stored message's notice too
    };
    const Step steps[] = {
        {"six on a full disk", ENOSPC, 1, 6, {full.arg("IN.001, IN.002, IN.003, IN.004, IN.005, IN.006")}},
        {"the six again at the next poll", ENOSPC, 1, 6, {}},
        {"room again: all stored", 0, 1, 6, {"New message received"}},
        {"full again: a new episode", ENOSPC, 7, 7, {full.arg("IN.007")}},
        {"read-only: another error", EROFS, 7, 8, {readOnly.arg("IN.007, IN.008")}},
        {"stored", 0, 7, 8, {"New message received"}},
        {"twelve: ten named, the rest counted", ENOSPC, 9, 20,
         {full.arg("IN.009, IN.010, IN.011, IN.012, IN.013, IN.014, IN.015, IN.016, IN.017, IN.018 and 2 more")}},
    };
    FakeDistressMessageForm alarm;
    m.DistressMessageForm = &alarm;
    test::HeldFlushes disk;
    disk.Release();
    int stored = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        disk.Fail(step.error);
        for (int number = step.first; number <= step.last; ++number) {
            const bool listed = std::any_of(shell.Inbox.Messages.begin(), shell.Inbox.Messages.end(),
                                            [&](const sim::SimMessage& message) { return message.Number == number; });
            if (!listed) AddMessage(number, "Text " + QString::number(number), number == 3 ? 3 : 0);
        }
        alarm.Raised.clear();
        ReadListingAndLog();
        StartDownload();
        QStringList deletes;
        for (int number = step.first; number <= step.last; ++number) {
            Fetch(number);
            const QString queued = link.Dialogue.CommandQueue;
            link.Dialogue.CommandQueue.clear();
            for (const QString& command : queued.split("\r\n", Qt::SkipEmptyParts)) {
                ASSERT_TRUE(command.startsWith("delete ")) << command.toStdString();
                deletes.append(command.mid(7));
                Dispatch(shell.ReplyTo(command));
            }
        }
        EXPECT_TRUE(DownloadEnded());
        EXPECT_EQ(TakeBoxes(), step.boxes);
        QStringList expected;
        if (step.error == 0) {
            for (int number = step.first; number <= step.last; ++number) expected.append(Name(number));
            stored += step.last - step.first + 1;
        }
        EXPECT_EQ(deletes, expected) << "a message not stored stays on the transceiver";
        EXPECT_EQ(IndexLines().size(), stored) << "each stored once";
        // The distress message (IN.003) sounds with its first copy only, not with the copies
        // fetched again nor when it is stored at last.
        if (&step == steps) EXPECT_EQ(alarm.Raised, QList<qint16>{3});
        else EXPECT_TRUE(alarm.Raised.isEmpty());
    }
    m.DistressMessageForm = nullptr;
}

// A distress message the disk will not take stays on the transceiver and comes again with every
// download. Its alarm sounds with the first copy only: acknowledged once, it does not come back
// with each fetch (taking the keyboard and covering the box that says what was kept), and that box
// is queued once. Once the disk takes it, the message is stored once, without a second alarm, and
// forgotten: the same text the transceiver files again under the name sounds, as does a new one.
TEST_F(TransferInToPC, AFailingStoreFetchedAgainSoundsOnceIsToldOnceAndIsStoredOnce) {
    struct Case {
        const char* what;
        std::function<void(TransferInToPC&, test::HeldFlushes&)> fail;
        std::function<void(TransferInToPC&, test::HeldFlushes&)> heal;
        const char* box;
    };
    const Case cases[] = {
        {"no inbox folder: the file is refused",
         [](TransferInToPC& t, test::HeldFlushes&) { QDir(t.inbox).removeRecursively(); },
         [](TransferInToPC& t, test::HeldFlushes&) { QDir().mkpath(t.inbox); },
         "(Transfer_IN_To_PC) Error '76': Path not found."},
        {"a full disk: the flush fails", [](TransferInToPC&, test::HeldFlushes& disk) { disk.Fail(ENOSPC); },
         [](TransferInToPC&, test::HeldFlushes& disk) { disk.Fail(0); }, "(Transfer_IN_To_PC) Error '61': Disk full."},
    };
    test::HeldFlushes disk;
    disk.Release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInbox();
        shell.Inbox.Messages.clear();
        const QString body = QString("MAYDAY RELAY, case %1").arg(&c - cases);
        AddMessage(1, body, 3);
        FakeDistressMessageForm alarm;
        m.DistressMessageForm = &alarm;
        c.fail(*this, disk);
        for (int poll = 0; poll < 5; ++poll) {
            ReadListingAndLog();
            StartDownload();
            Fetch(1);
            EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "stays on the transceiver, poll " << poll;
            EXPECT_TRUE(DownloadEnded());
        }
        EXPECT_EQ(alarm.Raised, QList<qint16>{3}) << "one alarm for five fetches";
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QString(c.box) +
                                        "\r\nThese messages were not stored and stay on the transceiver: IN.001.\r\n"))
            << boxes[0].toStdString();

        c.heal(*this, disk);
        ReadListingAndLog();
        StartDownload();
        Fetch(1);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
        EXPECT_EQ(IndexLines().size(), 1);
        EXPECT_EQ(InboxFile(Disk(1)), body.toLatin1());
        EXPECT_EQ(alarm.Raised, QList<qint16>{3}) << "stored without a second alarm";
        EXPECT_TRUE(TakeBoxes().isEmpty());

        // The transceiver deleted it and files the same distress text again under the name: the
        // stored one was forgotten, so this one sounds.
        link.Dialogue.CommandQueue.clear();
        shell.Inbox.Messages.clear();
        AddMessage(1, body, 3).Reference = 998;
        c.fail(*this, disk);
        ReadListingAndLog();
        StartDownload();
        Fetch(1);
        EXPECT_EQ(alarm.Raised, (QList<qint16>{3, 3})) << "the same text, after it was stored, sounds again";
        TakeBoxes();

        // And a new distress text under the name.
        link.Dialogue.CommandQueue.clear();
        shell.Inbox.Messages.clear();
        AddMessage(1, "SECOND " + body, 3).Reference = 999;
        ReadListingAndLog();
        StartDownload();
        Fetch(1);
        EXPECT_EQ(alarm.Raised, (QList<qint16>{3, 3, 3})) << "another text under the same name sounds";
        TakeBoxes();
        c.heal(*this, disk);
        m.DistressMessageForm = nullptr;
    }
}

// A reply ended by the time-out or a lost link holds part of the message at most.
TEST_F(TransferInToPC, ReplyWithoutTheTransceiversPromptIsNeitherStoredNorDeleted) {
    AddMessage(1, "The whole message text");
    ReadListingAndLog();
    const QString whole = shell.ReplyTo("ty IN.001 -b -k");
    const QString cuts[] = {whole.left(whole.size() - 3), whole.left(whole.indexOf("whole")),
                            whole.chopped(8) + "kv880:/$ "};
    for (const QString& cut : cuts) {
        StartDownload();
        link.Dialogue.CommandQueue = "ty IN.002 -b -k\r\n";
        Dispatch(cut);
        EXPECT_EQ(link.Dialogue.CommandQueue, "ty IN.002 -b -k\r\n");
        EXPECT_FALSE(DownloadEnded()) << "another fetch is still queued";
        link.Dialogue.CommandQueue.clear();
        Dispatch(cut);
        EXPECT_TRUE(DownloadEnded());
        EXPECT_EQ(StoredFiles(), QStringList{});
    }
    EXPECT_EQ(ErrorLogText().count("ended without the transceiver's prompt"), 6);
    EXPECT_TRUE(ErrorLogText().contains("\"ty IN.001 -b -k\""));

    Dispatch(whole);
    EXPECT_EQ(InboxFile(Disk(1)), QByteArray("The whole message text"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
}

// A distress or urgency message whose reply is cut sounds at once, from its log record, as a cut
// EGC does; the whole copy may come only with a later cycle.
TEST_F(TransferInToPC, ACutUrgentOrDistressMessageAlarmsAtOnce) {
    FakeDistressMessageForm form;
    m.DistressMessageForm = &form;
    AddMessage(1, "Routine text", 0);
    AddMessage(2, "Urgency text", 2);
    AddMessage(3, "MAYDAY RELAY position follows", 3);
    ReadListingAndLog();
    StartDownload();
    for (int number : {1, 2, 3}) {
        const QString whole = shell.ReplyTo("ty " + Name(number) + " -b -k");
        Dispatch(whole.left(whole.size() - 12));
    }
    EXPECT_EQ(form.Raised, (QList<qint16>{2, 3}));
    EXPECT_EQ(StoredFiles(), QStringList{});
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "nothing deleted: each comes again whole";

    // The whole copy is stored and sounds as ever; a cut copy of a message stored already does not.
    Fetch(3);
    EXPECT_EQ(form.Raised, (QList<qint16>{2, 3, 3}));
    const QString whole = shell.ReplyTo("ty IN.003 -b -k");
    Dispatch(whole.left(whole.size() - 12));
    EXPECT_EQ(form.Raised, (QList<qint16>{2, 3, 3}));
    m.DistressMessageForm = nullptr;
}

// The delete of a stored message was lost; the next cycle fetches it again.
TEST_F(TransferInToPC, MessageAlreadyInTheIndexIsOnlyDeleted) {
    AddMessage(1, "Once only");
    ReadListingAndLog();
    Fetch(1);
    TakeBoxes();
    link.Dialogue.CommandQueue.clear();
    platform.Tray.Visible = false;

    ReadListingAndLog();
    StartDownload();
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"}));
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_FALSE(platform.Tray.Visible);

    // The transceiver gave the number to a new message: another reference, so it is stored.
    link.Dialogue.CommandQueue.clear();
    shell.Inbox.Messages[0].Reference = 999;
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), Disk(2), "in.idx"}));
    EXPECT_EQ(IndexLines().size(), 2);
}

// A run killed while a message went to the disk leaves its file with its mark, and perhaps its
// line; the transceiver still holds the message, whose delete goes out only after the line. The
// next start removes a file no line names, so the message fetched again is stored once and shown;
// one whose line was written keeps its file, and the copy fetched again is only deleted.
TEST_F(TransferInToPC, AfterAKillTheNextStartLeavesTheMessageNeitherUnseenNorStoredTwice) {
    const QString body = "Mayday relay\r\nposition 45N 010W";
    for (const test::StoreKillPoint& c : test::kStoreKillPoints) {
        SCOPED_TRACE(c.what);
        FreshInbox();
        shell.Inbox.Messages.clear();
        AddMessage(1, body);
        QString name = Disk(1);
        {
            // What the killed run's writer had done.
            const auto writer = platform.NotTheWindow();
            ASSERT_FALSE(test::WriteNewMessageFile(f, m.FileCounters, inbox, "in", body.toLatin1(), name));
            if (!c.named) {
                ASSERT_TRUE(QFile::remove(inbox + "/" + Disk(1)));
            }
            if (c.lineWritten) {
                ASSERT_FALSE(test::AppendToIndex(f.Os.Codec, inbox + "/in.idx",
                                           "IN.001:102:0:0:06-12-31 23:51:" + QString::number(body.size()) +
                                               ":341:Mem:No:" + Disk(1)));
            }
        }

        UnindexedFilesCheck nextStart;
        nextStart.Start(f);
        m.InboxStore.Reload();
        test::SettleWrites(f.Writes);
        ReadListingAndLog();
        StartDownload();
        Fetch(1);

        EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"}));
        EXPECT_EQ(InboxFile(Disk(1)), body.toLatin1());
        EXPECT_EQ(IndexLines(), QStringList{"IN.001:102:0:0:06-12-31 23:51:" + QString::number(body.size()) +
                                            ":341:Mem:No:" + Disk(1)});
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
        EXPECT_EQ(TakeBoxes(), c.lineWritten ? QStringList{} : QStringList{"New message received"});
        EXPECT_FALSE(ErrorLogText().contains("kept")) << "nothing is left unindexed";
        link.Dialogue.CommandQueue.clear();
    }
}

// An index written with CR alone (or LF alone) between its lines is read line by line too: the
// message it holds is not stored a second time.
TEST_F(TransferInToPC, AnIndexWithOtherLineEndsStillKnowsItsMessages) {
    AddMessage(1, "Once only");
    ReadListingAndLog();
    Fetch(1);
    const QByteArray line = InboxFile("in.idx").trimmed();
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n")}) {
        const QByteArray index = "IN.009:102:0:0:06-12-31 23:00:5:1:Mem:No:06123109.in" + end + line + end;
        QFile file(inbox + "/in.idx");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index);
        file.close();
        link.Dialogue.CommandQueue.clear();
        ReadListingAndLog();
        StartDownload();
        Fetch(1);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n") << end.toHex().constData();
        EXPECT_EQ(InboxFiles(), (QStringList{Disk(1), "in.idx"})) << end.toHex().constData();
        EXPECT_EQ(InboxFile("in.idx"), index) << end.toHex().constData();
    }
}

TEST_F(TransferInToPC, MessageAbove32767BytesIsStored) {
    const QString body(40000, 'z');
    AddMessage(1, body);
    SetVersions(1, 3, 1, 3);
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(InboxFile(Disk(1)).size(), 40000);
    ASSERT_EQ(IndexLines().size(), 1);
    EXPECT_TRUE(IndexLines()[0].startsWith("IN.001:102:0:0:06-12-31 23:51:40000:341:"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
}

TEST_F(TransferInToPC, DeleteAndRetryAreBuiltOnlyFromASafeName) {
    const std::pair<const char*, bool> names[] = {{"IN.001", true}, {"IN.A7x", true},  {"IN.0 1", false},
                                                  {"IN.00", false}, {"IN.00\r", false}, {"IN.0010", false},
                                                  {"in.001", false}, {"IN.00\x7f", false}, {"EGC.01", false}};
    for (const auto& [name, safe] : names) EXPECT_EQ(IsInboxFileName(QString::fromLatin1(name)), safe) << name;

    UseRemoteConfig();
    f.gSession.SetSystemTimeSet(true);
    Dispatch("ty IN.0 1 -b -k\r\nFile\r\nFrom\r\n<RC>x</RC>\r\ncan0:/$ ");
    Dispatch("ty IN.00\r\nFile\r\nFrom\r\n<RC>x</RC>\r\ncan0:/$ ");
    EXPECT_EQ(remote.Decoded, 2);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST(StripReplyFrame, CutsTheEchoTheTwoLinesAfterItAndThePrompt) {
    test::TestPlatform platform;
    Foundation f(platform.Os);
    Link link(f);
    link.Dialogue.CurrentPrompt = "can0:/$ ";
    for (const QString end : {"\n", "\r\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(end.size());
        const QString frame = "ty IN.001 -b -k" + end + "File IN.001" + end + "From LES 102" + end;
        EXPECT_EQ(StripReplyFrame(link, frame + "Body" + end + "more" + end + "can0:/$ "), "Body" + end + "more" + end);
        EXPECT_EQ(StripReplyFrame(link, frame + "can0:/$ "), "");
        EXPECT_EQ(StripReplyFrame(link, frame + "No prompt"), "No prompt");
        // Fewer than three line ends: the whole reply, less the prompt.
        EXPECT_EQ(StripReplyFrame(link, "ty IN.001" + end + "only" + end + "can0:/$ "), "ty IN.001" + end + "only" + end);
        EXPECT_EQ(StripReplyFrame(link, "ty IN.001can0:/$ "), "ty IN.001");
    }
}

}  // namespace
