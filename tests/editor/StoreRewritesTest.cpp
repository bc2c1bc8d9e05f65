// The index rewrites of the folder views (read flag, unread flag, delete) keep every other byte of
// the file, with any of the three line ends; the sent-items view's long logs load on a worker and
// come in in the same order as a short log's.
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/FolderViewsFixture.h"
#include "editor/GridColumnWidths.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "messages/MessageIndexMark.h"
#include "messages/SentItemsGrid.h"
#include "messages/cOutBox.h"
#include "support/WindowThreadDiskUse.h"
#include "support/FileBytes.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

QByteArray InLine(const QString& file, const char* read, const QString& subject = "Direct") {
    return ("MSG" + file.left(8) + ":112:0:0:26-12-10 14:05: 512:4711:" + subject + ":" + read + ":" + file).toLatin1();
}

struct LineEnd {
    const char* name;
    QByteArray end;
};
const LineEnd kEnds[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};

struct StoreRewrites : FolderViewsFixture {
    QString inboxDir;
    StoreRewrites() {
        inboxDir = platform.DataFolder() + "/inbox";
        QDir().mkpath(inboxDir);
        f.gInboxDir = inboxDir;
        for (const char* name : {"26121001.txt", "26121002.txt", "26121003.txt"}) WriteFile(inboxDir + "/" + name, "text");
    }
    // A file laid as a former run left it: the folders' owners read them again, as at the start.
    void WriteFile(const QString& path, const QByteArray& bytes) {
        test::WriteBytes(path, bytes);
        ReadStoreFolders();
    }
    static QByteArray ReadFile(const QString& path) { return test::ReadBytes(path); }
    // The read mark as the inbox owner's writer makes it, called here on its own.
    FileError MarkRead(const QString& folder, const QString& file) {
        const auto writer = platform.NotTheWindow();
        return MarkMessageRead(f.Os.Codec, folder, file, StoredMessageType::Received, folder + "/in.bak");
    }
    // Three lines with `end`; the middle one as given. A subject that names another file must
    // not make its line the one that changes.
    static QByteArray Index(const QByteArray& end, const char* middleRead, bool withMiddle = true) {
        return InLine("26121001.txt", "Yes", "26121002.txt") + end +
               (withMiddle ? InLine("26121002.txt", middleRead) + end : QByteArray()) + InLine("26121003.txt", "no") +
               end;
    }
};

TEST_F(StoreRewrites, ReadUnreadAndDeleteChangeOnlyTheirLineWithEachLineEnd) {
    for (const LineEnd& e : kEnds) {
        SCOPED_TRACE(e.name);
        const QString index = inboxDir + "/in.idx";

        // Each round's removal takes the text's file too.
        WriteFile(inboxDir + "/26121002.txt", "text");
        WriteFile(index, Index(e.end, "No"));
        ASSERT_FALSE(MarkRead(inboxDir, "26121002.txt"));
        EXPECT_EQ(ReadFile(index), Index(e.end, "Yes"));
        EXPECT_FALSE(MarkRead(inboxDir, "26121002.txt"));
        EXPECT_EQ(ReadFile(index), Index(e.end, "Yes")) << "a line read already stays";

        views.InboxButton_Click();
        inbox->SetRow(inbox->FindRow(0, "26121002.txt"));
        views.InboxMarkUnread_Click();
        SettleWrites(f.Writes);
        EXPECT_EQ(ReadFile(index), Index(e.end, "No"));
        EXPECT_TRUE(inbox->RowBold(inbox->FindRow(0, "26121002.txt")));

        m.InboxStore.Remove("26121002.txt", nullptr, {});
        SettleWrites(f.Writes);
        EXPECT_EQ(ReadFile(index), Index(e.end, "No", false));
        EXPECT_EQ(QDir(inboxDir).entryList({"*.bak", "*.tmp"}, QDir::Files), QStringList{});
    }
}

TEST_F(StoreRewrites, TheNameIsMatchedAsEachRewriteAlwaysHas) {
    const QString index = inboxDir + "/in.idx";
    // The read mark takes the name exactly; the unread mark takes it in any letter case.
    WriteFile(index, InLine("26121002.TXT", "No") + "\r\n");
    EXPECT_FALSE(MarkRead(inboxDir, "26121002.txt"));
    EXPECT_EQ(ReadFile(index), InLine("26121002.TXT", "No") + "\r\n");

    WriteFile(index, InLine("26121002.TXT", "Yes") + "\r\n");
    views.InboxButton_Click();
    inbox->SetRow(1);
    WriteFile(inboxDir + "/26121002.TXT", "text");
    views.MarkInboxMessageUnread();
    SettleWrites(f.Writes);
    EXPECT_EQ(ReadFile(index), InLine("26121002.TXT", "No") + "\r\n");
}

// The read mark looks for the name in the index a block at a time: only a line whose last field
// is the name changes, wherever else the name stands, and a line is found whole also where it
// crosses from one block of the reading into the next, or ends the file without a line end.
TEST_F(StoreRewrites, TheReadMarkFindsOnlyTheLinesThatEndInTheName) {
    const QString index = inboxDir + "/in.idx";
    // Lines enough to fill several blocks of the reading, the name's own line among them.
    QByteArray filler;
    for (int i = 0; i < 3000; ++i) filler += InLine(QString("2611%1.txt").arg(i, 4, 10, QChar('0')), "No") + "\r\n";
    const QByteArray own = InLine("26121002.txt", "No"), marked = InLine("26121002.txt", "Yes");
    // Whole lines up to a little before the end of the reading's first block of 64 KiB.
    const QByteArray upToBlockEnd = filler.left(filler.lastIndexOf('\n', 64 * 1024 - 30) + 1);
    const struct {
        const char* what;
        QByteArray before, after;
    } cases[] = {
        {"a longer name ending in the name", InLine("126121002.txt", "No") + "\r\n", InLine("126121002.txt", "No") + "\r\n"},
        {"the name in another field", InLine("26121009.txt", "No", "26121002.txt") + "\n", InLine("26121009.txt", "No", "26121002.txt") + "\n"},
        {"the name twice in its line", InLine("26121002.txt", "No", "26121002.txt") + "\r", InLine("26121002.txt", "Yes", "26121002.txt") + "\r"},
        {"among many lines", filler + own + "\r\n" + filler, filler + marked + "\r\n" + filler},
        {"across the blocks, each line", upToBlockEnd + own + "\r\n" + own + "\n", upToBlockEnd + marked + "\r\n" + marked + "\n"},
        {"last, without a line end", filler + own, filler + marked},
    };
    for (const auto& c : cases) {
        WriteFile(index, c.before);
        EXPECT_FALSE(MarkRead(inboxDir, "26121002.txt")) << c.what;
        EXPECT_EQ(ReadFile(index), c.after) << c.what;
    }
}

// The views hold what they showed, but a rewrite starts from the file as it is now: lines added
// by the store since the view was loaded stay.
TEST_F(StoreRewrites, AStoreChangedOnDiskSinceTheViewLoadedKeepsItsNewLines) {
    const QString index = inboxDir + "/in.idx";
    WriteFile(index, Index("\r\n", "Yes"));
    views.InboxButton_Click();
    const QByteArray arrived = InLine("26121004.txt", "No") + "\r\n";
    WriteFile(index, Index("\r\n", "Yes") + arrived);

    inbox->SetRow(inbox->FindRow(0, "26121002.txt"));
    views.MarkInboxMessageUnread();
    SettleWrites(f.Writes);
    EXPECT_EQ(ReadFile(index), Index("\r\n", "No") + arrived);

    host.LoadTextBy = [this](const QString& folder, const QString& file, bool, bool, int) {
        return bool(MarkRead(folder, file));
    };
    const QByteArray another = InLine("26121005.txt", "No") + "\r\n";
    WriteFile(index, Index("\r\n", "No") + arrived + another);
    inbox->SetRow(inbox->FindRow(0, "26121002.txt"));
    EXPECT_FALSE(views.OpenSelectedInboxMessage());
    EXPECT_EQ(ReadFile(index), Index("\r\n", "Yes") + arrived + another);
    EXPECT_FALSE(inbox->RowBold(inbox->FindRow(0, "26121002.txt")));
}

// Names and dates chosen so that the date order differs from the name order, with equal dates.
QByteArray SentLog() {
    const char* rows[][2] = {
        {"26121003.out", "12-12-01"}, {"26121001.out", "12-12-03"}, {"26121010.out", "12-12-02"},
        {"2612102.out", "12-12-02"},  {"-", "12-12-02"},            {"26121002.out", "12-12-03"},
    };
    QByteArray log;
    for (const auto& r : rows)
        log += QByteArray(r[0]) + ";alice@example.org;112;E-Mail 7 Bit;" + r[1] + ";09:05; 12;1;Delivered;0;0;0;0;03;07;"
               "09;05;Alice;;;Hello\r\n";
    return log;
}

struct SentItemsLoading : FolderViewsFixture {
    QStringList ShownAfter(int backgroundLines) {
        GetSentItemsLoad(m).BackgroundLines = backgroundLines;
        views.OutboxButton_Click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !GetSentItemsLoad(m).Pending(); }, 20000));
        return Column(*sent, 0);
    }
};

TEST_F(SentItemsLoading, ALongLogComesInFromTheWorkerInTheViewsOrder) {
    Write("OUT.IDX", SentLog());
    const QStringList direct = ShownAfter(1000);
    ASSERT_EQ(direct.size(), 6);
    EXPECT_EQ(direct, (QStringList{"26121002.out", "26121001.out", "26121010.out", "2612102.out", "-", "26121003.out"}))
        << "by date, newest first; equal dates by name, newest first";
    const int hotListsBefore = seamCalls.count("HotList 2004 0");

    GetSentItemsLoad(m).BackgroundLines = 0;
    sent->SetRows(1);
    views.OutboxButton_Click();
    EXPECT_TRUE(GetSentItemsLoad(m).Pending()) << "the rows come from the worker";
    EXPECT_EQ(sent->Rows(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !GetSentItemsLoad(m).Pending(); }, 20000));
    EXPECT_EQ(Column(*sent, 0), direct);
    EXPECT_EQ(sent->Row(), 1);
    EXPECT_EQ(sent->TextMatrix(1, 9), "Delivered");
    EXPECT_EQ(seamCalls.count("HotList 2004 0"), hotListsBefore + 1);
}

// The rows of a long log are measured for their columns' widths on the worker: the window thread
// measures none of them, and the widths are those measuring every row shown gives.
TEST_F(SentItemsLoading, ALongLogIsMeasuredOnTheWorker) {
    sent->setFont(QFont("DejaVu Sans", 11));
    Write("OUT.IDX", SentLog() + Lines({SubmissionLine("26121020.out", "102", "7", "Sending")}));
    GetSentItemsLoad(m).BackgroundLines = 0;
    const qint64 before = sent->Model().ValueWidths().CellsMeasured();
    views.OutboxButton_Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return GetSentItemsLoad(m).Idle(); }, 20000));
    ASSERT_EQ(sent->Rows(), 8);
    const QList<int> kept = HeldValueWidths(*sent);
    EXPECT_EQ(sent->Model().ValueWidths().CellsMeasured(), before) << "no row measured on the window thread";
    QFont bold = sent->font();
    bold.setBold(true);
    ColumnValueWidths all;
    all.SetFonts(sent->font(), bold);
    all.Clear(sent->Cols());
    for (int i = 0; i < sent->Model().DataRows(); ++i) all.AddRow(sent->Model().RowAt(i).Packed(), sent->Model().BoldAt(i));
    for (int col = 0; col < sent->Cols(); ++col) {
        EXPECT_EQ(kept.value(col), all.Widest(col)) << "column " << col;
        EXPECT_GT(kept.value(col), 0) << "column " << col;
    }
}

// A long log's rows are made on the worker from the copy the folder's owner holds: the window
// thread reads nothing of the folder, and a change of the log after it writes from the same copy.
TEST_F(SentItemsLoading, ALongLogLoadsOnTheWorkerFromItsOwnersCopy) {
    const QByteArray log = SentLog();
    Write("OUT.IDX", log);
    GetSentItemsLoad(m).BackgroundLines = 0;
    WindowThreadDiskUse disk(platform.DataFolder());
    views.OutboxButton_Click();
    ASSERT_TRUE(GetSentItemsLoad(m).Pending());
    ASSERT_TRUE(QTest::qWaitFor([this] { return GetSentItemsLoad(m).Idle(); }, 20000));
    ASSERT_EQ(sent->Rows(), 7);
    EXPECT_EQ(OutBox().UpdateOutBoxFile("26121010.out", "", "Failed", false), 1);
    SettleWrites(f.Writes);
    EXPECT_EQ(disk.Uses(), QStringList{});
    EXPECT_EQ(Read("OUT.IDX"), QByteArray(log).replace("26121010.out;alice@example.org;112;E-Mail 7 Bit;12-12-02;09:05; 12;1;Delivered",
                                                       "26121010.out;alice@example.org;112;E-Mail 7 Bit;12-12-02;09:05; 12;1;Failed"));
}

// Whether a log is long enough for the worker is told by its lines, whatever ends them: each of
// the three line ends, and a last line without one, counts one line.
TEST_F(SentItemsLoading, ALogLongerThanBackgroundLinesByAnyLineEndLoadsOnTheWorker) {
    for (const LineEnd& e : kEnds)
        for (const bool lastEnded : {true, false}) {
            SCOPED_TRACE(QString("%1, last line %2").arg(e.name, lastEnded ? "ended" : "open").toStdString());
            QByteArray log;
            for (const char* name : {"26121001.out", "26121002.out", "26121003.out"})
                log += SubmissionLine(name, "112", "7", "Sending") + e.end;
            if (!lastEnded) log.chop(e.end.size());
            Write("OUT.IDX", log);
            for (const int backgroundLines : {2, 3}) {
                SCOPED_TRACE(backgroundLines);
                GetSentItemsLoad(m).BackgroundLines = backgroundLines;
                sent->SetRows(1);
                views.OutboxButton_Click();
                EXPECT_EQ(GetSentItemsLoad(m).Pending(), backgroundLines < 3);
                ASSERT_TRUE(QTest::qWaitFor([this] { return GetSentItemsLoad(m).Idle() && !GetSentItemsLoad(m).Pending(); }, 20000));
                EXPECT_EQ(sent->Rows(), 4);
            }
        }
}

TEST_F(SentItemsLoading, OnlyTheLatestLoadIsShown) {
    GetSentItemsLoad(m).BackgroundLines = 0;
    Write("OUT.IDX", SentLog());
    views.OutboxButton_Click();
    {
        QFile file(outbox + "/OUT.IDX");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Lines({SubmissionLine("26121020.out", "112", "7", "Sending")}));
    }
    // The owner reads the new log while the first load's rows are still on their way: only the
    // writer's outcomes run meanwhile, never the load's.
    m.SentItems.Reload();
    ASSERT_TRUE(test::SettleOnlyTheWriter(f.Writes, [this] { return m.SentItems.Loaded(); }));
    ASSERT_TRUE(GetSentItemsLoad(m).Pending());
    views.OutboxButton_Click();
    // Both loads' rows are back, the first's too: had they been taken, they would show now.
    ASSERT_TRUE(QTest::qWaitFor([this] { return GetSentItemsLoad(m).Idle(); }, 20000));
    EXPECT_FALSE(GetSentItemsLoad(m).Pending());
    EXPECT_EQ(Column(*sent, 0), QStringList{"26121020.out"});
    EXPECT_EQ(seamCalls.count("HotList 2004 0"), 1);
}

// A status change while the view's rows are still on the worker: the view shows the new status.
TEST_F(SentItemsLoading, ARewriteWhileTheViewLoadsIsNotUndone) {
    OutboxFixture::views.Shown = 2;
    GetSentItemsLoad(m).BackgroundLines = 0;
    Write("OUT.IDX", Lines({SubmissionLine("26121020.out", "112", "7", "Sending")}));
    views.OutboxButton_Click();
    ASSERT_TRUE(GetSentItemsLoad(m).Pending());
    EXPECT_EQ(OutBox().UpdateOutBoxFile("26121020.out", "", "Delivered", false), 1);
    // The view takes the change once it is on the disk.
    SettleWrites(f.Writes);
    EXPECT_FALSE(GetSentItemsLoad(m).Pending());
    ASSERT_TRUE(QTest::qWaitFor([this] { return GetSentItemsLoad(m).Idle(); }, 20000));
    EXPECT_EQ(Column(*sent, 9), QStringList{"Delivered"});
}

// A submission's status changes while another view is shown: the hidden grid is not rebuilt,
// and the view shows the new status when it is opened.
TEST_F(SentItemsLoading, AHiddenViewIsBuiltWhenItIsShown) {
    Write("OUT.IDX", Lines({SubmissionLine("26121020.out", "112", "7", "Sending")}));
    views.OutboxButton_Click();
    OutboxFixture::views.Shown = 1;
    EXPECT_EQ(OutBox().UpdateOutBoxFile("26121020.out", "", "Delivered", false), 1);
    SettleWrites(f.Writes);
    EXPECT_EQ(Column(*sent, 9), QStringList{"Sending"});
    views.OutboxButton_Click();
    EXPECT_EQ(Column(*sent, 9), QStringList{"Delivered"});
}

}  // namespace

namespace {

struct InboxLoading : StoreRewrites {
    void Load() {
        views.InboxButton_Click();
        ASSERT_TRUE(views.InboxLoadPending()) << "a long index is read on the worker thread";
        EXPECT_EQ(inbox->Rows(), 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !views.InboxLoadPending(); }, 20000));
    }
};

TEST_F(InboxLoading, ALongIndexComesInFromTheWorkerAndAMarkKeepsItsRows) {
    views.InboxBackgroundLoadLines = 0;
    WriteFile(inboxDir + "/in.idx", Index("\r\n", "Yes"));
    Load();
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121001.txt", "26121002.txt", "26121003.txt"}));
    EXPECT_EQ(inbox->Row(), 1);
    EXPECT_EQ(seamCalls.count("HotList 2003 0"), 1);

    inbox->SetRow(inbox->FindRow(0, "26121002.txt"));
    views.InboxMarkUnread_Click();
    SettleWrites(f.Writes);
    EXPECT_FALSE(views.InboxLoadPending()) << "the row shows the mark: the view does not load again";
    EXPECT_EQ(seamCalls.count("HotList 2003 0"), 1);
    EXPECT_EQ(inbox->Row(), inbox->FindRow(0, "26121002.txt"));
    EXPECT_TRUE(inbox->RowBold(inbox->Row()));
}

// A message stored while the view loads: the row it adds would be lost under the loaded rows,
// so the view loads again and shows it.
TEST_F(InboxLoading, AMessageArrivingWhileTheViewLoadsIsNotLost) {
    views.InboxBackgroundLoadLines = 0;
    WriteFile(inboxDir + "/in.idx", Index("\r\n", "Yes"));
    views.InboxButton_Click();
    ASSERT_TRUE(views.InboxLoadPending());
    WriteFile(inboxDir + "/in.idx", Index("\r\n", "Yes") + InLine("26121004.txt", "No") + "\r\n");
    views.InboxMSGrid_AddRow({"26121004.txt"}, 0);
    // Both loads' rows are back, the first's too: had they been taken, they would show now.
    ASSERT_TRUE(QTest::qWaitFor([this] { return views.InboxLoadsIdle(); }, 20000));
    EXPECT_FALSE(views.InboxLoadPending());
    EXPECT_EQ(Column(*inbox, 0).size(), 4);
    EXPECT_NE(inbox->FindRow(0, "26121004.txt"), -1);
}

}  // namespace
