#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <functional>
#include <numeric>

#include "FolderViewsFixture.h"
#include "editor/ColumnValueWidths.h"
#include "editor/GridColumnWidths.h"
#include "foundation/AppSettings.h"
#include "support/WholeGridValues.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

TEST(FittingColumnWidths, EachColumnTakesTheWiderOfHeadingAndValueAndGivesWayWhereItMust) {
    struct Case {
        const char* what;
        QList<int> heading, value, common;
        int available;
        QList<int> widths;
    };
    const Case cases[] = {
        {"no limit", {40, 60, 30}, {80, 20, 30}, {}, 0, {80, 60, 30}},
        {"room enough", {40, 60, 30}, {80, 20, 30}, {}, 200, {80, 60, 30}},
        {"rare wide values give way to the common ones first, widest first",
         {40, 60, 30}, {120, 20, 70}, {80, 20, 50}, 220, {95, 60, 65}},
        {"then headings give way down to their values", {40, 60, 30}, {80, 20, 30}, {}, 150, {80, 40, 30}},
        {"values are never cut: what does not fit scrolls", {40, 60, 30}, {80, 20, 30}, {}, 110, {80, 30, 30}},
        {"nor are headings below half their width", {60, 60, 30}, {80, 20, 30}, {}, 50, {80, 30, 30}},
        {"a missing value counts as none", {40, 60}, {10}, {}, 0, {40, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingColumnWidths(c.heading, c.value, c.available, c.common), c.widths) << c.what;
    // A heading gives way down to what it needs on two lines.
    EXPECT_EQ(FittingColumnWidths({40, 100, 30}, {80, 20, 30}, 150, {}, {40, 70, 30}), (QList<int>{80, 70, 30}));
    EXPECT_EQ(FittingColumnWidths({40, 100, 30}, {80, 20, 30}, 150, {}, {40, 35, 30}), (QList<int>{80, 40, 30}));
}

TEST(FittingColumnWidths, AHeadingOnTwoLinesBreaksAtItsBestBlank) {
    const QFontMetrics fm(QFont("DejaVu Sans", 10));
    EXPECT_EQ(TwoLineWidth(fm, "Priority"), fm.horizontalAdvance("Priority"));
    EXPECT_EQ(TwoLineWidth(fm, "Disk Filename"), fm.horizontalAdvance("Filename"));
    EXPECT_EQ(TwoLineWidth(fm, "a b c d"), fm.horizontalAdvance("a b"));
}

struct FittedGrids : FolderViewsFixture {
    FittedGrids() {
        f.gInboxDir = platform.DataFolder() + "/inbox";
        QDir().mkpath(f.gInboxDir);
        ReadStoreFolders();
        // Shown, as in the main window: only a grid laid out has room to fit into.
        for (FlexGrid* grid : {inbox.get(), sent.get(), egc.get()}) grid->show();
    }
    // The sent items as the main window loads them: the message area hands the widths back to the view.
    void LoadSentItems() {
        views.OutboxButton_Click();
        views.RestoreSentItemsGridWidths();
    }
    // The pixels the grid's columns take, and the room its view gives them.
    static int Total(const FlexGrid& grid) {
        int total = 0;
        for (int col = 0; col < grid.Cols(); ++col) total += grid.columnWidth(col);
        return total;
    }
    static int Room(const FlexGrid& grid) {
        return grid.width() - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width();
    }
    // With room, each heading and every typical value shows whole; where room is short, the
    // common value of each column still does.
    void ExpectReadable(const FlexGrid& grid, FolderGridKind kind, bool roomy, const char* language) {
        const QStringList typical = TypicalFolderRow(f, kind);
        QFont bold = grid.font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        for (int col = 0; col < grid.Cols(); ++col) {
            const QStringList values = typical.value(col).split(u'|');
            EXPECT_GT(grid.columnWidth(col), fm.horizontalAdvance(values.first()))
                << language << " column " << col << " value " << values.first().toStdString();
            if (!roomy) continue;
            EXPECT_GE(grid.columnWidth(col), grid.horizontalHeader()->sectionSizeHint(col))
                << language << " heading of column " << col << ": " << grid.TextMatrix(0, col).toStdString();
            for (const QString& value : values)
                EXPECT_GT(grid.columnWidth(col), fm.horizontalAdvance(value))
                    << language << " column " << col << " value " << value.toStdString();
        }
    }
};

TEST_F(FittedGrids, SentItemsShowTheirHeadingsAndValuesAndKeepTheStatusColumnInSight) {
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const char* name = language == 1033 ? "English" : "Russian";
        // Wide enough for everything.
        sent->resize(1600, 400);
        LoadSentItems();
        ExpectReadable(*sent, FolderGridKind::SentItems, true, name);
        // The grid of the main window at its default size.
        sent->resize(730, 400);
        LoadSentItems();
        ExpectReadable(*sent, FolderGridKind::SentItems, false, name);
        EXPECT_LE(Total(*sent), Room(*sent)) << name << ": the Status column ends inside the view";
    }
}

TEST_F(FittedGrids, InboxAndEgcHeadingsAndValuesShowWhole) {
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const char* name = language == 1033 ? "English" : "Russian";
        inbox->resize(1600, 400);
        egc->resize(1600, 400);
        views.InboxButton_Click();
        views.EGCButton_Click();
        ExpectReadable(*inbox, FolderGridKind::Inbox, true, name);
        ExpectReadable(*egc, FolderGridKind::Egc, true, name);
        // At the main window's size the common values still show whole, and a heading too wide
        // for its column takes a second line instead of being cut.
        for (FlexGrid* grid : {inbox.get(), egc.get()}) {
            grid->resize(730, 400);
            if (grid == inbox.get()) views.InboxButton_Click();
            else views.EGCButton_Click();
            ExpectReadable(*grid, grid == inbox.get() ? FolderGridKind::Inbox : FolderGridKind::Egc, false, name);
            // A heading that does not fit on one line wraps, never ends in an ellipsis.
            EXPECT_EQ(grid->horizontalHeader()->textElideMode(), Qt::ElideNone);
            const QFontMetrics fm(grid->horizontalHeader()->font());
            for (int col = 0; col < grid->Cols(); ++col) {
                if (grid->columnWidth(col) >= grid->horizontalHeader()->sectionSizeHint(col)) continue;
                const auto alignment = grid->model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
                EXPECT_TRUE(alignment & Qt::TextWordWrap) << "the heading is drawn wrapped";
                EXPECT_GE(grid->horizontalHeader()->minimumHeight(), 2 * fm.lineSpacing())
                    << name << ": " << grid->TextMatrix(0, col).toStdString() << " on two lines";
                EXPECT_GE(grid->columnWidth(col), TwoLineWidth(fm, grid->TextMatrix(0, col)))
                    << name << ": " << grid->TextMatrix(0, col).toStdString();
            }
        }
    }
}

// A distress row among routine ones, at the main window's size: the widths the program picks show
// its every value (bold, unread) in both languages, in the EGC view and the sent items.
TEST_F(FittedGrids, TheValuesOfADistressRowShowWhole) {
    WriteEgc("egc.idx", EgcLine("26121003.egc", "0", "Yes") + "\r\n" +
                            EgcLine("26121002.egc", "3", "No", "31") + "\r\n" + EgcLine("26121001.egc", "0", "Yes") + "\r\n");
    Write("OUT.IDX", Lines({SubmissionLine("26121001.out", "102", "OUT.1", "Delivered"),
                            SubmissionLine("26121002.out", "102", "<None>", "Initiated", "ops@example.org"),
                            DistressLine("Initiated")}));
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const std::string name = language == 1033 ? "English" : "Russian";
        egc->resize(730, 400);
        views.EGCButton_Click();
        ASSERT_EQ(egc->Rows(), 4);
        ExpectEveryValueWhole(*egc, name + " EGC");
        sent->resize(730, 400);
        LoadSentItems();
        ASSERT_EQ(sent->Rows(), 4);
        ExpectEveryValueWhole(*sent, name + " sent items");
    }
}

// Widths the program picked follow what comes: a distress EGC received while the view is open,
// and more room for the grid. They are not stored as the operator's; a width he changes is, and
// from then on his widths stay as he left them.
TEST_F(FittedGrids, PickedWidthsFollowTheRowsAndTheRoomAndOnlyTheOperatorsAreStored) {
    WriteEgc("egc.idx", EgcLine("26121001.egc", "0", "Yes") + "\r\n");
    egc->resize(600, 400);
    views.EGCButton_Click();
    views.AddEgcRow(EgcLine("26121002.egc", "3", "No", "31"));
    ASSERT_EQ(egc->TextMatrix(1, 4), "Distress");
    ExpectEveryValueWhole(*egc, "a distress EGC received");
    const int before = Total(*egc);
    egc->resize(1400, 400);
    QCoreApplication::processEvents();  // the widths follow on the next pass of the event loop
    EXPECT_GT(Total(*egc), before) << "more room: the headings take one line again";
    ExpectEveryValueWhole(*egc, "more room");

    views.Grid_LostFocus(FolderGridKind::Egc);
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", "none"), "none") << "picked, not stored";
    egc->setColumnWidth(4, 40);  // the operator narrows Priority
    views.Grid_LostFocus(FolderGridKind::Egc);
    const QString his = GridWidthsText(*egc);
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", "none"), his);
    EXPECT_EQ(egc->columnWidth(4), 40);
    egc->resize(700, 400);
    views.AddEgcRow(EgcLine("26121003.egc", "3", "No", "31"));
    views.EGCButton_Click();
    EXPECT_EQ(GridWidthsText(*egc), his) << "his widths stay";
}

TEST_F(FittedGrids, WidthsTheOperatorStoredAreKept) {
    SaveAppSetting(f, f.gProductName, "Config", "SENTITEMSGRID", " 3000: 600: 600: 600: 600: 600: 600: 600: 600: 600:");
    sent->resize(730, 400);
    LoadSentItems();
    EXPECT_EQ(GridWidthsText(*sent), " 3000: 600: 600: 600: 600: 600: 600: 600: 600: 600:");
}

}  // namespace

namespace {

// The widths of every value the grid holds, read row by row in the grid's fonts.
QList<int> WidthsOfEveryRow(const FlexGrid& grid) {
    QFont bold = grid.font();
    bold.setBold(true);
    ColumnValueWidths all;
    all.SetFonts(grid.font(), bold);
    all.Clear(grid.Cols());
    for (int i = 0; i < grid.Model().DataRows(); ++i) all.AddRow(grid.Model().RowAt(i).Packed(), grid.Model().BoldAt(i));
    QList<int> widths;
    for (int col = 0; col < grid.Cols(); ++col) widths.append(all.Widest(col));
    return widths;
}

// The widest value of each column is kept as rows come, change and go, and is always what reading
// every row would give: the widest leaving hands over to the next, a row turning bold or plain is
// measured in its new weight.
TEST(HeldValueWidths, KeptAsRowsChangeAsReadingEveryRowWouldGiveThem) {
    FlexGrid grid;
    grid.SetCols(3);
    const struct {
        const char* change;
        std::function<void(FlexGrid&)> make;
    } changes[] = {
        {"rows at once",
         [](FlexGrid& g) {
             g.SetAllRows({{{"a", "Routine", "1"}, 0, false}, {{"bb", "Distress", "22"}, 0, true}, {{"ccc", "Safety", ""}, 0, false}});
         }},
        {"a wider row arrives on top", [](FlexGrid& g) { g.AddItem(1, {{"a much wider name", "Urgent", "333"}, 0, false}); }},
        {"a row arrives at the end", [](FlexGrid& g) { g.AddItem(g.Rows(), {{"dd", "Routine", "4444"}, 0, true}); }},
        {"the widest leaves", [](FlexGrid& g) { g.RemoveItem(g.FindRow(0, "a much wider name")); }},
        {"a cell grows", [](FlexGrid& g) { g.SetTextMatrix(1, 2, "a long reference"); }},
        {"the same cell shrinks", [](FlexGrid& g) { g.SetTextMatrix(1, 2, "5"); }},
        {"a bold row turns plain",
         [](FlexGrid& g) {
             g.SetRow(g.FindRow(1, "Distress"));
             g.SetCellFontBold(false);
         }},
        {"a plain row turns bold",
         [](FlexGrid& g) {
             g.SetRow(g.FindRow(0, "ccc"));
             g.SetCellFontBold(true);
         }},
        {"two values alike, one leaves",
         [](FlexGrid& g) {
             g.AddItem(1, {{"twin", "Safety", ""}, 0, false});
             g.AddItem(1, {{"twin", "Safety", ""}, 0, false});
             g.RemoveItem(1);
         }},
        {"sorted", [](FlexGrid& g) { g.SetSort(kFlexSortStringNoCaseDescending); }},
        {"rows cut", [](FlexGrid& g) { g.SetRows(3); }},
        {"a column cut", [](FlexGrid& g) { g.SetCols(2); }},
        {"a column again", [](FlexGrid& g) { g.SetCols(3); }},
        {"another font", [](FlexGrid& g) { g.setFont(QFont("DejaVu Sans", 15)); }},
        {"emptied", [](FlexGrid& g) { g.SetRows(1); }},
    };
    for (const auto& c : changes) {
        c.make(grid);
        EXPECT_EQ(HeldValueWidths(grid), WidthsOfEveryRow(grid)) << c.change;
    }
}

// A value's width is never less than a line of its text takes, so a column as wide as its widest
// value shows it whole.
TEST(HeldValueWidths, NoLessThanTheTextTakes) {
    FlexGrid grid;
    grid.SetCols(1);
    const QStringList texts{"W", "iiii", "Distress", "26121199.txt", "ops@example.org", "Срочно", "AVAVAV To."};
    for (const bool bold : {false, true}) {
        QFont font = grid.font();
        font.setBold(bold);
        const QFontMetrics fm(font);
        for (const QString& text : texts) {
            grid.SetAllRows({{{text}, 0, bold}});
            EXPECT_GE(HeldValueWidths(grid).value(0), fm.horizontalAdvance(text)) << text.toStdString() << " bold " << bold;
        }
    }
}

// A row that arrives, changes or leaves is measured alone: a long folder is not read again.
TEST(HeldValueWidths, AChangedRowIsMeasuredAlone) {
    FlexGrid grid;
    grid.SetCols(3);
    std::vector<FlexRow> rows;
    for (int i = 0; i < 1000; ++i) rows.push_back({{QString::number(i), "Routine", "x"}, 0, i % 2 == 0});
    grid.SetAllRows(std::move(rows));
    const auto measured = [&grid] { return grid.Model().ValueWidths().CellsMeasured(); };
    const qint64 before = measured();
    grid.AddItem(1, {{"new", "Distress", "y"}, 0, true});
    grid.SetTextMatrix(2, 1, "Urgent");
    grid.SetRow(3);
    grid.SetCellFontBold(false);
    grid.RemoveItem(1);
    (void)HeldValueWidths(grid);
    EXPECT_LE(measured() - before, 4 * 2 * 3) << "each change measures its own row, out and in";
    const qint64 beforeEmptied = measured();
    grid.SetRows(1);
    EXPECT_EQ(measured(), beforeEmptied) << "an emptied grid measures no row on the way out";
}

}  // namespace
