// A data folder that stops answering (a network share, a USB disk gone to sleep) holds the EGC
// folder owner's writer and nothing else: the reply handlers touch no file, the polls and fetches
// go on once the folder counts as not answering, an urgent or distress EGC sounds from memory,
// nothing is deleted on the transceiver until it is stored, the operator is told once, and every
// held EGC is stored once, and deleted on the transceiver, when the folder answers.
#include <QDir>
#include <optional>
#include <gtest/gtest.h>

#include "egc/EgcShellFixture.h"
#include "messages/StoreFolderWatch.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

struct EgcFolderHang : test::EgcShellFixture {

    void AddEgc(int number, int priority, const QString& text) {
        sim::SimEgc egc;
        egc.Number = number;
        egc.Priority = priority;
        egc.Received = QDateTime(QDate(2006, 12, 31), QTime(14, number % 60), Qt::UTC);
        egc.Reference = 1230 + number;
        egc.Text = text;
        ASSERT_TRUE(shell.EgcStore.Add(egc));
    }
    bool IsQueued(const QString& start) const {
        for (const QString& line : Queued())
            if (line.startsWith(start)) return true;
        return false;
    }
    // What the status poll asks while no EGC download runs: the listing, then the log as often as
    // it is asked for, then the fetches the log queued.
    void PollAndFetch() {
        ASSERT_FALSE(f.gSession.ProcessingEgcs()) << "the poll lists the EGCs only between downloads";
        Send("ls EGC.*");
        while (TakeQueued("st -e")) Send("st -e");
        Answer("ty EGC.");
    }
    // A second of the program's clock with the engine at rest between commands: the watch of the
    // store folders ticks.
    void Tick(qint64 ms = 1000) {
        link.Dialogue.DialogueState = 0;
        platform.Clock.AdvanceMs(ms);
        m.FolderWatch.Check();
    }
    test::ToldTexts told{f};
};

TEST_F(EgcFolderHang, TheLinkGoesOnAndEveryEgcIsStoredOnceWhenTheFolderAnswers) {
    struct Case {
        const char* what;
        bool wholeDataFolder;
        int priority;  // of the first EGC; the second is a distress EGC, the third a routine one
    };
    const Case cases[] = {
        {"egc/ alone, a routine EGC", false, 0},
        {"egc/ alone, an urgent EGC", false, 2},
        {"egc/ alone, a distress EGC", false, 3},
        {"the whole data folder, a routine EGC", true, 0},
        {"the whole data folder, a distress EGC", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        told.Clear();
        alarm.Raised = 0;
        view.Rows.clear();
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingEgcs(false);
        shell.EgcStore = {};
        sent.clear();
        // Texts of their own in each case: an alarm sounds once for each text.
        AddEgc(1, c.priority, QString("First EGC: %1\r\n").arg(c.what));
        finishStores = false;

        std::optional<test::HungFolder> hung;
        hung.emplace(c.wholeDataFolder ? platform.DataFolder() : folder);
        test::WindowThreadDiskUse window(platform.DataFolder());
        PollAndFetch();
        ASSERT_TRUE(hung->WaitUntilHolding());
        const int alarmsFirst = c.priority >= 2 ? 1 : 0;
        EXPECT_EQ(alarm.Raised, alarmsFirst) << "sounds from memory, at once";
        EXPECT_FALSE(IsQueued("delete EGC.")) << "nothing deleted before it is stored";
        EXPECT_TRUE(f.gSession.ProcessingEgcs()) << "the download waits for the disk a while";

        // Past the while, the folder counts as not answering: told once, naming what stays on the
        // transceiver, and the download ends so that the next poll lists the transceiver again.
        Tick(StoreFolderWatch::kAnswersWithinMs);
        EXPECT_FALSE(f.gSession.ProcessingEgcs());
        ASSERT_EQ(told.Containing("does not answer"), 1);
        EXPECT_TRUE(told.All().join("\n").contains("stay on the transceiver: EGC.001."))
            << told.All().join("\n").toStdString();

        // A distress EGC arriving meanwhile is fetched and sounds; the held one is not fetched
        // again, and nothing is deleted.
        AddEgc(2, 3, "MAYDAY RELAY while the folder sleeps\r\n");
        PollAndFetch();
        EXPECT_EQ(sent.count("ty EGC.001 -b -k"), 1) << "on its way to the disk already";
        EXPECT_EQ(sent.count("ty EGC.002 -b -k"), 1);
        EXPECT_EQ(alarm.Raised, alarmsFirst + 1);
        EXPECT_FALSE(IsQueued("delete EGC."));

        // And so does the next poll a second later: the download that only waits for the disk
        // ends at the watch's next look, whatever it told before.
        Tick();
        AddEgc(3, 0, "SECURITE the next morning\r\n");
        PollAndFetch();
        EXPECT_EQ(sent.count("ty EGC.003 -b -k"), 1);
        EXPECT_EQ(sent.count("ty EGC.001 -b -k"), 1);
        EXPECT_EQ(alarm.Raised, alarmsFirst + 1);
        EXPECT_FALSE(IsQueued("delete EGC."));
        Tick(StoreFolderWatch::kAnswersWithinMs);
        EXPECT_EQ(told.Containing("does not answer"), 1) << "told once an episode";
        EXPECT_EQ(StoredFiles(), QStringList{}) << "nothing of them on the disk yet";
        EXPECT_EQ(shell.EgcStore.Egcs.size(), 3) << "all of them still on the transceiver";
        EXPECT_TRUE(view.Rows.isEmpty()) << "a row only for an EGC on the disk";

        hung->Answer();
        test::SettleWrites(f.Writes);
        hung.reset();
        for (const char* name : {"delete EGC.001", "delete EGC.002", "delete EGC.003"})
            EXPECT_TRUE(Queued().contains(name)) << name;
        EXPECT_EQ(StoredFiles().size(), 3) << "each stored once";
        EXPECT_EQ(IndexLines().size(), 3);
        EXPECT_EQ(view.Rows.size(), 3);
        EXPECT_EQ(alarm.Raised, alarmsFirst + 1) << "no second alarm for a text stored late";
        EXPECT_TRUE(window.Uses().isEmpty()) << window.Uses().join("\n").toStdString();

        // The deletes go to the transceiver, which forgets the EGCs; the next poll finds nothing.
        finishStores = true;
        Answer("delete EGC.");
        EXPECT_TRUE(shell.EgcStore.Egcs.isEmpty());
        EXPECT_TRUE(DownloadEnded());
        PollAndFetch();
        EXPECT_FALSE(IsQueued("ty EGC."));
        EXPECT_EQ(StoredFiles().size(), 3);
        m.FolderWatch.Check();
        EXPECT_FALSE(m.FolderWatch.Told()) << "the episode ends once the folder answers";
        EXPECT_FALSE(m.FolderWatch.Timer().isActive()) << "and the watch rests";
        EXPECT_EQ(told.Containing("does not answer"), 1);
        EXPECT_EQ(told.Containing("The folder " + m.EgcStore.Folder() + " answers again."), 1) << "said once";
        EXPECT_EQ(told.All().size(), 2) << told.All().join("\n").toStdString();
    }
}

}  // namespace
