#include "editor/ColumnValueWidths.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/FlexRow.h"

namespace tidepost {

namespace {
// Wider values count as this wide: no screen shows more of one column.
constexpr int kWidestCounted = 1 << 14;
// Advances are added in 1/64 pixel, as the font engine gives them.
constexpr int kUnitsPerPixel = 64;
}  // namespace

// Each character's advance in one font, measured once.
class ColumnValueWidths::Measure {
public:
    explicit Measure(const QFont& font) : m_fm(font) { m_latin1.fill(-1); }
    int Pixels(const PackedCellText& text) {
        qint64 units = 0;
        if (text.Latin1)
            for (qsizetype i = 0; i < text.Length; ++i) units += Latin1(text.Latin1[i]);
        else
            for (qsizetype i = 0; i < text.Length; ++i) units += Advance(text.At(i));
        return int(std::min<qint64>((units + kUnitsPerPixel - 1) / kUnitsPerPixel, kWidestCounted));
    }

private:
    int Units(QChar c) const { return int(std::ceil(m_fm.horizontalAdvance(c) * kUnitsPerPixel)); }
    int Latin1(uchar c) {
        int& units = m_latin1[c];
        if (units < 0) units = Units(QChar(c));
        return units;
    }
    int Advance(QChar c) {
        if (c.unicode() < 0x100) return Latin1(uchar(c.unicode()));
        const auto kept = m_other.constFind(c.unicode());
        if (kept != m_other.constEnd()) return *kept;
        return *m_other.insert(c.unicode(), Units(c));
    }
    QFontMetricsF m_fm;
    std::array<int, 0x100> m_latin1{};
    QHash<char16_t, int> m_other;
};

ColumnValueWidths::ColumnValueWidths() { SetFonts(QFont(), QFont()); }
ColumnValueWidths::~ColumnValueWidths() = default;

void ColumnValueWidths::SetFonts(const QFont& normal, const QFont& bold) {
    m_normal = std::make_unique<Measure>(normal);
    m_bold = std::make_unique<Measure>(bold);
    m_normalFont = normal.toString();
    m_boldFont = bold.toString();
    Clear(Cols());
}

namespace {

// Fonts of the calling thread's own made from the descriptions, not copies sharing the window
// thread's: text is measured in any thread, each with its own font cache. False when a
// description names no font.
bool UseFontsOfThisThread(ColumnValueWidths& widths, int cols, const QString& normal, const QString& bold) {
    QFont normalFont, boldFont;
    if (!normalFont.fromString(normal) || !boldFont.fromString(bold)) return false;
    widths.SetFonts(normalFont, boldFont);
    widths.Clear(cols);
    return true;
}

}  // namespace

std::optional<ColumnValueWidths::Counted> ColumnValueWidths::CountRows(const PackedFlexRows& rows, int cols,
                                                                       const QString& normal, const QString& bold) {
    ColumnValueWidths widths;
    if (!UseFontsOfThisThread(widths, cols, normal, bold)) return std::nullopt;
    for (size_t i = 0; i < rows.Rows.size(); ++i) widths.AddRow(rows.PackedOf(i), rows.Rows[i].Bold);
    return Counted{std::move(widths.m_columns), normal, bold};
}

bool ColumnValueWidths::TakeCounts(Counted counted) {
    if (counted.Normal != m_normalFont || counted.Bold != m_boldFont || int(counted.Columns.size()) != Cols())
        return false;
    m_columns = std::move(counted.Columns);
    return true;
}

void ColumnValueWidths::Clear(int cols) {
    m_columns.assign(size_t(std::max(cols, 0)), Column{});
}

int ColumnValueWidths::Widest(int col) const {
    return col >= 0 && col < Cols() ? m_columns[size_t(col)].Widest : 0;
}

void ColumnValueWidths::Count(QByteArrayView packed, bool bold, int step) {
    Measure& measure = bold ? *m_bold : *m_normal;
    ForEachPackedCell(packed, [&](int col, const PackedCellText& text) {
        if (col >= Cols() || text.Length == 0) return;
        ++m_cellsMeasured;
        const int width = measure.Pixels(text);
        if (width == 0) return;
        Column& column = m_columns[size_t(col)];
        if (size_t(width) >= column.Counts.size()) {
            if (step < 0) return;  // never counted
            column.Counts.resize(size_t(width) + 1);
        }
        int& count = column.Counts[size_t(width)];
        if (step < 0 && count == 0) return;
        count += step;
        if (step > 0) {
            column.Widest = std::max(column.Widest, width);
        } else if (count == 0 && width == column.Widest) {
            // The widest value left: the next width some value still has.
            int w = width;
            while (w > 0 && column.Counts[size_t(w)] == 0) --w;
            column.Widest = w;
        }
    });
}

}  // namespace tidepost
