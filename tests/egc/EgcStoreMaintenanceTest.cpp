#include <QDir>
#include <QFile>
#include <optional>
#include <gtest/gtest.h>

#include "egc/EgcFixture.h"
#include "egc/EgcIndexLine.h"
#include "egc/EgcStore.h"
#include "messages/EgcCodes.h"
#include "support/HeldFlushes.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

struct EgcStore : EgcFixture {
    // Three stored EGCs: two routine (the older of 2006-12-30) and one distress.
    void ThreeStored() {
        WriteIndex("EGC.001:101:31:0:0:2006-12-31 10:00:5:1:+M:No:r2.egc\r\n"
                   "EGC.002:101:31:3:0:2006-12-01 10:00:5:1:+M:Yes:d.egc\r\n"
                   "EGC.003:101:31:0:0:2006-12-30 10:00:5:1:+M:No:r1.egc\r\n");
        for (const char* name : {"r1.egc", "r2.egc", "d.egc"}) WriteEgcFile(name);
    }
};

// Each step takes its line out of the owner's copy at once and hands the index's rewrite and then
// the file's removal to the writer; the next step reads the copy, without waiting for them.
TEST_F(EgcStore, CleanUpOrderAndLevels) {
    ThreeStored();
    HeldFlushes disk;
    EXPECT_TRUE(CleanUpDisk(e, 0));
    EXPECT_TRUE(CleanUpDisk(e, 0));
    EXPECT_FALSE(CleanUpDisk(e, 0)) << "a routine EGC displaces routine ones only";
    EXPECT_FALSE(CleanUpDisk(e, 2));
    EXPECT_TRUE(CleanUpDisk(e, 3));
    EXPECT_EQ(IndexLines().size(), 3) << "the rewrites wait for the disk";
    EXPECT_TRUE(QFile::exists(folder + "/r1.egc")) << "each file goes after its line";
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    disk.Release();
    SettleWrites(f.Writes);
    EXPECT_TRUE(IndexLines().isEmpty());
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});
}

// A file system may report the blocks a deletion frees only later: the room counts the bytes of
// the files it takes out, and stops once they make it, without going on through the store. A line
// whose file is already gone gives back nothing, and goes. It is made on the writer, before the
// new EGC is written.
TEST_F(EgcStore, TheRoomCountsTheBytesItDeletes) {
    WriteIndex("EGC.001:101:31:0:0:2006-12-01 10:00:5:1:+M:No:gone.egc\r\n"
               "EGC.002:101:31:0:0:2006-12-02 10:00:2000:1:+M:No:a.egc\r\n"
               "EGC.003:101:31:0:0:2006-12-03 10:00:2000:1:+M:No:b.egc\r\n"
               "EGC.004:101:31:0:0:2006-12-04 10:00:100000:1:+M:No:c.egc\r\n"
               "EGC.005:101:31:0:0:2006-12-05 10:00:100000:1:+M:No:d.egc\r\n");
    WriteEgcFile("a.egc", QByteArray(2000, 'x'));
    WriteEgcFile("b.egc", QByteArray(2000, 'x'));
    WriteEgcFile("c.egc", QByteArray(100000, 'x'));
    WriteEgcFile("d.egc", QByteArray(100000, 'x'));
    platform.Disk.Bytes = 1024;
    IndexFolder::Text text;
    text.Content = QByteArray(5000, 'n');
    text.Label = "EGC.006";
    text.LineOf = [](const QString& name) { return "EGC.006:101:31:0:0:2006-12-06 10:00:5000:1:+M:No:" + name.toLatin1(); };
    text.Room = EgcRoom(f, 0, 6000);
    std::optional<IndexFolder::Kept> kept;
    m.EgcStore.Keep(text, nullptr, [&](const IndexFolder::Kept& k) { kept = k; });
    SettleWrites(f.Writes);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->Failure);
    EXPECT_EQ(kept->Removed, (QStringList{"gone.egc", "a.egc", "b.egc", "c.egc"}));
    EXPECT_EQ(EgcFiles(), (QStringList{Disk(1), "d.egc", "egc.idx"}));
    const QStringList lines = {"EGC.005:101:31:0:0:2006-12-05 10:00:100000:1:+M:No:d.egc",
                               "EGC.006:101:31:0:0:2006-12-06 10:00:5000:1:+M:No:" + Disk(1)};
    EXPECT_EQ(IndexLines(), lines);
    EXPECT_EQ(QString::fromLatin1(m.EgcStore.Index()).split("\r\n", Qt::SkipEmptyParts), lines) << "the copy too";
    EXPECT_FALSE(m.EgcStore.HasFile("a.egc"));
}

TEST_F(EgcStore, FindOldest) {
    WriteIndex("EGC.001:101:31:0:0:2006-12-31 10:00:5:1:+M:No:a.egc\r\n"
               "EGC.002:101:31:0:0:2006-12-31 10:00:5:1:+M:yes:b.egc\r\n"  // same stamp: the earlier line wins
               "EGC.003:Unk:-1:-1:-1:2006-12-01 10:00:5:-1:Unknown:No:c.egc\r\n"
               "EGC.004:101:31:0:0:Unknown::5:1:+M:No:d.egc\r\n"
               "EGC.005:101:31:1:0:80-05-01 00:00:5:1:+M:No:e.egc\r\n"
               "EGC.006:101:31:1:0:81-05-01 00:00:5:1:+M:YES:f.egc\r\n"
               "EGC.007:101:31:x:0:1990-05-01 00:00:5:1:+M:No:g.egc\r\n");
    EXPECT_EQ(e.gEGC.FindOldestEGC(0, false), "a.egc");
    EXPECT_EQ(e.gEGC.FindOldestEGC(0, true), "b.egc");
    EXPECT_EQ(e.gEGC.FindOldestEGC(1, false), "f.egc") << "81 is 1981, 80 is 2080";
    EXPECT_EQ(e.gEGC.FindOldestEGC(255, false), "");
    EXPECT_EQ(e.gEGC.FindOldestEGC(3, false), "");
    QFile::remove(folder + "/egc.idx");
    ReadFolder();
    EXPECT_EQ(e.gEGC.FindOldestEGC(0, false), "") << "no index, no EGC";
}

TEST_F(EgcStore, DeleteKeepsEveryOtherLineByteForByte) {
    const QByteArray other = "EGC.002:101:31:3:0:2006-12-01 10:00:5:1:+M:Yes:d.egc\n";
    WriteIndex("EGC.001:101:31:0:0:2006-12-31 10:00:5:1:+M:No:a.egc\r\n" + other + "short line\r\nlast");
    WriteEgcFile("a.egc");
    view.Shown = true;
    EXPECT_TRUE(e.gEGC.DeleteEGC("a.egc"));
    EXPECT_EQ(view.Reloads, 0) << "the view loads again once the index is rewritten";
    SettleWrites(f.Writes);
    EXPECT_FALSE(QFile::exists(folder + "/a.egc"));
    EXPECT_EQ(EgcFile("egc.idx"), other + "short line\r\nlast");
    EXPECT_EQ(view.Reloads, 1);
    // A name not in the index: its file goes, the index stays.
    WriteEgcFile("x.egc");
    EXPECT_FALSE(e.gEGC.DeleteEGC("x.egc"));
    SettleWrites(f.Writes);
    EXPECT_FALSE(QFile::exists(folder + "/x.egc"));
    EXPECT_EQ(EgcFile("egc.idx"), other + "short line\r\nlast");
    // A line whose file is already gone is still removed.
    EXPECT_TRUE(e.gEGC.DeleteEGC("d.egc"));
    SettleWrites(f.Writes);
    EXPECT_EQ(EgcFile("egc.idx"), "short line\r\nlast");
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
}

TEST_F(EgcStore, DeleteNeverReachesOutsideTheFolder) {
    platform.WriteDataFile("keep.txt", "keep");
    WriteIndex("EGC.001:101:31:0:0:2006-12-31 10:00:5:1:+M:No:../keep.txt\r\n");
    EXPECT_TRUE(e.gEGC.DeleteEGC("../keep.txt"));
    SettleWrites(f.Writes);
    EXPECT_EQ(platform.ReadDataFile("keep.txt"), "keep");
    EXPECT_TRUE(IndexLines().isEmpty());
}

TEST_F(EgcStore, RepairCompletesUnkLinesFromTheLog) {
    WriteIndex("EGC.007:Unk:-1:-1:-1:2006-12-31 14:05:512:-1:Unknown:Yes:a.egc\r\n"
               "EGC.007:Unk:-1:-1:-1:Unknown::-1:-1:Unknown:No:b.egc\r\n"
               "EGC.008:Unk:-1:-1:-1:Unknown::-1:-1:Unknown:No:c.egc\r\n"
               "EGC.009:101:31:0:0:2006-12-31 14:05:512:1:+M:No:d.egc\r\n");
    e.gEGC.RepairEgcLog();
    EXPECT_EQ(IndexLines()[0].split(':')[1], "Unk") << "nothing changes while no log is loaded";
    EgcSpec s;
    s.Les = 5;
    s.Priority = 1;
    s.Date = "07-01-02";
    s.Time = "09:30";
    e.gEGC.DecodeEgcLog(Log({s}));
    view.Shown = true;
    e.gEGC.RepairEgcLog();
    SettleWrites(f.Writes);
    EXPECT_EQ(IndexLines(), (QStringList{"EGC.007:5:31:1:0:2007-01-02 09:30:512:1234:+M:Yes:a.egc",
                                         "EGC.007:5:31:1:0:2007-01-02 09:30:512:1234:+M:No:b.egc",
                                         "EGC.008:Unk:-1:-1:-1:Unknown::-1:-1:Unknown:No:c.egc",
                                         "EGC.009:101:31:0:0:2006-12-31 14:05:512:1:+M:No:d.egc"}));
    EXPECT_EQ(view.Reloads, 1);
    EXPECT_EQ(alarm.Raised, 0);
    EXPECT_FALSE(QFile::exists(folder + "/egc.bak"));
}

// The unit's log keeps the lines of the EGCs deleted before under the same name: an "Unk" line
// takes the log line of its own date and time, or the newest of its name when none has them.
TEST_F(EgcStore, RepairTakesTheLogLineOfTheLinesOwnTime) {
    WriteIndex("EGC.001:101:31:0:0:2006-12-31 06:00:12:1:+M:No:old.egc\r\n"
               "EGC.001:Unk:-1:-1:-1:2006-12-31 07:00:16:-1:Unknown:No:new.egc\r\n"
               "EGC.002:Unk:-1:-1:-1:2006-12-31 08:01:5:-1:Unknown:No:two.egc\r\n");
    const auto logged = [](int number, const char* time, int priority, int size, int ref) {
        EgcSpec s;
        s.Number = number;
        s.Time = time;
        s.Priority = priority;
        s.Size = size;
        s.Ref = ref;
        return s;
    };
    e.gEGC.DecodeEgcLog(Log({logged(1, "06:00", 0, 12, 1), logged(2, "06:30", 1, 9, 3), logged(1, "07:00", 3, 16, 2),
                             logged(2, "08:00", 2, 5, 4)}));
    HeldFlushes disk;
    const QStringList before = IndexLines();
    e.gEGC.RepairEgcLog();
    // A reply handler repairs: it neither waits for the disk nor makes the alarm wait.
    EXPECT_EQ(alarm.Raised, 1);
    EXPECT_EQ(IndexLines(), before);
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    disk.Release();
    SettleWrites(f.Writes);
    EXPECT_EQ(IndexLines(), (QStringList{"EGC.001:101:31:0:0:2006-12-31 06:00:12:1:+M:No:old.egc",
                                         "EGC.001:101:31:3:0:2006-12-31 07:00:16:2:+M:No:new.egc",
                                         "EGC.002:101:31:2:0:2006-12-31 08:00:5:4:+M:No:two.egc"}));
    EXPECT_EQ(alarm.Raised, 1);
}

// The index cannot be rewritten (a folder stands where it is staged): its lines and files stay,
// the failure goes to the error log, and the next clean-up finds the line again.
TEST_F(EgcStore, ACleanUpThatCannotRewriteTheIndexLogsIt) {
    ThreeStored();
    ASSERT_TRUE(QDir(folder).mkdir("egc.bak"));
    EXPECT_TRUE(e.gEGC.DeleteEGC("r1.egc"));
    SettleWrites(f.Writes);
    EXPECT_EQ(IndexLines().size(), 3);
    EXPECT_TRUE(QFile::exists(folder + "/r1.egc"));
    EXPECT_TRUE(ErrorLogText().contains("(cEGC.DeleteEGC) Error '")) << ErrorLogText().toStdString();
    EXPECT_EQ(e.gEGC.FindOldestEGC(0, false), "r1.egc") << "its line is in the index still";
}

TEST_F(EgcStore, RepairOfAnEmptyIndexChangesNothing) {
    e.gEGC.DecodeEgcLog(Log({{7}}));
    e.gEGC.RepairEgcLog();
    SettleWrites(f.Writes);
    EXPECT_EQ(EgcFiles(), QStringList{"egc.idx"});
    EXPECT_EQ(EgcFile("egc.idx"), "");
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

TEST_F(EgcStore, IndexLineShapes) {
    EgcLogEntry r;
    r.Les = 5;
    r.Service = 31;
    r.Priority = 2;
    r.Language = 0;
    r.Date = "2006-12-31";
    r.Time = "14:05";
    r.Length = 70000;
    r.RefNo = 99999;
    r.Routing = "Mem";
    r.FileName = "EGC.007";
    EXPECT_EQ(EgcIndexLineText(r, "06123101.egc"), "EGC.007:005:31:2:0:2006-12-31 14:05:70000:99999:Mem:No:06123101.egc");
    r.Les = -1;
    r.Date = r.Time = "Unknown";
    const QString unknown = EgcIndexLineText(r, "x.egc");
    EXPECT_EQ(unknown.split(':').size(), 12);
    EXPECT_TRUE(unknown.startsWith("EGC.007:Unk:"));
    const auto row = EgcRowFromIndexLine(unknown);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Urgent);
    EXPECT_TRUE(row->Unread);
    EXPECT_EQ(row->Cells[6], "Unknown");
}

TEST(EgcCodes, DataTexts) {
    EXPECT_EQ(ConvertEGCData(-1), "Unknown");
    EXPECT_EQ(ConvertEGCData(0), "0");
    EXPECT_EQ(ConvertEGCData(-2), "-2");
    EXPECT_EQ(ConvertEGCData(99999), "99999");
    EXPECT_EQ(ConvertEGCServiceNo(44), ConvertEGCServiceNo(34));
    EXPECT_EQ(ConvertEGCServiceNo(73), ConvertEGCServiceNo(72));
    for (int code : {1, 12, 32}) EXPECT_EQ(ConvertEGCServiceNo(code), "Unknown");
}

}  // namespace
