/*
 * Keeps a grid row's cells as one packed byte block, and reads, compares and rewrites cells
 * straight from such blocks. Changing a FlexRow unpacks all its cells, edits the list and packs it
 * again. CompareGridTexts orders texts with digit runs compared by value, and FlexSortOrder and
 * SortFlexRows use it column by column. PackedFlexRows gathers many rows' blocks into one buffer,
 * with each row's offset, size, colour and boldness kept beside it.
 */
#include "foundation/FlexRow.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

#include "platform/HeapTuning.h"

namespace tidepost {

namespace {

// Stored files are named by the date "yymmdd" and a counter.
constexpr qsizetype kDateDigits = 6;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Case folding with the common ASCII case done here.
QChar Folded(QChar c) {
    if (c.unicode() < 0x80) return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c;
    return c.toCaseFolded();
}

// The packed block: a flags byte (kWide when the texts take two bytes a character), the number
// of cells, each cell's length in characters, then the texts one after another. Numbers are
// written seven bits a byte, low bits first, the high bit set on every byte but the last.
constexpr uchar kWide = 1;

// Example: 127 takes 1 byte, 128 takes 2 and 16384 takes 3. Pack uses this count to size the block
// before it writes anything.
qsizetype NumberBytes(quint32 n) {
    qsizetype bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// Example: 300 writes 0xAC (its low seven bits 0x2C with the high bit set), then 0x02. The caller
// must have reserved NumberBytes(n) bytes.
uchar* WriteNumber(uchar* p, quint32 n) {
    while (n >= 0x80) {
        *p++ = uchar(n | 0x80);
        n >>= 7;
    }
    *p++ = uchar(n);
    return p;
}

// Advances p past the number. It reads until a byte without the high bit, so the block must be one
// that Pack wrote.
quint32 ReadNumber(const uchar*& p) {
    quint32 n = 0;
    for (int shift = 0;; shift += 7) {
        const uchar b = *p++;
        n |= quint32(b & 0x7F) << shift;
        if (!(b & 0x80)) return n;
    }
}

// Where one cell's text lies in a packed block.
struct CellPlace {
    const uchar* Text = nullptr;
    qsizetype Length = 0;  // in characters
    bool Wide = false;
};

// The count sits right after the flags byte. An empty block means zero cells.
int PackedCount(QByteArrayView packed) {
    if (packed.isEmpty()) return 0;
    const uchar* p = reinterpret_cast<const uchar*>(packed.data()) + 1;
    return int(ReadNumber(p));
}

// Walks every length, summing those before col and leaving p at the first text. Example: lengths
// 2, 3, 1 and col 2 give an offset of 5 characters, which is 5 bytes narrow or 10 bytes wide.
std::optional<CellPlace> PlaceOf(QByteArrayView packed, int col) {
    if (packed.isEmpty() || col < 0) return std::nullopt;
    const uchar* const start = reinterpret_cast<const uchar*>(packed.data());
    const uchar* p = start;
    CellPlace place;
    place.Wide = (*p++ & kWide) != 0;
    const quint32 count = ReadNumber(p);
    // A column past the end gives nullopt, which PackedCell turns into "".
    if (quint32(col) >= count) return std::nullopt;
    qsizetype before = 0;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = ReadNumber(p);
        if (i < quint32(col)) before += length;
        else if (i == quint32(col)) place.Length = length;
    }
    place.Text = p + before * (place.Wide ? 2 : 1);
    return place;
}

QString TextAt(const CellPlace& place) {
    if (place.Length == 0) return {};
    // A narrow block holds each character's low byte, which is enough because Pack chooses narrow
    // only when no character is above 0xFF.
    if (!place.Wide) return QString::fromLatin1(reinterpret_cast<const char*>(place.Text), place.Length);
    QString text(place.Length, Qt::Uninitialized);
    // Copied bytewise, since a text inside the block need not be aligned for char16_t.
    std::memcpy(text.data(), place.Text, size_t(place.Length) * 2);
    return text;
}

// First pass: sizes the header and finds whether any character is above 0xFF, which sets one width
// for the whole block. Second pass: writes it. Example: cells "ab" and "é" are narrow, so the
// block is flags 0, count 2, lengths 2 and 1, then three text bytes, 7 bytes in all. Zero cells
// give an empty array, the same as a row with no block.
QByteArray Pack(const QStringView* cells, qsizetype count) {
    if (count <= 0) return {};
    bool wide = false;
    qsizetype chars = 0, header = 1 + NumberBytes(quint32(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView cell = cells[i];
        chars += cell.size();
        header += NumberBytes(quint32(cell.size()));
        // Once one wide character is found, the remaining cells are not scanned.
        if (!wide)
            for (const QChar c : cell)
                if (c.unicode() > 0xFF) {
                    wide = true;
                    break;
                }
    }
    QByteArray packed(header + chars * (wide ? 2 : 1), Qt::Uninitialized);
    uchar* p = reinterpret_cast<uchar*>(packed.data());
    *p++ = wide ? kWide : 0;
    p = WriteNumber(p, quint32(count));
    for (qsizetype i = 0; i < count; ++i) p = WriteNumber(p, quint32(cells[i].size()));
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView cell = cells[i];
        if (wide) {
            // An empty cell has nothing to copy, but the pointer still moves by its zero size.
            if (!cell.isEmpty()) std::memcpy(p, cell.utf16(), size_t(cell.size()) * 2);
            p += cell.size() * 2;
        } else {
            for (const QChar c : cell) *p++ = uchar(c.unicode());
        }
    }
    return packed;
}

QByteArray Pack(const QStringList& cells) {
    std::vector<QStringView> views(cells.begin(), cells.end());
    return Pack(views.data(), qsizetype(views.size()));
}

}  // namespace

FlexRow::FlexRow(const QStringList& cells, int foreColor, bool bold)
    : ForeColor(foreColor), Bold(bold), m_packed(Pack(cells)) {}

FlexRow FlexRow::FromViews(const QStringView* cells, qsizetype count, int foreColor, bool bold) {
    FlexRow row;
    row.ForeColor = foreColor;
    row.Bold = bold;
    row.m_packed = Pack(cells, count);
    return row;
}

FlexRow FlexRow::FromPacked(QByteArrayView packed, int foreColor, bool bold) {
    FlexRow row;
    row.ForeColor = foreColor;
    row.Bold = bold;
    // The block is copied as given and is not checked, so it must follow Pack's layout.
    row.m_packed = packed.toByteArray();
    return row;
}

int PackedCellCount(QByteArrayView packed) { return PackedCount(packed); }

// Exactly one of Latin1 and Utf16 is set. Utf16 is read bytewise because it points into the
// unaligned block.
QChar PackedCellText::At(qsizetype i) const {
    if (Latin1) return QChar(Latin1[i]);
    char16_t c = 0;
    std::memcpy(&c, Utf16 + i * 2, sizeof c);
    return QChar(c);
}

QString PackedCellText::ToString() const {
    CellPlace place;
    place.Text = Latin1 ? Latin1 : Utf16;
    place.Length = Length;
    // A null Latin1 means the text is wide. A default PackedCellText, with both pointers null,
    // gives an empty string.
    place.Wide = Latin1 == nullptr;
    return place.Text ? TextAt(place) : QString();
}

// The pointers handed to each point into packed, so they are valid only while that block lives.
void ForEachPackedCell(QByteArrayView packed, const std::function<void(int col, const PackedCellText& text)>& each) {
    if (packed.isEmpty()) return;
    const uchar* p = reinterpret_cast<const uchar*>(packed.data());
    const bool wide = (*p++ & kWide) != 0;
    const quint32 count = ReadNumber(p);
    // The lengths are read where they lie, beside the texts they measure: no list of them is made.
    const uchar* texts = p;
    // Moves texts past all the lengths while p stays at the first one, so the second loop reads
    // each length in step with its text.
    for (quint32 col = 0; col < count; ++col) ReadNumber(texts);
    for (quint32 col = 0; col < count; ++col) {
        PackedCellText text;
        (wide ? text.Utf16 : text.Latin1) = texts;
        text.Length = ReadNumber(p);
        each(int(col), text);
        texts += text.Length * (wide ? 2 : 1);
    }
}

QString PackedCell(QByteArrayView packed, int col) {
    const std::optional<CellPlace> place = PlaceOf(packed, col);
    return place ? TextAt(*place) : QString();
}

bool PackedCellIs(QByteArrayView packed, int col, QStringView text) {
    const std::optional<CellPlace> place = PlaceOf(packed, col);
    // A missing cell counts as equal to an empty text.
    if (!place) return text.isEmpty();
    if (place->Length != text.size()) return false;
    if (text.isEmpty()) return true;
    if (place->Wide) return std::memcmp(place->Text, text.utf16(), size_t(text.size()) * 2) == 0;
    // Narrow cells are compared character by character, so a character above 0xFF in text never
    // matches.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() != place->Text[i]) return false;
    return true;
}

int FlexRow::CellCount() const { return PackedCount(m_packed); }

QString FlexRow::Cell(int col) const { return PackedCell(m_packed, col); }

bool FlexRow::CellIs(int col, QStringView text) const { return PackedCellIs(m_packed, col, text); }

QStringList FlexRow::Cells() const {
    QStringList cells;
    const int count = CellCount();
    cells.reserve(count);
    for (int col = 0; col < count; ++col) cells.append(Cell(col));
    return cells;
}

// A negative col is ignored, and a larger one pads the row with empty cells. Example: with 2
// cells, SetCell(4, "x") leaves 5 cells, where cells 2 and 3 are "". Each call repacks the whole
// row.
void FlexRow::SetCell(int col, const QString& text) {
    if (col < 0) return;
    QStringList cells = Cells();
    if (col >= cells.size()) cells.resize(col + 1);
    cells[col] = text;
    m_packed = Pack(cells);
}

void FlexRow::SetCells(const QStringList& cells) { m_packed = Pack(cells); }

// A negative count is taken as 0. An unchanged count returns without repacking.
void FlexRow::Resize(int count) {
    count = std::max(count, 0);
    if (count == CellCount()) return;
    QStringList cells = Cells();
    cells.resize(count);
    m_packed = Pack(cells);
}

// Digit runs are compared by value: leading zeros are stripped, then the shorter run is smaller,
// then the digits are compared. Example: "a9" comes before "a10". Other characters are compared
// one by one, case-folded when insensitive. The result is always -1, 0 or 1.
int CompareGridTexts(const QString& a, const QString& b, Qt::CaseSensitivity cs) {
    qsizetype i = 0, j = 0;
    const qsizetype na = a.size(), nb = b.size();
    while (i < na && j < nb) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            qsizetype ea = i, eb = j;
            while (ea < na && IsDigit(a[ea])) ++ea;
            while (eb < nb && IsDigit(b[eb])) ++eb;
            qsizetype sa = i, sb = j;
            while (sa < ea - 1 && a[sa] == u'0') ++sa;
            while (sb < eb - 1 && b[sb] == u'0') ++sb;
            // Only when both runs are longer than six digits: the first six are compared as text,
            // then what follows is compared by value. Example: "2401011" comes before "24010102",
            // because the counters are 1 and 2.
            if (ea - i > kDateDigits && eb - j > kDateDigits) {
                // A stored file's name: its date first, then its counter by value.
                const int date = QStringView(a).sliced(i, kDateDigits).compare(QStringView(b).sliced(j, kDateDigits));
                if (date != 0) return date < 0 ? -1 : 1;
                sa = i + kDateDigits;
                sb = j + kDateDigits;
                while (sa < ea - 1 && a[sa] == u'0') ++sa;
                while (sb < eb - 1 && b[sb] == u'0') ++sb;
            }
            if (ea - sa != eb - sb) return ea - sa < eb - sb ? -1 : 1;
            const int c = QStringView(a).sliced(sa, ea - sa).compare(QStringView(b).sliced(sb, eb - sb));
            if (c != 0) return c < 0 ? -1 : 1;
            i = ea;
            j = eb;
            continue;
        }
        const QChar ca = cs == Qt::CaseInsensitive ? Folded(a[i]) : a[i];
        const QChar cb = cs == Qt::CaseInsensitive ? Folded(b[j]) : b[j];
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text runs out first, the shorter one sorts first.
    if (i < na || j < nb) return i < na ? 1 : -1;
    // Breaks ties between texts the loop found equal. Example: "a01" and "a1" differ at '0'
    // against '1', so "a01" comes first. Only texts equal under cs give 0.
    const int c = a.compare(b, cs);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Returns an empty vector when nothing needs to move: fewer than two rows, an empty column range,
// or rows already in order. Otherwise it returns row indices in their new order. The keys are
// stored row-major, width per row.
std::vector<size_t> FlexSortOrder(size_t count, const std::function<QString(size_t row, int col)>& cell, int first,
                                  int last, bool descending, bool ignoreCase) {
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int width = last - first + 1;
    if (count < 2 || width <= 0) return {};
    // The compared cells are unpacked once for the sort and dropped after it.
    std::vector<QString> keys(count * size_t(width));
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < width; ++c) keys[i * size_t(width) + size_t(c)] = cell(i, first + c);
    const auto before = [&](size_t a, size_t b) {
        for (int c = 0; c < width; ++c) {
            const int r = CompareGridTexts(keys[a * size_t(width) + size_t(c)], keys[b * size_t(width) + size_t(c)], cs);
            // The first column that differs decides. descending flips the test rather than the
            // comparison, so equal rows still return false, which stable_sort needs.
            if (r != 0) return descending ? r > 0 : r < 0;
        }
        return false;
    };
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    // Rows already in order stay as they are: one pass instead of a sort, as when a view's rows
    // were put in its order before they came to the grid.
    if (std::is_sorted(order.begin(), order.end(), before)) return {};
    // Stable, so rows equal on every compared column keep their input order in both directions.
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

void SortFlexRows(std::vector<FlexRow>& rows, int first, int last, bool descending, bool ignoreCase) {
    const std::vector<size_t> order = FlexSortOrder(
        rows.size(), [&rows](size_t row, int col) { return rows[row].Cell(col); }, first, last, descending,
        ignoreCase);
    if (order.empty()) return;
    std::vector<FlexRow> sorted;
    sorted.reserve(rows.size());
    // The rows are moved out and the vector is swapped, so rows ends up holding the sorted rows.
    for (const size_t i : order) sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

// Rows wider than cols are cut before their sizes are summed. A negative cols makes Cols 0 and
// empties every row.
PackedFlexRows PackedFlexRows::From(std::vector<FlexRow> rows, int cols) {
    qsizetype size = 0;
    for (FlexRow& row : rows) {
        if (row.CellCount() > cols) row.Resize(cols);
        size += row.PackedBytes();
    }
    PackedFlexRows packed;
    packed.Cols = std::max(cols, 0);
    // With room for the rows that arrive while the view is shown: without it the first one to come
    // moves the whole buffer, some MiB, on the window thread. Room not written takes no memory.
    packed.Rows.reserve(rows.size() + rows.size() / 8 + 64);
    packed.Texts.reserve(size + size / 8 + 4096);
    // Tens of thousands of rows take some MiB.
    PreferLargePages(packed.Rows.data(), qsizetype(packed.Rows.capacity() * sizeof(Place)));
    PreferLargePages(packed.Texts.data(), packed.Texts.capacity());
    for (FlexRow& row : rows) {
        Place place;
        // Offsets and sizes are stored as quint32, so the whole buffer must stay within 32-bit
        // offsets.
        place.Offset = quint32(packed.Texts.size());
        place.Size = quint32(row.PackedBytes());
        place.ForeColor = row.ForeColor;
        place.Bold = row.Bold;
        packed.Texts.append(row.Packed());
        packed.Rows.push_back(place);
        row = FlexRow();  // its block goes now, not after all the others
    }
    return packed;
}

}  // namespace tidepost
