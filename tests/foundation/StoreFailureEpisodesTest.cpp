#include <gtest/gtest.h>

#include "foundation/StoreFailureEpisode.h"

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
