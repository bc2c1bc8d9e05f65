#pragma once
#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tidepost {

struct PackedFlexRows;

// The widest value of each column of a grid's rows, kept as the rows come, change and go: each
// column counts its values by width, so the widest is known at once, and a row that leaves gives
// way to the next widest without the other rows being read again. A value is measured in its
// row's weight (unread rows are bold) as the sum of its characters' advances, rounded up, which
// a line of text never exceeds.
class ColumnValueWidths {
public:
    ColumnValueWidths();
    ~ColumnValueWidths();
    // The fonts of the rows; every count starts again from nothing.
    void SetFonts(const QFont& normal, const QFont& bold);
    // No rows, `cols` columns.
    void Clear(int cols);
    int Cols() const { return int(m_columns.size()); }
    // A row (packed as FlexRow packs it) joins or leaves; cells beyond the columns are not counted.
    void AddRow(QByteArrayView packed, bool bold) { Count(packed, bold, 1); }
    void RemoveRow(QByteArrayView packed, bool bold) { Count(packed, bold, -1); }
    // The widest value of a column in pixels; 0 when it holds none.
    int Widest(int col) const;
    // The cells measured since the object was made: what a test of work per change compares.
    qint64 CellsMeasured() const { return m_cellsMeasured; }

    struct Column {
        std::vector<int> Counts;  // by width in pixels
        int Widest = 0;
    };
    // The counts of rows measured on another thread, in fonts described as QFont::toString gives them.
    struct Counted {
        std::vector<Column> Columns;
        QString Normal, Bold;
    };
    // Measures rows on the calling thread (a worker), in fonts of their own made from these
    // descriptions: nothing of the window thread's fonts is touched. Empty when a description
    // names no font.
    static std::optional<Counted> CountRows(const PackedFlexRows& rows, int cols, const QString& normal,
                                            const QString& bold);
    // Takes over counts made for these columns in these fonts; false (nothing changes) otherwise.
    bool TakeCounts(Counted counted);

private:
    class Measure;
    void Count(QByteArrayView packed, bool bold, int step);

    std::unique_ptr<Measure> m_normal, m_bold;
    QString m_normalFont, m_boldFont;
    std::vector<Column> m_columns;
    qint64 m_cellsMeasured = 0;
};

}  // namespace tidepost
