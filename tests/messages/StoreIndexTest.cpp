/*
 * Checks that StoreIndex, built from a foundation, a log kind ("in" or "egc") and a folder getter,
 * removes from that folder's index the first line whose last colon-separated field is exactly the
 * given file name. Every other line, byte and line end must stay as it was. Each test writes an
 * index, calls Remove (directly, or through Delete without a receiver), and settles the
 * foundation's writer queue. It then compares the file's bytes and checks that no staging file is
 * left. The failure cases put a folder where the staged index or the index itself should be, and
 * read the resulting errors from the error queue, never from shown boxes.
 */
#include <QDir>
#include <memory>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/cErrorQueue.h"
#include "messages/StoreIndex.h"
#include "support/TestPlatform.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {
// The index of one store folder through its owner; each case names the folder and the kind.
class StoreIndexTest : public ::testing::Test {
protected:
    // Every path in these tests is built under this folder.
    StoreIndexTest() { f.gConfiguration.DataPath = platform.DataFolder(); }
    // QDir::Files lists plain files only, so a staged copy left behind shows up here, but a folder
    // such as in.tmp does not.
    QStringList Files(const QString& sub) const {
        return QDir(platform.DataFolder() + "/" + sub).entryList(QDir::Files);
    }

    // The removal as the views hand it over, carried out.
    void Delete(const QString& reference, const QString& dir, const QString& log) {
        // The getter returns the captured string as given, so backslashes or a trailing separator
        // in it reach StoreIndex unchanged.
        StoreIndex index(f, log, [dir] { return dir; });
        // With no receiver and an empty callback, nothing is notified; the rewrite itself runs on
        // the writer, so the file changes only in the next line.
        index.Remove(reference, nullptr, {});
        test::SettleWrites(f.Writes);
    }

    // Declared before f on purpose: members are built in order, and f takes platform.Os.
    test::TestPlatform platform;
    Foundation f{platform.Os};
};

struct IndexCase {
    const char* name;
    const char* log;        // strLog
    const char* fileName;   // the index as stored
    // QByteArray keeps CR, LF and raw bytes exactly, so the comparisons are byte for byte.
    QByteArray before;
    const char* reference;
    QByteArray after;
};

// A free-text field of an earlier line holds the reference; only the line that names the
// stored file may go.
const IndexCase kCases[] = {
    {"inbox",
     "in",
     "IN.IDX",
     "IN.001:102:0:0:06-12-31 23:59:812:345:120703-01.in:No:120703-02.in\r\n"
     "IN.002:102:0:0:07-01-01 00:01:100:346:Mem:No:120703-01.in\r\n",
     "120703-01.in",
     "IN.001:102:0:0:06-12-31 23:59:812:345:120703-01.in:No:120703-02.in\r\n"},
    {"EGC",
     "egc",
     "egc.idx",
     "EGC.001:Unk:-1:-1:-1:Unknown::-1:-1:12070301.egc:No:12070302.egc\r\n"
     "EGC.002:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:12070301.egc\r\n"
     "EGC.003:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:12070303.egc\r\n",
     "12070301.egc",
     "EGC.001:Unk:-1:-1:-1:Unknown::-1:-1:12070301.egc:No:12070302.egc\r\n"
     "EGC.003:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:12070303.egc\r\n"},
    {"only the first of two matching lines, empty lines kept",
     "in",
     "in.idx",
     "\r\nIN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:a.in\r\n\r\nIN.002:102:0:0:06-12-31 23:59:812:345:Mem:No:a.in\r\n",
     "a.in",
     "\r\n\r\nIN.002:102:0:0:06-12-31 23:59:812:345:Mem:No:a.in\r\n"},
    {"a last line without line end",
     "in",
     "in.idx",
     "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\nIN.002:1:0:0:06-12-31 23:59:1:1:Mem:No:b.in",
     "b.in",
     "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\n"},
    {"CR alone ends the lines: the newest of them goes, the others stay",
     "in",
     "in.idx",
     "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\rIN.002:1:0:0:06-12-31 23:59:1:1:Mem:No:b.in\r",
     "b.in",
     "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r"},
    {"CR alone, a line in the middle",
     "egc",
     "egc.idx",
     "EGC.001:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:1.egc\rEGC.002:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:2.egc\r"
     "EGC.003:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:3.egc\r",
     "2.egc",
     "EGC.001:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:1.egc\rEGC.003:102:31:1:0:2012-07-03 09:05:300:7:Mem:Yes:3.egc\r"},
    {"LF alone and mixed line ends are kept as they are",
     "in",
     "in.idx",
     "1:a.in\n2:b.in\r\n3:c.in\r",
     "b.in",
     "1:a.in\n3:c.in\r"},
    {"no line names the file",
     "in",
     "in.idx",
     "IN.001:1:0:0:06-12-31 23:59:1:1:a.in:No:b.in\r\n",
     "a.in",
     "IN.001:1:0:0:06-12-31 23:59:1:1:a.in:No:b.in\r\n"},
    {"the name must match whole and in case",
     "egc",
     "egc.idx",
     "1:x-a.egc\r\n2:A.EGC\r\n3:a.egc2\r\n",
     "a.egc",
     "1:x-a.egc\r\n2:A.EGC\r\n3:a.egc2\r\n"},
};
}  // namespace

TEST_F(StoreIndexTest, RemovesTheFirstLineNamingTheFile) {
    for (const IndexCase& c : kCases) {
        // The pointer difference is the case's index (0 to 8), so each case works in its own
        // subfolder and cannot see another case's index.
        const QString sub = QString("case%1").arg(&c - kCases);
        platform.WriteDataFile(sub + "/" + c.fileName, c.before);
        Delete(c.reference, platform.DataFolder() + "/" + sub, c.log);
        EXPECT_EQ(platform.ReadDataFile(sub + "/" + c.fileName), c.after) << c.name;
        // Exactly one file means the staged copy was renamed over the index or removed.
        EXPECT_EQ(Files(sub), QStringList{c.fileName}) << c.name;  // no temporary file stays
    }
}

// The inbox's and the EGC folder's indexes lose their line on the foundation's writer, to the
// same bytes; `done` follows once the index is rewritten.
TEST_F(StoreIndexTest, TheWriterRemovesTheSameLine) {
    for (const IndexCase& c : kCases) {
        const QString sub = QString("soon%1").arg(&c - kCases);
        platform.WriteDataFile(sub + "/" + c.fileName, c.before);
        bool done = false;
        QObject receiver;
        const QString dir = platform.DataFolder() + "/" + sub;
        StoreIndex index(f, c.log, [dir] { return dir; });
        index.Remove(c.reference, &receiver, [&done] { done = true; });
        // Still false straight after Remove, because the rewrite and then the callback happen only
        // when the writer runs.
        EXPECT_FALSE(done) << c.name;
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(platform.ReadDataFile(sub + "/" + c.fileName), c.after) << c.name;
        EXPECT_EQ(Files(sub), QStringList{c.fileName}) << c.name;
    }
    // No case queues an error, not even the ones where no line matches and the index keeps its
    // bytes.
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// A failure is told once it is known, also where the one who asked is gone by then.
TEST_F(StoreIndexTest, TheWritersFailureIsToldWhoeverWaits) {
    const QByteArray index = "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\n";
    platform.WriteDataFile("in.idx", index);
    // A folder with the staging name keeps the new index from being created, so the rewrite fails.
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("in.tmp"));
    bool done = false;
    auto receiver = std::make_unique<QObject>();
    StoreIndex owner(f, "in", [this] { return platform.DataFolder(); });
    owner.Remove("a.in", receiver.get(), [&done] { done = true; });
    // The receiver is gone before the writer runs: the callback must not fire, yet the failure is
    // still queued, once.
    receiver.reset();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(done);
    EXPECT_EQ(platform.ReadDataFile("in.idx"), index);
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cMsgLog.DeleteFromMsgLog) Error '75': ")) << told[0].toStdString();
}

TEST_F(StoreIndexTest, FolderWithBackslashesAndTrailingSeparator) {
    platform.WriteDataFile("Inbox/In.Idx", "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\nIN.002:x:b.in\r\n");
    // Mixed separators and a trailing backslash; the stored name "In.Idx" also differs in case
    // from the kind "in".
    QString dir = platform.DataFolder() + "/Inbox\\";
    Delete("a.in", dir, "in");
    EXPECT_EQ(platform.ReadDataFile("Inbox/In.Idx"), "IN.002:x:b.in\r\n");
}

TEST_F(StoreIndexTest, EmptyReferenceTouchesNoFile) {
    QDir(platform.DataFolder()).mkdir("Inbox");
    platform.WriteDataFile("EGC/egc.idx", ":1\r\n");
    // An empty reference must create no index in Inbox and must leave the EGC index byte for byte.
    Delete("", platform.DataFolder() + "/Inbox", "in");
    Delete("", platform.DataFolder() + "/EGC", "egc");
    EXPECT_TRUE(Files("Inbox").isEmpty());
    EXPECT_EQ(platform.ReadDataFile("EGC/egc.idx"), ":1\r\n");
}

TEST_F(StoreIndexTest, MissingIndexIsCreatedEmpty) {
    QDir(platform.DataFolder()).mkdir("EGC");
    // With no index present, an empty "egc.idx" is left behind, lower case as the kind gives it.
    Delete("a.egc", platform.DataFolder() + "/EGC", "egc");
    EXPECT_EQ(Files("EGC"), QStringList{"egc.idx"});
    EXPECT_EQ(platform.ReadDataFile("EGC/egc.idx"), "");
}

TEST_F(StoreIndexTest, MissingFolderIsQuiet) {
    // Nothing is created for a folder that does not exist, and no box is shown.
    Delete("a.in", platform.DataFolder() + "/none", "in");
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/none"));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(StoreIndexTest, AnsiBytesOfOtherLinesAreKept) {
    platform.WriteDataFile("in.idx", "IN.001:\xE9t\xE9:No:a.in\r\nIN.002:\xFF\x80:No:b\xE9.in\r\n");
    Delete(QString::fromUtf8("bé.in"), platform.DataFolder(), "in");
    EXPECT_EQ(platform.ReadDataFile("in.idx"), "IN.001:\xE9t\xE9:No:a.in\r\n");
}

// The message is gone but its line stays in the index: the user must hear of it.
TEST_F(StoreIndexTest, IndexThatCannotBeRewrittenOrReadIsReported) {
    const QByteArray index = "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\n";
    platform.WriteDataFile("in.idx", index);
    // A folder where the new index would be staged makes the rewrite fail.
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("in.tmp"));
    Delete("a.in", platform.DataFolder(), "in");
    EXPECT_EQ(platform.ReadDataFile("in.idx"), index);

    QDir(platform.DataFolder()).rmdir("in.tmp");
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("EGC"));
    // A folder named like the index makes opening it fail with a different error (70) from the
    // staging failure (75).
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("EGC/egc.idx"));
    Delete("a.egc", platform.DataFolder() + "/EGC", "egc");

    QStringList queued;
    queued << test::DrainErrorQueue(f);
    // Both expected texts share this tail: the file path is quoted, then comes the advice.
    const QString advice = "'.\r\nPlease make sure you have write access to this directory and file, and that the "
                           "file is not opened by another process.";
    // The two errors come in the order of the Delete calls.
    EXPECT_EQ(queued, (QStringList{"(cMsgLog.DeleteFromMsgLog) Error '75': Path/File access error.\r\n"
                                   "Could not open the file '" + platform.DataFolder() + "/in.idx" + advice,
                                   "(cMsgLog.DeleteFromMsgLog) Error '70': Permission denied.\r\n"
                                   "Could not open the file '" + platform.DataFolder() + "/EGC/egc.idx" + advice}));
    // Errors go to the queue only; no box is shown at once.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}
