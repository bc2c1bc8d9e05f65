// A store folder that does not answer for long: its owner holds in memory only so many texts. The
// texts past that stay on the transceiver and are left out of the fetches (each fetched once at
// most while the folder is silent), the operator is told which, an urgency or distress text is
// still fetched and alarmed, and once the folder answers every text is stored once and deleted on
// the transceiver. The inbox and the EGC folder alike.
#include <QDir>
#include <optional>
#include <gtest/gtest.h>

#include "egc/EgcShellFixture.h"
#include "messages/IDistressMessageForm.h"
#include "messages/StoreFolderWatch.h"
#include "platform/AtomicFile.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

struct RaisedMessageAlarms : IDistressMessageForm {
    void Raise(qint16) override { ++Raised; }
    int Raised = 0;
};

constexpr int kTextSize = 100;

// One of the two store folders as a download meets it: the labels of its texts and the
// transceiver's commands that list them.
struct StoreKind {
    const char* what;
    bool inbox;
    QString Prefix() const { return inbox ? "IN." : "EGC."; }
    QString Label(int number) const { return Prefix() + QString::number(number).rightJustified(3, '0'); }
    QString Listing() const { return inbox ? "ls IN.*" : "ls EGC.*"; }
    QString Log() const { return inbox ? "st -r" : "st -e"; }
};

struct HeldTextsBound : test::EgcShellFixture {
    RaisedMessageAlarms messageAlarms;
    QString inbox;
    test::ToldTexts told{f};

    HeldTextsBound() {
        inbox = platform.DataFolder() + "/inbox";
        QDir().mkpath(inbox);
        f.gInboxDir = inbox;
        m.DistressMessageForm = &messageAlarms;
        ReadInbox();
    }
    ~HeldTextsBound() override { m.DistressMessageForm = nullptr; }

    IndexFolder& Owner(const StoreKind& kind) { return kind.inbox ? m.InboxStore : m.EgcStore; }
    QString FolderOf(const StoreKind& kind) const { return kind.inbox ? inbox : folder; }
    int AlarmsOf(const StoreKind& kind) const { return kind.inbox ? messageAlarms.Raised : alarm.Raised; }
    bool Running(const StoreKind& kind) const {
        return kind.inbox ? f.gSession.ProcessingMsgs() : f.gSession.ProcessingEgcs();
    }
    QStringList StoredIn(const StoreKind& kind) const {
        QStringList files = QDir(FolderOf(kind)).entryList(QDir::Files);
        files.removeAll(kind.inbox ? "in.idx" : "egc.idx");
        return files;
    }
    int OnUnit(const StoreKind& kind) const {
        return int(kind.inbox ? shell.Inbox.Messages.size() : shell.EgcStore.Egcs.size());
    }

    void Add(const StoreKind& kind, int number, int priority) {
        const QString text = QString("%1 priority %2 ").arg(kind.Label(number)).arg(priority).leftJustified(kTextSize, 'x');
        if (kind.inbox) {
            sim::SimMessage message;
            message.Number = number;
            message.Priority = priority;
            message.Reference = 340 + number;
            message.Received = QDateTime(QDate(2006, 12, 31), QTime(23, number), Qt::UTC);
            message.Body = text;
            ASSERT_TRUE(shell.Inbox.Add(message));
        } else {
            sim::SimEgc egc;
            egc.Number = number;
            egc.Priority = priority;
            egc.Received = QDateTime(QDate(2006, 12, 31), QTime(14, number), Qt::UTC);
            egc.Reference = 1230 + number;
            egc.Text = text;
            ASSERT_TRUE(shell.EgcStore.Add(egc));
        }
    }
    // The status poll's listing between downloads, the log as often as it is asked for, and the
    // fetches the log queued.
    void PollAndFetch(const StoreKind& kind) {
        ASSERT_FALSE(Running(kind)) << "the poll lists the transceiver only between downloads";
        Send(kind.Listing());
        while (TakeQueued(kind.Log())) Send(kind.Log());
        Answer("ty " + kind.Prefix());
    }
    int Fetches(const StoreKind& kind, int number) const { return int(sent.count("ty " + kind.Label(number) + " -b -k")); }
    // Empty store folders and an empty transceiver, as a case begins.
    void FreshFolders() {
        FreshFolder();
        QDir(inbox).removeRecursively();
        QDir().mkpath(inbox);
        ReadInbox();
        shell.Inbox = {};
        shell.EgcStore = {};
        messageAlarms.Raised = 0;
        alarm.Raised = 0;
        told.Clear();
        sent.clear();
        link.Dialogue.CommandQueue.clear();
    }
    void Tick(qint64 ms = 1000) {
        link.Dialogue.DialogueState = 0;
        platform.Clock.AdvanceMs(ms);
        m.FolderWatch.Check();
    }
};

TEST_F(HeldTextsBound, TextsPastTheBoundStayOnTheTransceiverUnfetchedUntilTheFolderAnswers) {
    struct Case {
        StoreKind kind;
        IndexFolder::WaitingBound bound;  // each holds two of the texts
    };
    const Case cases[] = {
        {{"the inbox, bounded by the count", true}, {1 << 20, 2}},
        {{"the inbox, bounded by the bytes", true}, {2 * kTextSize + kTextSize / 2, 100}},
        {{"the EGC folder, bounded by the count", false}, {1 << 20, 2}},
        {{"the EGC folder, bounded by the bytes", false}, {2 * kTextSize + kTextSize / 2, 100}},
    };
    for (const Case& c : cases) {
        const StoreKind& kind = c.kind;
        SCOPED_TRACE(kind.what);
        FreshFolders();
        IndexFolder& owner = Owner(kind);
        owner.SetWaitingBound(c.bound);
        for (int number : {1, 2, 3, 4}) Add(kind, number, 0);
        finishStores = false;
        std::optional<test::HungFolder> hung;
        hung.emplace(FolderOf(kind));
        test::WindowThreadDiskUse window(platform.DataFolder());

        // The first download does not know yet that the folder is silent; still it fetches only
        // what memory could hold, should the disk not take it.
        PollAndFetch(kind);
        ASSERT_TRUE(hung->WaitUntilHolding());
        EXPECT_EQ(owner.WaitingLabels(), (QStringList{kind.Label(1), kind.Label(2)}));
        EXPECT_EQ(owner.LeftOnUnit(), (QStringList{kind.Label(3), kind.Label(4)}));
        Tick(StoreFolderWatch::kAnswersWithinMs);
        EXPECT_FALSE(Running(kind)) << "the download ends, so the next poll lists the transceiver";
        ASSERT_EQ(told.Containing("does not answer"), 1);
        const QString notice = told.All().join("\n");
        EXPECT_TRUE(notice.startsWith((kind.inbox ? "The inbox folder " : "The EGC folder ") + FolderOf(kind) +
                                      " does not answer.\r\n"))
            << notice.toStdString();
        EXPECT_TRUE(notice.contains("stay on the transceiver: " + kind.Label(1) + ", " + kind.Label(2) + ".\r\n"));
        EXPECT_TRUE(notice.contains("not fetched until the disk answers: " + kind.Label(3) + ", " + kind.Label(4) +
                                    ".\r\n"));
        EXPECT_TRUE(notice.contains("Wait for the disk or the network share to answer, or check it"));

        // While the folder is silent, the polls fetch none of the held ones, none past the bound,
        // and no routine text that arrives; a distress text is fetched and alarmed, and waits.
        Add(kind, 5, 0);
        Add(kind, 6, 3);
        for (int poll = 0; poll < 3; ++poll) {
            PollAndFetch(kind);
            Tick();
        }
        EXPECT_EQ(Fetches(kind, 1), 1);
        EXPECT_EQ(Fetches(kind, 2), 1);
        for (int number : {3, 4, 5}) EXPECT_EQ(Fetches(kind, number), 0) << number;
        EXPECT_EQ(Fetches(kind, 6), 1);
        EXPECT_EQ(AlarmsOf(kind), 1);
        EXPECT_TRUE(owner.IsWaiting(kind.Label(6))) << "held past the bound";
        EXPECT_EQ(owner.LeftOnUnit(), (QStringList{kind.Label(3), kind.Label(4), kind.Label(5)}));
        EXPECT_EQ(told.Containing("does not answer"), 1) << "told once an episode";
        EXPECT_TRUE(StoredIn(kind).isEmpty());
        EXPECT_EQ(OnUnit(kind), 6) << "nothing deleted before it is stored";

        // The folder answers: the held texts are stored and deleted; the next downloads fetch the
        // rest, as much at a time as memory could hold, each stored once and deleted.
        hung->Answer();
        test::SettleWrites(f.Writes);
        hung.reset();
        finishStores = true;
        EXPECT_TRUE(owner.LeftOnUnit().isEmpty());
        Answer("delete " + kind.Prefix());
        EXPECT_EQ(OnUnit(kind), 3);
        for (int poll = 0; poll < 3 && OnUnit(kind) > 0; ++poll) {
            Tick();
            PollAndFetch(kind);
            Answer("delete " + kind.Prefix());
        }
        EXPECT_EQ(OnUnit(kind), 0);
        EXPECT_EQ(StoredIn(kind).size(), 6) << "each stored once";
        for (int number = 1; number <= 6; ++number) EXPECT_EQ(Fetches(kind, number), 1) << number;
        EXPECT_EQ(AlarmsOf(kind), 1) << "no second alarm for a text stored late";
        EXPECT_TRUE(window.Uses().isEmpty()) << window.Uses().join("\n").toStdString();
        Tick();
        EXPECT_FALSE(m.FolderWatch.Told()) << "the episode ends once nothing waits";
        owner.SetWaitingBound({});
    }
}

// The notice names the folder whose write the disk holds: not one whose texts only wait behind
// it, and the data folder where another of its files holds the disk.
TEST_F(HeldTextsBound, TheNoticeNamesTheFolderThatHoldsTheDisk) {
    const StoreKind messages{"inbox", true}, egcs{"EGC folder", false};
    struct Case {
        const char* what;
        QString hung;      // the folder that stops answering
        bool logFirst;     // a log line of the data folder goes to the disk before the texts
        QString named;
    };
    const Case cases[] = {
        {"egc/ alone; the messages wait behind it", folder, false, "The EGC folder " + folder},
        {"the data folder, the messages first", platform.DataFolder(), false, "The inbox folder " + inbox},
        {"the data folder, a log line first", platform.DataFolder(), true, "The data folder " + platform.DataFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolders();
        Add(messages, 1, 0);
        Add(egcs, 1, 0);
        finishStores = false;
        std::optional<test::HungFolder> hung;
        hung.emplace(c.hung);
        if (c.logFirst) {
            const QString log = platform.DataFolder() + "/Note.txt";
            f.Writes.Write(log, [log] { return AppendToFile(log, "note\r\n"); });
            ASSERT_TRUE(hung->WaitUntilHolding());
        }
        if (c.hung == folder) PollAndFetch(egcs);
        PollAndFetch(messages);
        if (c.hung != folder) PollAndFetch(egcs);
        ASSERT_TRUE(hung->WaitUntilHolding());
        Tick(StoreFolderWatch::kAnswersWithinMs);
        ASSERT_EQ(told.All().size(), 1);
        const QString notice = told.All().first();
        EXPECT_TRUE(notice.startsWith(c.named + " does not answer.\r\n")) << notice.toStdString();
        EXPECT_TRUE(notice.contains("stay on the transceiver: IN.001, EGC.001.")) << notice.toStdString();
        EXPECT_FALSE(notice.contains("not fetched until")) << "nothing past the bound";
        hung->Answer();
        test::SettleWrites(f.Writes);
        hung.reset();
        finishStores = true;
        Tick();
    }
}

}  // namespace
