// A slow disk is not a silent one. On an aged SD card every flush takes a second and more, and a
// start or a send queues a dozen of them: a store folder's read or writes then wait far longer
// than the watch's while, yet every call comes back. The watch tells "does not answer" only once
// one call of the data disk's writer has not come back for that while, and when the folder
// answers again the operator hears so once, or, where the notice was not shown yet, never sees it.
#include <QDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "messages/MessagesFixture.h"
#include "messages/StoreFolderWatch.h"
#include "platform/AtomicFile.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

constexpr qint64 kFlushMs = 1500;

struct SlowDiskWatch : test::MessagesFixture {
    test::ToldTexts told{f};

    // Writes of the data folder handed to its writer ahead of the folder's read, as a start's
    // settings file, logs and markers are: each flushes its staged file and then the folder.
    void QueueWrites(int count) {
        for (int i = 0; i < count; ++i) {
            const QString path = platform.DataFolder() + "/queued" + QString::number(i) + ".txt";
            f.Writes.Write(path, [path] { return WriteFileAtomic(path, "queued"); });
        }
    }

    // The folders whose read waits behind the queue, and what the operator is told of each.
    struct Folder {
        const char* name;
        std::function<StoreFolder&(Messages&)> of;
        QString silent;
        QString again;
    };
    std::vector<Folder> Folders() const {
        const QString data = platform.DataFolder();
        return {
            {"the inbox", [](Messages& m) -> StoreFolder& { return m.InboxStore; },
             "The data folder " + data + " does not answer.",
             "The folder " + data + " answers again. The texts held in memory are stored now, and the "
             "downloads go on as usual."},
            {"the sent items", [](Messages& m) -> StoreFolder& { return m.SentItems; },
             "The folder of sent items " + f.gOutboxDir + " does not answer.",
             "The folder of sent items " + f.gOutboxDir + " answers again. The sent items that waited are "
             "written there now, and messages are sent as usual."},
        };
    }
    int Told(const QString& text) {
        int count = 0;
        for (const QString& t : told.All())
            if (t.startsWith(text)) ++count;
        return count;
    }
};

TEST_F(SlowDiskWatch, AQueueOfSlowFlushesIsNoSilenceButOneCallThatDoesNotComeBackIs) {
    for (const Folder& folder : Folders()) {
        SCOPED_TRACE(folder.name);
        told.Clear();
        StoreFolder& store = folder.of(m);
        std::optional<test::HeldFlushes> flushes;
        flushes.emplace();
        QueueWrites(6);
        store.Reload();
        size_t asked = 1;
        ASSERT_TRUE(flushes->WaitForAsked(asked));

        // Ten seconds and more of flushes of 1.5 s each: the read waits all along, and every call
        // comes back within the while.
        for (qint64 waited = 0; waited <= 10000; waited += kFlushMs) {
            platform.Clock.AdvanceMs(kFlushMs);
            m.FolderWatch.Check();
            flushes->Let(1);
            ASSERT_TRUE(flushes->WaitForAsked(++asked)) << "the writer's next call";
        }
        EXPECT_TRUE(store.Loading()) << "the read still waits behind the queue";
        EXPECT_TRUE(told.All().isEmpty()) << told.All().join("\n").toStdString();
        EXPECT_FALSE(m.FolderWatch.Told());
        EXPECT_FALSE(m.FolderWatch.SentItemsTold());

        // The next flush does not come back: once the while is over, told once.
        platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs - 1);
        m.FolderWatch.Check();
        EXPECT_EQ(Told(folder.silent), 0) << "a call not back within the while is only slow";
        platform.Clock.AdvanceMs(1);
        m.FolderWatch.Check();
        platform.Clock.AdvanceMs(1000);
        m.FolderWatch.Check();
        EXPECT_EQ(Told(folder.silent), 1) << told.All().join("\n").toStdString();

        // It answers: said once, and the watch rests.
        flushes->Release();
        test::SettleWrites(f.Writes);
        m.FolderWatch.Check();
        m.FolderWatch.Check();
        EXPECT_FALSE(store.Loading());
        EXPECT_EQ(Told(folder.again), 1) << told.All().join("\n").toStdString();
        EXPECT_EQ(told.All().size(), 2);
        EXPECT_FALSE(m.FolderWatch.Timer().isActive());
        flushes.reset();
    }
}

// A disk that answers again before its notice was shown leaves the operator nothing to read: the
// notice is taken back unshown, and no word that it answers follows.
TEST_F(SlowDiskWatch, ANoticeNotShownYetIsTakenBackWhenTheFolderAnswers) {
    for (const Folder& folder : Folders()) {
        SCOPED_TRACE(folder.name);
        told.Clear();
        StoreFolder& store = folder.of(m);
        std::optional<test::HeldFlushes> flushes;
        flushes.emplace();
        QueueWrites(1);
        store.Reload();
        ASSERT_TRUE(flushes->WaitForAsked(1));
        platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
        m.FolderWatch.Check();
        ASSERT_TRUE(m.FolderWatch.Told() || m.FolderWatch.SentItemsTold());
        ASSERT_EQ(ErrorQueue(f).Count(), 1) << "the notice waits to be shown";

        flushes->Release();
        test::SettleWrites(f.Writes);
        m.FolderWatch.Check();
        EXPECT_TRUE(told.All().isEmpty()) << told.All().join("\n").toStdString();
        EXPECT_FALSE(m.FolderWatch.Told());
        EXPECT_FALSE(m.FolderWatch.SentItemsTold());
        flushes.reset();
    }
}

}  // namespace
