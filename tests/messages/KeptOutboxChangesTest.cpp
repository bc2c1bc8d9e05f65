#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "foundation/TimerTick.h"
#include "link/CInfo.h"
#include "messages/OutboxFixture.h"
#include "messages/OutboxRecovery.h"
#include "messages/OutboxWaitingChanges.h"
#include "platform/QtSettingsStore.h"
#include "support/QueuedTexts.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

const QByteArray kSending = SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending");
const QByteArray kDelivered = SubmissionLine("AB000001.TXT", "112", "4711", "Delivered");
const QByteArray kOther = SubmissionLine("AB000002.TXT", "112", "4712", "Delivered", "Bob");
const QString kDeliveryReport = "INFO 81: Message delivered.\r\nReference number 4711\r\nLES 112 File OUT.021";

// A later run of the program on the same folders: nothing of the first run's memory.
struct NextRun {
    NextRun(TestPlatform& platform, const QString& outbox) : f(platform.Os), link(f), m(f, link) {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gOutboxDir = outbox + "/";
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
        RegisterMessageHandlers(m);
    }
    Foundation f;
    Link link;
    Messages m;
};

// A delivery status the log of sent items cannot take (its staging file cannot be made) waits
// for it; a file beside the settings store keeps it across the end of the program, however the
// program ends, and the next start writes it.
struct KeptOutboxChanges : OutboxFixture {
    QTemporaryDir config;
    QtSettingsStore store{config.path()};

    KeptOutboxChanges() { platform.Os.Settings = &store; }

    QString Staging() const { return outbox + "/OUT.BAK"; }
    void BlockTheLog() { ASSERT_TRUE(QDir().mkdir(Staging())); }
    void UnblockTheLog() { ASSERT_TRUE(QDir().rmdir(Staging())); }
    QString KeepingFile() { return OutBox().KeepingFile(); }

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
        ClearOutboxAtStartUp(next.m);
        EXPECT_EQ(Read("OUT.IDX"), Lines({kDelivered, kOther}));
        EXPECT_FALSE(QFileInfo::exists(KeepingFile())) << "nothing waits any more";
        EXPECT_TRUE(DrainErrorQueue(next.f).isEmpty());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
        f.Windows.ExitWithoutQuestion = false;
    }
}

// Where the file beside the settings store cannot be written either, the program ends with the
// change in memory alone; the next start says which sent item lost its new status.
TEST_F(KeptOutboxChanges, WhereTheChangeCannotBeKeptEitherTheNextStartNamesItsSentItem) {
    for (const End& e : Ends()) {
        SCOPED_TRACE(e.name);
        m.OutBoxInstance.reset();
        ASSERT_TRUE(QDir().mkpath(KeepingFile()));  // a folder in its place
        DeliverToABlockedLog();
        e.end(*this);
        QueuedTexts();
        platform.Boxes.Shown.clear();
        UnblockTheLog();

        NextRun next(platform, outbox);
        ClearOutboxAtStartUp(next.m);
        EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, kOther}));
        EXPECT_EQ(DrainErrorQueue(next.f),
                  QStringList{"When the program last ended, the log of sent items could not take these changes of "
                              "delivery status, and they could not be kept for this start either; there the sent "
                              "items keep their old status: AB000001.TXT (alice@example.org): Delivered."});
        NextRun later(platform, outbox);
        ClearOutboxAtStartUp(later.m);
        EXPECT_TRUE(DrainErrorQueue(later.f).isEmpty()) << "told once";
        ASSERT_TRUE(QDir().rmdir(KeepingFile()));
        f.Windows.ExitWithoutQuestion = false;
    }
}

// A log that still cannot be written at the next start keeps the change waiting, kept on disk,
// until it can.
TEST_F(KeptOutboxChanges, AtTheNextStartTheChangeWaitsUntilTheLogCanBeWritten) {
    DeliverToABlockedLog();
    NextRun next(platform, outbox);
    ClearOutboxAtStartUp(next.m);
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
        ClearOutboxAtStartUp(next.m);
        EXPECT_EQ(Read("OUT.IDX"), c.log);
        EXPECT_EQ(DrainErrorQueue(next.f), QStringList{c.told()});
        EXPECT_FALSE(QFileInfo::exists(KeepingFile()));
        EXPECT_EQ(QFileInfo::exists(KeepingFile() + ".damaged"), c.setAside);
    }
}

// The keeping file is read whole or not at all: only what its writer writes counts.
TEST(OutboxWaitingChangesFile, OnlyAWholeFileOfOutboxLogsIsRead) {
    const QByteArray head = "Tidepost: delivery status changes waiting for the log of sent items\r\n";
    const QByteArray entry = "line 3\r\nwas a;b\r\nnow a;c\r\n";
    const struct {
        const char* name;
        QByteArray text;
        bool read;
    } cases[] = {
        {"whole", head + "log /data/sent%20items/OUT.IDX\r\n" + entry + "end\r\n", true},
        {"LF line ends and a log name in another case", head + "log /data/out.idx\n" + entry + "end", true},
        {"without its end", head + "log /data/OUT.IDX\r\n" + entry, false},
        {"text after its end", head + "log /data/OUT.IDX\r\n" + entry + "end\r\nline 4\r\n", false},
        {"another first line", "Tidepost\r\nlog /data/OUT.IDX\r\n" + entry + "end\r\n", false},
        {"a line before its log", head + entry + "end\r\n", false},
        {"a log of another name", head + "log /data/Tidepost.ini\r\n" + entry + "end\r\n", false},
        {"a log without its full path", head + "log OUT.IDX\r\n" + entry + "end\r\n", false},
        {"a log without lines", head + "log /data/OUT.IDX\r\nend\r\n", false},
        {"lines out of order", head + "log /data/OUT.IDX\r\n" + entry + entry + "end\r\n", false},
        {"a change to what it was", head + "log /data/OUT.IDX\r\nline 3\r\nwas a;b\r\nnow a;b\r\nend\r\n", false},
        {"a line number that is none", head + "log /data/OUT.IDX\r\nline -3\r\nwas a\r\nnow b\r\nend\r\n", false},
        {"a line without its new text", head + "log /data/OUT.IDX\r\nline 3\r\nwas a;b\r\nend\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutboxWaitingChanges changes;
        EXPECT_EQ(changes.ReadKeepingText(c.text), c.read);
        if (!c.read) {
            EXPECT_TRUE(changes.IsEmpty());
            continue;
        }
        ASSERT_EQ(changes.Logs().size(), 1);
        const std::vector<OutboxWaitingChanges::Line>& lines = changes.Lines(changes.Logs()[0]);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Index, 3);
        EXPECT_EQ(lines[0].Original, "a;b");
        EXPECT_EQ(lines[0].Changed, "a;c");
        OutboxWaitingChanges again;
        EXPECT_TRUE(again.ReadKeepingText(changes.KeepingText()));
        EXPECT_EQ(again.KeepingText(), changes.KeepingText());
    }
}

}  // namespace
