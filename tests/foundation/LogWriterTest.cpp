#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/LogFiles.h"
#include "foundation/LogWriter.h"
#include "foundation/cErrorLog.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

// One of the logs as its writers add a line to it, and the line as the log then holds it.
struct LogRow {
    const char* file;
    std::function<void(Foundation&, const QString&)> add;
    QByteArray stamp;  // what comes before the text
    bool bounded;      // lines past the bound are dropped
};

const LogRow kRows[] = {
    {"ErrorLog.txt", [](Foundation& f, const QString& text) { ErrorLog(f).AddLine(text); }, "2012-7-3 9:5:0 ", true},
    // Written only while the file exists: each case makes it first.
    {"DebugLog.txt", [](Foundation& f, const QString& text) { f.Windows.DebugLog.AddLine(text); },
     "2012-07-03 09:05:00  ", true},
    // What the dialogue engine hands over for every chunk of the link's traffic while -log is on.
    {"CommLog.txt", [](Foundation& f, const QString& text) { f.Logs.Append("CommLog.txt", text + "\r\n"); }, "",
     true},
    {"RemoteLog.txt",
     [](Foundation& f, const QString& text) {
         cLog log(f);
         log.SetLogFile("RemoteLog.txt");
         EXPECT_TRUE(log.Log(text));
     },
     "2012-07-03 09:05:00  ", false},
};

// A run on a temporary data folder, with DebugLog.txt made by hand so that the debug log writes it.
struct LogsRun {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    LogsRun() {
        f.gConfiguration.DataPath = platform.DataFolder();
        platform.WriteDataFile("DebugLog.txt", "");
    }
    QByteArray Line(const LogRow& row, const QString& text) const { return row.stamp + text.toLatin1() + "\r\n"; }
};

// An old log just short of its limit, in whole lines.
QByteArray NearlyFull() {
    QByteArray log;
    for (int i = 0; log.size() < kMaxLogBytes - 10; ++i) log += "old line " + QByteArray::number(i) + "\r\n";
    return log;
}

}  // namespace

// A line added to any log, and a log past its limit cut to its newest half, touch no file of the
// data folder on the window thread; once the writes settle the lines are in the log in the order
// they were made.
TEST(LogWriter, ALineTouchesNoDataFileOnTheWindowThreadAndLandsInOrder) {
    const QByteArray old = NearlyFull();
    for (const LogRow& row : kRows) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(row.file) + (full ? " past its limit" : ""));
            LogsRun run;
            if (full) run.platform.WriteDataFile(row.file, old);
            test::SettleWrites(run.f.Writes);
            test::WindowThreadDiskUse disk(run.platform.DataFolder());
            for (const QString& text : {"one", "two", "three"}) row.add(run.f, text);
            EXPECT_EQ(disk.Uses(), QStringList());
            test::SettleWrites(run.f.Writes);
            EXPECT_EQ(disk.Uses(), QStringList());

            const QByteArray lines = run.Line(row, "one") + run.Line(row, "two") + run.Line(row, "three");
            const QByteArray log = run.platform.ReadDataFile(row.file);
            if (!full) {
                EXPECT_EQ(log, lines);
                continue;
            }
            EXPECT_TRUE(log.endsWith(lines)) << log.right(80).constData();
            EXPECT_LT(log.size(), kMaxLogBytes / 2 + 100) << "its newest half kept";
            EXPECT_TRUE(log.startsWith("old line ")) << "cut where a line starts";
        }
    }
}

// While the data folder does not answer, the window thread goes on at once; a log's lines wait in
// memory up to the bound, the lines past it are dropped and counted, and once the folder answers
// the lines that waited land in order and the loss is told once in the error log. The record of
// remote configuration is never dropped.
TEST(LogWriter, AHungFolderHoldsLinesUpToTheBoundAndTellsTheLossOnce) {
    for (const LogRow& row : kRows) {
        SCOPED_TRACE(row.file);
        LogsRun run;
        Foundation& f = run.f;
        test::SettleWrites(f.Writes);
        QByteArray waited;
        int dropped = 0;
        {
            test::HungFolder hung(run.platform.DataFolder());
            // Lines of 1,000 characters: a bound's worth is some 1,700 of them.
            const qint64 lines = kLogWaitBound / (1000 + kLogLineCost) + 50;
            for (int i = 0; i < lines; ++i) {
                const QString text = QString::number(i).rightJustified(5, u'0') + QString(995, u'x');
                const qint64 before = f.Logs.Waiting(row.file);
                row.add(f, text);
                if (f.Logs.Waiting(row.file) > before) waited += run.Line(row, text);
                else ++dropped;
            }
            EXPECT_TRUE(hung.WaitUntilHolding());
            EXPECT_EQ(hung.OnWindowThread(), QStringList());
            if (row.bounded) {
                EXPECT_LE(f.Logs.Waiting(row.file), kLogWaitBound);
                EXPECT_GT(f.Logs.Waiting(row.file), kLogWaitBound - 1300);
                EXPECT_GT(dropped, 0);
            } else {
                EXPECT_EQ(dropped, 0);
                EXPECT_GT(f.Logs.Waiting(row.file), kLogWaitBound);
            }
            hung.Answer();
            test::SettleWrites(f.Writes);
        }
        EXPECT_EQ(f.Logs.Waiting(row.file), 0);
        QByteArray log = run.platform.ReadDataFile(row.file);
        QByteArray errorLog = run.platform.ReadDataFile("ErrorLog.txt");
        const QString told = "(LogWriter) " + QString::number(dropped) +
                             " log lines were dropped while the data folder did not take them: " + row.file + " " +
                             QString::number(dropped) + ".";
        if (QByteArray(row.file) == "ErrorLog.txt") {
            ASSERT_TRUE(log.startsWith(waited));
            log = log.mid(waited.size());
            errorLog = log;
        } else {
            EXPECT_EQ(log, waited) << "every line that waited, in order";
        }
        EXPECT_EQ(errorLog, row.bounded ? "2012-7-3 9:5:0 " + told.toLatin1() + "\r\n" : QByteArray());

        // Told once: a line written afterwards tells nothing more.
        row.add(f, "after");
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(run.platform.ReadDataFile(row.file).endsWith(run.Line(row, "after")));
        EXPECT_EQ(run.platform.ReadDataFile("ErrorLog.txt").count("dropped"), row.bounded ? 1 : 0);
    }
}

// The ends of the remote-configuration log and the debug log, which a remote command may ask to be
// sent, are known without a look at the disk on the window thread: as the writer last found them,
// with the lines on their way. A log that does not exist has no end; the debug log made by hand
// is found by the next look.
TEST(LogWriter, TheEndOfALogIsKnownWithoutTheWindowThreadReadingIt) {
    LogsRun run;
    Foundation& f = run.f;
    QFile::remove(run.platform.DataFolder() + "/DebugLog.txt");
    run.platform.WriteDataFile("RemoteLog.txt", "earlier line\r\n");
    EXPECT_EQ(f.Logs.Tail("RemoteLog.txt", 100), std::nullopt) << "not looked at yet";
    f.Logs.Refresh();
    test::SettleWrites(f.Writes);

    test::WindowThreadDiskUse disk(run.platform.DataFolder());
    EXPECT_EQ(f.Logs.Tail("RemoteLog.txt", 100), QByteArray("earlier line\r\n"));
    EXPECT_EQ(f.Logs.Tail("DebugLog.txt", 100), std::nullopt);
    {
        test::HungFolder hung(run.platform.DataFolder());
        cLog log(f);
        log.SetLogFile("RemoteLog.txt");
        log.Log("on its way");
        EXPECT_EQ(f.Logs.Tail("RemoteLog.txt", 100), QByteArray("earlier line\r\n2012-07-03 09:05:00  on its way\r\n"));
        EXPECT_EQ(f.Logs.Tail("RemoteLog.txt", 12), QByteArray("on its way\r\n"));
        hung.Answer();
        test::SettleWrites(f.Writes);
    }
    EXPECT_EQ(f.Logs.Tail("RemoteLog.txt", 12), QByteArray("on its way\r\n"));
    EXPECT_EQ(disk.Uses(), QStringList());

    run.platform.WriteDataFile("debuglog.TXT", "by hand\r\n");
    f.Logs.Refresh();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(f.Logs.Tail("DebugLog.txt", 100), QByteArray("by hand\r\n"));
    EXPECT_EQ(f.Logs.Tail("DebugLog.txt", 20000)->size(), 9) << "at most the whole log";
    EXPECT_EQ(disk.Uses(), QStringList());
}

// A data folder another account may write can hold a log planted as a link to a file of the
// user's own elsewhere (a shell's start file): no line is appended through it, and no tail of
// it is ever read to be sent away.
TEST(LogWriter, ALogPlantedAsALinkTakesNoLineAndGivesNoTail) {
    for (const LogRow& row : kRows) {
        SCOPED_TRACE(row.file);
        LogsRun run;
        Foundation& f = run.f;
        QTemporaryDir home;
        const QString outside = home.path() + "/.profile";
        {
            QFile file(outside);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("export PATH=/usr/bin\n");
        }
        const QString log = run.platform.DataFolder() + "/" + row.file;
        QFile::remove(log);
        ASSERT_TRUE(QFile::link(outside, log));
        f.Logs.Refresh();
        test::SettleWrites(f.Writes);
        for (const QString& text : {"SAVECONTACT Ops", "ssh-ed25519 AAAA"}) row.add(f, text);
        test::SettleWrites(f.Writes);
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "export PATH=/usr/bin\n");
        EXPECT_TRUE(QFileInfo(log).isSymLink()) << "the link is left for the operator to see";
        EXPECT_EQ(f.Logs.Tail(row.file, 100), std::nullopt);
    }
}

// Without DebugLog.txt the debug log hands the data disk's writer one line a second, the one that
// looks whether the file has come, however many lines are made and however long that look waits
// behind the writer's stores; the file made by hand is written from the next look on.
TEST(LogWriter, WithoutTheDebugLogFileOnlyItsLookGoesToTheWriter) {
    LogsRun run;
    Foundation& f = run.f;
    QFile::remove(run.platform.DataFolder() + "/DebugLog.txt");
    f.Windows.DebugLog.AddLine("first");
    test::SettleWrites(f.Writes);
    ASSERT_EQ(f.Logs.DebugLogExists(), false);
    {
        test::HungFolder hung(run.platform.DataFolder());
        run.platform.Clock.AdvanceMs(1000);
        const quint64 handed = f.Writes.Handed();
        for (int i = 0; i < 100; ++i) f.Windows.DebugLog.AddLine("line " + QString::number(i));
        EXPECT_EQ(f.Writes.Handed(), handed + 1) << "only the line that looks";
        ASSERT_TRUE(hung.WaitUntilHolding());
        hung.Answer();
        test::SettleWrites(f.Writes);
    }
    run.platform.WriteDataFile("DebugLog.txt", "");
    run.platform.Clock.AdvanceMs(1000);
    f.Windows.DebugLog.AddLine("after");
    test::SettleWrites(f.Writes);
    EXPECT_EQ(run.platform.ReadDataFile("DebugLog.txt"), "2012-07-03 09:05:02  after\r\n");
}
