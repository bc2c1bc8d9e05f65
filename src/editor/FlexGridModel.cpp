/*
 * Keeps a flex grid's data rows as packed cell bytes in one shared buffer, with a small place
 * record (offset, size, colour, weight) per row, and serves them to a Qt view as a table model.
 * Rows go into the buffer through Place, which appends the row's new cells and leaves the old ones
 * as unused room, and Unuse, which counts that room. CompactIfWasteful rewrites the buffer once
 * enough of it is unused. Each change also keeps the per-column value widths up to date, unless
 * they are marked unmeasured; in that case MeasureAllRows rebuilds them on the next ValueWidths
 * call.
 */
#include "editor/FlexGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>


namespace tidepost {

namespace {

// The colour is 0x00BBGGRR: 0x0000FF gives red 255, green 0, blue 0.
QColor ColorOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : DataRows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    // Indexes past the rows or the columns give an empty value, so a view never reads outside
    // m_rows.
    if (!index.isValid() || index.row() >= DataRows() || index.column() >= m_cols) return {};
    const RowPlace& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return PackedCell(PackedOf(index.row()), index.column());
    case Qt::ForegroundRole: return QBrush(ColorOf(row.ForeColor));
    case Qt::FontRole:
        // Bold rows get a default-constructed font with bold set; other rows return nothing and so
        // keep the view's own font.
        if (row.Bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return HeaderText(section);
    // A heading wider than its column breaks onto a further line (the header grows to show it).
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Vertical headers and other roles fall through to the base model.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FlexGridModel::SetCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == m_cols) return;
    beginResetModel();
    // Rows may be shorter than the columns (their missing cells are empty), so only a cut changes them.
    const bool cut = cols < m_cols;
    m_cols = cols;
    if (cut) {
        for (int i = 0; i < DataRows(); ++i)
            if (PackedCellCount(PackedOf(i)) > cols) {
                const FlexRow row = Fitted(RowAt(i));
                Place(m_rows[static_cast<size_t>(i)], row.Packed());
            }
        CompactIfWasteful();
    }
    m_header.resize(cols);
    // Every column's width is measured again when it is next asked for, because the column set
    // changed.
    m_widthsUnmeasured = true;
    endResetModel();
}

void FlexGridModel::SetDataRows(int count) {
    count = std::max(count, 0);
    const int old = DataRows();
    if (count > old) {
        beginInsertRows({}, old, count - 1);
        m_rows.resize(static_cast<size_t>(count));
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows({}, count, old - 1);
        // Many rows going at once (a view emptied before its load) are not taken out one by one:
        // what stays is measured when the widths are next asked for.
        if (old - count > 1) m_widthsUnmeasured = true;
        for (int i = count; i < old; ++i) Unuse(m_rows[static_cast<size_t>(i)]);
        m_rows.resize(static_cast<size_t>(count));
        CompactIfWasteful();
        endRemoveRows();
    }
}

// Packs the rows for the current column count and hands them to SetPackedRows with no counts, so
// they are measured later.
void FlexGridModel::SetAllRows(std::vector<FlexRow> rows) { SetPackedRows(PackedFlexRows::From(std::move(rows), m_cols)); }

void FlexGridModel::SetPackedRows(PackedFlexRows rows, std::optional<ColumnValueWidths::Counted> counted) {
    beginResetModel();
    // Rows packed for more columns than the grid has now are cut here.
    if (rows.Cols > m_cols) {
        std::vector<FlexRow> all;
        all.reserve(rows.Rows.size());
        for (size_t i = 0; i < rows.Rows.size(); ++i)
            all.push_back(FlexRow::FromPacked(rows.PackedOf(i), rows.Rows[i].ForeColor, rows.Rows[i].Bold));
        rows = PackedFlexRows::From(std::move(all), m_cols);
    }
    // The old rows' blocks go with their two buffers, not one by one.
    m_rows = std::move(rows.Rows);
    m_texts = std::move(rows.Texts);
    // The new buffer holds only these rows, so none of its room is unused.
    m_unused = 0;
    m_valueWidths.Clear(m_cols);
    // Without the worker's counts the rows are measured when the widths are first asked for.
    m_widthsUnmeasured = !counted || !m_valueWidths.TakeCounts(std::move(*counted));
    endResetModel();
}

void FlexGridModel::InsertRow(int at, FlexRow row) {
    at = std::clamp(at, 0, DataRows());
    // The row is cut and its bytes placed before beginInsertRows; a fresh RowPlace has size 0, so
    // Place's Unuse frees nothing.
    row = Fitted(std::move(row));
    RowPlace place;
    place.ForeColor = row.ForeColor;
    place.Bold = row.Bold;
    Place(place, row.Packed());
    beginInsertRows({}, at, at);
    m_rows.insert(m_rows.begin() + at, place);
    endInsertRows();
}

void FlexGridModel::RemoveRow(int at) {
    // An index out of range is ignored.
    if (at < 0 || at >= DataRows()) return;
    beginRemoveRows({}, at, at);
    Unuse(m_rows[static_cast<size_t>(at)]);
    m_rows.erase(m_rows.begin() + at);
    CompactIfWasteful();
    endRemoveRows();
}

FlexRow FlexGridModel::RowAt(int i) const {
    const RowPlace& place = m_rows.at(static_cast<size_t>(i));
    return FlexRow::FromPacked(PackedOf(i), place.ForeColor, place.Bold);
}

FlexRow FlexGridModel::Fitted(FlexRow row) const {
    // Only longer rows are cut; shorter ones stay short, and their missing cells read as empty.
    if (row.CellCount() > m_cols) row.Resize(m_cols);
    return row;
}

void FlexGridModel::Place(RowPlace& place, QByteArrayView packed) {
    // The old bytes stay in m_texts as unused room. Offset and Size are then pointed at the copy
    // appended at the end.
    Unuse(place);
    place.Offset = quint32(m_texts.size());
    place.Size = quint32(packed.size());
    m_texts.append(packed);
    if (!m_widthsUnmeasured) m_valueWidths.AddRow(packed, place.Bold);
}

void FlexGridModel::Unuse(const RowPlace& place) {
    // A row of size 0 holds no bytes and adds nothing to the width counts, so there is nothing to
    // remove.
    if (place.Size == 0) return;
    if (!m_widthsUnmeasured)
        m_valueWidths.RemoveRow(QByteArrayView(m_texts.constData() + place.Offset, place.Size), place.Bold);
    m_unused += place.Size;
}

void FlexGridModel::SetMeasureFonts(const QFont& normal, const QFont& bold) {
    m_valueWidths.SetFonts(normal, bold);
    m_widthsUnmeasured = true;
}

const ColumnValueWidths& FlexGridModel::ValueWidths() const {
    // Measuring happens lazily here; the const method can do it because m_valueWidths and the flag
    // are mutable.
    if (m_widthsUnmeasured) MeasureAllRows();
    return m_valueWidths;
}

void FlexGridModel::MeasureAllRows() const {
    m_valueWidths.Clear(m_cols);
    for (const RowPlace& place : m_rows)
        if (place.Size > 0) m_valueWidths.AddRow(QByteArrayView(m_texts.constData() + place.Offset, place.Size), place.Bold);
    m_widthsUnmeasured = false;
}

void FlexGridModel::CompactIfWasteful() {
    // Compacts only when at least 64 KiB is unused and that is at least half the buffer. With 200
    // KiB in the buffer, 120 KiB unused compacts it; 50 KiB unused does not.
    if (m_unused < 64 * 1024 || m_unused < m_texts.size() / 2) return;
    QByteArray texts;
    texts.reserve(m_texts.size() - m_unused);
    // Rows are copied in m_rows order, so each offset is rewritten to its row's new position.
    for (RowPlace& place : m_rows) {
        const QByteArrayView packed(m_texts.constData() + place.Offset, place.Size);
        place.Offset = quint32(texts.size());
        texts.append(packed);
    }
    m_texts = std::move(texts);
    m_unused = 0;
}

QString FlexGridModel::Text(int i, int col) const {
    if (i < 0 || i >= DataRows()) return {};
    return PackedCell(PackedOf(i), col);
}

void FlexGridModel::SetText(int i, int col, const QString& text) {
    // A cell beyond the columns or rows is ignored. Otherwise the whole row is unpacked, the cell
    // changed and the row placed again at the end.
    if (i < 0 || i >= DataRows() || col < 0 || col >= m_cols) return;
    FlexRow row = RowAt(i);
    row.SetCell(col, text);
    Place(m_rows[static_cast<size_t>(i)], row.Packed());
    CompactIfWasteful();
    const QModelIndex at = index(i, col);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void FlexGridModel::SetRowStyle(int first, int last, const int* colour, const bool* bold) {
    first = std::max(first, 0);
    // The range is clamped to the data rows, and an empty range emits nothing. A null colour or
    // bold pointer leaves that attribute unchanged.
    last = std::min(last, DataRows() - 1);
    if (first > last) return;
    for (int i = first; i <= last; ++i) {
        RowPlace& row = m_rows[static_cast<size_t>(i)];
        if (colour) row.ForeColor = *colour;
        if (bold && row.Bold != *bold) {
            // Its values are measured in the new weight.
            const QByteArrayView packed = PackedOf(i);
            // The row's values are taken out of the widths at the old weight and added back at the
            // new one, since bold text can be wider.
            if (!m_widthsUnmeasured) m_valueWidths.RemoveRow(packed, row.Bold);
            row.Bold = *bold;
            if (!m_widthsUnmeasured) m_valueWidths.AddRow(packed, row.Bold);
        }
    }
    emit dataChanged(index(first, 0), index(last, std::max(m_cols - 1, 0)), {Qt::ForegroundRole, Qt::FontRole});
}

void FlexGridModel::SetHeaderText(int col, const QString& text) {
    if (col < 0 || col >= m_cols) return;
    m_header[col] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGridModel::SortRows(int first, int last, bool descending, bool ignoreCase, int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    // A lastRow below 0 means up to the last data row. Fewer than two rows in the range leaves
    // nothing to order.
    lastRow = lastRow < 0 ? DataRows() - 1 : std::min(lastRow, DataRows() - 1);
    if (lastRow - firstRow < 1) return;
    first = std::clamp(first, 0, std::max(m_cols - 1, 0));
    last = std::clamp(last, first, std::max(m_cols - 1, 0));
    emit layoutAboutToBeChanged();
    const std::vector<size_t> order = FlexSortOrder(
        size_t(lastRow - firstRow + 1),
        [&](size_t row, int col) { return PackedCell(PackedOf(firstRow + int(row)), col); }, first, last, descending,
        ignoreCase);
    if (!order.empty()) {
        const std::vector<RowPlace> part(m_rows.begin() + firstRow, m_rows.begin() + lastRow + 1);
        // order[k] is the index within the copied part of the row that goes to position k. Only
        // the place records move; m_texts is untouched.
        for (size_t k = 0; k < order.size(); ++k) m_rows[size_t(firstRow) + k] = part[order[k]];
    }
    emit layoutChanged();
}

}  // namespace tidepost
