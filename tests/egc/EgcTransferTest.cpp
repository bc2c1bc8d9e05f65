#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "egc/EgcFixture.h"
#include "support/StoreKillPoints.h"
#include "support/StoreFilesByHand.h"
#include "support/HeldFlushes.h"
#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "link/PeriodicPolls.h"
#include "messages/IRemoteConfig.h"
#include "messages/MessageFileNames.h"
#include "messages/RxErrorCounters.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "messages/UnindexedFiles.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

struct CountingRemoteConfig : IRemoteConfig {
    CountingRemoteConfig(int& decoded, bool passwordOk, const QString& token = {})
        : Decoded(decoded), PasswordOk(passwordOk), Token(token) {}
    void SetPassword(const QString&) override {}
    void SetUTCTime(const QTime&) override {}
    void SetUTCDate(const QDate&) override {}
    void SetLogging(ILog*) override {}
    bool ExistConfig(const QString& text) override { return text.contains("<RC>"); }
    RemoteConfigPacket DecodeConfig(const QString&) override {
        ++Decoded;
        RemoteConfigPacket packet;
        packet.PasswordOK = PasswordOk;
        packet.Token = Token;
        packet.Commands = {RemoteConfigCommand{"SAVEISP", {}, 0, true}};
        return packet;
    }
    int& Decoded;
    bool PasswordOk;
    QString Token;
};

struct SucceedingRemoteConfigProcess : IRemoteConfigProcess {
    SucceedingRemoteConfigProcess() = default;
    explicit SucceedingRemoteConfigProcess(int& processed) : Processed(&processed) {}
    void SetLogFile(const QString&) override {}
    void ProcessConfig(const RemoteConfigPacket&, IRemoteConfigProgress*, std::function<void(bool)> done) override {
        if (Processed) ++*Processed;
        done(true);
    }
    int* Processed = nullptr;
};

struct EgcTransfer : EgcFixture {
    // Lists and logs the EGCs, the first as holding `text` (its length listed and logged), then
    // answers the fetch of the first with all of it.
    void Receive(QList<EgcSpec> egcs, const QString& text) {
        egcs[0].Size = static_cast<int>(text.size());
        ListAndLog(egcs);
        TakeQueued("ty " + egcs[0].Name() + " -b -k");
        Dispatch(Fetched(egcs[0], text));
    }
    QString Ini() const { return QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")); }
    void Set(const QString& section, const QString& key, const QString& value) {
        SaveAppSetting(f, f.gProductName, section, key, value);
    }
};

TEST_F(EgcTransfer, StoresIndexesShowsAlarmsAndDeletes) {
    EgcSpec s;
    s.Priority = 3;
    const QString text = "SECURITE\r\nNAVAREA I 123/06\r\n";
    Receive({s}, text);

    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(EgcFile(Disk(1)), text.toLatin1()) << "exactly the text, nothing added";
    EXPECT_EQ(EgcFile("egc.idx"), ("EGC.007:101:31:3:0:2006-12-31 14:05:28:1234:+M:No:" + Disk(1) + "\r\n").toLatin1());
    EXPECT_EQ(view.Rows, QStringList{IndexLines()[0]});
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_TRUE(Ini().contains("[LastEgcNumber]\r\n007\r\n"));
    EXPECT_TRUE(Ini().contains("[LastEgcDate]\r\n2006-12-31 14:05\r\n"));
    EXPECT_FALSE(DownloadEnded()) << "the delete's reply ends it";
    TakeQueued("delete EGC.007");
    Dispatch("delete EGC.007\r\n" + prompt);
    EXPECT_TRUE(DownloadEnded());
    // The unit has deleted it: the next poll fetches nothing.
    Dispatch(Listing({}));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(DownloadEnded());
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
}

// The transceiver forgets an EGC only once the disk holds its file, the file's name in the folder
// and its index line: until each of those flushes is done there is no row, mark or delete, and a
// listing meanwhile does not fetch it again. The alarm does not wait for the disk, nor does the
// window thread.
TEST_F(EgcTransfer, TheDeleteWaitsUntilTheDiskHoldsTheEgc) {
    HeldFlushes disk;
    EgcSpec s;
    s.Priority = 3;
    const QString text = "MAYDAY RELAY\r\nPOSITION 45N 010W\r\n";
    finishStores = false;
    Receive({s}, text);
    EXPECT_EQ(alarm.Raised, 1);
    s.Size = static_cast<int>(text.size());
    ASSERT_TRUE(e.gEGC.DecodeEGCs(Listing({s})) == false) << "the EGC being stored is not offered again";

    // The file is written on the writer, then flushed with its name in the folder, then its line.
    const QStringList steps = {folder + "/" + Disk(1), folder, folder + "/egc.idx"};
    for (qsizetype step = 0; step < steps.size(); ++step) {
        ASSERT_TRUE(disk.WaitForAsked(size_t(step) + 1));
        EXPECT_EQ(disk.Asked().last(), steps[step]) << step;
        EXPECT_EQ(EgcFile(Disk(1)), text.toLatin1());
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(Queued().isEmpty()) << step;
        EXPECT_TRUE(view.Rows.isEmpty()) << step;
        EXPECT_FALSE(Ini().contains("[LastEgcNumber]\r\n007\r\n")) << step;
        // Its line is written only once the file and its name are on the disk.
        EXPECT_EQ(IndexLines().size(), step >= 2 ? 1 : 0) << step;
        disk.Let(1);
    }
    disk.Release();
    SettleWrites(f.Writes);
    EXPECT_EQ(disk.Done().mid(0, steps.size()), steps);
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_EQ(view.Rows, QStringList{IndexLines()[0]});
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"})) << "the mark of a file not yet indexed is gone";
    EXPECT_TRUE(Ini().contains("[LastEgcNumber]\r\n007\r\n"));
    EXPECT_EQ(alarm.Raised, 1);
}

// The download is not over while a stored EGC's delete waits for the disk: the reply to an
// earlier EGC's delete does not end it, nor would the watchdog at the exit.
TEST_F(EgcTransfer, TheDownloadLastsWhileAStoreWaitsForTheDisk) {
    EgcSpec seven, eight;
    seven.Size = eight.Size = 5;
    eight.Number = 8;
    eight.Time = "14:06";
    ListAndLog({seven, eight});
    link.Dialogue.CommandQueue.clear();
    Dispatch(Fetched(seven, "seven"));
    ASSERT_EQ(Queued(), QStringList{"delete EGC.007"});
    link.Dialogue.CommandQueue.clear();
    finishStores = false;
    Dispatch(Fetched(eight, "eight"));
    ASSERT_TRUE(Queued().isEmpty()) << "EGC.008's file is not yet known to be on the disk";
    EXPECT_TRUE(DownloadStoresPending(link, Download::Egcs));
    Dispatch("delete EGC.007\r\n" + prompt);
    EXPECT_FALSE(DownloadEnded());

    SettleWrites(f.Writes);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.008"});
    link.Dialogue.CommandQueue.clear();
    Dispatch("delete EGC.008\r\n" + prompt);
    EXPECT_TRUE(DownloadEnded());
    EXPECT_FALSE(DownloadCommandsPending(link, Download::Egcs));
    EXPECT_FALSE(DownloadStoresPending(link, Download::Egcs));
}

TEST_F(EgcTransfer, PrioritiesAndTheAlarm) {
    for (int priority : {0, 1, 2, 3}) {
        SCOPED_TRACE(priority);
        alarm.Raised = 0;
        f.gSession.SetProcessingEgcs(false);
        link.Dialogue.CommandQueue.clear();
        EgcSpec s;
        s.Number = 10 + priority;
        s.Priority = priority;
        Receive({s}, "text");
        EXPECT_EQ(alarm.Raised, priority >= 2 ? 1 : 0);
    }
}

TEST_F(EgcTransfer, WithoutALogRecord) {
    // The log is loaded but lacks the EGC: its listing fills in what it can.
    EgcSpec seven;
    seven.Size = 4;
    Dispatch(Listing({seven}));
    TakeQueued("st -e");
    Dispatch(Log({{8}}));
    // The log is read once more; it still lacks the EGC.
    TakeQueued("st -e");
    Dispatch(Log({{8}}));
    TakeQueued("ty EGC.007 -b -k");
    Dispatch(Fetched(seven, "text"));
    EXPECT_EQ(IndexLines(), QStringList{"EGC.007:Unk:-1:-1:-1:2006-12-31 14:05:4:-1:Unknown:No:" + Disk(1)});
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"}) << "no log is asked for";
    EXPECT_FALSE(e.gEGC.UpdateEgcLog());
}

TEST_F(EgcTransfer, WithoutALoadedLogTheLogIsAskedForFirst) {
    EgcSpec listed;
    listed.Size = 4;
    Dispatch(Listing({listed}));
    link.Dialogue.CommandQueue.clear();
    QueueCommand(link, "st -l", false, false);
    Dispatch(Fetched(listed, "text"));
    EXPECT_EQ(Queued(), (QStringList{"st -e", "st -l", "delete EGC.007"}));
    EXPECT_TRUE(e.gEGC.UpdateEgcLog());
    // Neither listed nor logged: the date is unknown but the line keeps its twelve parts.
    Dispatch(Fetched({8}, "text"));
    const QStringList parts = IndexLines().at(1).split(':');
    ASSERT_EQ(parts.size(), 12);
    EXPECT_EQ(parts[5], "Unknown");
    EXPECT_EQ(parts[6], "");
    EXPECT_EQ(parts[7], "-1");
    EXPECT_EQ(GetIniValue(f, "[LastEgcDate]"), "Unknown Unknown");
    // The log now arrives and completes both lines.
    EgcSpec seven, eight;
    eight.Number = 8;
    eight.Les = 5;
    eight.Priority = 2;
    Dispatch(Log({seven, eight}));
    EXPECT_FALSE(e.gEGC.UpdateEgcLog());
    EXPECT_EQ(IndexLines(), (QStringList{"EGC.007:101:31:0:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(1),
                                         "EGC.008:5:31:2:0:2006-12-31 14:05:512:1234:+M:No:" + Disk(2)}));
    EXPECT_EQ(alarm.Raised, 1) << "the repair found an urgent EGC";
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
}

// A log line with one column that does not fit (here a reference beyond 32 bits) still gives the
// EGC its priority: a distress EGC is stored as such, sounds, and is deleted.
TEST_F(EgcTransfer, ADistressEgcWhoseLogLineHasAnOversizedReferenceAlarms) {
    EgcSpec s;
    s.Priority = 3;
    s.Size = 12;
    Dispatch(Listing({s}));
    TakeQueued("st -e");
    Dispatch(Log({s}).replace(" 1234 ", " 99999999999 "));
    EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"}) << "fetched at once: the EGC has its record";
    TakeQueued("ty EGC.007 -b -k");
    Dispatch(Fetched(s, "MAYDAY RELAY"));
    EXPECT_EQ(IndexLines(), QStringList{"EGC.007:101:31:3:0:2006-12-31 14:05:12:-1:+M:No:" + Disk(1)});
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_TRUE(ErrorLogText().contains("(reference); the EGC is still fetched, with those columns unknown."));
    EXPECT_FALSE(ErrorLogText().contains("stays on the transceiver"));
}

// The delete of a stored EGC was lost with the link, and the next listing took the EGC for new
// (the link loss emptied the mark): the copy fetched again is only deleted.
TEST_F(EgcTransfer, AnEgcStoredBeforeIsOnlyDeleted) {
    // The delete never ran; the link loss emptied the mark.
    const auto deleteLost = [this] {
        link.Dialogue.CommandQueue.clear();
        EndEgcDownload(link);
        SetIniValue(f, "[LastEgcNumber]", QString(), false);
        SetIniValue(f, "[LastEgcDate]", QString(), true);
    };
    EgcSpec s;
    s.Priority = 3;
    s.Size = 12;
    Receive({s}, "MAYDAY RELAY");
    ASSERT_EQ(alarm.Raised, 1);
    deleteLost();
    view.Rows.clear();

    Receive({s}, "MAYDAY RELAY");
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_TRUE(view.Rows.isEmpty());
    EXPECT_EQ(alarm.Raised, 1) << "it sounded when it was stored";
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "007");

    // A cut copy of it sounds no more either, and is deleted too.
    deleteLost();
    ListAndLog({s});
    TakeQueued("ty EGC.007 -b -k");
    Dispatch(Fetched(s, "MAYDAY").chopped(prompt.size()));
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});

    // The same name, date and time with another length is another EGC: it is stored.
    deleteLost();
    s.Size = 600;
    Receive({s}, Text(600));
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), Disk(2), "egc.idx"}));
    EXPECT_EQ(alarm.Raised, 2);
}

// A run killed while a distress EGC went to the disk leaves its file with its mark, and perhaps
// its line; the transceiver still holds the EGC, whose delete goes out only after the line. The
// next start removes a file no line names, so the EGC fetched again is stored once, shown and
// sounded; one whose line was written keeps its file, and the copy fetched again is only deleted.
TEST_F(EgcTransfer, AfterAKillTheNextStartLeavesTheEgcNeitherUnseenNorStoredTwice) {
    const QString text = "MAYDAY RELAY\r\nPOSITION 45N 010W\r\n";
    const QString line = "EGC.007:101:31:3:0:2006-12-31 14:05:" + QString::number(text.size()) + ":1234:+M:No:" + Disk(1);
    for (const test::StoreKillPoint& c : test::kStoreKillPoints) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        alarm.Raised = 0;
        view.Rows.clear();
        QString name = Disk(1);
        {
            // What the killed run's writer had done.
            const auto writer = platform.NotTheWindow();
            ASSERT_FALSE(WriteNewMessageFile(f, m.FileCounters, folder, "egc", text.toLatin1(), name));
            if (!c.named) {
                ASSERT_TRUE(QFile::remove(folder + "/" + Disk(1)));
            }
            if (c.lineWritten) {
                ASSERT_FALSE(AppendToIndex(f.Os.Codec, folder + "/egc.idx", line));
            }
        }

        UnindexedFilesCheck nextStart;
        nextStart.Start(f);
        m.EgcStore.Reload();
        SettleWrites(f.Writes);
        EgcSpec s;
        s.Priority = 3;
        Receive({s}, text);

        EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
        EXPECT_EQ(EgcFile(Disk(1)), text.toLatin1());
        EXPECT_EQ(IndexLines(), QStringList{line});
        EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
        EXPECT_EQ(view.Rows, c.lineWritten ? QStringList{} : QStringList{line});
        EXPECT_EQ(alarm.Raised, c.lineWritten ? 0 : 1);
        EXPECT_TRUE(TakeBoxes().isEmpty()) << "nothing is left unindexed";
        link.Dialogue.CommandQueue.clear();
        EndEgcDownload(link);
        SetIniValue(f, "[LastEgcNumber]", QString(), false);
        SetIniValue(f, "[LastEgcDate]", QString(), true);
    }
}

// Once all its EGCs are deleted the unit numbers afresh, and its log keeps the line of the EGC
// stored before under the same name. The new EGC's record is the line of its name that matches its
// listing (the newest of its name when none does), never that of the EGC stored before: it is
// stored, alarmed and only then deleted. A line the unit writes late is waited for by reading the
// log once more; without it the EGC is still stored, its details unknown.
TEST_F(EgcTransfer, ANewEgcTakesItsOwnLogLineNotThatOfTheEgcStoredBeforeUnderItsName) {
    struct Case {
        const char* what;
        const char* listed;  // the new EGC's listed time
        const char* logged;  // its log line's time; "" while the unit has written none
        bool late;           // its line comes only when the log is read again
        const char* priority;
        const char* text = "MAYDAY RELAY new";
    };
    const Case cases[] = {
        {"an hour later", "07:00", "07:00", false, "3"},
        {"in the old one's minute", "06:00", "06:00", false, "3"},
        {"in the old one's minute and of its length", "06:00", "06:00", false, "3", "MAYDAY RELAY"},
        {"listed a minute after its log line", "07:01", "07:00", false, "3"},
        {"its line written late", "07:00", "07:00", true, "3"},
        {"its line written late, in the old one's minute", "06:00", "06:00", true, "3"},
        {"no line of its own", "07:00", "", false, "-1"},
        {"no line of its own, in the old one's minute", "06:00", "", false, "-1"},
    };
    for (const Case& c : cases) {
        const QString text = c.text;
        SCOPED_TRACE(c.what);
        FreshFolder();
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        SetIniValue(f, "[LastEgcDate]", "", false);
        alarm.Raised = 0;
        EgcSpec old;
        old.Number = 1;
        old.Time = "06:00";
        old.Ref = 1;
        old.Size = 12;
        Receive({old}, "SECURITE old");
        ASSERT_EQ(IndexLines().size(), 1);
        TakeQueued("delete EGC.001");
        Dispatch("delete EGC.001\r\n" + prompt);
        ASSERT_TRUE(DownloadEnded());

        EgcSpec fresh;
        fresh.Number = 1;
        fresh.Time = c.listed;
        fresh.Service = 14;
        fresh.Priority = 3;
        fresh.Ref = 2;
        fresh.Size = static_cast<int>(text.size());
        EgcSpec line = fresh;
        line.Time = c.logged;
        const bool hasLine = *c.logged != 0;
        Dispatch(Listing({fresh}));
        ASSERT_TRUE(TakeQueued("st -e"));
        Dispatch(Log(hasLine && !c.late ? QList<EgcSpec>{old, line} : QList<EgcSpec>{old}));
        if (TakeQueued("st -e")) Dispatch(Log(hasLine ? QList<EgcSpec>{old, line} : QList<EgcSpec>{old}));
        ASSERT_EQ(Queued(), QStringList{"ty EGC.001 -b -k"});
        TakeQueued("ty EGC.001 -b -k");
        Dispatch(Fetched(fresh, text));

        const QStringList lines = IndexLines();
        ASSERT_EQ(lines.size(), 2);
        const QStringList parts = lines[1].split(':');
        ASSERT_EQ(parts.size(), 12);
        EXPECT_EQ(parts[0], "EGC.001");
        EXPECT_EQ(parts[3], c.priority);
        EXPECT_EQ(EgcFile(parts[11]), text.toLatin1());
        EXPECT_EQ(alarm.Raised, hasLine ? 1 : 0);
        EXPECT_EQ(Queued(), QStringList{"delete EGC.001"});
    }
}

// Another program writing the EGC folder may take the name chosen for an EGC before the EGC is
// written (here while the store asks for the free space): that file stays as it is, and the EGC
// goes under the next free name, its index line naming that one.
TEST_F(EgcTransfer, AFileTakingTheChosenNameIsLeftAndTheEgcTakesTheNext) {
    platform.Disk.OnAsked = [this] {
        QFile taken(folder + "/" + Disk(1));
        if (!taken.exists() && taken.open(QIODevice::WriteOnly)) taken.write("another program's file");
    };
    EgcSpec s;
    Receive({s}, "SECURITE");
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), Disk(2), "egc.idx"}));
    EXPECT_EQ(EgcFile(Disk(1)), "another program's file");
    EXPECT_EQ(EgcFile(Disk(2)), "SECURITE");
    EXPECT_EQ(EgcFile("egc.idx"), ("EGC.007:101:31:0:0:2006-12-31 14:05:8:1234:+M:No:" + Disk(2) + "\r\n").toLatin1());
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
}

TEST_F(EgcTransfer, EnidDownloadIsDeletedUnstored) {
    EgcSpec s;
    s.Service = 33;
    s.Priority = 3;
    Receive({s}, "ENID");
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});
    EXPECT_TRUE(view.Rows.isEmpty());
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "007");
}

// Only a packet that ran is deleted unstored, by the download after the one that fetched it; one
// that did not run is kept as an EGC, and one that waits for the transceiver's time stays where it
// is, the mark before it.
TEST_F(EgcTransfer, RemoteConfigurationIsDeletedUnstoredOnlyWhenCarriedOut) {
    enum Fate { Deleted, Stored, Left };
    struct Case {
        const char* allow;
        bool timeKnown, passwordOk;
        int decoded;
        Fate fate;
    };
    const Case cases[] = {{"1", true, true, 1, Deleted}, {"0", true, true, 0, Stored}, {"1", true, false, 1, Stored},
                          {"1", false, true, 0, Left}};
    int decoded = 0;
    bool passwordOk = true;
    m.NewRemoteConfig = [&] { return std::make_unique<CountingRemoteConfig>(decoded, passwordOk); };
    m.NewRemoteConfigProcess = [] { return std::make_unique<SucceedingRemoteConfigProcess>(); };
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allow << c.timeKnown << c.passwordOk);
        Set("Settings", "AllowRemoteConfig", c.allow);
        f.gSession.SetSystemTimeSet(c.timeKnown);
        passwordOk = c.passwordOk;
        decoded = 0;
        QFile::remove(platform.DataFolder() + "/RemoteSeen.txt");
        FreshFolder();
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        Receive({{7}}, "<RC> packet");
        if (c.fate == Deleted) {
            // It runs once its note is on the disk and stays on the transceiver, the mark before
            // it, until the next download deletes it.
            EXPECT_EQ(Queued(), QStringList{});
            EXPECT_TRUE(DownloadEnded());
            link.Dialogue.CommandQueue.clear();
            f.gSession.SetProcessingEgcs(false);
            Receive({{7}}, "<RC> packet");
        }
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_EQ(Queued(), c.fate == Left ? QStringList{} : QStringList{"delete EGC.007"});
        EXPECT_EQ(EgcFiles(), c.fate == Stored ? (QStringList{Disk(1), "egc.idx"}) : QStringList{"egc.idx"});
        EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), c.fate == Stored ? "007" : "");
        if (c.fate == Left) {
            EXPECT_TRUE(DownloadEnded());
        }
    }
}

// An EGC reaches every receiver of its area, so its token is no secret once it has run: a second
// packet with that token, whatever it carries, is kept as an EGC (once, also when its delete is
// lost) and not carried out.
TEST_F(EgcTransfer, APacketWhoseTokenWasSpentIsStoredOnceAndNotCarriedOut) {
    int decoded = 0;
    int processed = 0;
    m.NewRemoteConfig = [&] { return std::make_unique<CountingRemoteConfig>(decoded, true, "0Cab3f00d9e1c2b4a5968778695a4b3c"); };
    m.NewRemoteConfigProcess = [&] { return std::make_unique<SucceedingRemoteConfigProcess>(processed); };
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    f.gSession.SetSystemTimeSet(true);
    const auto nextDownload = [this] {
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
    };
    EgcSpec first;
    Receive({first}, "<RC>SAVEISP");
    EXPECT_EQ(processed, 1);
    nextDownload();
    Receive({first}, "<RC>SAVEISP");
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});

    EgcSpec second;
    second.Number = 8;
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch == 0 ? "first fetch" : "fetched again after its delete was lost");
        nextDownload();
        if (fetch == 1) SetIniValue(f, "[LastEgcNumber]", QString(), false);
        Receive({second}, "<RC>SAVEHTML#forged.htm");
        EXPECT_EQ(processed, 1);
        EXPECT_EQ(Queued(), QStringList{"delete EGC.008"});
        EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
        EXPECT_EQ(EgcFile(Disk(1)), QByteArray("<RC>SAVEHTML#forged.htm"));
        EXPECT_EQ(IndexLines().size(), 1);
    }
    EXPECT_TRUE(platform.ReadDataFile("RemoteLog.txt").contains("Error: Token already used by an earlier packet\r\n"));
}

// A short copy is fetched again at once, on every link and whatever software the units run, up to
// ten times; the copy after the tenth repeat is neither stored nor deleted, and the user is told.
// An urgent or distress EGC sounds with the first short copy, not with each repeat. The 510A/B and
// 530A list sizes their replies need not reach: there the listing is not compared.
TEST_F(EgcTransfer, ShortCopies) {
    struct Case {
        int cpuMinor;   // 1.x on both units; 0: versions unknown (a serial link)
        int model;
        int number;
        bool sim;       // the debug menu's simulated receive error
        int textSize;   // of 512 listed
        bool checked;   // a short copy is fetched again
    };
    const Case cases[] = {
        {3, 0, 7, false, 511, true},  {3, 0, 7, true, 512, true},   {3, 0, 0, false, 100, true},
        {2, 0, 7, false, 100, true},  {0, 0, 7, false, 100, true},  {3, 1, 7, false, 100, false},
        {3, 6, 7, false, 100, false}, {3, 0, 7, false, 512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("1.%1 model %2 EGC %3 sim %4 size %5")
                         .arg(c.cpuMinor).arg(c.model).arg(c.number).arg(c.sim).arg(c.textSize).toStdString());
        FreshFolder();
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        WriteRxErrorList(f, kRxErrorKindEgc, "");
        const int major = c.cpuMinor == 0 ? 0 : 1;
        SetVersions(major, c.cpuMinor, major, c.cpuMinor == 0 ? 0 : 3);
        f.gSession.SetProductModel(c.model);
        m.mnuSimEgcRxError = c.sim;
        EgcSpec s;
        s.Number = c.number;
        s.Priority = 3;
        alarm.Raised = 0;
        const QString options = c.model == 1 || c.model == 6 ? " -b" : " -b -k";
        ListAndLog({s});
        TakeQueued("ty " + s.Name() + options);
        for (int attempt = 0; attempt < 10 && c.checked; ++attempt) {
            Dispatch(Fetched(s, Text(c.textSize), options));
            ASSERT_EQ(Queued(), QStringList{"ty " + s.Name() + " -b -k"}) << attempt;
            EXPECT_EQ(alarm.Raised, 1) << "the first short copy sounds, its repeats do not";
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, s.Number), attempt + 1);
            TakeQueued("ty " + s.Name() + " -b -k");
        }
        Dispatch(Fetched(s, Text(c.textSize), options));
        EXPECT_EQ(alarm.Raised, 1);
        const QStringList boxes = TakeBoxes();
        if (c.checked) {
            EXPECT_TRUE(Queued().isEmpty()) << "neither deleted nor fetched again in this download";
            EXPECT_TRUE(StoredFiles().isEmpty()) << "a short copy is never stored";
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0], "The EGC message '" + s.Name() + "' was attempted received 10 times, but was received "
                                                                   "with errors.");
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, s.Number), 11);
            EXPECT_TRUE(DownloadEnded());
            EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "") << "the next listing offers it again";
        } else {
            EXPECT_EQ(Queued(), QStringList{"delete " + s.Name()});
            EXPECT_EQ(EgcFiles().size(), 2) << "stored";
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, s.Number), 0);
        }
    }
    m.mnuSimEgcRxError = false;

    // A later download fetches the EGC once, quietly, and stores it when it comes whole.
    f.gSession.SetProductModel(0);
    EgcSpec s;
    s.Priority = 3;
    FreshFolder();
    WriteRxErrorList(f, kRxErrorKindEgc, ";7,11");
    SetIniValue(f, "[LastEgcNumber]", "", false);
    for (const int size : {100, 512}) {
        alarm.Raised = 0;
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        ListAndLog({s});
        TakeQueued("ty EGC.007 -b -k");
        Dispatch(Fetched(s, Text(size)));
        EXPECT_TRUE(TakeBoxes().isEmpty());
        EXPECT_EQ(alarm.Raised, size == 512 ? 1 : 0) << "it sounded with its first short copy";
        EXPECT_EQ(Queued(), size == 512 ? QStringList{"delete EGC.007"} : QStringList{});
    }
    EXPECT_EQ(EgcFiles().size(), 2);
    EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, 7), 0);
}

// The transceiver ended the reply with its prompt, but it is short (bytes lost on the line, or the
// unit broke it off): whatever came is neither stored nor deleted, and the EGC is fetched again at
// once; the whole copy is stored once. The length the reply's header gives counts on every model.
TEST_F(EgcTransfer, AReplyStoppedEarlyWithThePromptIsNeitherStoredNorDeleted) {
    EgcSpec s;
    s.Size = 85;
    const QString text = Text(85);
    for (const int model : {0, 6}) {
        SCOPED_TRACE(model);
        f.gSession.SetProductModel(model);
        const QString echo = model == 6 ? "ty EGC.007 -b" : "ty EGC.007 -b -k";
        const QString whole = echo + "\r\nFile EGC.007, 85 bytes\r\nFrom LES 101, reference 1234\r\n" + text;
        const qsizetype header = whole.indexOf("File");
        const qsizetype start = whole.size() - text.size();
        const QString cuts[] = {
            echo + "\r\n",                                   // after the echo
            whole.left(header + 9),                           // in the header
            whole.left(whole.indexOf("\r\n", header) + 2),  // after the header's first line
            whole.left(start),                                // no text
            whole.left(start + 30),                           // 30 of 85
            whole.chopped(1),                                 // one character short
        };
        for (const QString& cut : cuts) {
            SCOPED_TRACE(cut.toStdString());
            FreshFolder();
            link.Dialogue.CommandQueue.clear();
            f.gSession.SetProcessingEgcs(false);
            SetIniValue(f, "[LastEgcNumber]", "", false);
            WriteRxErrorList(f, kRxErrorKindEgc, "");
            ListAndLog({s});
            TakeQueued(echo);
            Dispatch(cut + prompt);
            EXPECT_TRUE(StoredFiles().isEmpty());
            EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"}) << "fetched again first, nothing deleted";
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, 7), 1);
            EXPECT_TRUE(TakeBoxes().isEmpty());

            TakeQueued("ty EGC.007 -b -k");
            Dispatch("ty EGC.007 -b -k" + whole.mid(echo.size()) + prompt);
            EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
            EXPECT_EQ(EgcFile(Disk(1)), text.toLatin1());
            EXPECT_EQ(IndexLines().size(), 1);
            EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
            EXPECT_EQ(GetRxErrorCount(f, kRxErrorKindEgc, 7), 0);
        }
    }
    EXPECT_TRUE(ErrorLogText().contains(
        "(cEGC.Transfer) The reply to \"ty EGC.007 -b -k\" came short (30 of 85 characters); the EGC stays on the "
        "transceiver."));
}

// A remote-configuration packet cut short is neither decoded nor carried out, and its token is
// not spent: the whole copy that follows is carried out, once.
TEST_F(EgcTransfer, ACutPacketIsNotCarriedOutAndTheWholeOneIs) {
    int decoded = 0;
    int processed = 0;
    m.NewRemoteConfig = [&] { return std::make_unique<CountingRemoteConfig>(decoded, true, "0Cab3f00d9e1c2b4a5968778695a4b3c"); };
    m.NewRemoteConfigProcess = [&] { return std::make_unique<SucceedingRemoteConfigProcess>(processed); };
    f.gSession.SetSystemTime(QDateTime(QDate(2024, 5, 6), QTime(13, 45), Qt::UTC));
    f.gSession.SetSystemTimeSet(true);
    const QString text = "<RC>SAVEHTML#page.htm\r\n" + Text(300);
    EgcSpec s;
    s.Size = static_cast<int>(text.size());
    ListAndLog({s});
    TakeQueued("ty EGC.007 -b -k");
    for (const qsizetype keep : {qsizetype(4), qsizetype(30), text.size() - 1}) {
        SCOPED_TRACE(keep);
        Dispatch(Fetched(s, text.left(keep)));
        EXPECT_EQ(decoded, 0);
        EXPECT_EQ(processed, 0);
        EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/RemoteSeen.txt"));
        EXPECT_TRUE(StoredFiles().isEmpty());
        EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
        TakeQueued("ty EGC.007 -b -k");
    }
    Dispatch(Fetched(s, text));
    EXPECT_EQ(processed, 1);
    EXPECT_TRUE(Queued().isEmpty()) << "deleted by the next fetch";
    Dispatch(Fetched(s, text));
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
    EXPECT_TRUE(StoredFiles().isEmpty());
    EXPECT_TRUE(platform.ReadDataFile("RemoteSeen.txt").contains("token;0Cab3f00d9e1c2b4a5968778695a4b3c"));
}

TEST_F(EgcTransfer, CutReplyIsNeitherStoredNorDeletedButAlarms) {
    EgcSpec s;
    s.Priority = 3;
    ListAndLog({s});
    TakeQueued("ty EGC.007 -b -k");
    Dispatch(Fetched(s, Text(300)).chopped(prompt.size()));
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_TRUE(DownloadEnded());
    EXPECT_TRUE(ErrorLogText().contains("ended without the transceiver's prompt"));
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "");
}

TEST_F(EgcTransfer, RepliesThatNameNoEgcBuildNoCommand) {
    Dispatch(Listing({{7}}));
    link.Dialogue.CommandQueue.clear();
    for (const QString& reply : {QString("ty EGC.007"), QString("ty EGC.0x7 -b\r\n1\r\n2\r\nx") + prompt,
                                 QString("ty EGC.0\r\n1\r\n2\r\nxxxxxxxx") + prompt}) {
        Dispatch(reply);
        EXPECT_TRUE(Queued().isEmpty()) << reply.toStdString();
    }
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});
    EXPECT_TRUE(DownloadEnded());
}

TEST_F(EgcTransfer, MissingFolderAlarmsDeletesNothingAndComesAgain) {
    EgcSpec s;
    s.Priority = 3;
    QDir(folder).removeRecursively();
    Receive({s}, "text");
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(DownloadEnded());
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("(EGC.Transfer) Error '76': ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("\r\nThese EGCs were not stored and stay on the transceiver: EGC.007.\r\n"))
        << boxes[0].toStdString();
    // The next poll offers it again, and this time it is stored: it sounded already.
    QDir().mkpath(folder);
    alarm.Raised = 0;
    Receive({s}, "text");
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "egc.idx"}));
    EXPECT_EQ(alarm.Raised, 0);
}

// A distress EGC the disk will not take stays on the transceiver and comes again with every
// download. Its alarm sounds with the first copy only: acknowledged once, it does not come back
// with each fetch (taking the keyboard and covering the box that says what was kept), and that box
// is queued once. Once the disk takes it, the EGC is stored once, without a second alarm. A new
// distress EGC the transceiver then files under the same name sounds: it is another text.
TEST_F(EgcTransfer, AFailingStoreFetchedAgainSoundsOnceIsToldOnceAndIsStoredOnce) {
    struct Case {
        const char* what;
        std::function<void(EgcTransfer&, HeldFlushes&)> fail;
        std::function<void(EgcTransfer&, HeldFlushes&)> heal;
        const char* box;
    };
    const Case cases[] = {
        {"no EGC folder: the file is refused", [](EgcTransfer& t, HeldFlushes&) { QDir(t.folder).removeRecursively(); },
         [](EgcTransfer& t, HeldFlushes&) { QDir().mkpath(t.folder); }, "(EGC.Transfer) Error '76': Path not found."},
        {"a full disk: the flush fails", [](EgcTransfer&, HeldFlushes& disk) { disk.Fail(ENOSPC); },
         [](EgcTransfer&, HeldFlushes& disk) { disk.Fail(0); }, "(EGC.Transfer) Error '61': Disk full."},
    };
    HeldFlushes disk;
    disk.Release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        SetIniValue(f, "[LastEgcNumber]", "", false);
        EgcSpec s;
        s.Priority = 3;
        const QString text = QString("MAYDAY RELAY, case %1\r\n").arg(&c - cases);
        alarm.Raised = 0;
        c.fail(*this, disk);
        for (int poll = 0; poll < 5; ++poll) {
            link.Dialogue.CommandQueue.clear();
            f.gSession.SetProcessingEgcs(false);
            Receive({s}, text);
            EXPECT_TRUE(Queued().isEmpty()) << "stays on the transceiver, poll " << poll;
            EXPECT_TRUE(DownloadEnded());
        }
        EXPECT_EQ(alarm.Raised, 1) << "one alarm for five fetches";
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QString(c.box) +
                                        "\r\nThese EGCs were not stored and stay on the transceiver: EGC.007.\r\n"))
            << boxes[0].toStdString();

        c.heal(*this, disk);
        f.gSession.SetProcessingEgcs(false);
        Receive({s}, text);
        EXPECT_EQ(Queued(), QStringList{"delete EGC.007"});
        EXPECT_EQ(IndexLines().size(), 1);
        EXPECT_EQ(EgcFile(Disk(1)), text.toLatin1());
        EXPECT_EQ(alarm.Raised, 1) << "stored without a second alarm";
        EXPECT_TRUE(TakeBoxes().isEmpty());
        TakeQueued("delete EGC.007");
        Dispatch("delete EGC.007\r\n" + prompt);

        // The transceiver deleted it and files a new distress EGC under the name.
        SetIniValue(f, "[LastEgcNumber]", "", false);
        s.Ref = 999;
        s.Time = "15:30";
        c.fail(*this, disk);
        f.gSession.SetProcessingEgcs(false);
        Receive({s}, "SECOND " + text);
        EXPECT_EQ(alarm.Raised, 2) << "another text under the same name sounds";
        TakeBoxes();
        c.heal(*this, disk);
        link.Dialogue.CommandQueue.clear();
    }
}

// A disk that keeps refusing the EGCs is told once an episode, which ends when a store succeeds or
// the error changes: the box names the EGCs not stored (the first ten and a count of the rest) and
// says they stay on the transceiver. None is deleted, and each is stored once the disk takes it.
TEST_F(EgcTransfer, AFailingDiskIsToldOnceAnEpisodeWithTheEgcsKept) {
    const QString kept = "\r\nThese EGCs were not stored and stay on the transceiver: %1.\r\nSo do the EGCs that "
                         "arrive until the disk takes them again; the first download after that stores them all.\r\n";
    const QString full = "(EGC.Transfer) Error '61': Disk full." + kept +
                         "Please provide more space on the disk drive immediately by removing unused files.";
    const QString readOnly = "(EGC.Transfer) Error '70': Read-only file system." + kept + "'" + folder +
                             "/' is on a read-only file system: nothing can be written there until it is writable "
                             "again. A system may make a disk read-only after a disk error.";
    struct Step {
        const char* what;
        int error;  // of every flush; 0: the disk takes the EGCs
        int first, last;  // the EGCs listed and fetched
        QStringList boxes;
    };
    const Step steps[] = {
        {"six on a full disk", ENOSPC, 1, 6,
         {full.arg("EGC.001, EGC.002, EGC.003, EGC.004, EGC.005, EGC.006")}},
        {"the six again at the next poll", ENOSPC, 1, 6, {}},
        {"room again: all stored", 0, 1, 6, {}},
        {"full again: a new episode", ENOSPC, 7, 7, {full.arg("EGC.007")}},
        {"read-only: another error", EROFS, 7, 8, {readOnly.arg("EGC.007, EGC.008")}},
        {"stored", 0, 7, 8, {}},
        {"twelve: ten named, the rest counted", ENOSPC, 9, 20,
         {full.arg("EGC.009, EGC.010, EGC.011, EGC.012, EGC.013, EGC.014, EGC.015, EGC.016, EGC.017, EGC.018 and 2 "
                   "more")}},
    };
    HeldFlushes disk;
    disk.Release();
    int stored = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        disk.Fail(step.error);
        QList<EgcSpec> egcs;
        for (int number = step.first; number <= step.last; ++number) {
            EgcSpec s;
            s.Number = number;
            s.Size = 5;
            s.Time = QString("14:%1").arg(number, 2, 10, QChar('0'));
            egcs.append(s);
        }
        ListAndLog(egcs);
        QStringList deletes;
        for (const EgcSpec& s : egcs) {
            ASSERT_TRUE(TakeQueued("ty " + s.Name() + " -b -k"));
            Dispatch(Fetched(s, "text" + QString::number(s.Number % 10)));
            for (const QString& command : Queued()) {
                if (!command.startsWith("delete ")) continue;
                deletes.append(command.mid(7));
                TakeQueued(command);
                Dispatch(command + "\r\n" + prompt);
            }
        }
        EXPECT_TRUE(DownloadEnded());
        EXPECT_EQ(TakeBoxes(), step.boxes);
        QStringList expected;
        if (step.error == 0) {
            for (const EgcSpec& s : egcs) expected.append(s.Name());
            stored += int(egcs.size());
        }
        EXPECT_EQ(deletes, expected) << "an EGC not stored stays on the transceiver";
        EXPECT_EQ(IndexLines().size(), stored) << "each stored once";
    }
}

// A full disk is told once while it stays full: an EGC stored before and offered again is only
// flushed and deleted meanwhile, which needs no room and ends nothing. The episode ends when an EGC
// is stored, or when the minute's look finds room after it found the disk low; a disk that then
// fills again is told again.
TEST_F(EgcTransfer, AFullDiskIsToldOnceWhileItStaysFull) {
    const auto fetch = [this](int number, const QString& text) {
        // Each listing offers the EGC, whatever the mark says.
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", QString(), false);
        SetIniValue(f, "[LastEgcDate]", QString(), false);
        EgcSpec s;
        s.Number = number;
        s.Time = QString("15:%1").arg(number, 2, 10, QChar('0'));
        Receive({s}, text);
    };
    const auto minute = [this](qint64 freeKB) {
        platform.Disk.Bytes = freeKB * 1024;
        Timer_60S_Timer(link);
        SettleWrites(f.Writes);
        return TakeBoxes();
    };
    const struct {
        const char* what;
        std::function<void(HeldFlushes&, int number)> recover;
    } recoveries[] = {
        {"an EGC stored",
         [&](HeldFlushes& disk, int number) {
             disk.Fail(0);
             fetch(number, "STORED");
             EXPECT_EQ(Queued(), QStringList{"delete EGC.0" + QString::number(number)});
         }},
        {"the minute's look finds room after it found the disk low",
         [&](HeldFlushes&, int) {
             const QStringList warned = minute(100);
             ASSERT_EQ(warned.size(), 1);
             EXPECT_TRUE(warned[0].startsWith("Warning, Low disk space (100 kBytes)")) << warned[0].toStdString();
             EXPECT_EQ(minute(1024 * 1024), QStringList{});
         }},
    };
    const QString full = "(EGC.Transfer) Error '61': Disk full.\r\nThese EGCs were not stored";
    fetch(1, "STORED BEFORE");
    HeldFlushes disk;
    disk.Release();
    for (const auto& recovery : recoveries) {
        SCOPED_TRACE(recovery.what);
        const int number = 20 + 10 * int(&recovery - recoveries);
        disk.Fail(ENOSPC);
        fetch(number, "KEPT ON THE UNIT");
        QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(full)) << boxes[0].toStdString();

        // Its delete lost, the EGC stored before comes again: the disk holds it already.
        disk.Fail(0);
        fetch(1, "STORED BEFORE");
        EXPECT_EQ(Queued(), QStringList{"delete EGC.001"});
        disk.Fail(ENOSPC);
        fetch(number, "KEPT ON THE UNIT");
        EXPECT_EQ(Queued(), QStringList{});
        EXPECT_EQ(TakeBoxes(), QStringList{}) << "the same full disk is not told again";

        recovery.recover(disk, number + 1);
        disk.Fail(ENOSPC);
        fetch(number, "KEPT ON THE UNIT");
        boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1) << "a disk that recovered and fills again is told again";
        EXPECT_TRUE(boxes[0].startsWith(full)) << boxes[0].toStdString();

        disk.Fail(0);
        fetch(number, "KEPT ON THE UNIT");
        EXPECT_EQ(TakeBoxes(), QStringList{});
    }
}

TEST_F(EgcTransfer, AFailedStoreKeepsTheMarkForTheRestOfTheDownload) {
    EgcSpec seven, eight;
    seven.Size = eight.Size = 5;
    eight.Number = 8;
    eight.Time = "14:06";
    ListAndLog({seven, eight});
    link.Dialogue.CommandQueue.clear();
    QDir(folder).removeRecursively();
    Dispatch(Fetched(seven, "seven"));
    QDir().mkpath(folder);
    Dispatch(Fetched(eight, "eight"));
    EXPECT_EQ(IndexLines().size(), 1);
    EXPECT_EQ(Queued(), QStringList{"delete EGC.008"});
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "") << "EGC.007 stays ahead of the mark";
    Dispatch("delete EGC.008\r\n" + prompt);
    link.Dialogue.CommandQueue.clear();
    ASSERT_TRUE(DownloadEnded());
    TakeBoxes();
    // Only EGC.007 is still on the transceiver: it is fetched again.
    ListAndLog({seven});
    EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
}

// An EGC left on the transceiver because its reply was cut by the time-out, or came short until
// the user was told, keeps the mark before it for the rest of the download, as a failed store does:
// a later EGC stored in the same download must not carry the mark past it.
TEST_F(EgcTransfer, AnEgcLeftOnTheTransceiverKeepsTheMarkBeforeIt) {
    EgcSpec seven, eight;
    seven.Size = eight.Size = 5;
    eight.Number = 8;
    eight.Time = "14:06";
    struct Case {
        const char* what;
        QString reply;   // of EGC.007
        int count;       // its receive-error count before
    };
    const Case cases[] = {
        {"cut by the time-out", Fetched(seven, "seven").chopped(prompt.size()), 0},
        {"short after its tenth repeat", Fetched(seven, "sev"), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        SetIniValue(f, "[LastEgcDate]", "", false);
        WriteRxErrorList(f, kRxErrorKindEgc, c.count ? ";7," + QString::number(c.count) : QString());
        FreshFolder();
        ListAndLog({seven, eight});
        link.Dialogue.CommandQueue.clear();
        Dispatch(c.reply);
        Dispatch(Fetched(eight, "eight"));
        EXPECT_EQ(IndexLines().size(), 1);
        EXPECT_EQ(Queued(), QStringList{"delete EGC.008"});
        EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "") << "EGC.007 stays ahead of the mark";
        Dispatch("delete EGC.008\r\n" + prompt);
        link.Dialogue.CommandQueue.clear();
        ASSERT_TRUE(DownloadEnded());
        TakeBoxes();
        // Only EGC.007 is still on the transceiver: it is fetched again.
        ListAndLog({seven});
        EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
    }
}

// A store deletes stored EGCs only where the disk has no room for its EGC: the oldest of the lowest
// priority first, none above the new EGC's priority (routine for one stored without its log
// record), only as many as make the room, and none where all those it may displace cannot make it.
// The new EGCs are stored in any case, and the minute's watch of the free space tells the operator
// to free some.
TEST_F(EgcTransfer, AStoreDeletesOnlyTheEgcsItsEgcNeedsTheRoomOf) {
    struct Stored {
        int priority;
        int size;
    };
    struct Case {
        const char* what;
        QList<Stored> stored;  // oldest first
        qint64 free;           // left by the EGC folder's files when the EGCs arrive; -1: unknown
        QList<int> arriving;   // their priorities, -1 without a log record; each of 6,000 bytes
        QList<int> deleted;    // of `stored`
    };
    const Stored r6{0, 6000}, d6{3, 6000}, rSmall{0, 2000}, sSmall{1, 2000}, dSmall{3, 2000};
    const Stored rBig{0, 100000}, sBig{1, 100000}, dBig{3, 100000};
    const Case cases[] = {
        {"a disk held low by others with room for each EGC",
         {r6, d6, r6, r6, d6, r6, r6, d6, r6, r6}, 420 * 1024, {0, 3, 0, 0}, {}},
        {"a disk full of EGCs: the oldest routine ones that make the room, once",
         {rSmall, dSmall, rSmall, rBig, rBig, dBig, rBig, sBig, rBig, rBig}, 1024, {0, 3, 0, 0}, {0, 2, 3}},
        {"a routine EGC never displaces distress", {dBig, dBig, rSmall, rSmall}, 1024, {0}, {}},
        {"a distress EGC deletes routine ones first", {dBig, rBig, rBig}, 1024, {3}, {1}},
        {"a safety EGC displaces safety ones, never distress", {dBig, sBig, rSmall}, 1024, {1}, {2, 1}},
        {"a distress EGC displaces distress where no other makes the room",
         {dBig, rSmall, sSmall, dBig}, 1024, {3}, {1, 2, 0}},
        {"an EGC without its log record displaces routine ones only", {sBig, rBig}, 1024, {-1}, {1}},
        {"deleting cannot make the room", {rSmall, dSmall}, 1024, {3}, {}},
        {"unknown free space", {rBig}, -1, {3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        SetIniValue(f, "[LastEgcNumber]", "", false);
        SetIniValue(f, "[LastEgcDate]", "", false);
        platform.Disk.OnAsked = nullptr;
        QByteArray index;
        QStringList names;
        for (int i = 0; i < c.stored.size(); ++i) {
            const QString name = QString("s%1.egc").arg(i, 2, 10, QChar('0'));
            index += QString("EGC.%1:101:31:%2:0:2006-12-01 10:%3:%4:1:+M:No:%5\r\n")
                         .arg(100 + i)
                         .arg(c.stored[i].priority)
                         .arg(i, 2, 10, QChar('0'))
                         .arg(c.stored[i].size)
                         .arg(name)
                         .toLatin1();
            if (i == 0) index += "short line\r\n";
            WriteEgcFile(name, QByteArray(c.stored[i].size, 'x'));
            names.append(name);
        }
        WriteIndex(index);
        if (c.free < 0) platform.Disk.Bytes = -1;
        else DiskWithRoom(FolderBytes() + c.free);

        // The log holds an EGC not listed, so that it counts as loaded without a line for each.
        QList<EgcSpec> egcs, logged{{99}};
        for (int k = 0; k < c.arriving.size(); ++k) {
            EgcSpec s;
            s.Number = 11 + k;
            s.Priority = std::max(c.arriving[k], 0);
            s.Size = 6000;
            s.Time = QString("14:%1").arg(k, 2, 10, QChar('0'));
            egcs.append(s);
            if (c.arriving[k] >= 0) logged.append(s);
        }
        Dispatch(Listing(egcs));
        TakeQueued("st -e");
        Dispatch(Log(logged));
        if (TakeQueued("st -e")) Dispatch(Log(logged));  // read once more where it lacks an EGC
        for (const EgcSpec& s : egcs) {
            ASSERT_TRUE(TakeQueued("ty " + s.Name() + " -b -k"));
            Dispatch(Fetched(s, Text(6000)));
        }

        QStringList kept = names, arrived;
        for (const int i : c.deleted) kept.removeAll(names[i]);
        for (int k = 1; k <= c.arriving.size(); ++k) arrived.append(Disk(k));
        QStringList files = kept + arrived + QStringList{"egc.idx"};
        files.sort();
        EXPECT_EQ(EgcFiles(), files);
        QStringList indexed, expected;
        for (const QString& line : IndexLines()) indexed.append(line.section(':', 11));
        for (int i = 0; i < names.size(); ++i) {
            if (!c.deleted.contains(i)) expected.append(names[i]);
            if (i == 0) expected.append(QString());  // the short line stays
        }
        EXPECT_EQ(indexed, expected + arrived);
        QStringList deletes;
        for (const EgcSpec& s : egcs) deletes.append("delete " + s.Name());
        EXPECT_EQ(Queued(), deletes) << "every EGC stored";
        EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));

        EXPECT_EQ(TakeBoxes(), QStringList{});
        if (c.free >= 0) {
            link.Polls.LowDiskWarningShown = false;
            Timer_60S_Timer(link);
            SettleWrites(f.Writes);
            const QStringList boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith("Warning, Low disk space (")) << boxes[0].toStdString();
        }
    }
}

// Where the EGCs a store may displace cannot make the room its EGC needs, none is deleted for
// nothing: the disk refuses the EGC, which is told as a failed store and stays on the transceiver.
TEST_F(EgcTransfer, AStoreTheCleanUpCannotMakeRoomForDeletesNothing) {
    WriteIndex("EGC.001:101:31:0:0:2006-12-30 10:00:2000:1:+M:No:r.egc\r\n"
               "EGC.002:101:31:3:0:2006-12-29 10:00:100000:1:+M:No:d.egc\r\n");
    WriteEgcFile("r.egc", QByteArray(2000, 'x'));
    WriteEgcFile("d.egc", QByteArray(100000, 'x'));
    const QByteArray index = EgcFile("egc.idx");
    DiskWithRoom(FolderBytes() + 1024);
    HeldFlushes disk;
    disk.Release();
    disk.Fail(ENOSPC);
    EgcSpec s;
    s.Number = 11;
    Receive({s}, Text(6000));
    EXPECT_EQ(EgcFiles(), (QStringList{"d.egc", "egc.idx", "r.egc"}));
    EXPECT_EQ(EgcFile("egc.idx"), index);
    EXPECT_EQ(Queued(), QStringList{}) << "the EGC stays on the transceiver";
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("(EGC.Transfer) Error '61': Disk full.")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("These EGCs were not stored and stay on the transceiver: EGC.011."));
}

// The clean-up before a store deletes its files at once and rewrites the index on the writer,
// before the line of the EGC it made room for, also where an earlier store still waits for the
// writer: the window never waits for the disk.
TEST_F(EgcTransfer, TheCleanUpRewritesTheIndexBeforeTheLineOfTheEgcStoredAfterIt) {
    WriteIndex("EGC.001:101:31:0:0:2006-12-30 10:00:5:1:+M:No:new0.egc\r\n"
               "EGC.002:101:31:1:0:2006-12-29 10:00:5:1:+M:No:old1.egc\r\n"
               "EGC.003:101:31:0:0:2006-12-29 10:00:5:1:+M:No:old0.egc\r\n");
    // Deleting the older routine EGC alone does not make the room the second EGC needs.
    WriteEgcFile("new0.egc", QByteArray(100000, 'x'));
    WriteEgcFile("old1.egc", QByteArray(100000, 'x'));
    WriteEgcFile("old0.egc", QByteArray(2000, 'x'));
    HeldFlushes disk;
    finishStores = false;
    // The writer is busy: the first EGC's store waits behind this write.
    const QString busy = platform.DataFolder() + "/busy.txt";
    f.Writes.Write(busy, [busy] { return FlushPath(busy); });
    EgcSpec first, second;
    first.Number = 7;
    second.Number = 8;
    first.Size = second.Size = 4;
    ListAndLog({first, second});
    TakeQueued("ty EGC.007 -b -k");
    Dispatch(Fetched(first, "ONE."));
    DiskWithRoom(FolderBytes());
    TakeQueued("ty EGC.008 -b -k");
    Dispatch(Fetched(second, "TWO."));
    EXPECT_TRUE(QFile::exists(folder + "/new0.egc")) << "the room is made on the writer, in its turn";
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});

    disk.Release();
    SettleWrites(f.Writes);
    EXPECT_FALSE(QFile::exists(folder + "/new0.egc"));
    EXPECT_FALSE(QFile::exists(folder + "/old0.egc"));
    EXPECT_TRUE(QFile::exists(folder + "/old1.egc"));
    const QStringList lines = IndexLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(":old1.egc"));
    EXPECT_TRUE(lines[1].endsWith(":" + Disk(1)));
    EXPECT_TRUE(lines[2].endsWith(":" + Disk(2)));
    const QStringList done = disk.Done();
    const qsizetype rewritten = done.indexOf(folder + "/egc.bak");
    ASSERT_GE(rewritten, 0) << done.join(", ").toStdString();
    EXPECT_GT(done.indexOf(folder + "/" + Disk(2)), rewritten) << "the store it made room for";
    EXPECT_TRUE(Queued().contains("delete EGC.007"));
    EXPECT_TRUE(Queued().contains("delete EGC.008"));
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
}

TEST_F(EgcTransfer, PrintsOnlyWhenAskedOnTheTransceiverFamiliesThatPrint) {
    int number = 10;
    for (int type : {3, 4, 5}) {
        for (const char* print : {"0", "1"}) {
            SCOPED_TRACE(QString("type %1 print %2").arg(type).arg(print).toStdString());
            platform.Printer.Jobs.clear();
            link.Dialogue.CommandQueue.clear();
            f.gSession.SetProcessingEgcs(false);
            SetIniValue(f, "[LastEgcNumber]", "", false);
            f.gSession.SetProductType(type);
            Set("Settings", "PrintEgcs", print);
            Receive({{number++}}, "PRINT ME");
            EXPECT_EQ(platform.Printer.Jobs.size(), type >= 4 && QString(print) == "1" ? 1 : 0);
        }
    }
}

TEST_F(EgcTransfer, AfterTheWatchdogAListingDoesNotFetchWhatStillWaits) {
    ListAndLog({{7}});
    ASSERT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
    EndEgcDownload(link);  // the watchdog's tick
    Dispatch(Listing({{7}}));
    EXPECT_EQ(Queued(), QStringList{"ty EGC.007 -b -k"});
    EXPECT_TRUE(DownloadEnded());
}

}  // namespace
