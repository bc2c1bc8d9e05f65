/*
 * A QTableView over its own model that presents a grid addressed with row 0 as the heading row and
 * data rows from 1, keeping its own current cell and selection end in m_row, m_col, m_rowSel and
 * m_colSel. Setters clamp these and call SyncView, which copies them into the view's selection
 * unless redraw is off; OnUserSelection copies the operator's selection back and is muted by
 * m_syncing during SyncView's own changes. Column widths are kept in twips beside the pixel widths
 * they produced. Key and mouse events become numeric codes passed to the callback members, and a
 * key handler can swallow a key by zeroing it. The header grows to fit headings wrapped over up to
 * three lines.
 */
#include "editor/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace tidepost {

namespace {

// The colour is packed with red in the low byte and blue in the third: 0x0000FF is red, 0xFF0000
// blue.
QColor ColorOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Shift 1, Ctrl 2, Alt 4, added up: Ctrl+Shift gives 3.
int ShiftMask(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
    // The model is a member, so the view gets its address and does not own it.
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setShowGrid(true);
    verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // Headings wrap rather than end in "...": the header grows a line instead (FitHeaderHeight).
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) | Qt::Alignment(Qt::TextWordWrap));
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // A resized section re-measures only its own heading.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int) { FitHeaderHeight(col, col); });
    connect(&m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { FitHeaderHeight(first, last); });
    // New columns (a reset) are measured whole at the next fit.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { RemeasureHeadings(); });
    connect(&m_model, &QAbstractItemModel::columnsInserted, this, [this] { RemeasureHeadings(); });
    connect(&m_model, &QAbstractItemModel::columnsRemoved, this, [this] { RemeasureHeadings(); });
    // Both a new selection and a new current cell hand the operator's choice back to the grid's
    // own state.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnUserSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnUserSelection(); });
    ApplyPalette();
    // The model measures values in the grid's font and its bold form, for unread (bold) rows.
    MeasureInOwnFont();
}

// The form QFont::toString gives, so a worker thread can rebuild the font and TakeCounts can
// compare it.
QString FlexGrid::FontDescription(bool bold) const {
    QFont measured = font();
    if (bold) measured.setBold(true);
    return measured.toString();
}

void FlexGrid::MeasureInOwnFont() {
    QFont bold = font();
    bold.setBold(true);
    m_model.SetMeasureFonts(font(), bold);
}

// The lines a heading needs when wrapped to its section's width, from 1 to 3; empty, hidden or
// zero-wide sections count 1.
int FlexGrid::HeadingLines(int col) const {
    const QHeaderView* header = horizontalHeader();
    const QString text = m_model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    // A column being hidden is first made 0 wide, and told, before the header counts it hidden.
    if (text.isEmpty() || header->isSectionHidden(col) || header->sectionSize(col) <= 0) return 1;
    const QFontMetrics fm(header->font());
    // The room the section leaves beside its text, as the header measures it.
    const int padding = std::max(0, header->sectionSizeHint(col) - fm.horizontalAdvance(text));
    const int room = std::max(1, header->sectionSize(col) - padding);
    const QRect needed = fm.boundingRect(QRect(0, 0, room, 100 * fm.lineSpacing()), Qt::TextWordWrap, text);
    // Rounded up to whole lines and capped at three: text 2.2 lines high counts 3.
    return std::min(3, (needed.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
}

void FlexGrid::FitHeaderHeight(int first, int last) {
    // Measuring a heading asks the style for the section's size: a view that sets ten headings and
    // ten widths on opening measures each once, not every column twenty times.
    const int cols = m_model.columnCount();
    // When the column count differs from the cached one, every heading is counted 1 and all
    // columns are measured again.
    if (int(m_headingLines.size()) != cols) {
        m_headingLines.assign(size_t(cols), 1);
        first = 0;
        last = cols - 1;
    }
    for (int col = std::max(first, 0); col <= std::min(last, cols - 1); ++col) m_headingLines[size_t(col)] = HeadingLines(col);
    int lines = 1;
    for (const int l : m_headingLines) lines = std::max(lines, l);
    QHeaderView* header = horizontalHeader();
    const QFontMetrics fm(header->font());
    // A minimum of 0 leaves the header at its size hint; otherwise each line beyond the first adds
    // one line spacing, so three lines add two.
    header->setMinimumHeight(lines > 1 ? header->sizeHint().height() + (lines - 1) * fm.lineSpacing() : 0);
}

void FlexGrid::SetRows(int rows) {
    // The count includes the heading row: 1 or less leaves no data rows, 5 leaves 4.
    m_model.SetDataRows(std::max(rows, 1) - 1);
    const int last = Rows() - 1;
    // The current row and selection end are pulled into the rows that remain.
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    SyncView();
}

void FlexGrid::SetCols(int cols) {
    m_model.SetCols(cols);
    // With no columns the last index is 0, so the column positions stay at 0.
    const int last = std::max(Cols() - 1, 0);
    m_col = std::min(m_col, last);
    m_colSel = std::min(m_colSel, last);
    SyncView();
}

void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) return;
    m_row = m_rowSel = row;
    SyncView();
}

void FlexGrid::SetCol(int col) {
    // Column 0 is accepted even when the grid has no columns, matching the clamp in SetCols.
    if (col < 0 || col >= std::max(Cols(), 1)) return;
    m_col = m_colSel = col;
    SyncView();
}

void FlexGrid::SetRowSel(int row) {
    if (row < 0 || row >= Rows()) return;
    m_rowSel = row;
    SyncView();
}

void FlexGrid::SetColSel(int col) {
    if (col < 0 || col >= std::max(Cols(), 1)) return;
    m_colSel = col;
    SyncView();
}

void FlexGrid::FormatCells(const int* colour, const bool* bold) {
    // Fill style 0 formats the current row only; any other formats every row of the selection.
    const int top = m_fillStyle == 0 ? m_row : SelTop();
    const int bottom = m_fillStyle == 0 ? m_row : SelBottom();
    // The header row keeps its own look.
    m_model.SetRowStyle(std::max(top, 1) - 1, bottom - 1, colour, bold);
}

void FlexGrid::SetCellForeColor(int colour) { FormatCells(&colour, nullptr); }

void FlexGrid::SetCellFontBold(bool bold) { FormatCells(nullptr, &bold); }

void FlexGrid::SetText(const QString& text) { SetTextMatrix(m_row, m_col, text); }

QString FlexGrid::TextMatrix(int row, int col) const {
    // Row 0 reads and writes the headings; other rows map to data row row - 1.
    return row == 0 ? m_model.HeaderText(col) : m_model.Text(row - 1, col);
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row == 0)
        m_model.SetHeaderText(col, text);
    else
        m_model.SetText(row - 1, col, text);
}

int FlexGrid::RowForeColor(int row) const {
    // 0 and false for the heading row and for rows outside the grid.
    return row >= 1 && row < Rows() ? m_model.ForeColorAt(row - 1) : 0;
}

bool FlexGrid::RowBold(int row) const { return row >= 1 && row < Rows() && m_model.BoldAt(row - 1); }

void FlexGrid::SetRedraw(bool redraw) {
    // While redraw is off, painting and SyncView both wait; turning it on syncs once.
    m_redraw = redraw;
    setUpdatesEnabled(redraw);
    if (redraw) SyncView();
}

void FlexGrid::SetSort(int order) {
    // The sort keys are the columns between the current column and the selection end, in either
    // order.
    const int first = std::min(m_col, m_colSel), last = std::max(m_col, m_colSel);
    // Several selected data rows change places only among themselves; otherwise all rows sort.
    int firstRow = 0, lastRow = -1;
    // A selection starting below the heading and spanning two or more rows sorts only those: rows
    // 3 to 6 sort data rows 2 to 5. Otherwise lastRow -1 sorts all.
    if (SelTop() >= 1 && SelTop() != SelBottom()) {
        firstRow = SelTop() - 1;
        lastRow = SelBottom() - 1;
    }
    // The generic orders sort as the no-case orders do; an unknown order changes nothing and skips
    // the sync.
    switch (order) {
    case kFlexSortGenericAscending:
    case kFlexSortStringNoCaseAscending: m_model.SortRows(first, last, false, true, firstRow, lastRow); break;
    case kFlexSortGenericDescending:
    case kFlexSortStringNoCaseDescending: m_model.SortRows(first, last, true, true, firstRow, lastRow); break;
    case kFlexSortStringAscending: m_model.SortRows(first, last, false, false, firstRow, lastRow); break;
    case kFlexSortStringDescending: m_model.SortRows(first, last, true, false, firstRow, lastRow); break;
    default: return;
    }
    SyncView();
}

void FlexGrid::SetAllRows(std::vector<FlexRow> rows) {
    m_model.SetAllRows(std::move(rows));
    const int last = Rows() - 1;
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    SyncView();
}

namespace {

// What RowsPreparer makes of rows.
struct PreparedGridRows {
    PackedFlexRows Rows;
    std::optional<ColumnValueWidths::Counted> Counted;
};

}  // namespace

IFlexGrid::RowsPreparation FlexGrid::RowsPreparer() const {
    // The function captures font descriptions, not the widget, so it can run on a worker thread:
    // it packs the rows and counts their widths there.
    return [normal = FontDescription(false), bold = FontDescription(true)](std::vector<FlexRow> rows,
                                                                             int cols) -> PreparedRows {
        auto prepared = std::make_shared<PreparedGridRows>();
        prepared->Rows = PackedFlexRows::From(std::move(rows), cols);
        // Counted is empty when a description does not parse.
        prepared->Counted = ColumnValueWidths::CountRows(prepared->Rows, cols, normal, bold);
        return prepared;
    };
}

void FlexGrid::SetPreparedRows(PreparedRows prepared) {
    // Made by RowsPreparer; counts for other columns or fonts than the grid has now are not taken.
    if (!prepared) return SetAllRows({});
    // The pointer is taken as the PreparedGridRows that RowsPreparer made.
    PreparedGridRows& rows = *std::static_pointer_cast<PreparedGridRows>(prepared);
    m_model.SetPackedRows(std::move(rows.Rows), std::move(rows.Counted));
    const int last = Rows() - 1;
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    SyncView();
}

void FlexGrid::AddItem(int row, FlexRow item) {
    // Row 0 or 1 both insert before the first data row.
    m_model.InsertRow(std::max(row, 1) - 1, std::move(item));
    SyncView();
}

void FlexGrid::RemoveItem(int row) {
    // The heading row and rows past the end are not removed.
    if (row < 1 || row >= Rows()) return;
    m_model.RemoveRow(row - 1);
    const int last = Rows() - 1;
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    SyncView();
}

bool FlexGrid::TextIs(int row, int col, QStringView text) const {
    return row == 0 ? m_model.HeaderText(col) == text : m_model.TextIs(row - 1, col, text);
}

int FlexGrid::FindRow(int col, const QString& text) const {
    // The grid row of the first data row holding the text, or -1; the heading row is not searched.
    for (int i = 0; i < m_model.DataRows(); ++i)
        if (m_model.TextIs(i, col, text)) return i + 1;
    return -1;
}

double FlexGrid::TwipsPerPixel() const {
    const int dpi = logicalDpiX();
    // 1440 twips per inch: at 96 dpi a pixel is 15 twips; a dpi of 0 counts as 96.
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= Cols() || isColumnHidden(col)) return 0;
    const int pixels = columnWidth(col);
    const auto kept = m_twips.constFind(col);
    // The set twips are returned while the column keeps the pixel width they gave, so a set width
    // reads back exactly: 1000 twips make 67 pixels and read back as 1000, not 1005.
    if (kept != m_twips.constEnd() && static_cast<int>(std::lround(*kept / TwipsPerPixel())) == pixels) return *kept;
    return static_cast<int>(std::lround(pixels * TwipsPerPixel()));
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    // Zero or less hides the column and forgets its set width.
    if (twips <= 0) {
        m_twips.remove(col);
        m_setPixels.remove(col);
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    m_twips[col] = twips;
    // At least 1 pixel, so a tiny positive width does not hide the column; the width the view
    // actually took is kept for WidthsChangedSinceSet.
    setColumnWidth(col, std::max(1, static_cast<int>(std::lround(twips / TwipsPerPixel()))));
    m_setPixels[col] = columnWidth(col);
}

bool FlexGrid::WidthsChangedSinceSet() const {
    // True when a shown column set through SetColWidth now has another width, such as one dragged
    // by the operator.
    for (auto it = m_setPixels.constBegin(); it != m_setPixels.constEnd(); ++it)
        if (it.key() < Cols() && !isColumnHidden(it.key()) && columnWidth(it.key()) != it.value()) return true;
    return false;
}

void FlexGrid::SetHighlightAlways(bool always) {
    if (always == m_highlightAlways) return;
    m_highlightAlways = always;
    ApplyPalette();
}

void FlexGrid::SetForeColorSel(int colour) {
    if (colour == m_foreColorSel) return;
    m_foreColorSel = colour;
    ApplyPalette();
}

void FlexGrid::ApplyPalette() {
    QPalette p = palette();
    // The style's own selection colour; the grid's palette may hold the "never" look by now.
    const QColor highlight = QApplication::palette(this).color(QPalette::Active, QPalette::Highlight);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // Always: the style's selection colour with the text colour set for the selection;
        // otherwise selected cells take the base and text colours, looking like the rest.
        if (m_highlightAlways) {
            p.setColor(group, QPalette::Highlight, highlight);
            p.setColor(group, QPalette::HighlightedText, ColorOf(m_foreColorSel));
        } else {
            p.setColor(group, QPalette::Highlight, p.color(group, QPalette::Base));
            p.setColor(group, QPalette::HighlightedText, p.color(group, QPalette::Text));
        }
    }
    setPalette(p);
}

void FlexGrid::SyncView() {
    if (!m_redraw) return;
    m_syncing = true;
    QItemSelectionModel* sel = selectionModel();
    // A selection is shown only when the current row is a data row and the grid has data rows and
    // columns; otherwise the view's selection is cleared.
    if (m_row >= 1 && Rows() > 1 && Cols() > 0) {
        const QModelIndex current = m_model.index(m_row - 1, m_col);
        sel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        const QModelIndex topLeft = m_model.index(SelTop() - 1, std::min(m_col, m_colSel));
        const QModelIndex bottomRight = m_model.index(SelBottom() - 1, std::max(m_col, m_colSel));
        sel->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
        // Scrolled so the selection end row is in view.
        scrollTo(m_model.index(m_rowSel - 1, 0));
    } else {
        sel->clear();
    }
    m_syncing = false;
}

void FlexGrid::OnUserSelection() {
    // Changes SyncView makes itself are ignored, or they would rewrite the state being copied out.
    if (m_syncing) return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    // The operator selects whole rows: the current row, and the other end of a range made with Shift.
    int top = current.row(), bottom = current.row();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    m_rowSel = current.row() + 1;
    // The current row is the selection end and m_row the range's far end: data rows 2 to 5 with
    // the cursor on 2 give m_rowSel 3 and m_row 6.
    m_row = (current.row() == top ? bottom : top) + 1;
    m_col = 0;
    // The selection spans every column.
    m_colSel = std::max(Cols() - 1, 0);
    if (SelChange) SelChange();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const int shift = ShiftMask(event->modifiers());
    int keyCode = 0;
    // Enter gives 13, Delete 46, Backspace 8, and a letter its uppercase character code.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: keyCode = 13; break;
    case Qt::Key_Delete: keyCode = 46; break;
    case Qt::Key_Backspace: keyCode = 8; break;
    default:
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) keyCode = event->key();
        break;
    }
    if (keyCode != 0 && KeyDown) {
        KeyDown(keyCode, shift);
        // A handler that zeroes the code takes the key: neither KeyPress nor the table sees it.
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    int ascii = 0;
    if (event->key() == Qt::Key_Backspace)
        ascii = 8;
    else if (shift == 2 && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        ascii = event->key() - Qt::Key_A + 1;
    else if (!event->text().isEmpty() && event->text().at(0).unicode() < 256)
        ascii = event->text().at(0).unicode();
    // Zeroing the character likewise keeps the key from the table.
    if (ascii != 0 && KeyPress) {
        KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const int shift = ShiftMask(event->modifiers());
    const QPoint at = event->position().toPoint();
    // A right click skips the table's own handling, so the current cell and selection stay as they
    // were.
    if (event->button() == Qt::RightButton) {
        // The popup acts on the selection as it is; the clicked row is not selected.
        event->accept();
        if (MouseDown) MouseDown(2, shift, at.x(), at.y());
        return;
    }
    QTableView::mousePressEvent(event);
    // Left is 1, any button other than left or right is 4.
    if (MouseDown) MouseDown(event->button() == Qt::LeftButton ? 1 : 4, shift, at.x(), at.y());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QTableView::mouseDoubleClickEvent(event);
    // Only a double click on a cell counts, not one on empty space.
    if (DblClick && indexAt(event->position().toPoint()).isValid()) DblClick();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (LostFocus) LostFocus();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (Resized) Resized();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A new font gives the model new measuring fonts; a new font or style also re-measures the
    // headings.
    if (event->type() == QEvent::FontChange) MeasureInOwnFont();
    // The headings take other room in another font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) RemeasureHeadings();
}

}  // namespace tidepost
