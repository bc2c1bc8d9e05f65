#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>

#include "foundation/Foundation.h"
#include "messages/RemoteSeen.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

const QString kOld = QString(64, 'a');
const QString kNew = QString(64, 'b');
const QString kToken = QString(32, 'c');

struct RemoteSeen : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    std::optional<RemoteSeenFile> seen;

    RemoteSeen() {
        f.gConfiguration.DataPath = platform.DataFolder();
        platform.WriteDataFile("RemoteSeen.txt", ("2026121013;" + kOld + "\r\n2026121013;token;" + kToken + "\r\n").toLatin1());
        seen.emplace(f);
    }
    RemoteSeenMatch Find(const QString& digest, const QString& token) {
        RemoteSeenMatch match;
        EXPECT_FALSE(seen->Find(digest, token, match));
        return match;
    }
};

// The start reads the file on the writer; from then on a packet is checked, and noted, without the
// window thread looking at the data folder. Another program's change of the file meanwhile is not
// read; the program's own notes count as soon as they are handed over.
TEST_F(RemoteSeen, PacketsAreCheckedAgainstTheCopyReadAtTheStart) {
    seen->Load();
    EXPECT_TRUE(seen->Loading());
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());

    test::WindowThreadDiskUse used(platform.DataFolder());
    EXPECT_TRUE(Find(kOld, {}).Packet);
    EXPECT_TRUE(Find(kNew, kToken).Token);
    EXPECT_FALSE(Find(kNew, {}).Packet);

    platform.WriteDataFile("RemoteSeen.txt", "");
    EXPECT_TRUE(Find(kOld, {}).Packet) << "the copy is the program's";

    FileError noted{1, "not yet"};
    seen->Note(QDateTime(QDate(2026, 12, 10), QTime(14, 0), Qt::UTC), kNew, QString(32, 'd'),
               [&noted](const FileError& err) { noted = err; });
    EXPECT_TRUE(Find(kNew, {}).Packet) << "counted once handed over";
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(noted);
    EXPECT_TRUE(Find(kNew, QString(32, 'd')).Packet);
    EXPECT_TRUE(Find(kNew, QString(32, 'd')).Token);
    EXPECT_EQ(used.Uses().join("\n").toStdString(), "");
    EXPECT_TRUE(platform.ReadDataFile("RemoteSeen.txt").contains(kNew.toLatin1()));
}

// A data folder that does not answer at the start: the copy waits for it, and the window thread
// with it for nothing; the copy comes once the folder answers.
TEST_F(RemoteSeen, TheCopyWaitsForAFolderThatDoesNotAnswer) {
    std::optional<test::HungFolder> hung;
    hung.emplace(platform.DataFolder());
    seen->Load();
    ASSERT_TRUE(hung->WaitUntilHolding());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(seen->Loading());
    hung->Answer();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());
    EXPECT_TRUE(Find(kOld, {}).Packet);
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");
}

// A file that cannot be read: the packet is not taken for new, and the file is read again for the
// next one.
TEST_F(RemoteSeen, AnUnreadableFileIsAnErrorAndReadAgain) {
    platform.WriteDataFile("RemoteSeen.txt", "");
    QFile::remove(platform.DataFolder() + "/RemoteSeen.txt");
    ASSERT_TRUE(QDir().mkdir(platform.DataFolder() + "/RemoteSeen.txt"));
    seen->Load();
    test::SettleWrites(f.Writes);
    RemoteSeenMatch match;
    EXPECT_TRUE(seen->Find(kOld, {}, match));
    EXPECT_TRUE(seen->Loading()) << "read again";
    test::SettleWrites(f.Writes);

    // Mended: the packet after the next one finds the file read.
    ASSERT_TRUE(QDir().rmdir(platform.DataFolder() + "/RemoteSeen.txt"));
    platform.WriteDataFile("RemoteSeen.txt", ("2026121013;" + kOld + "\r\n").toLatin1());
    EXPECT_TRUE(seen->Find(kOld, {}, match));
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());
    EXPECT_TRUE(Find(kOld, {}).Packet);
}

}  // namespace
