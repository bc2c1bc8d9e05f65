#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>

#include "foundation/TimerTick.h"
#include "link/CInfo.h"
#include "messages/DeliveryStatus.h"
#include "messages/OutboxFixture.h"
#include "messages/OutboxRecovery.h"
#include "messages/OutboxWaitingChanges.h"
#include "platform/AtomicFile.h"
#include "platform/QtSettingsStore.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/HungStaging.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

const QByteArray kSending = SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending");
const QByteArray kDelivered = SubmissionLine("AB000001.TXT", "112", "4711", "Delivered");
const QByteArray kOther = SubmissionLine("AB000002.TXT", "112", "4712", "Delivered", "Bob");
const QString kDeliveryReport = "INFO 81: Message delivered.\r\nReference number 4711\r\nLES 112 File OUT.021";

// Settles the data disk's writer and the settings store's, whose outcomes hand writes to each other:
// the file beside the store keeps what the log could not take.
void SettleBoth(Foundation& f) {
    auto* store = dynamic_cast<QtSettingsStore*>(f.Os.Settings);
    const auto waitForStore = [store] {
        if (store) store->WaitForWrites();
        QCoreApplication::sendPostedEvents();
    };
    do {
        waitForStore();
        SettleWrites(f.Writes);
        waitForStore();
    } while (f.Writes.Busy());
}

// A later run of the program on the same folders: nothing of the first run's memory.
struct NextRun {
    NextRun(TestPlatform& platform, const QString& outbox) : f(platform.Os), link(f), m(f, link) {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gOutboxDir = outbox + "/";
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
        RegisterMessageHandlers(m);
    }
    // The start's clean-up of the outbox, and the log writes it hands over.
    void Start() {
        ClearOutboxAtStartUp(m);
        SettleBoth(f);
    }
    Foundation f;
    Link link;
    Messages m;
};

// A delivery status the log of sent items cannot take (its staging file cannot be made) waits
// for it; a file beside the log keeps it across the end of the program, however the program ends,
// and the next start writes it.
struct KeptOutboxChanges : OutboxFixture {
    QTemporaryDir config;
    QtSettingsStore store{config.path()};

    KeptOutboxChanges() { platform.Os.Settings = &store; }

    QString Staging() const { return outbox + "/OUT.BAK"; }
    void BlockTheLog() { ASSERT_TRUE(QDir().mkdir(Staging())); }
    void UnblockTheLog() { ASSERT_TRUE(QDir().rmdir(Staging())); }
    QString KeepingFile() { return OutBox().KeepingFile(); }
    // The account's copy, beside the settings store.
    QString AccountFile() { return OutBox().AccountKeepingFile(); }
    QString AccountErrorLog() const { return QFileInfo(store.FileOf("Tidepost")).path() + "/ErrorLog.txt"; }
    // What the folders hold once both writers are done.
    QByteArray Read(const QString& name) {
        SettleBoth(f);
        return OutboxFixture::Read(name);
    }
    QStringList QueuedTexts() {
        SettleBoth(f);
        return OutboxFixture::QueuedTexts();
    }

    // The transceiver's report, walked from the status list inside the dialogue's tick.
    void Report(const QString& entry) {
        bool ticking = false;
        RunTimerTick(f, ticking, [&] {
            link.Dialogue.CurrentPrompt = "can0:/$ ";
            CInfo(link).CheckInfos("st -l\r\n" + entry + "\r\n" + link.Dialogue.CurrentPrompt);
        });
    }
    // The delivery reaches a log that cannot take it.
    void DeliverToABlockedLog() {
        // A first run of its own: no episode of the disk's failures is open in it yet.
        f.StoreFailures = StoreFailureEpisodes{};
        Write("OUT.IDX", Lines({kSending, kOther}));
        BlockTheLog();
        Report(kDeliveryReport);
        ASSERT_EQ(QueuedTexts().size(), 1);
        ASSERT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
    }
    // How the first run ends.
    struct End {
        const char* name;
        std::function<void(KeptOutboxChanges&)> end;
    };
    static std::vector<End> Ends() {
        return {{"a signal", [](KeptOutboxChanges& t) {
                     t.f.Windows.ExitWithoutQuestion = true;
                     WriteWaitingOutboxChangesAtExit(t.m);
                 }},
                {"a kill", [](KeptOutboxChanges&) {}}};
    }
};

TEST_F(KeptOutboxChanges, AWaitingStatusIsWrittenAtTheNextStart) {
    for (const End& e : Ends()) {
        SCOPED_TRACE(e.name);
        m.OutBoxInstance.reset();
        DeliverToABlockedLog();
        EXPECT_TRUE(QFileInfo(KeepingFile()).isFile());
        e.end(*this);
        QueuedTexts();
        UnblockTheLog();

        NextRun next(platform, outbox);
        next.Start();
        EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
        EXPECT_FALSE(QFileInfo::exists(KeepingFile())) << "nothing waits any more";
        EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
        f.Windows.ExitWithoutQuestion = false;
    }
}

// The file that keeps the changes lies beside the log it concerns, in the data folder every
// account shares: the next start finds them whichever account it is.
TEST_F(KeptOutboxChanges, TheChangesAreKeptBesideTheLogForTheNextStartOfAnyAccount) {
    DeliverToABlockedLog();
    EXPECT_EQ(QFileInfo(KeepingFile()).path(), QFileInfo(outbox + "/OUT.IDX").path());
    EXPECT_TRUE(QFileInfo(KeepingFile()).isFile());
    UnblockTheLog();

    QTemporaryDir otherAccount;
    QtSettingsStore otherStore{otherAccount.path()};
    NextRun next(platform, outbox);
    next.f.Os.Settings = &otherStore;
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(KeepingFile())) << "nothing waits any more";
    EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
}

// A keeping file an earlier version left beside the settings store is still written at the start,
// and then kept beside the log.
TEST_F(KeptOutboxChanges, AKeepingFileBesideTheSettingsStoreIsWrittenAtTheNextStart) {
    DeliverToABlockedLog();
    const QString former = QFileInfo(store.FileOf("Tidepost")).path() + "/Tidepost.waiting";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(former).path()));
    ASSERT_TRUE(QFile::rename(KeepingFile(), former));
    UnblockTheLog();

    NextRun next(platform, outbox);
    next.f.Os.Settings = &store;
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(former));
    EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
    EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
}

// Where neither the file beside the log nor the account's copy can be written, the program ends
// with the change in memory alone; the next start says which sent item lost its new status.
TEST_F(KeptOutboxChanges, WhereTheChangeCannotBeKeptEitherTheNextStartNamesItsSentItem) {
    for (const End& e : Ends()) {
        SCOPED_TRACE(e.name);
        m.OutBoxInstance.reset();
        // Folders in their places.
        ASSERT_TRUE(QDir().mkpath(KeepingFile()));
        ASSERT_TRUE(QDir().mkpath(AccountFile()));
        DeliverToABlockedLog();
        e.end(*this);
        QueuedTexts();
        platform.Boxes.Shown.clear();
        UnblockTheLog();

        NextRun next(platform, outbox);
        next.Start();
        EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
        EXPECT_EQ(DrainErrorQueue(next.f),
                  QStringList{"When the program last ended, the log of sent items could not take these changes of "
                              "delivery status, and they could not be kept for this start either; there the sent "
                              "items keep their old status: AB000001.TXT (alice@example.org): Delivered."});
        NextRun later(platform, outbox);
        later.Start();
        EXPECT_TRUE(DrainErrorQueue(later.f).isEmpty()) << "told once";
        ASSERT_TRUE(QDir().rmdir(KeepingFile()));
        ASSERT_TRUE(QDir().rmdir(AccountFile()));
        f.Windows.ExitWithoutQuestion = false;
    }
}

// A full data disk refuses the log and the file beside it alike: the account's own folder (the
// settings store's, on its own disk) keeps the report across an ordered exit, saying which data
// folder it is of, and the next start with room on the data disk writes it, then lets the
// account's copy go.
TEST_F(KeptOutboxChanges, AReportAFullDataDiskRefusedIsKeptInTheAccountsFolderOverTheExit) {
    Write("OUT.IDX", Lines({kSending, kOther}));
    {
        FullDisk full(platform.DataFolder());
        Report(kDeliveryReport);
        SettleBoth(f);
        EXPECT_FALSE(QFileInfo::exists(KeepingFile())) << "refused beside the log";
        ASSERT_TRUE(QFileInfo(AccountFile()).isFile());
        EXPECT_EQ(QFileInfo(AccountFile()).path(), QFileInfo(store.FileOf("Tidepost")).path());
        EXPECT_TRUE(ReadBytes(AccountFile()).contains("\r\ndata " + platform.DataFolder().toUtf8() + "\r\n"));

        // An ordered exit with the data disk still full.
        f.Windows.ExitWithoutQuestion = true;
        WriteWaitingOutboxChangesAtExit(m);
        SettleBoth(f);
        testing::internal::CaptureStderr();
        TellWaitingOutboxChangesAtExit(m);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing is lost";
        const QStringList told = QueuedTexts();
        ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
        EXPECT_TRUE(told[0].startsWith("(UpdateOutBox) Error '61'")) << "the full disk, told once";
        EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
        f.Windows.ExitWithoutQuestion = false;
    }

    NextRun next(platform, outbox);
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(AccountFile())) << "let go of once the log holds it";
    EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
    EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
}

// A data disk that stops answering as the program ends holds the file beside the log: the end
// keeps the changes in the account's copy as well, so that the next start writes them whatever
// became of that file.
TEST_F(KeptOutboxChanges, AnExitTheDataDiskDoesNotAnswerKeepsTheReportInTheAccountsFolder) {
    Write("OUT.IDX", Lines({kSending, kOther}));
    BlockTheLog();
    {
        HungStaging hung(KeepingFile());
        Report(kDeliveryReport);
        // The log refuses the change; its outcome hands the file beside the log over.
        f.Writes.WaitForAll();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(hung.WaitUntilHeld());
        f.Windows.ExitWithoutQuestion = true;
        WriteWaitingOutboxChangesAtExit(m);
        store.WaitForWrites();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(QFileInfo(AccountFile()).isFile());
        testing::internal::CaptureStderr();
        TellWaitingOutboxChangesAtExit(m);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing is lost";
        const QStringList told = DrainErrorQueue(f);
        EXPECT_TRUE(told.filter("keep their old status").isEmpty()) << told.join("\n").toStdString();
        // The write the disk held never lands.
        hung.GoOn(EIO);
        SettleBoth(f);
        f.Windows.ExitWithoutQuestion = false;
    }
    UnblockTheLog();

    NextRun next(platform, outbox);
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(AccountFile()));
    EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
    EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
}

// Room made on the data disk while the program runs: the next try writes the log, and the
// account's copy goes with the need for it.
TEST_F(KeptOutboxChanges, TheAccountsCopyGoesOnceTheLogTakesTheChange) {
    Write("OUT.IDX", Lines({kSending, kOther}));
    FullDisk full(platform.DataFolder());
    Report(kDeliveryReport);
    SettleBoth(f);
    ASSERT_TRUE(QFileInfo(AccountFile()).isFile());
    full.Freed();
    WriteWaitingOutboxChanges(m);  // the minute
    SettleBoth(f);
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(AccountFile()));
    EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
}

// Several accounts use one data folder, and an account may run on another data folder: the
// account's copy is of the data folder it names, and a start on another one neither writes it
// nor lets it go; nor does a copy of that file laid under the other data folder's name.
TEST_F(KeptOutboxChanges, TheAccountsCopyIsWrittenOnlyToTheDataFolderItIsOf) {
    Write("OUT.IDX", Lines({kSending, kOther}));
    {
        FullDisk full(platform.DataFolder());
        Report(kDeliveryReport);
        SettleBoth(f);
    }
    const QString copy = AccountFile();
    const QByteArray kept = ReadBytes(copy);
    ASSERT_FALSE(kept.isEmpty());

    QTemporaryDir otherData;
    const struct {
        const char* name;
        bool copied;  // the file laid under the other data folder's name too
    } cases[] = {{"its own copy only", false}, {"a copy under the other data folder's name", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun other(platform, outbox);
        other.f.gConfiguration.DataPath = otherData.path();
        const QString othersCopy = GetOutBox(other.m).AccountKeepingFile();
        EXPECT_NE(othersCopy, copy) << "one file a data folder";
        if (c.copied) WriteBytes(othersCopy, kept);
        other.Start();
        EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
        EXPECT_EQ(ReadBytes(copy), kept);
        if (c.copied) EXPECT_EQ(ReadBytes(othersCopy), kept) << "not this start's to write nor to remove";
        EXPECT_TRUE(DrainErrorQueue(other.f).isEmpty());
    }

    NextRun next(platform, outbox);
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// An exit that can keep the report nowhere (the data disk full, the account's copy refused) names
// each sent item and its new status on stderr and in the error log of the account's folder,
// whose disk takes it where the data disk's error log cannot.
TEST_F(KeptOutboxChanges, AnExitThatCanKeepTheReportNowhereNamesItOnStderrAndInAnErrorLog) {
    Write("OUT.IDX", Lines({kSending, kOther}));
    ASSERT_TRUE(QDir().mkpath(AccountFile()));  // a folder in its place
    {
        FullDisk full(platform.DataFolder());
        Report(kDeliveryReport);
        f.Windows.ExitWithoutQuestion = true;
        WriteWaitingOutboxChangesAtExit(m);
        SettleBoth(f);
        testing::internal::CaptureStderr();
        TellWaitingOutboxChangesAtExit(m);
        // Only the program's own lines: Qt may warn there too (of a runtime folder not set).
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr())
                                .split(u'\n')
                                .filter(QRegularExpression(QStringLiteral("^Tidepost: ")))
                                .join(u'\n');
        SettleBoth(f);
        const QString named = "there the sent items keep their old status: AB000001.TXT (alice@example.org): "
                              "Delivered.";
        EXPECT_TRUE(err.startsWith("Tidepost: (UpdateOutBox) Error '61'")) << err.toStdString();
        EXPECT_TRUE(err.contains(named)) << err.toStdString();
        const QString accountLog = QString::fromLatin1(ReadBytes(AccountErrorLog()));
        EXPECT_TRUE(accountLog.startsWith("2012-7-3 9:5:0 (UpdateOutBox) Error '61'")) << accountLog.toStdString();
        EXPECT_TRUE(accountLog.contains(named)) << accountLog.toStdString();
        const QStringList told = QueuedTexts();
        EXPECT_EQ(told.filter(named).size(), 1) << told.join("\n").toStdString();
        f.Windows.ExitWithoutQuestion = false;
    }
    ASSERT_TRUE(QDir().rmdir(AccountFile()));
}

// A log that still cannot be written at the next start keeps the change waiting, kept on disk,
// until it can.
TEST_F(KeptOutboxChanges, AtTheNextStartTheChangeWaitsUntilTheLogCanBeWritten) {
    DeliverToABlockedLog();
    NextRun next(platform, outbox);
    next.Start();
    EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
    const QStringList told = DrainErrorQueue(next.f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(UpdateOutBox) Error '75': Path/File access error.\r\n")) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("Waiting to be written to the log of sent items as soon as it can be written again: "
                                 "AB000001.TXT (alice@example.org): Delivered."))
        << told[0].toStdString();
    EXPECT_TRUE(QFileInfo(KeepingFile()).isFile());

    UnblockTheLog();
    WriteWaitingOutboxChanges(next.m);  // the minute
    SettleBoth(next.f);
    EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
    EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
}

// What the next start cannot write is told by its sent item: a line another program changed
// meanwhile keeps that program's text, and a keeping file that cannot be read is set aside.
TEST_F(KeptOutboxChanges, AChangeTheNextStartCannotWriteIsTold) {
    const QByteArray failed = SubmissionLine("AB000001.TXT", "112", "OUT.021", "Failed");
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QByteArray log;
        std::function<QString()> told;
        bool setAside;
    } cases[] = {
        {"its line changed by another program", [&] { Write("OUT.IDX", Lines({failed, kOther})); },
         Lines({failed, kOther}),
         [] {
             return QString("These changes were not written to the log of sent items, because another program has "
                            "changed their lines there: AB000001.TXT (alice@example.org): Delivered.");
         },
         false},
        {"a damaged keeping file",
         [&] {
             QFile file(KeepingFile());
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("line 7\r\n");
         },
         Lines({kSending, kOther}),
         [&] {
             return "The file " + KeepingFile() +
                    ", which kept changes of delivery status for the log of sent items when the program last ended, "
                    "could not be read; the changes in it are lost, and the file is kept as " + KeepingFile() +
                    ".damaged.";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        QFile::remove(KeepingFile() + ".damaged");
        DeliverToABlockedLog();
        UnblockTheLog();
        c.meanwhile();

        NextRun next(platform, outbox);
        next.Start();
        EXPECT_EQ(Read("OUT.IDX"), c.log) << Read("OUT.IDX").toStdString();
        EXPECT_EQ(DrainErrorQueue(next.f), QStringList{c.told()});
        EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
        EXPECT_EQ(QFileInfo::exists(KeepingFile() + ".damaged"), c.setAside);
    }
}

// The start writes a kept line as it stands, so it takes only a change of that line's own
// delivery: any other text in the file is damage, which leaves the log as it is, byte for byte.
TEST_F(KeptOutboxChanges, TheNextStartWritesOnlyAChangeOfItsSentItemsDelivery) {
    const QByteArray shortLine = "AB000003.TXT;alice@example.org;112;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.023;Sending";
    const QByteArray log = Lines({kSending, kOther, shortLine});
    const auto delivered = [](const QByteArray& from, const QByteArray& to) {
        return QByteArray(kDelivered).replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray was;
        QByteArray now;
        bool written;
    } cases[] = {
        {"its reference and status", kSending, kDelivered, true},
        {"a status with an error code", kSending, delivered("Delivered", "Failed. Error code: '12'"), true},
        {"no line of the log", kSending, "x;y;z", false},
        {"NUL bytes in the status", kSending, delivered("Delivered", QByteArray("Deliv\0\0ered", 11)), false},
        {"a tab in the reference", kSending, delivered("4711", "47\t11"), false},
        {"another sent item's line", kSending, kOther, false},
        {"another address", kSending, delivered("alice@example.org", "mallory@example.org"), false},
        {"another file name", kSending, delivered("AB000001.TXT", "AB000009.TXT"), false},
        {"a field fewer", kSending, kDelivered.left(kDelivered.lastIndexOf(';')), false},
        {"a field more", kSending, kDelivered + ";Hello", false},
        {"a semicolon in the status", kSending, delivered("Delivered", "Deli;vered"), false},
        {"an unknown status", kSending, delivered("Delivered", "Deleted"), false},
        {"an error code without its end", kSending, delivered("Delivered", "Failed. Error code: '12"), false},
        {"a line too short for a status", shortLine, QByteArray(shortLine).replace("Sending", "Delivered"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        QFile::remove(KeepingFile() + ".damaged");
        DeliverToABlockedLog();
        UnblockTheLog();
        Write("OUT.IDX", log);
        // The file as the program wrote it, with this line in place of its own.
        QFile file(KeepingFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray kept = file.readAll();
        file.close();
        ASSERT_TRUE(kept.contains("\r\nwas " + kSending + "\r\nnow " + kDelivered + "\r\n"));
        kept.replace("\r\nwas " + kSending + "\r\n", "\r\nwas " + c.was + "\r\n");
        kept.replace("\r\nnow " + kDelivered + "\r\n", "\r\nnow " + c.now + "\r\n");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept);
        file.close();

        NextRun next(platform, outbox);
        next.Start();
        EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
        if (c.written) {
            EXPECT_EQ(Read("OUT.IDX"), Lines({c.now, kOther, shortLine}));
            EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
            EXPECT_FALSE(QFileInfo::exists(KeepingFile() + ".damaged"));
            continue;
        }
        EXPECT_EQ(Read("OUT.IDX"), log);
        EXPECT_EQ(DrainErrorQueue(next.f),
                  QStringList{"The file " + KeepingFile() +
                              ", which kept changes of delivery status for the log of sent items when the program "
                              "last ended, could not be read; the changes in it are lost, and the file is kept as " +
                              KeepingFile() + ".damaged."});
        QFile aside(KeepingFile() + ".damaged");
        EXPECT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), kept);
    }
}

// Whatever reference and status the program sets, a change that waits over its end is written by
// the next start: the keeping file never refuses the program's own changes.
TEST_F(KeptOutboxChanges, EveryChangeTheProgramMakesIsWrittenAtTheNextStart) {
    struct Case {
        QString reference;
        QString status;
        QByteArray written;
    };
    std::vector<Case> cases;
    const auto line = [](const QString& reference, const QString& status) {
        return SubmissionLine("AB000001.TXT", "112", reference, status);
    };
    using namespace DeliveryStatus;
    for (const QString& status :
         {Initiated, Sending, Delivered, ConfReq, ConfOK, ConfOk, ConfOkAlert, Failed, Unknown, PcCleared, MesCleared})
        cases.push_back({kNoReference, status, line(kNoReference, status)});
    cases.push_back({"TX-Error", "Failed. Error code: ''", line("TX-Error", "Failed. Error code: ''")});
    cases.push_back({{}, "Conf.OK. Error code: '7'", line("OUT.021", "Conf.OK. Error code: '7'")});
    // What a report brought, line breaks and all.
    cases.push_back({"47;1\x03" "1", "Failed. Error code: '12\r\n>'",
                     line("471<ETX>1", "Failed. Error code: '12<CR><LF>>'")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        m.OutBoxInstance.reset();
        Write("OUT.IDX", Lines({kSending, kOther}));
        BlockTheLog();
        EXPECT_EQ(OutBox().UpdateOutBoxFile("AB000001.TXT", c.reference, c.status, true), 1);
        SettleBoth(f);
        ASSERT_TRUE(QFileInfo(KeepingFile()).isFile());
        UnblockTheLog();

        NextRun next(platform, outbox);
        GetOutBox(next.m).RestoreKeptChanges();
        SettleBoth(next.f);
        EXPECT_EQ(Read("OUT.IDX"), Lines({c.written, kOther}));
        EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
        EXPECT_FALSE(QFileInfo::exists(KeepingFile() + ".damaged"));
    }
}

// The keeping file is read whole or not at all: only what its writer writes counts.
TEST(OutboxWaitingChangesFile, OnlyAWholeFileOfOutboxLogsIsRead) {
    const QByteArray head = "Tidepost: delivery status changes waiting for the log of sent items\r\n";
    const QByteArray entry = "line 3\r\nwas " + kSending + "\r\nnow " + kDelivered + "\r\n";
    const struct {
        const char* name;
        QByteArray text;
        bool read;
        QString data = {};  // the data folder it names
    } cases[] = {
        {"whole", head + "log /data/sent%20items/OUT.IDX\r\n" + entry + "end\r\n", true},
        {"naming its data folder", head + "data /var/lib/tide%20post\r\nlog /data/OUT.IDX\r\n" + entry + "end\r\n",
         true, "/var/lib/tide post"},
        {"a data folder without its full path", head + "data tidepost\r\nlog /data/OUT.IDX\r\n" + entry + "end\r\n",
         false},
        {"an empty data folder", head + "data \r\nlog /data/OUT.IDX\r\n" + entry + "end\r\n", false},
        {"a data folder after its log", head + "log /data/OUT.IDX\r\ndata /var\r\n" + entry + "end\r\n", false},
        {"LF line ends and a log name in another case", head + "log /data/out.idx\n" + entry + "end", true},
        {"without its end", head + "log /data/OUT.IDX\r\n" + entry, false},
        {"text after its end", head + "log /data/OUT.IDX\r\n" + entry + "end\r\nline 4\r\n", false},
        {"another first line", "Tidepost\r\nlog /data/OUT.IDX\r\n" + entry + "end\r\n", false},
        {"a line before its log", head + entry + "end\r\n", false},
        {"a log of another name", head + "log /data/Tidepost.ini\r\n" + entry + "end\r\n", false},
        {"a log without its full path", head + "log OUT.IDX\r\n" + entry + "end\r\n", false},
        {"a log without lines", head + "log /data/OUT.IDX\r\nend\r\n", false},
        {"lines out of order", head + "log /data/OUT.IDX\r\n" + entry + entry + "end\r\n", false},
        {"a change to what it was",
         head + "log /data/OUT.IDX\r\nline 3\r\nwas " + kSending + "\r\nnow " + kSending + "\r\nend\r\n", false},
        {"a line number that is none", head + "log /data/OUT.IDX\r\nline -3\r\nwas a\r\nnow b\r\nend\r\n", false},
        {"a line without its new text", head + "log /data/OUT.IDX\r\nline 3\r\nwas a;b\r\nend\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutboxWaitingChanges changes;
        QString data = "left over";
        EXPECT_EQ(changes.ReadKeepingText(c.text, &data), c.read);
        if (!c.read) {
            EXPECT_TRUE(changes.IsEmpty());
            EXPECT_EQ(data, "");
            continue;
        }
        EXPECT_EQ(data, c.data);
        ASSERT_EQ(changes.Logs().size(), 1);
        const std::vector<OutboxWaitingChanges::Line>& lines = changes.Lines(changes.Logs()[0]);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Index, 3);
        EXPECT_EQ(lines[0].Original, kSending);
        EXPECT_EQ(lines[0].Changed, kDelivered);
        OutboxWaitingChanges again;
        QString againData;
        EXPECT_TRUE(again.ReadKeepingText(changes.KeepingText(data), &againData));
        EXPECT_EQ(againData, data);
        EXPECT_EQ(again.KeepingText(data), changes.KeepingText(data));
    }
}

}  // namespace
