#include <gtest/gtest.h>
#include <functional>

#include "foundation/Foundation.h"
#include "foundation/StoreFailureEpisode.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

// A failed write is handled on the window thread: its disk is told by the folders a look off that
// thread has found, never by asking the disk.
TEST(StoreFailureEpisodes, APathBelongsToTheDiskOfTheNearestKnownFolderHoldingIt) {
    StoreFailureEpisodes episodes;
    StoreFailureEpisode& unknown = episodes.Of("/data/inbox/in.idx");
    // Before any look, every path shares the data folder's one episode.
    EXPECT_EQ(&episodes.Of("/mnt/usb/egc/egc.idx"), &unknown);
    EXPECT_EQ(&episodes.Of(""), &unknown);

    episodes.KnowDisk("/data", "/");
    episodes.KnowDisk("/data/egc", "/mnt/usb");
    episodes.KnowDisk("\\mnt\\usb\\egc\\", "/mnt/usb");
    episodes.KnowDisk("relative", "/elsewhere");  // names no place: ignored
    const struct {
        const char* Path;
        const char* SameAs;
    } cases[] = {
        {"/data/inbox/in.idx", "/data"},
        {"/data", "/data"},
        {"/data/egc/egc.idx", "/mnt/usb/egc/x"},
        {"\\data\\egc\\EGC.001", "/data/egc"},
        {"/data/egcs/EGC.001", "/data/inbox"},  // a folder named alike is not inside it
        {"/mnt/usb/egc/EGC.002", "/data/egc"},
        {"relative/x", "/elsewhere/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(&episodes.Of(c.Path), &episodes.Of(c.SameAs));
    }
    EXPECT_NE(&episodes.Of("/data/inbox/in.idx"), &episodes.Of("/data/egc/egc.idx"));
    // A path under no known folder stays with the episode of a disk that cannot be told.
    EXPECT_EQ(&episodes.Of("/elsewhere/x"), &unknown);
}

namespace {

using test::DrainErrorQueue;

// The writers of one data disk as they report to its episode, on the window thread: each failure
// names the writer's file under /data; the boxes queued so far are taken as the operator closes
// them.
struct DiskEpisode : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    StoreFailureEpisodes& episodes = f.StoreFailures;

    void Fail(const QString& writer, int number = kErrDiskFull, const QString& folder = "/data") {
        const QString where = folder + u'/' + writer;
        episodes.Failed(f, where, writer, {number, number == kErrDiskFull ? "Disk full" : "Other"}, where, {},
                        [](const Foundation&, const FileError& e, const QString& where, const QStringList&) {
                            return where + ": " + e.description;
                        });
    }
    QStringList Shown() { return DrainErrorQueue(f); }
    void Look(bool room, const QString& folder = "/data") { episodes.FreeSpaceLooked(folder, room); }
    void SetUp() override { platform.ArmDiskGuard(); }
};

// Once its box has been shown, an episode ends only where the disk shows that it takes writes
// again. Whatever else happens meanwhile leaves the disk's next failure untold.
TEST_F(DiskEpisode, EndsOnlyWhenTheDiskShowsItTakesWritesAgain) {
    const struct Case {
        const char* what;
        int error;
        std::function<void(DiskEpisode&)> meanwhile;
        bool toldAgain;
    } cases[] = {
        {"nothing", kErrDiskFull, [](DiskEpisode&) {}, false},
        {"the writer told stores again", kErrDiskFull, [](DiskEpisode& d) { d.episodes.Succeeded("egc"); }, true},
        {"a writer that never failed writes", kErrDiskFull, [](DiskEpisode& d) { d.episodes.Succeeded("log"); },
         false},
        {"a writer that failed in an earlier episode writes", kErrDiskFull,
         [](DiskEpisode& d) { d.episodes.Succeeded("OUT.IDX"); }, false},
        {"a look finds room, none having found the disk low", kErrDiskFull,
         [](DiskEpisode& d) { d.Look(true); }, false},
        {"a look finds the disk low", kErrDiskFull, [](DiskEpisode& d) { d.Look(false); }, false},
        {"a look finds room after one found the disk low", kErrDiskFull,
         [](DiskEpisode& d) {
             d.Look(false);
             d.Look(true);
         },
         true},
        {"room on a read-only disk that a look found low", 70,
         [](DiskEpisode& d) {
             d.Look(false);
             d.Look(true);
         },
         false},
        {"room found low and back on another disk", kErrDiskFull,
         [](DiskEpisode& d) {
             d.Look(false, "/mnt/usb/egc");
             d.Look(true, "/mnt/usb/egc");
         },
         false},
    };
    episodes.KnowDisk("/data", "/");
    episodes.KnowDisk("/mnt/usb/egc", "/mnt/usb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OUT.IDX failed once, and the disk recovered since.
        Fail("OUT.IDX");
        Shown();
        episodes.Succeeded("OUT.IDX");
        ASSERT_FALSE(episodes.Open());

        Fail("egc", c.error);
        ASSERT_EQ(Shown(), QStringList{"/data/egc: " + QString(c.error == kErrDiskFull ? "Disk full" : "Other")});
        c.meanwhile(*this);
        Fail("egc", c.error);
        EXPECT_EQ(Shown().size(), c.toldAgain ? 1 : 0);

        // The disk recovers for the next case.
        episodes.Succeeded("egc");
        Look(true);
        ASSERT_FALSE(episodes.Open());
    }
}

// A recovery while the box still waits ends the episode once the box has been shown: a failure
// before then joins the box, one after it is told.
TEST_F(DiskEpisode, ARecoveryWhileTheBoxWaitsEndsTheEpisodeOnceItIsShown) {
    const std::function<void(DiskEpisode&)> recoveries[] = {
        [](DiskEpisode& d) { d.episodes.Succeeded("egc"); },
        [](DiskEpisode& d) {
            d.Look(false);
            d.Look(true);
        },
    };
    for (const auto& recover : recoveries) {
        SCOPED_TRACE(&recover - recoveries);
        Fail("egc");
        recover(*this);
        ASSERT_EQ(Shown().size(), 1);
        Fail("egc");
        EXPECT_EQ(Shown().size(), 1) << "recovered before the box was shown: the failure after it is told";

        recover(*this);
        Fail("egc");
        recover(*this);
        Fail("inbox");
        const QStringList shown = Shown();
        ASSERT_EQ(shown.size(), 1) << "the failure before the box was shown joins it";
        EXPECT_TRUE(shown[0].contains("/data/egc") && shown[0].contains("/data/inbox")) << shown[0].toStdString();
        Fail("egc");
        EXPECT_EQ(Shown(), QStringList{}) << "the box told of the failure after the recovery";

        recover(*this);
        ASSERT_FALSE(episodes.Open());
    }
}

// Before a look has found the disks, a failure is told in the episode of a disk that cannot be
// told. Once the look finds every place it told of on one disk, it is that disk's episode: the
// first look does not bring a second box for a disk that stays full.
TEST_F(DiskEpisode, AnEpisodeOpenedBeforeTheDisksWereKnownIsTheirsOnceFound) {
    Fail("egc");
    Fail("InfoLog.txt");
    ASSERT_EQ(Shown().size(), 1);
    episodes.KnowDisk("/data", "/");
    Fail("egc");
    Fail("InfoLog.txt");
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_TRUE(episodes.Of("/data/egc").Told("egc"));
    // The disk's looks end it as any.
    Look(false);
    Look(true);
    EXPECT_FALSE(episodes.Open());
    Fail("egc");
    EXPECT_EQ(Shown().size(), 1);
}

// Places found on two disks leave the episode where it is: a failure on either disk after the
// look is that disk's, and told.
TEST_F(DiskEpisode, AnEarlyEpisodeOfTwoDisksStaysApart) {
    Fail("egc", kErrDiskFull, "/mnt/usb");
    Fail("InfoLog.txt");
    ASSERT_EQ(Shown().size(), 1);
    episodes.KnowDisk("/data", "/");
    episodes.KnowDisk("/mnt/usb", "/mnt/usb");
    EXPECT_FALSE(episodes.Of("/data").Open());
    Fail("InfoLog.txt");
    EXPECT_EQ(Shown().size(), 1);
}

}  // namespace
