/*
 * Checks FlexGrid, whose row 0 is the header and whose data rows sit in a FlexGridModel, through
 * its own calls, the IFlexGrid interface and real mouse clicks. Two helpers fill a three-column
 * grid and read back its first column below the header. A third works out the header's expected
 * line count on its own, so the header-height test can check the grid against it. The tests cover
 * cells and headers, row colour and weight carried through edits and sorts, the comparison sorts
 * use, widths in twips, header height and which changes raise SelChange.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <functional>

#include "editor/FlexGrid.h"
#include "editor/FlexGridModel.h"
#include "foundation/GeneralRoutines.h"

using namespace tidepost;

namespace {

// A grid of three columns with the given first-column texts and, per row, colour and weight.
void Fill(FlexGrid& grid, const QStringList& names) {
    grid.SetCols(3);
    // One row, the header, so SetAllRows supplies every data row.
    grid.SetRows(1);
    std::vector<FlexRow> rows;
    // The second cell is the name plus "-b", so a test can see that whole rows move.
    for (const QString& name : names) rows.push_back({{name, name + "-b", ""}, 0, false});
    grid.SetAllRows(std::move(rows));
}

QStringList FirstColumn(const FlexGrid& grid) {
    QStringList texts;
    // Starts at 1 to skip the header.
    for (int row = 1; row < grid.Rows(); ++row) texts.append(grid.TextMatrix(row, 0));
    return texts;
}

TEST(FlexGrid, CellsThroughTheGridInterfaceAndTheHeaderRow) {
    FlexGrid grid;
    IFlexGrid& i = grid;
    // The cursor setters choose a cell and SetText writes at the cursor; with row 0 it writes the
    // header.
    i.SetCols(3);
    i.SetRows(3);
    i.SetRow(0);
    i.SetCol(1);
    i.SetText("Header");
    i.SetRow(2);
    i.SetCol(2);
    i.SetText("cell");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Header");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Header");
    EXPECT_EQ(grid.TextMatrix(2, 2), "cell");
    // The model counts data rows only: three grid rows give 2.
    EXPECT_EQ(grid.model()->rowCount(), 2) << "the header row is no data row";

    // Only row 1 takes the colour and weight; row 2 keeps 0 and normal.
    HighlightGridRow(grid, 1, 255, true);
    EXPECT_EQ(grid.RowForeColor(1), 255);
    EXPECT_TRUE(grid.RowBold(1));
    EXPECT_EQ(grid.RowForeColor(2), 0);
    EXPECT_FALSE(grid.RowBold(2));

    i.SetRows(2);
    EXPECT_EQ(grid.Rows(), 2);
    // Shrinking to two rows leaves the current row 2 beyond the end, so it moves to 1.
    EXPECT_EQ(grid.Row(), 1) << "a current row beyond the end moves to the last row";
}

TEST(FlexGrid, SortKeepsEachRowsStyleAndComparesCountersByValue) {
    FlexGrid grid;
    // Five names over three days, with two- and three-digit counters and one upper-case extension.
    Fill(grid, {"26121099.egc", "26120999.EGC", "261210100.egc", "26121010.egc", "26121101.egc"});
    HighlightGridRow(grid, 3, 255, true);  // "261210100.egc"
    grid.SetRow(grid.Rows() - 1);
    grid.SetCol(0);
    // The current column 0 is the sort key.
    grid.SetSort(kFlexSortStringNoCaseDescending);
    EXPECT_EQ(FirstColumn(grid),
              (QStringList{"26121101.egc", "261210100.egc", "26121099.egc", "26121010.egc", "26120999.EGC"}))
        << "the next day's first EGC above the day before's hundredth, and 100 above 99";
    // 261210100.egc moved from row 3 to row 2 and took its red and bold with it.
    EXPECT_EQ(grid.RowForeColor(2), 255) << "the style moves with its row";
    EXPECT_TRUE(grid.RowBold(2));
    EXPECT_EQ(grid.RowForeColor(1), 0);

    grid.SetSort(kFlexSortStringNoCaseAscending);
    EXPECT_EQ(FirstColumn(grid).first(), "26120999.EGC");
}

TEST(FlexGrid, CompareGridTextsTable) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"26121099.egc", "261210100.egc", -1},  // 99 before 100
        {"261209100.egc", "26121001.egc", -1},  // the date first
        {"99", "100", -1},
        {"26121009.egc", "26121010.egc", -1},   // fixed width keeps text order
        {"2026-12-09 14:05", "2026-12-10 09:00", -1},
        {"abc", "ABC", 0},
        {"a", "ab", -1},
        {"", "x", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int got = CompareGridTexts(c.a, c.b, Qt::CaseInsensitive);
        // The comparison's sign is reduced to -1, 0 or 1 to match the table.
        EXPECT_EQ(got < 0 ? -1 : (got > 0 ? 1 : 0), c.expected);
    }
}

// The model over packed rows: what each edit leaves in the cells, colours and weights.
TEST(FlexGrid, ModelCellsColoursAndWeightOverEdits) {
    FlexGridModel model;
    model.SetCols(4);
    // Row 0 holds a non-ASCII cell and is bold, with colour 0x0000FF (255, which reads as red
    // elsewhere in these tests). Row 1 has one cell of four. Row 2 has five cells, one beyond the
    // columns, and is green (0x00FF00).
    model.SetAllRows({{{"a", QString::fromUtf8("Ωb"), "", "d"}, 0x0000FF, true},
                      {{"short"}, 0, false},
                      {{"1", "2", "3", "4", "beyond the columns"}, 0x00FF00, false}});
    const auto shown = [&](int row, int col) { return model.data(model.index(row, col), Qt::DisplayRole).toString(); };
    struct Step {
        const char* what;
        std::function<void()> edit;
        int row, col;
        QString text;
    };
    // Each step's edit runs in order and one cell is checked after it; steps with no edit check
    // what earlier steps left. Example: the insert at 1 puts "new" above "short", and the remove
    // of row 0 makes "new" row 0 and "short" row 1. The "é" set at its column 3 is gone after the
    // columns are cut to one and grown back to four.
    const Step steps[] = {
        {"a wide cell", [] {}, 0, 1, QString::fromUtf8("Ωb")},
        {"a row shorter than the columns", [] {}, 1, 3, ""},
        {"a row longer than the columns is cut", [] {}, 2, 3, "4"},
        {"set inside a row", [&] { model.SetText(0, 2, "c"); }, 0, 2, "c"},
        {"set beyond a short row's cells", [&] { model.SetText(1, 3, QString::fromUtf8("é")); }, 1, 3,
         QString::fromUtf8("é")},
        {"the cells between stay empty", [] {}, 1, 2, ""},
        {"an insert", [&] { model.InsertRow(1, {{"new", "n"}, 0x123456, true}); }, 1, 0, "new"},
        {"the rows below move down", [] {}, 2, 0, "short"},
        {"a remove", [&] { model.RemoveRow(0); }, 0, 0, "new"},
        {"fewer columns cut the cells", [&] { model.SetCols(1); }, 1, 0, "short"},
        {"more columns again show them empty", [&] { model.SetCols(4); }, 1, 3, ""},
        {"grown rows are empty", [&] { model.SetDataRows(5); }, 4, 2, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(model.Text(step.row, step.col), step.text);
        EXPECT_EQ(shown(step.row, step.col), step.text);
        EXPECT_TRUE(model.TextIs(step.row, step.col, step.text));
    }
    EXPECT_EQ(model.DataRows(), 5);
    // Row 0 is now the row inserted earlier.
    EXPECT_EQ(model.RowAt(0).ForeColor, 0x123456);
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
    // 0x00FF00 reads back as green through the foreground role.
    EXPECT_EQ(model.data(model.index(2, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    // A row that is not bold gives no font at all, not a normal one.
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::FontRole).isValid());
    EXPECT_EQ(model.Text(7, 0), QString()) << "no row there";
    EXPECT_TRUE(model.TextIs(0, 9, u"")) << "beyond the columns is empty";
    // Past the last row TextIs fails even for an empty text, unlike past the last column.
    EXPECT_FALSE(model.TextIs(9, 0, u""));

    model.SetRowStyle(1, 2, nullptr, nullptr);
    const int red = 255;
    const bool bold = true;
    // Sets colour and weight for row 1 only, leaving its texts.
    model.SetRowStyle(1, 1, &red, &bold);
    EXPECT_EQ(model.RowAt(1).ForeColor, 255);
    EXPECT_TRUE(model.RowAt(1).Bold);
    EXPECT_EQ(model.Text(1, 0), "short") << "a style change leaves the texts";
}

// Changed and removed rows leave their old cells unused in the model's buffer until it is copied
// afresh; every row reads the same before and after.
TEST(FlexGrid, ModelKeepsEveryRowOverManyChangesAndRemovals) {
    FlexGridModel model;
    model.SetCols(2);
    std::vector<FlexRow> rows;
    // Colour equals the row's index and odd rows are bold, so each surviving row can be traced to
    // its origin.
    for (int i = 0; i < 3000; ++i) rows.push_back({{QString("name%1").arg(i), QString(40, QChar(u'a' + i % 26))}, i, i % 2 == 1});
    model.SetAllRows(std::move(rows));
    // Three rewrites of every second cell, each longer than the cell before.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < model.DataRows(); ++i) model.SetText(i, 1, QString("round%1 row%2 ").arg(round).arg(i).repeated(3));
    // Removing from the bottom up keeps the indices of rows not yet visited. 2999, 2997 … 1 go,
    // leaving 1500 even rows; row i is the original row 2i and never bold.
    for (int i = model.DataRows() - 1; i >= 0; i -= 2) model.RemoveRow(i);
    ASSERT_EQ(model.DataRows(), 1500);
    for (int i = 0; i < model.DataRows(); ++i) {
        ASSERT_EQ(model.Text(i, 0), QString("name%1").arg(2 * i));
        ASSERT_EQ(model.Text(i, 1), QString("round2 row%1 ").arg(2 * i).repeated(3));
        ASSERT_EQ(model.ForeColorAt(i), 2 * i);
        ASSERT_FALSE(model.BoldAt(i));
    }
    model.SortRows(0, 0, true, true);
    // name2998 tops the sort because counters compare by value; plain text order would put name998
    // first.
    EXPECT_EQ(model.Text(0, 0), "name2998");
    EXPECT_EQ(model.Text(0, 1), QString("round2 row2998 ").repeated(3)) << "the cells move with their row";
    EXPECT_EQ(model.ForeColorAt(0), 2998);
}

TEST(FlexGrid, SortOfARowRangeLeavesTheOthers) {
    FlexGrid grid;
    Fill(grid, {"e", "d", "c", "b", "a"});
    grid.SetCol(0);
    grid.SetRow(2);
    // The selection spans rows 2 to 4, so only d, c and b are sorted; e and a stay.
    grid.SetRowSel(4);
    grid.SetSort(kFlexSortStringNoCaseAscending);
    EXPECT_EQ(FirstColumn(grid), (QStringList{"e", "b", "c", "d", "a"}));
    EXPECT_EQ(grid.TextMatrix(2, 1), "b-b") << "the whole row moves";
}

TEST(FlexGrid, InsertAndRemoveRowsKeepTheHeader) {
    FlexGrid grid;
    Fill(grid, {"b", "c"});
    // AddItem at 1 inserts above the first data row, with its own colour and weight.
    grid.AddItem(1, {{"a", "", ""}, 255, true});
    EXPECT_EQ(FirstColumn(grid), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(grid.RowForeColor(1), 255);
    grid.SetRow(3);
    grid.RemoveItem(3);
    EXPECT_EQ(FirstColumn(grid), (QStringList{"a", "b"}));
    // Removing the current last row moves the current row up to the new last, 2.
    EXPECT_EQ(grid.Row(), 2);
    grid.RemoveItem(0);
    // RemoveItem(0) leaves the grid unchanged.
    EXPECT_EQ(grid.Rows(), 3) << "the header row is never removed";
    EXPECT_EQ(grid.FindRow(0, "b"), 2);
    // FindRow gives a grid row number, or -1 when no row matches.
    EXPECT_EQ(grid.FindRow(0, "x"), -1);
}

TEST(FlexGrid, HighlightNeverThenAlwaysShowsTheSelectionInItsColour) {
    FlexGrid grid;
    const QColor styleHighlight = QApplication::palette(&grid).color(QPalette::Active, QPalette::Highlight);
    grid.SetHighlightAlways(false);
    // With HighlightAlways off, the inactive highlight equals the base colour, so the selection
    // vanishes without focus.
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::Highlight),
              grid.palette().color(QPalette::Inactive, QPalette::Base));
    grid.SetHighlightAlways(true);
    grid.SetForeColorSel(255);
    // With it on, both groups take the style's active highlight, and the selection text takes
    // ForeColorSel: 255 gives red.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(grid.palette().color(group, QPalette::Highlight), styleHighlight) << "also without the focus";
        EXPECT_EQ(grid.palette().color(group, QPalette::HighlightedText), QColor(255, 0, 0));
    }
}

TEST(FlexGrid, WidthsInTwipsAndZeroHides) {
    FlexGrid grid;
    grid.SetCols(3);
    const double tpp = grid.TwipsPerPixel();
    // Twips per pixel is 1440 over the logical dpi; at 96 dpi that is 15.
    EXPECT_DOUBLE_EQ(tpp, 1440.0 / grid.logicalDpiX());
    grid.SetColWidth(0, 1590);
    grid.SetColWidth(1, 0);
    // At 15 twips per pixel, 1353 twips is 90.2 pixels, yet it reads back exactly.
    grid.SetColWidth(2, 1353);  // not a whole number of pixels
    EXPECT_EQ(grid.ColWidth(0), 1590);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.ColWidth(2), 1353) << "a width the operator has not changed reads back as set";
    grid.setColumnWidth(2, 100);
    // A width set in pixels reads back converted and rounded: at 15 twips per pixel, 100 pixels
    // give 1500.
    EXPECT_EQ(grid.ColWidth(2), static_cast<int>(std::lround(100 * tpp)));
    grid.SetColWidth(1, 600);
    // A non-zero width shows a hidden column again.
    EXPECT_FALSE(grid.isColumnHidden(1));
}

// The header's height as measuring every heading at its column's width gives it.
int HeaderLinesMeasuredWhole(const FlexGrid& grid) {
    const QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics fm(header->font());
    int lines = 1;
    for (int col = 0; col < grid.Cols(); ++col) {
        const QString text = grid.TextMatrix(0, col);
        if (text.isEmpty() || header->isSectionHidden(col)) continue;
        // The padding is what the header adds around a heading's text, taken as the size hint
        // minus the text's advance.
        const int padding = std::max(0, header->sectionSizeHint(col) - fm.horizontalAdvance(text));
        // The room left for the text is at least 1 pixel, so word-wrapping always has a width to
        // work with.
        const int room = std::max(1, header->sectionSize(col) - padding);
        const QRect needed = fm.boundingRect(QRect(0, 0, room, 100 * fm.lineSpacing()), Qt::TextWordWrap, text);
        // Lines are rounded up and capped at 3: a 40-pixel text with 17-pixel line spacing gives
        // (40 + 16) / 17 = 3.
        lines = std::max(lines, std::min(3, (needed.height() + fm.lineSpacing() - 1) / fm.lineSpacing()));
    }
    return lines;
}

// Each change measures only the heading it touches: the header still takes the height of the
// tallest heading at every step, whichever column changed and however.
TEST(FlexGrid, HeaderHeightFollowsEveryHeadingAndWidth) {
    FlexGrid grid;
    // Shown at a fixed size so that sections have real widths.
    grid.resize(600, 200);
    grid.show();
    const QString wrapping = QStringLiteral("A heading of many words that takes more than one line");
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"three short headings", [&] { grid.SetCols(3); for (int c = 0; c < 3; ++c) grid.SetTextMatrix(0, c, "Col"); }},
        {"a long heading in a narrow column", [&] { grid.SetColWidth(1, 900); grid.SetTextMatrix(0, 1, wrapping); }},
        {"its column widened", [&] { grid.SetColWidth(1, 9000); }},
        {"narrowed again", [&] { grid.SetColWidth(1, 1200); }},
        {"another column takes the long heading", [&] { grid.SetColWidth(2, 700); grid.SetTextMatrix(0, 2, wrapping); }},
        {"the first long heading made short", [&] { grid.SetTextMatrix(0, 1, "Short"); }},
        {"the column with the long heading hidden", [&] { grid.SetColWidth(2, 0); }},
        {"and shown again", [&] { grid.SetColWidth(2, 700); }},
        {"the columns cut", [&] { grid.SetCols(2); grid.SetTextMatrix(0, 0, "Col"); }},
        {"a third column again", [&] { grid.SetCols(3); grid.SetColWidth(2, 700); grid.SetTextMatrix(0, 2, wrapping); }},
        {"a larger font", [&] { grid.setFont(QFont("DejaVu Sans", 16)); grid.SetColWidth(0, 800); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        const QFontMetrics fm(grid.horizontalHeader()->font());
        const int lines = HeaderLinesMeasuredWhole(grid);
        // One line asks for no minimum. More lines ask for the header's own height plus one line
        // spacing per extra line.
        EXPECT_EQ(grid.horizontalHeader()->minimumHeight(),
                  lines > 1 ? grid.horizontalHeader()->sizeHint().height() + (lines - 1) * fm.lineSpacing() : 0)
            << name;
        // Guards against a font that never wraps the heading, which would pass every step without
        // testing the height.
        if (std::string(name) == "a long heading in a narrow column") EXPECT_GT(lines, 1) << "the step makes a heading wrap";
    }
}

TEST(FlexGrid, OnlyTheOperatorRaisesSelChange) {
    FlexGrid grid;
    Fill(grid, {"a", "b", "c"});
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    int changes = 0;
    // SelChange is counted from here on.
    grid.SelChange = [&] { ++changes; };

    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetRowSel(3);
    grid.SetSort(kFlexSortStringNoCaseDescending);
    // Cursor, selection and sort changes made by the program raise nothing.
    EXPECT_EQ(changes, 0) << "the program's own changes";

    // Model row 0 is grid row 1, below the header.
    const QRect cell = grid.visualRect(grid.model()->index(0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_GE(changes, 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 1);

    const int before = changes;
    int popups = 0;
    // A right click reaches MouseDown as button 2.
    grid.MouseDown = [&](int button, int, int, int) { popups += button == 2; };
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(changes, before) << "a right click does not move the selection";
    EXPECT_EQ(grid.Row(), 1);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid.visualRect(grid.model()->index(2, 1)).center());
    EXPECT_EQ(grid.SelTop(), 1);
    // The shift-click on model row 2 (grid row 3) extends the selection from row 1 to row 3.
    EXPECT_EQ(grid.SelBottom(), 3) << "Shift extends the rows selected";
}

}  // namespace
