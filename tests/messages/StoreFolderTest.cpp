#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/cErrorQueue.h"
#include "messages/IndexFolder.h"
#include "support/FailingStaging.h"
#include "support/HeldFlushes.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {
// A store folder through its owner; each case names the folder and the kind.
class StoreFolderTest : public ::testing::Test {
protected:
    StoreFolderTest() { f.gConfiguration.DataPath = platform.DataFolder(); }
    QStringList Files(const QString& sub) const {
        return QDir(platform.DataFolder() + "/" + sub).entryList(QDir::Files);
    }
    // An owner of `dir`, its folder read as at the start.
    static StoreFolderRules Rules(const QString& ext, std::function<QString()> dir) {
        return ext == "egc" ? StoreFolderRules::Egc(std::move(dir)) : StoreFolderRules::Inbox(std::move(dir));
    }
    std::unique_ptr<IndexFolder> Owner(const QString& ext, const QString& dir) {
        auto owner = std::make_unique<IndexFolder>(f, counters, Rules(ext, [dir] { return dir; }));
        owner->Load();
        test::SettleWrites(f.Writes);
        return owner;
    }
    // The removal as the views hand it over, carried out.
    void Delete(const QString& reference, const QString& dir, const QString& ext) {
        Owner(ext, dir)->Remove(reference, nullptr, {});
        test::SettleWrites(f.Writes);
    }
    IndexFolder::Text Text(const QByteArray& content, const QString& label) const {
        IndexFolder::Text text;
        text.Content = content;
        text.Label = label;
        text.LineOf = [label](const QString& name) { return (label + ":" + name).toLatin1(); };
        return text;
    }

    test::TestPlatform platform;
    Foundation f{platform.Os};
    MessageFileCounters counters;
};

struct IndexCase {
    const char* name;
    const char* log;        // strLog
    const char* fileName;   // the index as stored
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

// The line goes from the owner's copy at once and from the file on the writer, to the same bytes;
// `done` follows once the index is rewritten and the file is gone.
TEST_F(StoreFolderTest, RemovesTheFirstLineNamingTheFileFromTheCopyAndTheDisk) {
    for (const IndexCase& c : kCases) {
        const QString sub = QString("case%1").arg(&c - kCases);
        platform.WriteDataFile(sub + "/" + c.fileName, c.before);
        platform.WriteDataFile(sub + "/" + c.reference, "text");
        const QString dir = platform.DataFolder() + "/" + sub;
        auto owner = Owner(c.log, dir);
        bool done = false;
        QObject receiver;
        owner->Remove(c.reference, &receiver, [&done](const StoreFolder::Removal& r) {
            done = !r.Line && !r.File;
        });
        EXPECT_EQ(owner->Index(), c.after) << c.name;
        EXPECT_FALSE(done) << c.name;
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(platform.ReadDataFile(sub + "/" + c.fileName), c.after) << c.name;
        // The text's file went after its line, and no temporary file stays.
        EXPECT_EQ(Files(sub), QStringList{c.fileName}) << c.name;
        EXPECT_FALSE(owner->HasFile(c.reference)) << c.name;
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// A new text takes the first free name of the day from the copy in memory; its file, its name in
// the folder and its line are on the disk when its outcome comes, and nothing of it was done on the
// window thread.
TEST_F(StoreFolderTest, AKeptTextIsOnTheDiskWhenItsOutcomeComes) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "IN.001:12070301.in\r\n");
    platform.WriteDataFile("inbox/12070301.in", "first");
    auto owner = Owner("in", dir);
    test::HeldFlushes disk;
    test::WindowThreadDiskUse window(platform.DataFolder());
    std::optional<IndexFolder::Kept> kept;
    const QString name = owner->Keep(Text("second", "IN.002"), nullptr, [&](const IndexFolder::Kept& k) { kept = k; });
    EXPECT_EQ(name, "12070302.in");
    EXPECT_TRUE(owner->HasFile(name));
    EXPECT_TRUE(owner->IsWaiting("IN.002"));
    EXPECT_EQ(owner->Index(), "IN.001:12070301.in\r\nIN.002:12070302.in\r\n") << "the copy has its line at once";
    ASSERT_TRUE(disk.WaitForAsked(1));
    EXPECT_FALSE(kept) << "the outcome waits for the flushes";
    disk.Release();
    test::SettleWrites(f.Writes);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->Failure);
    EXPECT_EQ(kept->Name, "12070302.in");
    EXPECT_FALSE(owner->Waiting());
    EXPECT_EQ(platform.ReadDataFile("inbox/12070302.in"), "second");
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), "IN.001:12070301.in\r\nIN.002:12070302.in\r\n");
    EXPECT_FALSE(QFile::exists(dir + "/12070302.in.unindexed~")) << "the mark goes once the line is on the disk";
    EXPECT_EQ(window.Uses(), QStringList{});
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
}

// A text the disk will not take leaves nothing, in the folder or in the copy, and its name is free.
TEST_F(StoreFolderTest, AFailedKeepLeavesNothing) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "");
    auto owner = Owner("in", dir);
    test::HeldFlushes disk;
    disk.Release();
    disk.Fail(ENOSPC);
    std::optional<IndexFolder::Kept> kept;
    const QString name = owner->Keep(Text("text", "IN.001"), nullptr, [&](const IndexFolder::Kept& k) { kept = k; });
    test::SettleWrites(f.Writes);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Failure.number, 61);
    EXPECT_EQ(owner->Index(), "");
    EXPECT_FALSE(owner->HasFile(name));
    EXPECT_EQ(Files("inbox"), QStringList{"in.idx"});
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), "");
}

// A removal whose line cannot go leaves the line and the file, in the folder and in the copy, and
// is told once it is known, also where the one who asked is gone by then.
TEST_F(StoreFolderTest, ARemovalWhoseLineCannotGoKeepsLineAndFile) {
    const QByteArray index = "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\n";
    platform.WriteDataFile("in.idx", index);
    platform.WriteDataFile("a.in", "text");
    auto owner = Owner("in", platform.DataFolder());
    ASSERT_TRUE(QDir(platform.DataFolder()).mkdir("in.bak"));
    bool done = false;
    auto receiver = std::make_unique<QObject>();
    EXPECT_TRUE(owner->Remove("a.in", receiver.get(), [&done](const StoreFolder::Removal&) { done = true; }));
    EXPECT_EQ(owner->Index(), "");
    receiver.reset();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(done);
    EXPECT_EQ(platform.ReadDataFile("in.idx"), index);
    EXPECT_EQ(platform.ReadDataFile("a.in"), "text");
    EXPECT_EQ(owner->Index(), index) << "the copy takes the line back";
    EXPECT_TRUE(owner->HasFile("a.in"));
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cMsgLog.DeleteFromMsgLog) Error '75': ")) << told[0].toStdString();
}

// The name of a text whose removal is still on its way is not given to a new one: once it is gone,
// it is free again.
TEST_F(StoreFolderTest, ANameIsGivenAgainOnlyOnceItsRemovalIsDone) {
    const QString dir = platform.DataFolder() + "/egc";
    platform.WriteDataFile("egc/egc.idx", "EGC.001:12070301.egc\r\n");
    platform.WriteDataFile("egc/12070301.egc", "old");
    auto owner = Owner("egc", dir);
    test::HeldFlushes disk;
    owner->Remove("12070301.egc", nullptr, {});
    EXPECT_EQ(owner->Keep(Text("new", "EGC.002"), nullptr, {}), "12070302.egc");
    disk.Release();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(owner->HasFile("12070301.egc"));
    EXPECT_EQ(platform.ReadDataFile("egc/12070302.egc"), "new");
    EXPECT_EQ(platform.ReadDataFile("egc/egc.idx"), "EGC.002:12070302.egc\r\n");
}

// A folder that does not answer holds the owner's writer, never the window: the texts wait in
// memory, named, and each is stored once when the folder answers.
TEST_F(StoreFolderTest, AFolderThatDoesNotAnswerHoldsTheTextsInMemory) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "");
    auto owner = Owner("in", dir);
    test::HungFolder hung(dir);
    test::WindowThreadDiskUse window(platform.DataFolder());
    int stored = 0;
    const auto count = [&stored](const IndexFolder::Kept& k) { stored += k.Failure ? 0 : 1; };
    EXPECT_EQ(owner->Keep(Text("one", "IN.001"), nullptr, count), "12070301.in");
    ASSERT_TRUE(hung.WaitUntilHolding());
    EXPECT_EQ(owner->Keep(Text("two", "IN.002"), nullptr, count), "12070302.in");
    owner->Mark(ReadMark::Read, "12070301.in", nullptr, {});
    EXPECT_EQ(owner->WaitingLabels(), (QStringList{"IN.001", "IN.002"}));
    EXPECT_FALSE(owner->HasRoomFor(HeldTexts::kMostBytes));
    EXPECT_EQ(stored, 0);
    hung.Answer();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(stored, 2);
    EXPECT_FALSE(owner->Waiting());
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), "IN.001:12070301.in\r\nIN.002:12070302.in\r\n");
    EXPECT_EQ(window.Uses(), QStringList{});
    EXPECT_EQ(hung.OnWindowThread(), QStringList{});
}

// Past what memory may hold for a disk that does not answer, texts stay on the transceiver: of a
// download's offer, those that would not fit with the texts waiting and the offered before them;
// a text fetched that cannot wait. A text that sounds an alarm is always fetched, and waits past
// the bound. Once nothing waits, nothing is left out.
TEST_F(StoreFolderTest, TextsPastTheBoundAreLeftOnTheTransceiver) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "");
    auto owner = Owner("in", dir);
    owner->SetWaitingBound({10, 3});
    test::HungFolder hung(dir);
    EXPECT_EQ(owner->Keep(Text("1234", "IN.001"), nullptr, {}), "12070301.in");
    ASSERT_TRUE(hung.WaitUntilHolding());
    EXPECT_EQ(owner->Fetchable({{"IN.002", 4}, {"IN.003", 4}, {"IN.004", 9, true}, {"IN.005", 1}}),
              (QStringList{"IN.002", "IN.004"}));
    EXPECT_EQ(owner->LeftOnUnit(), (QStringList{"IN.003", "IN.005"}));
    EXPECT_EQ(owner->Keep(Text("1234", "IN.002"), nullptr, {}), "12070302.in");
    EXPECT_EQ(owner->Keep(Text("5678", "IN.006"), nullptr, {}), "") << "14 bytes would wait";
    IndexFolder::Text alarm = Text("MAYDAY...", "IN.004");
    alarm.Alarm = true;
    EXPECT_EQ(owner->Keep(alarm, nullptr, {}), "12070303.in");
    EXPECT_EQ(owner->WaitingLabels(), (QStringList{"IN.001", "IN.002", "IN.004"}));
    EXPECT_EQ(owner->LeftOnUnit(), (QStringList{"IN.003", "IN.005", "IN.006"}));
    hung.Answer();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(owner->LeftOnUnit().isEmpty());
    EXPECT_EQ(owner->Fetchable({{"IN.003", 4}, {"IN.005", 1}, {"IN.006", 4}}),
              (QStringList{"IN.003", "IN.005", "IN.006"}));
}

// While the first read of the folder waits for the disk, no text can wait: only one that sounds an
// alarm is fetched.
TEST_F(StoreFolderTest, AFolderNotReadYetFetchesOnlyAlarms) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "");
    std::optional<test::HungFolder> hung(std::in_place, dir);
    IndexFolder owner(f, counters, StoreFolderRules::Inbox([dir] { return dir; }));
    owner.Load();
    ASSERT_TRUE(hung->WaitUntilHolding());
    EXPECT_EQ(owner.Fetchable({{"IN.001", 4}, {"IN.002", 4, true}}), QStringList{"IN.002"});
    EXPECT_EQ(owner.LeftOnUnit(), QStringList{"IN.001"});
    hung.reset();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(owner.LeftOnUnit().isEmpty());
    EXPECT_EQ(owner.Fetchable({{"IN.001", 4}, {"IN.002", 4, true}}), (QStringList{"IN.001", "IN.002"}));
}

// Another folder named by the settings is read anew; a folder that is not there is a failure of
// the read, and nothing can be kept in it.
TEST_F(StoreFolderTest, TheFolderTheSettingsNameIsTheOneRead) {
    QString dir = platform.DataFolder() + "/one";
    platform.WriteDataFile("one/in.idx", "IN.001:12070301.in\r\n");
    platform.WriteDataFile("two/in.idx", "IN.009:12070309.in\r\n");
    IndexFolder owner(f, counters, StoreFolderRules::Inbox([&dir] { return dir; }));
    EXPECT_FALSE(owner.Loaded());
    EXPECT_EQ(owner.Keep(Text("x", "IN.002"), nullptr, {}), "") << "not read yet";
    owner.Load();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(owner.Index(), "IN.001:12070301.in\r\n");
    dir = platform.DataFolder() + "/two";
    EXPECT_FALSE(owner.Loaded());
    owner.Load();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(owner.Loaded());
    EXPECT_EQ(owner.Index(), "IN.009:12070309.in\r\n");
    dir = platform.DataFolder() + "/none";
    owner.Load();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(owner.Loaded());
    EXPECT_EQ(owner.LoadFailure().number, 76);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

// A read again (after a rewrite the disk refused) brings the disk's index, with what the verbs
// changed meanwhile made again in it.
TEST_F(StoreFolderTest, AReadAgainKeepsWhatTheVerbsChangedMeanwhile) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:12070301.in\r\n");
    platform.WriteDataFile("inbox/12070301.in", "x");
    auto owner = Owner("in", dir);
    test::HeldFlushes disk;
    disk.Release();
    owner->Reload();
    owner->Mark(ReadMark::Read, "12070301.in", nullptr, {});
    const QString name = owner->Keep(Text("y", "IN.002"), nullptr, {});
    test::SettleWrites(f.Writes);
    const QByteArray expected = "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:Yes:12070301.in\r\nIN.002:" + name.toLatin1() + "\r\n";
    EXPECT_EQ(owner->Index(), expected);
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), expected);
}

// Keeps handed over after a read of the folder follow it, also where keeps before the read still
// wait for the writer: the copy the read brings has each of their lines once, as the file does.
TEST_F(StoreFolderTest, AKeepAfterAReadIsInTheCopyOnce) {
    const QString dir = platform.DataFolder() + "/inbox";
    platform.WriteDataFile("inbox/in.idx", "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:12070301.in\r\n");
    platform.WriteDataFile("inbox/12070301.in", "x");
    auto owner = Owner("in", dir);
    test::HeldFlushes disk;
    // The writer is held by the mark's flush while the next keep, the read and a keep after it wait.
    owner->Mark(ReadMark::Read, "12070301.in", nullptr, {});
    ASSERT_TRUE(disk.WaitForAsked(1));
    EXPECT_EQ(owner->Keep(Text("a", "IN.002"), nullptr, {}), "12070302.in");
    owner->Reload();
    EXPECT_EQ(owner->Keep(Text("b", "IN.003"), nullptr, {}), "12070303.in");
    disk.Release();
    test::SettleWrites(f.Writes);
    const QByteArray expected = "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:Yes:12070301.in\r\nIN.002:12070302.in\r\n"
                                "IN.003:12070303.in\r\n";
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), expected);
    EXPECT_EQ(owner->Index(), expected);
}

TEST_F(StoreFolderTest, FolderWithBackslashesAndTrailingSeparator) {
    platform.WriteDataFile("Inbox/In.Idx", "IN.001:1:0:0:06-12-31 23:59:1:1:Mem:No:a.in\r\nIN.002:x:b.in\r\n");
    QString dir = platform.DataFolder() + "/Inbox\\";
    Delete("a.in", dir, "in");
    EXPECT_EQ(platform.ReadDataFile("Inbox/In.Idx"), "IN.002:x:b.in\r\n");
}

TEST_F(StoreFolderTest, EmptyReferenceTouchesNoFile) {
    QDir(platform.DataFolder()).mkdir("Inbox");
    platform.WriteDataFile("EGC/egc.idx", ":1\r\n");
    Delete("", platform.DataFolder() + "/Inbox", "in");
    Delete("", platform.DataFolder() + "/EGC", "egc");
    EXPECT_EQ(Files("Inbox"), QStringList{"in.idx"}) << "the read made the missing index";
    EXPECT_EQ(platform.ReadDataFile("EGC/egc.idx"), ":1\r\n");
}

TEST_F(StoreFolderTest, AMissingIndexIsCreatedEmptyByTheRead) {
    QDir(platform.DataFolder()).mkdir("EGC");
    auto owner = Owner("egc", platform.DataFolder() + "/EGC");
    EXPECT_TRUE(owner->Loaded());
    EXPECT_EQ(Files("EGC"), QStringList{"egc.idx"});
    EXPECT_EQ(platform.ReadDataFile("EGC/egc.idx"), "");
}

TEST_F(StoreFolderTest, AnsiBytesOfOtherLinesAreKept) {
    platform.WriteDataFile("in.idx", "IN.001:\xE9t\xE9:No:a.in\r\nIN.002:\xFF\x80:No:b\xE9.in\r\n");
    Delete(QString::fromUtf8("bé.in"), platform.DataFolder(), "in");
    EXPECT_EQ(platform.ReadDataFile("in.idx"), "IN.001:\xE9t\xE9:No:a.in\r\n");
}

// A name with a separator in the index reaches no file outside the folder: only its line goes.
TEST_F(StoreFolderTest, ARemovalNeverReachesOutsideTheFolder) {
    platform.WriteDataFile("keep.txt", "keep");
    platform.WriteDataFile("EGC/egc.idx", "EGC.001:../keep.txt\r\n");
    Delete("../keep.txt", platform.DataFolder() + "/EGC", "egc");
    EXPECT_EQ(platform.ReadDataFile("keep.txt"), "keep");
    EXPECT_EQ(platform.ReadDataFile("EGC/egc.idx"), "");
}

// Every rewrite of an index (a removal, a rewrite) is staged under the folder's one staging name:
// where it cannot be made there, each fails alike and the index stays as it was. The staging file
// an earlier version used for a removal, where a cut left one, goes when the folder is read.
TEST_F(StoreFolderTest, EachIndexIsStagedUnderItsOneNameAndAnEarlierOneLeftByACutGoes) {
    struct Case {
        const char* ext;
        const char* sub;
        const char* index;
        const char* staging;
        const char* earlier;
    };
    const Case cases[] = {{"in", "Inbox", "in.idx", "in.bak", "in.tmp"},
                          {"egc", "EGC", "egc.idx", "egc.bak", "egc.tmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const QString sub = c.sub;
        const QString dir = platform.DataFolder() + "/" + sub;
        const QByteArray a = QByteArray("a.") + c.ext;
        const QByteArray b = QByteArray("b.") + c.ext;
        const QByteArray index = "X.001:" + a + "\r\nX.002:" + b + "\r\n";
        platform.WriteDataFile(sub + "/" + c.index, index);
        platform.WriteDataFile(sub + "/" + a, "a");
        platform.WriteDataFile(sub + "/" + b, "b");
        platform.WriteDataFile(sub + "/" + c.earlier, "half a rewrite");
        auto owner = Owner(c.ext, dir);
        EXPECT_FALSE(QFile::exists(dir + "/" + c.earlier)) << "gone at the read";

        ASSERT_TRUE(QDir(dir).mkdir(c.staging));
        std::optional<StoreFolder::Removal> removed;
        owner->Remove(QString::fromLatin1(a), nullptr, [&](const StoreFolder::Removal& r) { removed = r; }, false);
        std::optional<FileError> rewritten;
        owner->Rewrite([](QByteArray& content) { content.replace("X.002", "Y.002"); return true; }, nullptr,
                       [&](const FileError& err) { rewritten = err; });
        test::SettleWrites(f.Writes);
        ASSERT_TRUE(removed && rewritten);
        EXPECT_TRUE(removed->Line) << "the removal is staged there";
        EXPECT_TRUE(*rewritten) << "so is the rewrite";
        EXPECT_EQ(platform.ReadDataFile(sub + "/" + c.index), index);
        EXPECT_TRUE(QFile::exists(dir + "/" + a));

        ASSERT_TRUE(QDir(dir).rmdir(c.staging));
        removed.reset();
        owner->Remove(QString::fromLatin1(a), nullptr, [&](const StoreFolder::Removal& r) { removed = r; });
        test::SettleWrites(f.Writes);
        ASSERT_TRUE(removed);
        EXPECT_FALSE(removed->Line);
        EXPECT_EQ(platform.ReadDataFile(sub + "/" + c.index), "X.002:" + b + "\r\n");
        EXPECT_EQ(Files(sub), (QStringList{b, c.index})) << "no staging file is left";
        test::DrainErrorQueue(f);
    }
}
