#include "editor/GridColumnWidths.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "editor/FlexGrid.h"
#include "editor/FolderGridFamily.h"
#include "foundation/MlText.h"
#include "messages/EgcCodes.h"
#include "messages/SentItemsColumns.h"
#include "messages/SentItemsGrid.h"

namespace tidepost {

namespace {

// Room the cells leave beside their text (focus frame, grid line) and a little air between values.
constexpr int kCellAir = 8;
// No column is squeezed below this (pixels) to make room for the others.
constexpr int kNarrowestColumn = 24;

int WidestOf(const QFontMetrics& fm, const QString& cell) {
    int widest = 0;
    for (const QString& value : cell.split(u'|')) widest = std::max(widest, fm.horizontalAdvance(value));
    return widest;
}

QString WidthsText(const FlexGrid& grid, const QList<int>& pixels) {
    QString text;
    for (int px : pixels) text += u' ' + QString::number(std::lround(px * grid.TwipsPerPixel())) + u':';
    return text;
}

}  // namespace

int TwoLineWidth(const QFontMetrics& fm, const QString& text) {
    int best = fm.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1))
        best = std::min(best, std::max(fm.horizontalAdvance(text.left(at)), fm.horizontalAdvance(text.mid(at + 1))));
    return best;
}

QList<int> FittingColumnWidths(const QList<int>& headingPx, const QList<int>& valuePx, int available,
                               const QList<int>& commonPx, const QList<int>& twoLinePx) {
    QList<int> widths;
    for (qsizetype i = 0; i < headingPx.size(); ++i)
        widths.append(std::max(headingPx[i], i < valuePx.size() ? valuePx[i] : 0));
    int excess = std::accumulate(widths.begin(), widths.end(), 0) - available;
    if (available <= 0 || excess <= 0) return widths;
    const auto common = [&](qsizetype i) {
        return i < commonPx.size() ? commonPx[i] : (i < valuePx.size() ? valuePx[i] : 0);
    };
    const auto twoLines = [&](qsizetype i) { return i < twoLinePx.size() ? twoLinePx[i] : headingPx[i] / 2; };
    // First the rarer, wider values give way down to the common one (or the heading); then
    // headings wider than their values give way down to the value, taking two lines. The common
    // values and the headings on two lines stay whole.
    QList<int> firstFloors, secondFloors;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        firstFloors.append(std::min(widths[i], std::max(headingPx[i], common(i))));
        secondFloors.append(std::min(firstFloors[i], std::max({common(i), twoLines(i), kNarrowestColumn})));
    }
    for (const QList<int>* floors : {&firstFloors, &secondFloors}) {
        // The column with the most to spare gives first, down to the next one's spare, so that
        // wide columns shrink together.
        while (excess > 0) {
            qsizetype widest = -1;
            int spare = 0, next = 0;
            for (qsizetype i = 0; i < widths.size(); ++i) {
                const int own = widths[i] - (*floors)[i];
                if (own > spare) {
                    next = spare;
                    spare = own;
                    widest = i;
                } else {
                    next = std::max(next, own);
                }
            }
            if (widest < 0) break;
            const int take = std::min(excess, std::max(1, spare - next));
            widths[widest] -= take;
            excess -= take;
        }
    }
    return widths;
}

QStringList TypicalFolderRow(const Foundation& f, FolderGridKind kind) {
    QStringList row;
    for (const FolderColumnFacts& column : FamilyOf(kind).ColumnFacts) row.append(QString::fromLatin1(column.Typical));
    if (kind == FolderGridKind::SentItems) row[kSentColStatus] = SentItemsStatusTexts(f).join(u'|');
    else row[FamilyOf(kind).KeyColumn] = PriorityTexts(f).All();
    return row;
}

QList<int> HeldValueWidths(const FlexGrid& grid) {
    // Kept by the grid's rows as they come and go: no row is read here.
    QList<int> widths;
    for (int col = 0; col < grid.Cols(); ++col) widths.append(grid.Model().ValueWidths().Widest(col));
    return widths;
}

QString FittingWidthsText(const Foundation& f, const FlexGrid& grid, FolderGridKind kind) {
    const QStringList typical = TypicalFolderRow(f, kind);
    // Unread rows are bold: their values are the widest.
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    // What the grid holds shows whole (a distress row's priority, a long address): those values
    // never give way; what does not fit is reached by scrolling.
    const QList<int> held = HeldValueWidths(grid);
    const QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics headings(header->font());
    QList<int> headingPx, valuePx, commonPx, twoLinePx;
    for (int col = 0; col < grid.Cols(); ++col) {
        headingPx.append(header->sectionSizeHint(col) + kCellAir / 2);
        // The header's own room beside its text stays when the text takes two lines.
        const QString heading = grid.TextMatrix(0, col);
        twoLinePx.append(headingPx.last() - headings.horizontalAdvance(heading) + TwoLineWidth(headings, heading));
        const QString cell = typical.value(col);
        const int heldPx = held.value(col) > 0 ? held.value(col) + kCellAir : 0;
        valuePx.append(std::max(cell.isEmpty() ? 0 : WidestOf(cells, cell) + kCellAir, heldPx));
        commonPx.append(std::max(cell.isEmpty() ? 0 : cells.horizontalAdvance(cell.section(u'|', 0, 0)) + kCellAir, heldPx));
    }
    // The view's width less the frame and a vertical scroll bar, which a long folder shows.
    // A grid the window has not laid out (hidden, or in a minimised window) has no width to fit
    // into: its columns keep what their texts need.
    if (!GridLaidOut(grid)) return WidthsText(grid, FittingColumnWidths(headingPx, valuePx, 0, commonPx, twoLinePx));
    int available = grid.width() - 2 * grid.frameWidth();
    if (const QScrollBar* bar = grid.verticalScrollBar()) available -= bar->sizeHint().width();
    return WidthsText(grid, FittingColumnWidths(headingPx, valuePx, std::max(available, 1), commonPx, twoLinePx));
}

}  // namespace tidepost
