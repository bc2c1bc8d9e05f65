// A data disk that keeps failing (full) is told once an episode, one box shared by every writer
// of that disk: each writer's section joins the box while it waits, a writer told is not told
// again until the episode is over (the disk took a write after the box was shown), and a new
// error opens a new episode. The per-user settings store has an episode of its own.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "FolderViewsWithViewer.h"
#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "link/cInfoLog.h"
#include "support/FileBytes.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

QByteArray InLine(const QString& file, const char* read) { return InboxLineOf(file, read); }

// One writer of the data disk, as the program starts its write, and how its section of the box
// begins.
struct Writer {
    const char* what;
    std::function<void()> write;
    QString section;
};

struct DiskFailures : FolderViewsWithViewer {
    int round = 0;

    DiskFailures() {
        f.gIniEntries.Items.append(KeyValuePair{"[Logging]", "No"});
        for (const char* name : {"26121001.txt", "26121002.txt", "26121003.txt", "26121004.txt"})
            WriteBytes(inboxDir + "/" + name, "text");
        WriteBytes(inboxDir + "/in.idx", InLine("26121001.txt", "No") + "\r\n" + InLine("26121002.txt", "No") +
                                            "\r\n" + InLine("26121003.txt", "Yes") + "\r\n" +
                                            InLine("26121004.txt", "Yes") + "\r\n");
        Write("OUT.IDX", Lines({SubmissionLine("26121001.out", "112", "OUT.1", "Sending")}));
    }

    // Each write changes something, so that each is a write of its own.
    std::vector<Writer> Writers() {
        return {
            {"the info log", [this] { link.Notifications.gInfoLog.AddInfo(QDateTime::currentDateTime(), 1, 7, "notice"); },
             "(InfoLog.AddInfo) Error: Not enough disk space."},
            {"a read mark",
             [this] {
                 const QString file = round % 2 ? "26121001.txt" : "26121002.txt";
                 viewer.Form.get().LoadText(inboxDir, file, false, false, 1);
             },
             "(MessageForm.LoadText) Error '"},
            {"a view's delete",
             [this] {
                 m.InboxStore.Remove(round % 2 ? "26121003.txt" : "26121004.txt", nullptr, {});
             },
             "(cMsgLog.DeleteFromMsgLog) Error '"},
            {"a sent item's file", [this] { m.SentItems.AddDistressAlert(1); },
             "(OutBox.SaveMessage) Error: Not enough disk space."},
            {"the sent-items log",
             [this] {
                 OutBox().UpdateOutBoxFile("26121001.out", "", round % 2 ? "Delivered" : "Failed", false);
             },
             "(UpdateOutBoxFile) Error '"},
            {"the settings file",
             [this] {
                 SetIniValue(f, "[Logging]", round % 2 ? "Yes" : "No", false);
                 WriteIniFileSoon(f);
             },
             "(cFile.Save) Error '"},
        };
    }
    // What each write left queued once the writer is done.
    QStringList Told() {
        SettleWrites(f.Writes);
        return QueuedTexts();
    }
    // Whether `text` holds the sections of these writers, and no other.
    static bool Holds(const QString& text, const std::vector<Writer>& writers, const std::vector<size_t>& which) {
        for (size_t i = 0; i < writers.size(); ++i) {
            const bool in = text.contains(writers[i].section);
            if (in != (std::find(which.begin(), which.end(), i) != which.end())) return false;
        }
        return true;
    }
};

// Each writer alone: told once while the disk stays full, told again once it wrote and then
// failed again.
TEST_F(DiskFailures, EachWriterIsToldOnceAnEpisode) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.what);
        {
            HeldFlushes disk;
            disk.Fail(ENOSPC);
            disk.Release();
            for (round = 0; round < 3; ++round) w.write();
            const QStringList told = Told();
            ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
            EXPECT_TRUE(told[0].startsWith(w.section)) << told[0].toStdString();
        }
        // The disk takes the write: the episode is over.
        w.write();
        EXPECT_EQ(Told(), QStringList{});
        EXPECT_FALSE(f.StoreFailures.Open());
        HeldFlushes disk;
        disk.Fail(ENOSPC);
        disk.Release();
        ++round;
        w.write();
        EXPECT_EQ(Told().size(), 1) << "failing again after the disk took a write is told again";
        disk.Fail(0);
        ++round;
        w.write();
        Told();
    }
}

// Every writer failing while the box waits: one box, each writer's section once. Once the box was
// shown, none of them is told again while the disk keeps failing; once it took a write, the next
// failures are another episode's, told in one box again. A failure with another error opens a new
// episode.
TEST_F(DiskFailures, EveryWriterOfTheDiskSharesOneBoxAnEpisode) {
    const std::vector<Writer> writers = Writers();
    HeldFlushes disk;
    disk.Fail(ENOSPC);
    disk.Release();
    for (round = 0; round < 2; ++round)
        for (const Writer& w : writers) w.write();
    QStringList told = Told();
    ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
    EXPECT_TRUE(Holds(told[0], writers, {0, 1, 2, 3, 4, 5})) << told[0].toStdString();
    for (const Writer& w : writers) w.write();
    EXPECT_EQ(Told(), QStringList{}) << "the box was shown: nobody is told again";

    // The info log writes once in between: the disk took a write, and the failures after it are told.
    disk.Fail(0);
    writers[0].write();
    EXPECT_EQ(Told(), QStringList{});
    disk.Fail(ENOSPC);
    for (const Writer& w : writers) w.write();
    told = Told();
    ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
    EXPECT_TRUE(Holds(told[0], writers, {0, 1, 2, 3, 4, 5})) << told[0].toStdString();

    // Another error: a new episode, told anew.
    disk.Fail(EIO);
    writers[4].write();
    told = Told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(Holds(told[0], writers, {4})) << told[0].toStdString();
}

// A writer that fails after the box of the episode was shown brings a box of its own, which the
// writers after it join while it waits.
TEST_F(DiskFailures, AWriterAfterTheBoxWasShownQueuesTheBoxTheNextOnesJoin) {
    const std::vector<Writer> writers = Writers();
    HeldFlushes disk;
    disk.Fail(ENOSPC);
    disk.Release();
    writers[0].write();
    QStringList told = Told();
    ASSERT_EQ(told.size(), 1);
    writers[3].write();
    writers[5].write();
    writers[0].write();
    told = Told();
    ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
    EXPECT_TRUE(Holds(told[0], writers, {3, 5})) << told[0].toStdString();
}

// A disk that took a write after its box was shown and then fills again is told again, however
// rarely the other writers that failed before write: a distress alert's sent-item file or a view's
// delete may not write again for hours, and the info log drops its failed line. A write the disk
// took while the box still waited ends the episode once the box has been shown.
TEST_F(DiskFailures, ADiskThatFillsAgainAfterItTookAWriteIsToldAgain) {
    const std::vector<Writer> writers = Writers();
    for (size_t rare = 1; rare < writers.size(); ++rare) {
        SCOPED_TRACE(writers[rare].what);
        HeldFlushes disk;
        disk.Fail(ENOSPC);
        disk.Release();
        ++round;
        writers[rare].write();
        writers[0].write();
        ASSERT_EQ(Told().size(), 1);
        // Space is back: only the info log writes.
        disk.Fail(0);
        ++round;
        writers[0].write();
        EXPECT_EQ(Told(), QStringList{});
        disk.Fail(ENOSPC);
        ++round;
        writers[0].write();
        QStringList told = Told();
        ASSERT_EQ(told.size(), 1) << "the second full disk is told";
        EXPECT_TRUE(Holds(told[0], writers, {0})) << told[0].toStdString();

        disk.Fail(0);
        ++round;
        writers[0].write();
        Told();
    }

    // A writer fails and writes again before its box is shown: once shown, its next failure is told.
    HeldFlushes disk;
    disk.Fail(ENOSPC);
    disk.Release();
    ++round;
    writers[0].write();
    SettleWrites(f.Writes);
    disk.Fail(0);
    ++round;
    writers[0].write();
    QStringList told = Told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(Holds(told[0], writers, {0})) << told[0].toStdString();
    disk.Fail(ENOSPC);
    ++round;
    writers[0].write();
    EXPECT_EQ(Told().size(), 1) << "failing after the disk took its write is told";
}

// The settings store's own episode: told once while it fails, told again after a setting was
// stored and it failed again; the data disk's writers are not part of it.
TEST_F(DiskFailures, TheSettingsStoreIsToldOnceAnEpisodeOfItsOwn) {
    platform.Settings.FailSaves = true;
    for (int drag = 0; drag < 3; ++drag)
        EXPECT_FALSE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "1:2"));
    QStringList told = Told();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(SaveGridWidths) Error ")) << told[0].toStdString();
    {
        HeldFlushes disk;
        disk.Fail(ENOSPC);
        disk.Release();
        Writers()[0].write();
        EXPECT_EQ(Told().size(), 1) << "the data disk's episode is another";
    }
    platform.Settings.FailSaves = false;
    EXPECT_TRUE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "1:2"));
    platform.Settings.FailSaves = true;
    EXPECT_FALSE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "1:2"));
    EXPECT_FALSE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "1:2"));
    EXPECT_EQ(Told().size(), 1) << "recovered and failing again is told again, once";

    // A setting stored while the box still waits: a failure before the box is shown joins it, one
    // after it is told.
    const auto save = [&](bool works) {
        platform.Settings.FailSaves = !works;
        return SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", works ? "1:3" : "1:2");
    };
    for (const bool failsBeforeTheBox : {false, true}) {
        SCOPED_TRACE(failsBeforeTheBox);
        EXPECT_TRUE(save(true));
        EXPECT_FALSE(save(false));
        EXPECT_TRUE(save(true));
        if (failsBeforeTheBox) EXPECT_FALSE(save(false));
        EXPECT_EQ(Told().size(), 1);
        EXPECT_FALSE(save(false));
        EXPECT_EQ(Told().size(), failsBeforeTheBox ? 0 : 1);
        EXPECT_FALSE(save(false));
        EXPECT_EQ(Told(), QStringList{}) << "still failing: not told again";
    }
}

}  // namespace
