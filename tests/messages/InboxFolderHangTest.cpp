// A data folder that stops answering (a network share, a USB disk gone to sleep) holds the inbox
// owner's writer and nothing else: the reply handlers touch no file, the downloads go on once the
// folder counts as not answering, a distress message sounds from memory, nothing is deleted on the
// transceiver until it is stored, the operator is told once, and every held message is stored
// once when the folder answers.
#include <QDir>
#include <optional>
#include <gtest/gtest.h>

#include "messages/IDistressMessageForm.h"
#include "messages/InboxStoreFixture.h"
#include "messages/StoreFolderWatch.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

struct RaisedAlarms : IDistressMessageForm {
    void Raise(qint16 priority) override { Raised.append(priority); }
    QList<qint16> Raised;
};

struct InboxFolderHang : test::InboxStoreFixture {
    RaisedAlarms alarms;
    InboxFolderHang() { m.DistressMessageForm = &alarms; }
    ~InboxFolderHang() override { m.DistressMessageForm = nullptr; }

    bool Queued(const QString& command) const { return link.Dialogue.CommandQueue.contains(command); }
    // The listing and the log as the poll sends them, each handled as its reply comes.
    void Poll() {
        Dispatch(shell.ReplyTo("ls IN.*"));
        // The engine takes each command off the queue as it sends it.
        link.Dialogue.CommandQueue.remove("st -r\r\n");
        Dispatch(shell.ReplyTo("st -r"));
    }
    // The fetches the log queued, each answered in turn.
    void FetchQueued() {
        for (int number : {1, 2, 3})
            if (Queued("ty " + Name(number) + " -b -k")) {
                link.Dialogue.CommandQueue.remove("ty " + Name(number) + " -b -k\r\n");
                Fetch(number);
            }
    }
    test::ToldTexts told{f};
};

TEST_F(InboxFolderHang, TheLinkGoesOnAndEveryMessageIsStoredOnceWhenTheFolderAnswers) {
    struct Case {
        const char* what;
        bool wholeDataFolder;
        qint16 priority;  // of the first message; the second is always a distress message
    };
    const Case cases[] = {
        {"the inbox, a routine message", false, 0},
        {"the inbox, a distress message", false, 3},
        {"the whole data folder, a routine message", true, 0},
        {"the whole data folder, a distress message", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInbox();
        told.Clear();
        alarms.Raised = QList<qint16>();  // not clear(): it keeps storage that Qt compares by a memcmp with none
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetProcessingMsgs(false);
        shell.Inbox.Messages.clear();
        AddMessage(1, QString("First message: ") + c.what, c.priority);
        settleWrites = false;

        std::optional<test::HungFolder> hung;
        hung.emplace(c.wholeDataFolder ? platform.DataFolder() : inbox);
        test::WindowThreadDiskUse window(platform.DataFolder());
        Poll();
        FetchQueued();
        ASSERT_TRUE(hung->WaitUntilHolding());
        EXPECT_EQ(alarms.Raised, c.priority == 3 ? QList<qint16>{3} : QList<qint16>{}) << "sounds from memory";
        EXPECT_FALSE(Queued("delete IN.")) << "nothing deleted before it is stored";
        EXPECT_TRUE(f.gSession.ProcessingMsgs()) << "the download waits for the disk a while";

        // Past the while, the folder counts as not answering: told once, naming what stays on the
        // transceiver, and the download ends so that the next poll lists the transceiver again.
        link.Dialogue.DialogueState = 0;  // the engine at rest between commands
        platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
        m.FolderWatch.Check();
        EXPECT_FALSE(f.gSession.ProcessingMsgs());
        ASSERT_EQ(told.Containing("does not answer"), 1);
        EXPECT_TRUE(told.All().join("\n").contains("stay on the transceiver: IN.001."))
            << told.All().join("\n").toStdString();

        // A distress message arriving meanwhile is fetched and sounds; the held one is not
        // fetched again, and nothing is deleted.
        AddMessage(2, "MAYDAY RELAY while the folder sleeps", 3);
        Poll();
        EXPECT_FALSE(Queued("ty IN.001")) << "on its way to the disk already";
        FetchQueued();
        EXPECT_EQ(alarms.Raised.count(3), c.priority == 3 ? 2 : 1);
        EXPECT_FALSE(Queued("delete IN."));

        // And so is the next one a second later: the download that only waits for the disk ends
        // at the watch's next look, whatever it told before.
        platform.Clock.AdvanceMs(1000);
        m.FolderWatch.Check();
        EXPECT_FALSE(f.gSession.ProcessingMsgs()) << "the next poll lists the transceiver";
        AddMessage(3, "A routine message the next morning", 0);
        Poll();
        EXPECT_TRUE(Queued("ty IN.003"));
        EXPECT_FALSE(Queued("ty IN.001"));
        EXPECT_FALSE(Queued("ty IN.002"));
        FetchQueued();
        EXPECT_FALSE(Queued("delete IN."));
        platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
        m.FolderWatch.Check();
        EXPECT_EQ(told.Containing("does not answer"), 1) << "told once an episode";
        EXPECT_TRUE(InboxFiles().size() <= 1) << "nothing of them on the disk yet";

        hung->Answer();
        test::SettleWrites(f.Writes);
        hung.reset();
        EXPECT_TRUE(Queued("delete IN.001"));
        EXPECT_TRUE(Queued("delete IN.002"));
        EXPECT_TRUE(Queued("delete IN.003"));
        EXPECT_EQ(StoredFiles().size(), 3) << "each stored once";
        EXPECT_EQ(IndexLines().size(), 3);
        EXPECT_TRUE(window.Uses().isEmpty()) << window.Uses().join("\n").toStdString();
        m.FolderWatch.Check();
        EXPECT_FALSE(m.FolderWatch.Told()) << "the episode ends once nothing waits";
        EXPECT_FALSE(m.FolderWatch.Timer().isActive()) << "and the watch rests";
        settleWrites = true;
    }
}

}  // namespace
