#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskUse.h"
#include "support/HungFolder.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

namespace tidepost {
namespace {

TEST(DiskUse, PathsInsideAFolder) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/data/inbox/in.idx", "/data", true},
        {"/data", "/data", true},
        {"/data/", "/data", true},
        {"/data2/in.idx", "/data", false},
        {"/dat", "/data", false},
        {"/data/x", "", false},
        {"/data/sub/../../etc/passwd", "/data", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPathInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

// The strict-mode check sees what the window thread does to the folder, and only that.
TEST(DiskUse, TheWindowThreadsUsesOfAFolderAreNoted) {
    QTemporaryDir data, other;
    test::WindowThreadDiskUse uses(data.path());
    ASSERT_FALSE(WriteFileAtomic(data.path() + "/a.txt", "a"));
    ASSERT_FALSE(WriteFileAtomic(other.path() + "/b.txt", "b"));
    std::thread([&] { (void)WriteFileAtomic(data.path() + "/c.txt", "c"); }).join();
    QByteArray bytes;
    ASSERT_FALSE(ReadFileBytes(data.path() + "/a.txt", bytes));
    const QStringList noted = uses.Uses();
    EXPECT_TRUE(noted.contains("WriteFileAtomic " + data.path() + "/a.txt")) << noted.join("\n").toStdString();
    EXPECT_TRUE(noted.contains("ReadFileBytes " + data.path() + "/a.txt"));
    for (const QString& use : noted) {
        EXPECT_FALSE(use.contains("b.txt")) << use.toStdString();
        EXPECT_FALSE(use.contains("c.txt")) << use.toStdString();
    }
}

// A folder that stops answering holds the writer's thread, never the window's, until it answers.
TEST(DiskUse, AHungFolderHoldsTheWriterUntilItAnswers) {
    QTemporaryDir data;
    test::HungFolder hung(data.path());
    BackgroundWriter writer;
    writer.Write(data.path() + "/a.txt", [path = data.path() + "/a.txt"] { return WriteFileAtomic(path, "a"); });
    ASSERT_TRUE(hung.WaitUntilHolding());
    EXPECT_FALSE(writer.WaitForAll(std::chrono::milliseconds(50)));
    EXPECT_FALSE(QFile::exists(data.path() + "/a.txt"));
    hung.Answer();
    EXPECT_TRUE(writer.WaitForAll(std::chrono::seconds(10)));
    EXPECT_TRUE(QFile::exists(data.path() + "/a.txt"));
    EXPECT_TRUE(hung.OnWindowThread().isEmpty());
}

// The guard every area's fixture arms after its start fails the test at a use of the data folder
// on the window thread, and at nothing else: not before it is armed, not off the window thread,
// not outside the folder, not in the test's own file work.
TEST(DiskUse, TheArmedGuardFailsATestOnAWindowThreadUseOfTheDataFolder) {
    test::TestPlatform platform;
    const QString file = platform.DataFolder() + "/ErrorLog.txt";
    QByteArray bytes;
    (void)ReadFileBytes(file, bytes);
    platform.ArmDiskGuard();

    EXPECT_NONFATAL_FAILURE((void)ReadFileBytes(file, bytes), "ReadFileBytes " + file.toStdString());
    EXPECT_NONFATAL_FAILURE((void)WriteFileAtomic(platform.DataFolder() + "/inbox/../in.idx", "x"),
                            "the data folder was used on the window thread");

    QTemporaryDir elsewhere;
    (void)WriteFileAtomic(elsewhere.path() + "/a.txt", "a");
    std::thread([&] { (void)ReadFileBytes(file, bytes); }).join();
    BackgroundWriter writer;
    writer.Write(file, [file] { return WriteFileAtomic(file, "on the writer"); });
    EXPECT_TRUE(writer.WaitForAll(std::chrono::seconds(10)));
    platform.WriteDataFile("inbox/12070301.in", "laid out by the test");
    EXPECT_EQ(platform.ReadDataFile("ErrorLog.txt"), "on the writer");
    {
        const auto own = platform.OwnFiles();
        (void)RemoveFile(file);
    }
    EXPECT_EQ(platform.DiskGuard.Uses().size(), 2) << platform.DiskGuard.Uses().join("\n").toStdString();

    platform.DiskGuard.Disarm();
    (void)ReadFileBytes(file, bytes);
    EXPECT_EQ(platform.DiskGuard.Uses().size(), 2);
}

}  // namespace
}  // namespace tidepost
