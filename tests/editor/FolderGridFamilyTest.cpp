/*
 * Tests the shared behaviour of the inbox, sent-items and EGC grids that one FolderViews drives.
 * The behaviours covered are whole-row selection and its highlight colour, Ctrl+A, the open and
 * delete keys, received messages joining the inbox, and column widths kept under "Config"
 * settings. Each test fills a grid with FillKeys or the views' own methods. It then calls a free
 * function such as SetAllColumnsSelected, RestoreGridWidths or FittingWidthsText, or sends keys
 * with QTest, and reads the grid or setting back. The width tests follow the order restore,
 * change, Grid_LostFocus, and read the stored text only after Grid_LostFocus.
 */
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "editor/FolderGridFamily.h"
#include "editor/GridColumnWidths.h"
#include "editor/FolderViewsFixture.h"
#include "foundation/AppSettings.h"
#include "messages/SentItemsGrid.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using FolderGrids = FolderViewsFixture;

// Fills a grid with data rows whose key column holds the given texts.
void FillKeys(FlexGrid& grid, FolderGridKind kind, const QStringList& keys) {
    std::vector<FlexRow> rows;
    int n = 0;
    for (const QString& key : keys) {
        // Every cell starts as "r" plus the 1-based row number, so rows differ in each column. For
        // keys {"a","b"}, row one is all "r1" and row two all "r2", except the key column.
        QStringList cells(FamilyOf(kind).Columns, QString("r%1").arg(++n));
        cells[FamilyOf(kind).KeyColumn] = key;
        FlexRow row(cells);
        rows.push_back(row);
    }
    // The tests read data rows from row 1 on, so row 0 is the header and the n-th key lands in row
    // n.
    grid.SetAllRows(std::move(rows));
}

// Row 2 always holds the case's key, below a "Routine" row. The colour 255 comes only for keys
// that match in letter case: "Distress" gives 255 but "distress" 0, and sent items need "SEARCH &
// RESCUE" in capitals.
TEST_F(FolderGrids, SelectionRulePerGrid) {
    struct Case {
        FolderGridKind kind;
        QString key;
        int colour;
    };
    const Case cases[] = {
        {FolderGridKind::Inbox, "Distress", 255},       {FolderGridKind::Inbox, "Urgent", 255},
        {FolderGridKind::Inbox, "Safety", 0},           {FolderGridKind::Inbox, "distress", 0},
        {FolderGridKind::SentItems, "SEARCH & RESCUE", 255}, {FolderGridKind::SentItems, "Search & Rescue", 0},
        {FolderGridKind::Egc, "Distress", 255},         {FolderGridKind::Egc, "Unknown", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        FlexGrid& grid = *views.Grid(c.kind);
        FillKeys(grid, c.kind, {"Routine", c.key});
        grid.SetRow(2);
        grid.SetCol(5);  // the operator clicked a cell in column 5
        SetAllColumnsSelected(f, grid, c.kind);
        EXPECT_TRUE(grid.HighlightAlways());
        EXPECT_EQ(grid.ForeColorSel(), c.colour);
        EXPECT_EQ(grid.Row(), 2);
        EXPECT_EQ(grid.RowSel(), 2);
        // Column 5 was current, yet selecting all columns moves Col to 0 and ColSel to the last
        // column while keeping the row.
        EXPECT_EQ(grid.Col(), 0);
        EXPECT_EQ(grid.ColSel(), FamilyOf(c.kind).Columns - 1) << "the whole row";
    }
}

TEST_F(FolderGrids, HeaderOnlyShowsNoSelectionAndCtrlAChangesNothing) {
    for (const FolderGridKind kind : {FolderGridKind::Inbox, FolderGridKind::SentItems, FolderGridKind::Egc}) {
        FlexGrid& grid = *views.Grid(kind);
        FillKeys(grid, kind, {"Distress"});
        SetAllColumnsSelected(f, grid, kind);
        // The first call selected a data row. Cutting the grid to its header then lets the second
        // call show that a grid with no data rows drops the highlight.
        grid.SetRows(1);
        SetAllColumnsSelected(f, grid, kind);
        EXPECT_FALSE(grid.HighlightAlways());
        // With only the header left, Ctrl+A must not move the current or selected row off 0.
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(grid.Row(), 0);
        EXPECT_EQ(grid.RowSel(), 0);
    }
}

TEST_F(FolderGrids, CtrlASelectsEveryDataRowAndKeepsTheColour) {
    for (const FolderGridKind kind : {FolderGridKind::Inbox, FolderGridKind::SentItems, FolderGridKind::Egc}) {
        FlexGrid& grid = *views.Grid(kind);
        FillKeys(grid, kind, {"Distress", "SEARCH & RESCUE", "x", "y", "z"});
        grid.SetRow(1);
        SetAllColumnsSelected(f, grid, kind);
        // The colour is taken with the "Distress" row current. Ctrl+A must not recompute it from
        // the other rows it selects.
        const int colour = grid.ForeColorSel();
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(grid.SelTop(), 1);
        EXPECT_EQ(grid.SelBottom(), 5);
        EXPECT_EQ(grid.Col(), 0);
        EXPECT_EQ(grid.ColSel(), grid.Cols() - 1);
        EXPECT_EQ(grid.ForeColorSel(), colour);
        // This checks the view's own selection model as well, not only the grid's SelTop and
        // SelBottom.
        EXPECT_TRUE(grid.selectionModel()->isRowSelected(4, {}));
    }
}

TEST_F(FolderGrids, EnterOpensDeleteAndBackspaceDelete) {
    // Opening shows the current row's message; deleting asks about the current row's file
    // (answered "No to all", so the rows stay for the next key).
    host.LoadTextBy = [this](const QString&, const QString& file, bool, bool, int) {
        // Returning false means the load did not fail, so the recording host also reports the
        // message as shown.
        seamCalls.append("open " + file);
        return false;
    };
    platform.Boxes.OnShow = [this](const MessageBoxRequest& box) {
        // section('/', -1) keeps only the text after the last slash, so the record holds just the
        // file name.
        if (box.text.startsWith("Delete ")) seamCalls.append("delete " + box.text.section('/', -1));
    };
    for (FolderGridKind kind : {FolderGridKind::Inbox, FolderGridKind::SentItems}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FlexGrid& grid = *views.Grid(kind);
        FillKeys(grid, kind, {"a", "b"});
        grid.SetRow(1);
        seamCalls.clear();
        // One queued answer per delete key. "No to all" leaves both rows in place for the next
        // keystroke.
        for (int i = 0; i < 3; ++i) platform.Boxes.Answer(MsgAnswer::NoToAll);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Delete);
        // Ctrl+Shift+Delete and Backspace must each ask about a delete too, so four keys give one
        // open and three deletes.
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_Backspace);
        // ASSERT ends the case before seamCalls[1..3] is indexed if fewer than four calls came.
        ASSERT_EQ(seamCalls.size(), 4) << seamCalls.join(" | ").toStdString();
        EXPECT_TRUE(seamCalls[0].startsWith("open ")) << seamCalls[0].toStdString();
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(seamCalls[i].startsWith("delete ")) << seamCalls[i].toStdString();
    }
}

TEST_F(FolderGrids, AReceivedMessageJoinsTheInboxBoldAndInOrder) {
    views.InboxMSGrid_AddRow({"26121002.in", "IN.002", "112", "Distress"}, 255);
    views.InboxMSGrid_AddRow({"26121001.in", "IN.001", "112", "Routine"}, 0);
    views.InboxMSGrid_AddRow({"26121003.in", "IN.003", "112", "Safety"}, 0);
    // The rows were added as 002, 001, 003 and come out newest file name first.
    EXPECT_EQ(Column(*inbox, 0), (QStringList{"26121003.in", "26121002.in", "26121001.in"}));
    // The distress row, added first with colour 255, ends at row 2 once 003 sorts above it.
    EXPECT_EQ(inbox->RowForeColor(2), 255);
    EXPECT_TRUE(inbox->RowBold(1) && inbox->RowBold(2) && inbox->RowBold(3));
    EXPECT_EQ(inbox->Row(), 3);
    views.InBox_SetAllColumnsSelected();
    // 8 is the last column of the inbox's nine.
    EXPECT_EQ(inbox->ColSel(), 8);
}

TEST_F(FolderGrids, WidthsRestoredFromDefaultsOrStoredAndSavedWithFinalColon) {
    // Grids as the operator sees them: shown and sized.
    for (FlexGrid* grid : {egc.get(), sent.get()}) {
        grid->resize(900, 300);
        grid->show();
    }
    RestoreGridWidths(f, *egc, FolderGridKind::Egc);
    // With no "EGCGRID" setting, all ten EGC columns get a width above zero.
    for (int col = 0; col < 10; ++col) EXPECT_GT(egc->ColWidth(col), 0) << "no stored widths: every column shows";

    // A stored text of only two widths sets columns 0 and 1 and hides the other eight.
    SaveAppSetting(f, f.gProductName, "Config", "EGCGRID", " 1590: 1350:");
    RestoreGridWidths(f, *egc, FolderGridKind::Egc);
    EXPECT_EQ(egc->ColWidth(0), 1590);
    EXPECT_EQ(egc->ColWidth(1), 1350);
    for (int col = 2; col < 10; ++col) EXPECT_TRUE(egc->isColumnHidden(col)) << col;

    egc->SetColWidth(3, 2880);
    views.Grid_LostFocus(FolderGridKind::Egc);
    // Saving writes all ten widths, each followed by a colon, with hidden columns as 0 and the
    // widened column 3 as 2880.
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", ""),
              " 1590: 1350: 0: 2880: 0: 0: 0: 0: 0: 0:");

    SaveAppSetting(f, f.gProductName, "Config", "INBOXGRID", " 1155: 1350: 405: 795: 1155: 1305: 705: 705: 1005:");
    RestoreGridWidths(f, *inbox, FolderGridKind::Inbox);
    // A full stored text comes back unchanged from the grid.
    EXPECT_EQ(GridWidthsText(*inbox), " 1155: 1350: 405: 795: 1155: 1305: 705: 705: 1005:");
    // Widths the program picked are not the operator's: they are picked again at the next load.
    RestoreGridWidths(f, *sent, FolderGridKind::SentItems);
    views.Grid_LostFocus(FolderGridKind::SentItems);
    // The default "none" is returned, so no SENTITEMSGRID key was written for widths the program
    // picked.
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "SENTITEMSGRID", "none"), "none");
    // Once he changes one, all of them are his.
    sent->setColumnWidth(2, sent->columnWidth(2) + 30);
    const QString his = GridWidthsText(*sent);
    views.Grid_LostFocus(FolderGridKind::SentItems);
    // One changed column makes the whole set the operator's, and all of it is written.
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "SENTITEMSGRID", ""), his);
    EXPECT_TRUE(his.endsWith(u':'));
}

TEST_F(FolderGrids, FocusLeavingTheGridSavesItsWidths) {
    FolderViews own(f, m);  // outlives the grid, whose focus may go while it is destroyed
    QWidget window;
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(0, 0, 600, 300);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    own.Attach(FolderGridKind::Egc, grid);
    SaveAppSetting(f, f.gProductName, "Config", "EGCGRID", " 1590: 1350: 600: 2880: 1020: 1005: 1620: 705: 705: 1005:");
    RestoreGridWidths(f, *grid, FolderGridKind::Egc);
    // The setting is emptied after the restore, so the final read proves a new write, not the
    // leftover value.
    SaveAppSetting(f, f.gProductName, "Config", "EGCGRID", "");
    window.show();
    // Focus can only move inside a window that is shown on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    // Moving focus away from the grid is what stores its widths.
    other->setFocus();
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", ""),
              " 1590: 1350: 600: 2880: 1020: 1005: 1620: 705: 705: 1005:");
}

// Widths taken while the grid is not laid out say nothing of the operator's wishes: a grid in a
// minimised window, a hidden one, or one its window never sized keeps what was stored.
TEST_F(FolderGrids, WidthsOfAGridNotLaidOutAreNotStored) {
    const QString stored = " 1590: 1350: 600: 2880: 1020: 1005: 1620: 705: 705: 1005:";
    struct Case {
        const char* name;
        std::function<void(QWidget& window, FlexGrid& grid)> arrange;
        bool laidOut;
    } cases[] = {
        {"shown and sized", [](QWidget&, FlexGrid&) {}, true},
        {"window minimised", [](QWidget& window, FlexGrid&) { window.setWindowState(Qt::WindowMinimized); }, false},
        {"grid hidden", [](QWidget&, FlexGrid& grid) { grid.hide(); }, false},
        {"window not shown", [](QWidget& window, FlexGrid&) { window.hide(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* grid = new FlexGrid(&window);
        grid->setGeometry(0, 0, 800, 300);
        // This temporary grid takes the EGC slot in place of the fixture's egc.
        views.Attach(FolderGridKind::Egc, grid);
        window.resize(800, 300);
        window.show();
        SaveAppSetting(f, f.gProductName, "Config", "EGCGRID", stored);
        RestoreGridWidths(f, *grid, FolderGridKind::Egc);
        c.arrange(window, *grid);
        // Only the "shown and sized" case counts as laid out.
        EXPECT_EQ(GridLaidOut(*grid), c.laidOut);
        // Squeezed as a grid in a corner of a minimised window would be.
        for (int col = 0; col < grid->Cols(); ++col) grid->SetColWidth(col, 150);
        views.Grid_LostFocus(FolderGridKind::Egc);
        EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", ""),
                  c.laidOut ? GridWidthsText(*grid) : stored);
        // The fixture's grid goes back into the EGC slot before this iteration's window and grid
        // are destroyed.
        views.Attach(FolderGridKind::Egc, egc.get());
    }
}

// Without stored widths the columns fit the grid's room; a grid not laid out has no room to
// speak of, so its columns keep what their heading and typical values need, uncut.
TEST_F(FolderGrids, DefaultWidthsFitOnlyALaidOutGrid) {
    QWidget window;
    auto* grid = new FlexGrid(&window);
    views.Attach(FolderGridKind::Egc, grid);
    views.EGCButton_Click();
    // The natural widths are measured before the grid has any geometry or a shown window.
    const QString natural = FittingWidthsText(f, *grid, FolderGridKind::Egc);
    grid->setGeometry(0, 0, 100, 25);
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    // While minimised, the 100-pixel grid still counts as having no room, so the widths stay
    // natural.
    EXPECT_EQ(FittingWidthsText(f, *grid, FolderGridKind::Egc), natural) << "minimised";
    window.setWindowState(Qt::WindowNoState);
    // Restored, the grid is laid out in 100 pixels, and the fitted widths must differ from the
    // natural ones.
    EXPECT_NE(FittingWidthsText(f, *grid, FolderGridKind::Egc), natural) << "laid out in 100 pixels";
    views.Attach(FolderGridKind::Egc, egc.get());
}

// Each family is derived from the one table of its view's columns; a grid no one sized starts as it
// always did, and the fitted widths are measured on the same typical values.
TEST(FolderColumnTables, GiveEachFamilyAndItsTypicalRow) {
    // This test needs no fixture: a platform and a Foundation are enough to read the family tables
    // and typical rows.
    test::TestPlatform platform;
    Foundation f{platform.Os};
    const struct Case {
        FolderGridKind kind;
        int columns;
        int keyColumn;
        // Unlike the saved texts, the default widths have no final colon.
        const char* widths;
        const char* first;
        int typicalAt;
        const char* typical;
        const char* last;
    } cases[] = {
        {FolderGridKind::Inbox, 9, 3, " 1155: 1350: 405: 795: 1155: 1305: 705: 705: 1005", "26121199.txt", 5,
         "26-12-11 09:30", "Direct|Memory"},
        {FolderGridKind::SentItems, 10, 1, " 1380: 2325: 1350: 630: 1560: 795: 600: 705: 1005: 1005", "26121199.out", 4,
         "Telex 5 Bit|E-Mail 7 Bit", nullptr},
        {FolderGridKind::Egc, 10, 4, " 1590: 1350: 600: 2880: 1020: 1005: 1620: 705: 705: 1005", "26121199.egc", 4,
         "Routine|Safety|Urgent|Distress", "Direct|Memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FamilyOf(c.kind).GridName);
        const FolderGridFamily& family = FamilyOf(c.kind);
        EXPECT_EQ(family.Columns, c.columns);
        EXPECT_EQ(family.ColumnFacts.size(), size_t(c.columns));
        EXPECT_EQ(family.KeyColumn, c.keyColumn);
        EXPECT_STREQ(family.DefaultWidths, c.widths);
        const QStringList typical = TypicalFolderRow(f, c.kind);
        // ASSERT ends the case before typical[c.typicalAt] and back() are indexed on a short row.
        ASSERT_EQ(typical.size(), c.columns);
        EXPECT_EQ(typical.front(), c.first);
        // A typical cell may hold several texts separated by '|', as in
        // "Routine|Safety|Urgent|Distress".
        EXPECT_EQ(typical[c.typicalAt], c.typical);
        // The sent items' statuses come in the user's language.
        EXPECT_EQ(typical.back(), c.last ? QString(c.last) : SentItemsStatusTexts(f).join(u'|'));
    }
}

}  // namespace
