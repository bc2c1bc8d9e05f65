// The read marks, unread marks and deletes of the inbox and EGC views rewrite their index on the
// foundation's writer: the window shows the change at once and never waits for the disk; the
// rewrite follows the stores handed over before it, and its failure is told once it is known.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "FolderViewsWithViewer.h"
#include "messages/IndexFolder.h"
#include "platform/AtomicFile.h"
#include "support/FileBytes.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

QByteArray InLine(const QString& file, const char* read) { return InboxLineOf(file, read); }

// An inbox of three messages and an EGC folder of two, the middle message and the newer EGC
// unread; the views loaded, and the real viewer behind them.
struct IndexRewrites : FolderViewsWithViewer {
    IndexRewrites() {
        host.ShowBy = [this](const QString& folder, const QString& file, bool next, bool previous, int type,
                             std::function<void(bool)> shown) {
            return viewer.Form.get().LoadText(folder, file, next, previous, type, std::move(shown));
        };
    }
    // The viewer's read of its message comes back, as the event loop brings it: it waits for no
    // flush, only for the writes handed over before it.
    bool ReadComesBack() {
        return QTest::qWaitFor([this] { return !viewer.Form.isLoaded() || !viewer.Form.get().Loading(); }, 5000);
    }
    // The viewer shows the message, or that it is loading it while the writes before its read wait
    // for the disk; `read` tells whether what it shows once read has its mark.
    bool ShowsOrLoads(const std::function<bool()>& read = [] { return true; }) {
        MessageForm& viewed = viewer.Form.get();
        return viewed.isVisible() && (viewed.Loading() || (viewed.RawText() == "text" && read()));
    }

    static QByteArray Inbox(const char* second = "No", bool withThird = true) {
        return InLine("26121001.txt", "Yes") + "\r\n" + InLine("26121002.txt", second) + "\r\n" +
               (withThird ? InLine("26121003.txt", "Yes") + "\r\n" : QByteArray());
    }
    static QByteArray Egcs(const char* first = "Yes", const char* second = "No") {
        return EgcLine("26121001.egc", "1", first) + "\r\n" + EgcLine("26121002.egc", "1", second) + "\r\n";
    }
    QString InboxIndex() const { return inboxDir + "/in.idx"; }
    QString EgcIndex() const { return egcDir + "/egc.idx"; }

    void Fill() {
        for (const char* name : {"26121001.txt", "26121002.txt", "26121003.txt"}) WriteBytes(inboxDir + "/" + name, "text");
        for (const char* name : {"26121001.egc", "26121002.egc"}) WriteEgc(name, "text");
        WriteBytes(InboxIndex(), Inbox());
        WriteBytes(EgcIndex(), Egcs());
        ReadStoreFolders();
        views.InboxButton_Click();
        views.EGCButton_Click();
    }
    void Choose(FlexGrid& grid, const QString& file) {
        grid.SetRow(grid.FindRow(0, file));
        grid.SetRowSel(grid.Row());
    }
    void Return(FolderGridKind kind) {
        int key = 13;
        views.Grid_KeyDown(kind, key, 0);
    }
    bool RowBold(const FlexGrid& grid, const QString& file) const { return grid.RowBold(grid.FindRow(0, file)); }
    QStringList Staged() const {
        return QDir(inboxDir).entryList({"*.bak", "*.tmp"}, QDir::Files) +
               QDir(egcDir).entryList({"*.bak", "*.tmp"}, QDir::Files);
    }
};

// One rewrite as the operator starts it: what the window shows at once, the index it rewrites
// and what that index holds once it is done, and how its failure is told.
struct Rewrite {
    const char* what;
    std::function<void()> act;
    std::function<bool()> shownAtOnce;
    bool egc;
    QByteArray after;
    QString failure;
};

struct IndexRewritesTable : IndexRewrites {
    std::vector<Rewrite> Rewrites() {
        return {
            {"the viewer opens an unread message",
             [this] { EXPECT_FALSE(viewer.Form.get().LoadText(inboxDir, "26121002.txt", false, false, 1)); },
             [this] { return ShowsOrLoads(); }, false,
             Inbox("Yes"), "(MessageForm.LoadText) Error '61': "},
            {"Return on an unread message of the inbox",
             [this] {
                 Choose(*inbox, "26121002.txt");
                 Return(FolderGridKind::Inbox);
             },
             [this] { return ShowsOrLoads([this] { return !RowBold(*inbox, "26121002.txt"); }); }, false,
             Inbox("Yes"), "(MessageForm.LoadText) Error '61': "},
            {"Return on an unread EGC",
             [this] {
                 Choose(*egc, "26121002.egc");
                 Return(FolderGridKind::Egc);
             },
             [this] { return ShowsOrLoads([this] { return !RowBold(*egc, "26121002.egc"); }); }, true,
             Egcs("Yes", "Yes"), "(MessageForm.LoadText) Error '61': "},
            {"mark unread in the inbox",
             [this] {
                 Choose(*inbox, "26121001.txt");
                 views.InboxMarkUnread_Click();
             },
             [this] { return RowBold(*inbox, "26121001.txt"); }, false,
             InLine("26121001.txt", "No") + "\r\n" + Inbox().mid(Inbox().indexOf('\n') + 1),
             "(MainForm.InboxMarkUnread_Click) Error '61': "},
            {"mark unread in the EGC view",
             [this] {
                 Choose(*egc, "26121001.egc");
                 views.EGCMarkUnread_Click();
             },
             [this] { return RowBold(*egc, "26121001.egc"); }, true, Egcs("No", "No"),
             "(MainForm.EGCMarkUnread_Click) Error '61': "},
            {"delete in the inbox",
             [this] {
                 Choose(*inbox, "26121003.txt");
                 platform.Boxes.Answer(MsgAnswer::Yes);
                 views.InboxDeleteMessage_Click();
             },
             [this] { return inbox->FindRow(0, "26121003.txt") < 1; },
             false, Inbox("No", false), "(cMsgLog.DeleteFromMsgLog) Error '61': "},
            {"delete in the EGC view",
             [this] {
                 Choose(*egc, "26121001.egc");
                 platform.Boxes.Answer(MsgAnswer::Yes);
                 views.EGCDelete_Click();
             },
             [this] { return egc->FindRow(0, "26121001.egc") < 1; }, true,
             EgcLine("26121002.egc", "1", "No") + "\r\n", "(cMsgLog.DeleteFromMsgLog) Error '61': "},
        };
    }
    QByteArray Index(const Rewrite& r) const { return ReadBytes(r.egc ? EgcIndex() : InboxIndex()); }
    QByteArray Before(const Rewrite& r) const { return r.egc ? Egcs() : Inbox(); }
};

TEST_F(IndexRewritesTable, TheWindowShowsTheChangeAtOnceAndNeverWaitsForTheDisk) {
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.what);
        Fill();
        HeldFlushes disk;
        r.act();
        ASSERT_TRUE(ReadComesBack());
        EXPECT_TRUE(r.shownAtOnce());
        ASSERT_TRUE(disk.WaitForAsked(1)) << "the rewrite is on the writer, its first flush held";
        EXPECT_EQ(Index(r), Before(r)) << "the index is replaced only once the new one is on the disk";
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});

        disk.Release();
        SettleWrites(f.Writes);
        EXPECT_EQ(Index(r), r.after);
        EXPECT_TRUE(r.shownAtOnce()) << "the outcome changes nothing shown";
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
        EXPECT_EQ(QueuedTexts(), QStringList{});
        EXPECT_EQ(Staged(), QStringList{});
    }
}

// A store of the index is still waiting for the disk when the rewrite is handed over: the rewrite
// is carried out after it, on the index with the stored line, which stays.
TEST_F(IndexRewritesTable, ARewriteFollowsAStoreWaitingForTheDiskAndKeepsItsLine) {
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.what);
        Fill();
        const QString folder = r.egc ? egcDir : inboxDir;
        const auto lineOf = [egc = r.egc](const QString& name) { return egc ? EgcLine(name) : InLine(name, "No"); };
        HeldFlushes disk;
        // The folder's own owner: its rewrite follows the store waiting for the disk.
        IndexFolder& store = r.egc ? m.EgcStore : m.InboxStore;
        std::optional<IndexFolder::Kept> storeOutcome;
        IndexFolder::Text text;
        text.Content = "stored meanwhile";
        text.Label = "IN.009";
        text.LineOf = lineOf;
        store.Keep(text, nullptr, [&storeOutcome](const IndexFolder::Kept& kept) { storeOutcome = kept; });
        ASSERT_TRUE(disk.WaitForAsked(1)) << "the store's first flush is held";
        r.act();
        EXPECT_TRUE(r.shownAtOnce());

        disk.Release();
        SettleWrites(f.Writes);
        ASSERT_TRUE(storeOutcome);
        EXPECT_FALSE(storeOutcome->Failure);
        EXPECT_EQ(Index(r), r.after + lineOf(storeOutcome->Name) + "\r\n");
        const QStringList done = disk.Done();
        const qsizetype indexFlushed = done.indexOf(r.egc ? EgcIndex() : InboxIndex());
        ASSERT_GE(indexFlushed, 0);
        // The store's index, then the rewrite's staging file and the folder that takes its name.
        const QStringList after = done.mid(indexFlushed + 1);
        ASSERT_EQ(after.size(), 2) << done.join(", ").toStdString();
        EXPECT_TRUE(after[0].startsWith(folder + "/" + (r.egc ? "egc." : "in."))) << after[0].toStdString();
        EXPECT_EQ(after[1], folder);
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
        EXPECT_EQ(QueuedTexts(), QStringList{});
        QFile::remove(folder + "/" + storeOutcome->Name);
    }
}

// The new index cannot reach the disk: the index stays as it was, with no staging file beside it,
// and the operator is told once. A message is shown all the same.
TEST_F(IndexRewritesTable, AFailedRewriteIsToldOnceAndLeavesTheIndex) {
    for (const Rewrite& r : Rewrites()) {
        SCOPED_TRACE(r.what);
        // Each on a disk that fails for the first time: an episode of its own.
        f.StoreFailures = StoreFailureEpisodes{};
        Fill();
        HeldFlushes disk;
        disk.Fail(ENOSPC);
        r.act();
        EXPECT_TRUE(r.shownAtOnce());
        disk.Release();
        SettleWrites(f.Writes);
        EXPECT_EQ(Index(r), Before(r));
        EXPECT_EQ(Staged(), QStringList{});
        const QStringList told = QueuedTexts();
        ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
        EXPECT_TRUE(told[0].startsWith(r.failure)) << told[0].toStdString();
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    }
}

// The viewer tells which index kept the message unread, and what to do about a full disk.
TEST_F(IndexRewrites, TheViewerNamesTheIndexItCouldNotSave) {
    Fill();
    const struct {
        int error;
        bool adviceOnSpace;
    } cases[] = {{ENOSPC, true}, {EIO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        HeldFlushes disk;
        disk.Fail(c.error);
        disk.Release();
        EXPECT_FALSE(viewer.Form.get().LoadText(inboxDir, "26121002.txt", false, false, 1));
        SettleWrites(f.Writes);
        const QStringList told = QueuedTexts();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains("\r\nCould not save the file '" + InboxIndex() + "'.")) << told[0].toStdString();
        EXPECT_EQ(told[0].contains("Please provide more space on the disk drive"), c.adviceOnSpace);
        EXPECT_EQ(ReadBytes(InboxIndex()), Inbox());
    }
}

// A view loaded again while a delete waits for the disk shows the index as its owner's copy holds
// it: the row stays gone, before the disk has the change and after. A hidden view opens so too.
TEST_F(IndexRewrites, AViewLoadedWhileADeleteWaitsShowsItGone) {
    struct Case {
        const char* what;
        FlexGrid* grid;
        QString file;
        std::function<void()> del, load;
        std::function<bool()> fileThere;
    };
    const Case cases[] = {
        {"inbox", inbox.get(), "26121003.txt", [this] { views.InboxDeleteMessage_Click(); },
         [this] { views.InboxButton_Click(); }, [this] { return QFile::exists(inboxDir + "/26121003.txt"); }},
        {"EGC", egc.get(), "26121001.egc", [this] { views.EGCDelete_Click(); }, [this] { views.EGCButton_Click(); },
         [this] { return EgcExists("26121001.egc"); }},
    };
    for (const Case& c : cases)
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (shown ? " shown" : " hidden"));
            Fill();
            c.grid->setVisible(shown);
            HeldFlushes disk;
            Choose(*c.grid, c.file);
            platform.Boxes.Answer(MsgAnswer::Yes);
            c.del();
            EXPECT_LT(c.grid->FindRow(0, c.file), 1);
            c.load();
            EXPECT_LT(c.grid->FindRow(0, c.file), 1) << "the owner's copy has lost its line";
            EXPECT_TRUE(c.fileThere()) << "the file goes after its line, on the writer";
            disk.Release();
            SettleWrites(f.Writes);
            EXPECT_LT(c.grid->FindRow(0, c.file), 1);
            EXPECT_FALSE(c.fileThere());
            EXPECT_EQ(disk.OnWindowThread(), QStringList{});
            c.grid->hide();
        }
}

// The same for a message opened: a view loaded while its read mark waits for the disk shows it
// read, as the owner's copy holds it.
TEST_F(IndexRewrites, AViewLoadedWhileAReadMarkWaitsShowsItRead) {
    struct Case {
        const char* what;
        FolderGridKind kind;
        FlexGrid* grid;
        QString file;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"inbox", FolderGridKind::Inbox, inbox.get(), "26121002.txt", [this] { views.InboxButton_Click(); }},
        {"EGC", FolderGridKind::Egc, egc.get(), "26121002.egc", [this] { views.EGCButton_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill();
        c.grid->setVisible(true);
        HeldFlushes disk;
        Choose(*c.grid, c.file);
        Return(c.kind);
        ASSERT_TRUE(ReadComesBack());
        EXPECT_FALSE(RowBold(*c.grid, c.file));
        c.load();
        EXPECT_FALSE(RowBold(*c.grid, c.file)) << "the owner's copy says read";
        disk.Release();
        SettleWrites(f.Writes);
        EXPECT_FALSE(RowBold(*c.grid, c.file));
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
        c.grid->hide();
    }
}

// The viewer steps to a message whose file has gone: the selection moves at once, and once the
// read comes back it is taken back to the message still shown, which stays; the message without a
// file keeps its line unread, and the operator is told.
TEST_F(IndexRewrites, AStepToAMessageWhoseFileIsGoneIsTakenBackWhenItsReadComesBack) {
    Fill();
    ASSERT_TRUE(QFile::remove(inboxDir + "/26121002.txt"));
    WriteBytes(inboxDir + "/26121003.txt", "the newest");
    Choose(*inbox, "26121003.txt");
    Return(FolderGridKind::Inbox);
    ASSERT_TRUE(ReadComesBack());
    SettleWrites(f.Writes);
    QueuedTexts();

    const int step = inbox->FindRow(0, "26121002.txt") - inbox->FindRow(0, "26121003.txt");
    ASSERT_EQ(std::abs(step), 1);
    // Next is the row above, Previous the row below.
    if (step < 0) views.GetNextInboxMessage();
    else views.GetPrevInboxMessage();
    EXPECT_EQ(inbox->TextMatrix(inbox->Row(), 0), "26121002.txt") << "moved at once";
    ASSERT_TRUE(ReadComesBack());
    SettleWrites(f.Writes);
    EXPECT_EQ(inbox->TextMatrix(inbox->Row(), 0), "26121003.txt") << "taken back";
    EXPECT_EQ(viewer.Form.get().RawText(), "the newest");
    EXPECT_EQ(viewer.Form.get().windowTitle(), "Message: 26121003.txt");
    EXPECT_TRUE(RowBold(*inbox, "26121002.txt"));
    EXPECT_EQ(ReadBytes(InboxIndex()), Inbox());
    const QStringList told = QueuedTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("26121002.txt' Does not exist!")) << told[0].toStdString();
}

// A sent item deleted from its view: the row goes at once and the window waits for no flush; the
// line leaves OUT.IDX first and the file follows once the log is on the disk. Where the line
// cannot go, the row comes back from the log and the operator is told why, the file kept.
TEST_F(IndexRewrites, ASentItemDeletedLeavesTheLogThenTheFolder) {
    const QByteArray first = SubmissionLine("26121001.out", "112", "1", "Delivered");
    const QByteArray second = SubmissionLine("26121002.out", "112", "2", "Delivered");
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the log cannot be written" : "the disk takes it");
        m.OutBoxInstance.reset();
        for (const char* name : {"26121001.out", "26121002.out"}) Write(name, "text");
        Write("OUT.IDX", Lines({first, second}));
        sent->setVisible(true);
        views.OutboxButton_Click();
        HeldFlushes disk;
        if (fails) disk.Fail(ENOSPC);
        Choose(*sent, "26121002.out");
        platform.Boxes.Answer(MsgAnswer::Yes);
        views.SentItemsDeleteMessage_Click();
        EXPECT_LT(sent->FindRow(0, "26121002.out"), 1) << "the row goes at once";
        ASSERT_TRUE(disk.WaitForAsked(1));
        EXPECT_TRUE(QFile::exists(f.gOutboxDir + "26121002.out")) << "the file waits for its line";
        disk.Release();
        SettleWrites(f.Writes);
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
        const QStringList told = QueuedTexts();
        if (!fails) {
            EXPECT_EQ(Read("OUT.IDX"), Lines({first}));
            EXPECT_FALSE(QFile::exists(f.gOutboxDir + "26121002.out"));
            EXPECT_EQ(told, QStringList{});
        } else {
            EXPECT_EQ(Read("OUT.IDX"), Lines({first, second}));
            EXPECT_TRUE(QFile::exists(f.gOutboxDir + "26121002.out"));
            while (!GetSentItemsLoad(m).Idle()) QCoreApplication::processEvents();
            EXPECT_GE(sent->FindRow(0, "26121002.out"), 1) << "the row comes back";
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith("(MainForm.OutMsgDelete_Click) Error '61': ")) << told[0].toStdString();
            EXPECT_TRUE(told[0].contains("These sent items were not deleted: the log of sent items and the folder keep them: 26121002.out.")) << told[0].toStdString();
        }
        sent->hide();
    }
}

}  // namespace
