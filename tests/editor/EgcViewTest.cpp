/*
 * Drives the EGC folder view through its fixture. Each test writes an egc.idx index, and sometimes
 * .egc files, into the EGC folder, clicks the view's buttons, then checks the grid, the files and
 * the calls recorded on the fixture's seams. EGCButton_Click loads the view, and a long enough
 * index is read on a worker. Tests that need a worker for a short index set EgcBackgroundLoadLines
 * to 0, then wait with QTest::qWaitFor until the loads are idle before reading the grid. Deleting
 * and marking change the grid at once, but the files change on the fixture's writer, so file
 * checks come only after SettleWrites.
 */
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSemaphore>
#include <QTest>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "editor/ColumnValueWidths.h"
#include "editor/GridColumnWidths.h"
#include "egc/EgcIndexLine.h"
#include "editor/FolderViewsFixture.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using EgcView = FolderViewsFixture;

// The index mixes five full lines with an empty line, a short line, one with parts beyond the
// twelfth and codes that are no number or too large. The short line has eleven colon-separated
// parts, one fewer than a full line, because its time holds a colon and so takes two parts.
TEST_F(EgcView, LoadsEachLongEnoughLineNewestFirst) {
    WriteEgc("egc.idx", EgcLine("26121001.egc", "1", "Yes") + "\r\n" +              //
                            EgcLine("26121002.egc", " 2", "No") + "\r\n" +          // urgent with a blank
                            "\r\n" +                                               // empty line
                            "EGC.1:112:4:1:0:2026-12-10 14:05: 512:4711:0:No\r\n" +  // 11 parts
                            EgcLine("26121003.egc", "3", "NO", "4", "Unknown:") + ":extra\n" +
                            EgcLine("261210100.egc", "0", "", "x", "unknown:05") + "\n" +
                            EgcLine("26120999.egc", "1", "Not", "40000") + "\r\n");
    views.EGCButton_Click();

    // Rows counts the header, so 6 means five data rows.
    ASSERT_EQ(egc->Rows(), 6) << "no row for the short and the empty line";
    // Newest first, with the counter after the date compared by value: 261210100, the hundredth of
    // its day, sits above 26121003, and 26120999, from the day before, sits last.
    EXPECT_EQ(Column(*egc, 0),
              (QStringList{"261210100.egc", "26121003.egc", "26121002.egc", "26121001.egc", "26120999.egc"}));
    // Reads the first ten cells of a grid row; row 0 is the header, so data rows start at 1.
    const auto row = [this](int r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c) cells.append(egc->TextMatrix(r, c));
        return cells;
    };
    // Row 4 is 26121001, written mostly with EgcLine's defaults. Its cells show which part lands
    // in which column, with the time rejoined from its two parts.
    EXPECT_EQ(row(4), (QStringList{"26121001.egc", "EGC.123", "112", "NAV Warning", "Safety", "7 Bit IA5",
                                   "2026-12-10 14:05", " 512", "4711", "0"}));
    EXPECT_EQ(row(1)[3], "General Call") << "a code that is no number reads as 0";
    EXPECT_EQ(row(1)[6], "unknown:05") << "only \"Unknown\" exactly stands alone";
    EXPECT_EQ(row(2)[6], "Unknown");
    EXPECT_EQ(row(2)[0], "26121003.egc") << "parts after the twelfth are ignored";
    EXPECT_EQ(row(5)[3], "Unknown") << "a code beyond 16 bits is unknown and the load goes on";
    EXPECT_EQ(row(3)[4], "Urgent");

    struct Style {
        int row;
        int colour;
        bool bold;
    };
    // Rows with priority 2 and 3 (26121002, 26121003) are red (255) and the others the default 0.
    // Rows whose read field is "No", "NO" or "Not" are bold; "Yes" and an empty field are not.
    for (const Style& s : {Style{1, 0, false}, Style{2, 255, true}, Style{3, 255, true}, Style{4, 0, false},
                           Style{5, 0, true}}) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(egc->RowForeColor(s.row), s.colour);
        EXPECT_EQ(egc->RowBold(s.row), s.bold);
    }
    EXPECT_EQ(egc->TextMatrix(0, 0), "Disk Filename");
    EXPECT_EQ(egc->TextMatrix(0, 9), "Routing");
    // After a load the first data row is current and the selection shows even without focus.
    EXPECT_EQ(egc->Row(), 1);
    EXPECT_TRUE(egc->HighlightAlways());
    // The seam records the log shown and then the count reported, in that order.
    EXPECT_EQ(seamCalls, (QStringList{"MessageLogShown 3", "HotList 2005 0"}));
}

TEST_F(EgcView, CodesTable) {
    struct Case {
        const char* part;
        std::optional<int> code;
    };
    // Blanks around a number are ignored, an empty or non-numeric part reads 0, and trailing
    // letters after digits are dropped (7x gives 7). Halves round to the even neighbour (2.5 gives
    // 2, 3.5 gives 4). Only the signed 16-bit range gives a value: 32767 does, while 32768 and
    // -32769 give none.
    const Case cases[] = {{" 2 ", 2}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"-1", -1},
                          {"32767", 32767}, {"32768", std::nullopt}, {"-32769", std::nullopt}, {"7x", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(ReadEgcCode(QString::fromLatin1(c.part)), c.code);
    }
}

TEST_F(EgcView, EveryLineOfALongIndexLoads) {
    QByteArray text;
    const int lines = 40000;
    // Names run from 2612000000.egc to 2612039999.egc, zero-padded to six digits, so the last line
    // written is the newest and must top the grid.
    for (int i = 0; i < lines; ++i) text += EgcLine(QString("2612%1.egc").arg(i, 6, 10, QChar('0'))) + "\r\n";
    WriteEgc("EGC.IDX", text);
    views.EGCButton_Click();
    EXPECT_TRUE(views.EgcLoadPending()) << "a long index is read on the worker thread";
    // Just after the click the load is still on the worker and the grid holds only its header.
    EXPECT_EQ(egc->Rows(), 1);
    // The two-minute limit leaves room for a slow machine to read all 40000 lines.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !views.EgcLoadPending(); }, 120000));
    EXPECT_EQ(egc->Rows(), lines + 1);
    EXPECT_EQ(egc->TextMatrix(1, 0), "2612039999.egc");
    EXPECT_EQ(egc->Row(), 1);
    EXPECT_TRUE(egc->HighlightAlways());
    EXPECT_EQ(seamCalls, (QStringList{"MessageLogShown 3", "HotList 2005 0"}));
}

// The rows of a long index are measured for their columns' widths on the worker, with the rows
// read there: the window thread measures none of them, and the widths are those reading every row
// on the window thread gives.
TEST_F(EgcView, ALongIndexIsMeasuredOnTheWorker) {
    // A threshold of 0 sends even a two-line index to the worker.
    views.EgcBackgroundLoadLines = 0;
    for (FolderGridKind kind : {FolderGridKind::Egc, FolderGridKind::Inbox}) {
        FlexGrid& grid = kind == FolderGridKind::Egc ? *egc : *inbox;
        SCOPED_TRACE(grid.objectName().toStdString());
        // A fixed font makes widths measured on the worker comparable with widths measured here.
        grid.setFont(QFont("DejaVu Sans", 11));
        if (kind == FolderGridKind::Egc) {
            WriteEgc("egc.idx", EgcLine("26121001.egc", "0", "Yes") + "\r\n" + EgcLine("26121002.egc", "3", "No", "31") + "\r\n");
            views.EGCButton_Click();
        } else {
            // The inbox needs its folder, a two-line index and its own threshold of 0 before its
            // button loads it on a worker.
            f.gInboxDir = platform.DataFolder() + "/inbox";
            QDir().mkpath(f.gInboxDir);
            views.InboxBackgroundLoadLines = 0;
            QFile index(f.gInboxDir + "/in.idx");
            ASSERT_TRUE(index.open(QIODevice::WriteOnly));
            index.write("MSG1:112:3:0:26-12-01 14:05: 512:100001:Direct:No:26120101.txt\r\n"
                        "MSG2:112:0:0:26-12-02 14:06: 9999512:100002:Direct:Yes:26120202.txt\r\n");
            index.close();
            ReadStoreFolders();
            views.InboxButton_Click();
        }
        // Taken right after the click. Had the window thread measured any row of the load, this
        // count would have grown by the time the loads are idle.
        const qint64 before = grid.Model().ValueWidths().CellsMeasured();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kind == FolderGridKind::Egc ? views.EgcLoadsIdle() : views.InboxLoadsIdle(); }, 20000));
        ASSERT_EQ(grid.Rows(), 3);
        // The widths the grid kept from the worker's measuring.
        const QList<int> kept = HeldValueWidths(grid);
        EXPECT_EQ(grid.Model().ValueWidths().CellsMeasured(), before) << "no row measured on the window thread";
        QFont bold = grid.font();
        bold.setBold(true);
        // The reference is built here with the grid's normal and bold fonts: one AddRow per data
        // row with its packed cells and its weight, as reading every row on the window thread
        // would.
        ColumnValueWidths all;
        all.SetFonts(grid.font(), bold);
        all.Clear(grid.Cols());
        for (int i = 0; i < grid.Model().DataRows(); ++i) all.AddRow(grid.Model().RowAt(i).Packed(), grid.Model().BoldAt(i));
        for (int col = 0; col < grid.Cols(); ++col) EXPECT_EQ(kept.value(col), all.Widest(col)) << "column " << col;
    }
}

TEST_F(EgcView, OnlyTheLatestOfTwoBackgroundLoadsIsShown) {
    views.EgcBackgroundLoadLines = 0;
    WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n" + EgcLine("26121002.egc") + "\r\n");
    views.EGCButton_Click();
    {
        QFile file(egcDir + "/egc.idx");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EgcLine("26121003.egc") + "\r\n");
    }
    // The owner reads the new index while the first load's rows are still on their way: only the
    // writer's outcomes run meanwhile, never the load's.
    m.EgcStore.Reload();
    ASSERT_TRUE(test::SettleOnlyTheWriter(f.Writes, [this] { return !m.EgcStore.Loading(); }));
    // Still pending: the first load's rows have not been taken.
    ASSERT_TRUE(views.EgcLoadPending());
    // The second click starts a second load, which reads the one-line index.
    views.EGCButton_Click();
    // Both loads' rows are back, the first's too: had they been taken, they would show now.
    ASSERT_TRUE(QTest::qWaitFor([this] { return views.EgcLoadsIdle(); }, 20000));
    EXPECT_FALSE(views.EgcLoadPending());
    EXPECT_EQ(Column(*egc, 0), QStringList{"26121003.egc"});
    // The load whose rows are shown reports its count; the seam sees it once.
    EXPECT_EQ(seamCalls.count("HotList 2005 0"), 1);
}

// A store that adds an EGC while a long load is still on its worker loads the view again, from a
// reply handler: that must not wait for the older worker to finish reading.
TEST_F(EgcView, ALoadDoesNotWaitForAnOlderOneStillOnItsWorker) {
    views.EgcBackgroundLoadLines = 0;
    // firstHeld says the first worker stopped in the hook, releaseFirst lets it go on, and clicked
    // tells the guard that the second click has returned.
    QSemaphore firstHeld, releaseFirst, clicked;
    std::atomic<int> workers{0};
    std::atomic<bool> firstGoesOn{false};
    views.EgcWorkerStarting = [&] {
        // Post-increment, so the first worker sees 0 and blocks here, and every later worker
        // passes at once.
        if (workers++ > 0) return;
        firstHeld.release();
        releaseFirst.acquire();
        firstGoesOn = true;  // the last this test's objects are touched from the worker
    };
    WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n" + EgcLine("26121002.egc") + "\r\n");
    views.EGCButton_Click();
    // Waits up to 20 s for the first worker to reach the hook.
    ASSERT_TRUE(firstHeld.tryAcquire(1, 20000));
    // Lets the first worker go once the second load has been started, or after a long wait when
    // starting it waits for the first worker (then the test fails, but ends).
    std::atomic<bool> releasedLate{false};
    std::thread guard([&] {
        // Waits up to 10 s for the second click. If it does not return in time, the click is taken
        // to be waiting on the first worker, and the guard releases that worker anyway so the test
        // ends.
        if (!clicked.tryAcquire(1, 10000)) releasedLate = true;
        releaseFirst.release();
    });
    WriteEgc("egc.idx", EgcLine("26121003.egc") + "\r\n");
    // Runs while the first worker is still blocked.
    views.EGCButton_Click();
    clicked.release();
    guard.join();
    EXPECT_FALSE(releasedLate) << "the second load waited for the first worker";
    // Both loads' rows are back, the first's too: had they been taken, they would show now.
    ASSERT_TRUE(QTest::qWaitFor([this] { return views.EgcLoadsIdle(); }, 20000));
    EXPECT_FALSE(views.EgcLoadPending());
    EXPECT_EQ(Column(*egc, 0), QStringList{"26121003.egc"});
    // One worker per click.
    EXPECT_EQ(workers, 2);
    // The first worker went on past the hook after its release.
    EXPECT_TRUE(firstGoesOn);
}

TEST_F(EgcView, MissingIndexIsCreatedEmpty) {
    views.EGCButton_Click();
    // An empty index is written so the next load finds one.
    EXPECT_TRUE(EgcExists("egc.idx")) << "named as the EGC store names it";
    EXPECT_EQ(egc->Rows(), 1);
    // With no data row, the selection is not kept visible.
    EXPECT_FALSE(egc->HighlightAlways());
    EXPECT_TRUE(seamCalls.contains("MessageLogShown 3"));
}

TEST_F(EgcView, MissingFolderKeepsTheViewAndSaysSo) {
    // A folder that does not exist.
    f.gEgcDir = platform.DataFolder() + "/nowhere";
    views.EGCButton_Click();
    // The owner reads the folder on its writer: the failure is told, queued, once it is known.
    SettleWrites(f.Writes);
    EXPECT_FALSE(seamCalls.contains("HotList 2005 0")) << "nothing is counted";
    const QStringList texts = QueuedTexts();
    ASSERT_EQ(texts.size(), 1);
    // The message names the handler and an error code, and ends with where to set the path.
    EXPECT_TRUE(texts[0].startsWith("(MainForm.EGCButton_Click) Error '76': ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("Please set a valid path for EGC's in Options->Configuration->Routing and make "
                                  "sure you have write access."));
}

// Three EGCs with files, selected from row 1 to row 3, and a fourth unselected.
struct EgcDelete : EgcView {
    void SetUp() override {
        for (const char* name : {"26121001.egc", "26121002.egc", "26121003.egc", "26121004.egc"})
            WriteEgc(name, "text");
        WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n" + EgcLine("26121002.egc") + "\r\n" +
                                EgcLine("26121003.egc") + "\r\n" + EgcLine("26121004.egc") + "\r\n");
        views.EGCButton_Click();
        // Rows show newest first, so 26121004 is row 1 and rows 2 to 4 select the other three.
        egc->SetRow(2);
        egc->SetRowSel(4);  // 26121003, 26121002, 26121001
        EgcView::SetUp();
    }
};

TEST_F(EgcDelete, YesToAllAsksOnceFromTheBottomUp) {
    // Answers are taken in order for the boxes shown; with none queued a box is answered Yes,
    // which ARowInsertedWhileAskingMovesNothingWrong relies on.
    platform.Boxes.Answer(MsgAnswer::YesToAll);
    views.EGCDelete_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    // The first question is about the bottom selected row, 26121001.
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Delete " + egcDir + "/26121001.egc ?");
    EXPECT_EQ(platform.Boxes.Shown[0].buttonCaptions, (QStringList{"Yes", "Yes to all", "No to all"}));
    EXPECT_EQ(Column(*egc, 0), QStringList{"26121004.egc"});
    SettleWrites(f.Writes);
    // After the writes settle, the index keeps only the unselected line.
    EXPECT_EQ(ReadEgc("egc.idx"), EgcLine("26121004.egc") + "\r\n");
    EXPECT_FALSE(EgcExists("26121002.egc"));
    EXPECT_TRUE(EgcExists("26121004.egc"));
}

TEST_F(EgcDelete, NoToAllKeepsTheRest) {
    platform.Boxes.Answer(MsgAnswer::Yes);
    // Yes removes 26121001; NoToAll at 26121002 stops there and keeps 26121002 and 26121003.
    platform.Boxes.Answer(MsgAnswer::NoToAll);
    views.EGCDelete_Click();
    EXPECT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(Column(*egc, 0), (QStringList{"26121004.egc", "26121003.egc", "26121002.egc"}));
    SettleWrites(f.Writes);
    EXPECT_FALSE(EgcExists("26121001.egc"));
    EXPECT_TRUE(EgcExists("26121002.egc"));
}

TEST_F(EgcDelete, AQuestionClosedWithoutAnAnswerCountsAsNoToAll) {
    // Closing a question without an answer reads as Cancel, which ends the run with nothing
    // removed.
    platform.Boxes.Answer(MsgAnswer::Cancel);
    views.EGCDelete_Click();
    EXPECT_EQ(platform.Boxes.Shown.size(), 1) << "no further question after the first was closed";
    EXPECT_EQ(Column(*egc, 0).size(), 4);
    EXPECT_TRUE(EgcExists("26121001.egc"));
}

TEST_F(EgcDelete, ARowInsertedWhileAskingMovesNothingWrong) {
    bool inserted = false;
    // Runs at each box shown; only the first inserts, above every selected row.
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        if (inserted) return;
        inserted = true;
        egc->AddItem(1, {{"26121105.egc", "EGC.9"}, 255, true});  // an EGC arrives meanwhile
    };
    views.EGCDelete_Click();  // Yes to each question
    // Still three questions, and the third is about 26121003: the rows to delete are followed by
    // their content, not by the numbers they had when the first question was asked.
    EXPECT_EQ(platform.Boxes.Shown.size(), 3);
    EXPECT_EQ(platform.Boxes.Shown[2].text, "Delete " + egcDir + "/26121003.egc ?");
    // The inserted row and the unselected 26121004 remain.
    EXPECT_EQ(Column(*egc, 0), (QStringList{"26121105.egc", "26121004.egc"}));
}

TEST_F(EgcDelete, AFileRemovedByHandStillLosesItsLineAndRow) {
    QFile::remove(egcDir + "/26121001.egc");
    // Moving the current row to 4 leaves only 26121001's row selected, as the result shows.
    egc->SetRow(4);
    views.EGCDelete_Click();
    EXPECT_EQ(Column(*egc, 0), (QStringList{"26121004.egc", "26121003.egc", "26121002.egc"}));
    SettleWrites(f.Writes);
    // The line goes even though there was no file to delete.
    EXPECT_FALSE(ReadEgc("egc.idx").contains("26121001.egc"));
}

TEST_F(EgcView, MarkUnreadChangesOnlyTheReadField) {
    WriteEgc("26121001.egc", "text");
    // Upper-case extension, to be matched case-insensitively against the index line.
    WriteEgc("26121002.EGC", "text");
    const QByteArray other = EgcLine("26121001.egc", "1", "Yes");
    // The first line ends in "\n" only; the second carries a part after its fields.
    WriteEgc("egc.idx", other + "\n" + EgcLine("26121002.EGC", "1", "Yes") + ":extra\r\n");
    views.EGCButton_Click();
    // Newest first puts 26121002.EGC in row 1.
    egc->SetRow(1);  // 26121002.EGC
    views.EGCMarkUnread_Click();
    EXPECT_TRUE(egc->RowBold(1));
    EXPECT_FALSE(egc->RowBold(2));
    SettleWrites(f.Writes);
    // Only the read field changes, from Yes to No; the other line, both line ends and the trailing
    // part stay byte for byte.
    EXPECT_EQ(ReadEgc("egc.idx"), other + "\n" + EgcLine("26121002.EGC", "1", "No") + ":extra\r\n")
        << "found by its file name, any letter case; the part after it kept";
    // No backup file is left beside the index.
    EXPECT_FALSE(EgcExists("egc.bak"));
}

TEST_F(EgcView, MarkUnreadOfAMissingFileOnlyTurnsTheRowBold) {
    // No .egc file is written for this line.
    const QByteArray index = EgcLine("26121001.egc", "1", "Yes") + "\r\n";
    WriteEgc("egc.idx", index);
    views.EGCButton_Click();
    views.EGCMarkUnread_Click();
    EXPECT_TRUE(egc->RowBold(1));
    EXPECT_EQ(ReadEgc("egc.idx"), index);
    // A missing file queues no message.
    EXPECT_TRUE(QueuedTexts().isEmpty());
}

}  // namespace

namespace {

using EgcArrival = FolderViewsFixture;

TEST_F(EgcArrival, ANewEgcGoesOnTopAndTheCurrentRowStays) {
    WriteEgc("egc.idx", EgcLine("26121001.egc", "0", "Yes") + "\r\n" + EgcLine("26121002.egc", "0", "Yes") + "\r\n");
    views.EGCButton_Click();
    egc->SetRow(2);
    ASSERT_EQ(egc->TextMatrix(2, 0), "26121001.egc");
    // AddEgcRow gets the raw index line, as the store appends it.
    views.AddEgcRow(QString::fromLatin1(EgcLine("26121003.egc", "3", "No")));
    ASSERT_EQ(egc->Rows(), 4);
    EXPECT_EQ(egc->TextMatrix(1, 0), "26121003.egc");
    // Priority 3 with read field No gives red and bold, as on load.
    EXPECT_EQ(egc->RowForeColor(1), 255);
    EXPECT_TRUE(egc->RowBold(1));
    // The current row moves down one, following its content.
    EXPECT_EQ(egc->Row(), 3);
    EXPECT_EQ(egc->TextMatrix(3, 0), "26121001.egc") << "the row that was current stays current";
}

TEST_F(EgcArrival, ARowArrivingWhileTheViewLoadsIsNotLost) {
    // Forces the worker, so the load is still pending when the new row arrives.
    views.EgcBackgroundLoadLines = 0;
    WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n");
    views.EGCButton_Click();
    ASSERT_TRUE(views.EgcLoadPending());
    // The store appends the line, then tells the view.
    WriteEgc("egc.idx", EgcLine("26121001.egc") + "\r\n" + EgcLine("26121002.egc") + "\r\n");
    views.AddEgcRow(QString::fromLatin1(EgcLine("26121002.egc")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return views.EgcLoadsIdle(); }, 20000));
    EXPECT_FALSE(views.EgcLoadPending());
    // The arriving row is shown once: neither lost nor doubled by the load that read the same
    // line.
    EXPECT_EQ(Column(*egc, 0), (QStringList{"26121002.egc", "26121001.egc"}));
}

}  // namespace
