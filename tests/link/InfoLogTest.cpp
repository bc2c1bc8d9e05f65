#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

#include "foundation/Foundation.h"
#include "link/InfoHandler.h"
#include "link/cInfoLog.h"
#include "platform/DiskUse.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

const QDateTime kWhen(QDate(2012, 7, 3), QTime(9, 5, 7));

struct InfoLog : ::testing::Test {
    void SetUp() override { f.gConfiguration.DataPath = platform.DataFolder(); }
    // The log as the background writer leaves it.
    QByteArray File() {
        SettleWrites(f.Writes);
        return platform.ReadDataFile("InfoLog.txt");
    }
    // The log once it has been read into memory.
    cInfoLog& Loaded(cInfoLog& log) {
        log.Load();
        SettleWrites(f.Writes);
        return log;
    }
    QList<QByteArray> FileLines() {
        QList<QByteArray> lines = File().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // A log of n lines, numbered 1 (newest) to n.
    void WriteLog(int n) const {
        QByteArray content;
        for (int i = 1; i <= n; ++i) content += "2012-07-01 10:00:00\x02" "1\x02" + QByteArray::number(i) + "\x02old " + QByteArray::number(i) + "\r\n";
        platform.WriteDataFile("InfoLog.txt", content);
    }

    TestPlatform platform;
    Foundation f{platform.Os};
    cInfoLog log{f};
};

TEST(CleanInfoText, PutsTheTextOnOneLine) {
    struct Case {
        QString text;
        QString expected;
    } cases[] = {
        {"Transmission failed.\r\nLES 21 Destination \x02" "29       File OUT.021\x03",
         "Transmission failed. LES 21 Destination 29       File OUT.021"},
        {"a\rb\nc\r\n\r\nd", "a b c  d"},
        {"\x02\x03", ""},
        {"plain", "plain"},
        // What is left of the control characters is written out, so nothing but the text reaches
        // the file or a terminal that shows it.
        {QString("LES 21") + QChar(0) + "\x1b[2J\tend", "LES 21<NUL><ESC>[2J<HT>end"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanInfoText(c.text), c.expected) << c.text.toStdString();
}

TEST_F(InfoLog, FirstEntryCreatesTheLogWithOneLine) {
    ASSERT_TRUE(log.AddInfo(kWhen, 1, 80, "Transmission failed.\r\nLES 21 Destination \x02" "29       File OUT.021\x03"));
    EXPECT_EQ(File(), QByteArray("2012-07-03 09:05:07\x02" "1\x02" "80\x02Transmission failed. LES 21 Destination 29       "
                                 "File OUT.021\r\n"));
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/InfoLog.tmp"));
}

TEST_F(InfoLog, NewestEntryComesFirstAndTheReaderGivesItsFields) {
    ASSERT_TRUE(log.AddInfo(kWhen, 1, 21, "Distress Acknowledgement received"));
    ASSERT_TRUE(log.AddInfo(kWhen.addSecs(60), 2, 0, "Unknown error received from mobile"));
    ASSERT_TRUE(log.AddInfo(kWhen.addSecs(120), 4, 10000, "In harbour"));

    const QList<InfoLogEntry> entries = log.ReadInfoLog();
    ASSERT_EQ(log.LineCount(), 3);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].InfoType, 4);
    EXPECT_EQ(entries[0].InfoNumber, 10000);
    EXPECT_EQ(entries[0].InfoMessage, "In harbour");
    EXPECT_EQ(entries[0].oDate, kWhen.addSecs(120));
    EXPECT_EQ(entries[1].InfoType, 2);
    EXPECT_EQ(entries[1].InfoNumber, 0);
    EXPECT_EQ(entries[2].InfoNumber, 21);
    EXPECT_EQ(entries[2].InfoMessage, "Distress Acknowledgement received");
    EXPECT_EQ(entries[2].oDate, kWhen);
}

TEST_F(InfoLog, KeepsAtMostFiveHundredLines) {
    struct Case {
        int before;
        int after;
        QByteArray lastKept;  // the text of the last line left
    } cases[] = {{499, 500, "old 499"}, {500, 500, "old 499"}, {650, 500, "old 499"}, {3, 4, "old 3"}};
    for (const Case& c : cases) {
        WriteLog(c.before);
        // The log as the file holds it now: each case's own.
        cInfoLog log{f};
        ASSERT_TRUE(log.AddInfo(kWhen, 1, 30, "new"));
        const QList<QByteArray> lines = FileLines();
        ASSERT_EQ(lines.size(), c.after) << c.before;
        EXPECT_TRUE(lines.first().endsWith("\x02new\r")) << c.before;
        EXPECT_TRUE(lines.last().endsWith("\x02" + c.lastKept + "\r")) << c.before;
        for (const QByteArray& line : lines) EXPECT_TRUE(line.endsWith('\r'));
    }
}

TEST_F(InfoLog, TextStaysInTheAnsiCodePage) {
    ASSERT_TRUE(log.AddInfo(kWhen, 1, 30, QString::fromLatin1("Caf\xE9")));
    EXPECT_TRUE(File().endsWith("Caf\xE9\r\n"));
    const QList<InfoLogEntry> entries = log.ReadInfoLog();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].InfoMessage, QString::fromLatin1("Caf\xE9"));
}

// A damaged line takes nothing away but itself: it becomes an empty entry at its place and the
// other entries keep their indexes.
TEST_F(InfoLog, DamagedLineLeavesAnEmptyEntryAtItsPlace) {
    const QByteArray good1 = "2012-07-03 09:05:07\x02" "1\x02" "21\x02" "first\r\n";
    const QByteArray good2 = "2012-07-02 08:00:00\x02" "2\x02" "111\x02" "last\r\n";
    const QByteArray damaged[] = {
        "2012-07-03 09:00:00\x02" "1\x02" "30\r\n",                 // three fields
        "2012-07-03 09:00:00\x02" "1\x02" "30\x02" "a\x02" "b\r\n",  // five fields
        "yesterday\x02" "1\x02" "30\x02" "text\r\n",                 // no date
        "2012-07-03 09:00:00\x02" "x\x02" "30\x02" "text\r\n",       // kind not a number
        "2012-07-03 09:00:00\x02" "300\x02" "30\x02" "text\r\n",     // kind beyond a byte
        "2012-07-03 09:00:00\x02" "1\x02" "40000\x02" "text\r\n",    // number beyond 16 bits
        "\r\n",                                                      // empty line
    };
    for (const QByteArray& bad : damaged) {
        platform.WriteDataFile("InfoLog.txt", good1 + bad + good2);
        cInfoLog log{f};
        const QList<InfoLogEntry> entries = Loaded(log).ReadInfoLog();
        ASSERT_EQ(log.LineCount(), 3) << bad.constData();
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[0].InfoMessage, "first");
        EXPECT_EQ(entries[1].InfoType, 0);
        EXPECT_EQ(entries[1].InfoNumber, 0);
        EXPECT_TRUE(entries[1].InfoMessage.isEmpty());
        EXPECT_FALSE(entries[1].oDate.isValid());
        EXPECT_EQ(entries[2].InfoNumber, 111);
        EXPECT_EQ(entries[2].InfoMessage, "last");
    }
}

TEST_F(InfoLog, MissingLogReadsAsNoEntries) {
    WriteLog(2);
    ASSERT_EQ(Loaded(log).ReadInfoLog().size(), 2);
    cInfoLog missing{f};
    QFile::remove(platform.DataFolder() + "/InfoLog.txt");
    EXPECT_TRUE(Loaded(missing).ReadInfoLog().isEmpty());
    EXPECT_EQ(missing.LineCount(), 0);
}

TEST_F(InfoLog, NameIsFoundInAnyLetterCase) {
    platform.WriteDataFile("infolog.TXT", "2012-07-01 10:00:00\x02" "1\x02" "30\x02" "old\r\n");
    ASSERT_TRUE(log.AddInfo(kWhen, 1, 31, "new"));
    SettleWrites(f.Writes);
    EXPECT_EQ(platform.ReadDataFile("infolog.TXT").count('\n'), 2);
    EXPECT_EQ(log.ReadInfoLog().size(), 2);
}

TEST_F(InfoLog, FailureIsLoggedAndLeavesTheLogAlone) {
    // A folder where the log should be can be neither read nor replaced.
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("InfoLog.txt"));
    EXPECT_TRUE(log.AddInfo(kWhen, 1, 30, "lost")) << "handed over; the read fails on the writer";
    SettleWrites(f.Writes);
    EXPECT_TRUE(log.ReadInfoLog().isEmpty());
    EXPECT_TRUE(QFileInfo(platform.DataFolder() + "/InfoLog.txt").isDir());
    const QString errorLog = QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt"));
    // The error text and its file-error lines make one entry of the error log.
    EXPECT_TRUE(errorLog.contains("(InfoLog.AddInfo) Error '70': Permission denied.<CR><LF>Could not open the file"))
        << errorLog.toStdString();
    EXPECT_EQ(errorLog.count("\r\n"), 1);
    EXPECT_FALSE(f.gErrorQueue && f.gErrorQueue->Count() > 0);
}

TEST_F(InfoLog, WithoutADataFolderNothingIsWritten) {
    f.gConfiguration.DataPath.clear();
    EXPECT_FALSE(log.AddInfo(kWhen, 1, 30, "lost"));
    EXPECT_TRUE(log.ReadInfoLog().isEmpty());
}

// A notification reads and writes no file on the window thread: the log is read once on the
// writer, entries added meanwhile go on top of what it reads, and each change is written there.
TEST_F(InfoLog, ANotificationNeverUsesTheDiskOnTheWindowThread) {
    WriteLog(2);
    test::WindowThreadDiskUse disk(platform.DataFolder());
    ASSERT_TRUE(log.AddInfo(kWhen, 1, 30, "before it was read"));
    EXPECT_EQ(log.ReadInfoLog().size(), 1) << "until read, the entries added meanwhile";
    SettleWrites(f.Writes);
    ASSERT_TRUE(log.AddInfo(kWhen.addSecs(1), 2, 7, "after"));
    const QList<InfoLogEntry> entries = log.ReadInfoLog();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].InfoMessage, "after");
    EXPECT_EQ(entries[1].InfoMessage, "before it was read");
    EXPECT_EQ(entries[2].InfoMessage, "old 1");
    EXPECT_EQ(FileLines().size(), 4);
    EXPECT_EQ(disk.Uses(), QStringList());
}

// A view that asked for the log before it was read shows it again once it is: the reader is told.
TEST_F(InfoLog, AReaderBeforeTheLogIsReadIsToldOnceItIs) {
    WriteLog(3);
    int told = 0;
    log.SetLoadedHandler([&] { ++told; });
    EXPECT_TRUE(log.ReadInfoLog().isEmpty()) << "not read yet: nothing to show, and no wait";
    EXPECT_FALSE(log.Loaded());
    EXPECT_EQ(told, 0);
    SettleWrites(f.Writes);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Loaded());
    EXPECT_EQ(log.ReadInfoLog().size(), 3);
}

namespace {
// Counts the rewrites of the info log, on whatever thread.
struct InfoLogRewrites : IDiskUseWatch {
    void Used(const char* routine, const QString& path) override {
        if (QByteArray(routine) == "WriteFileAtomic" && path.endsWith("/InfoLog.txt")) ++Count;
    }
    std::atomic<int> Count{0};
};
}  // namespace

// With the data folder hung a notification does not wait: it is in the log in memory at once and
// lands once the folder answers. However many come meanwhile, one rewrite waits, with the newest
// log.
TEST_F(InfoLog, ANotificationWithTheFolderHungDoesNotWaitAndLandsLater) {
    WriteLog(1);
    Loaded(log);
    InfoLogRewrites rewrites;
    ScopedDiskUseWatch counting(rewrites);
    {
        test::HungFolder hung(platform.DataFolder());
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(log.AddInfo(kWhen.addSecs(i), 1, qint16(i), "new " + QString::number(i)));
        EXPECT_TRUE(hung.WaitUntilHolding());
        const QList<InfoLogEntry> entries = log.ReadInfoLog();
        ASSERT_EQ(entries.size(), 21);
        EXPECT_EQ(entries[0].InfoMessage, "new 19");
        EXPECT_EQ(hung.OnWindowThread(), QStringList());
        hung.Answer();
        SettleWrites(f.Writes);
    }
    const QList<QByteArray> lines = FileLines();
    ASSERT_EQ(lines.size(), 21);
    EXPECT_TRUE(lines.first().endsWith("\x02new 19\r"));
    EXPECT_TRUE(lines.last().endsWith("\x02old 1\r"));
    EXPECT_LE(rewrites.Count, 2);
}

}  // namespace
