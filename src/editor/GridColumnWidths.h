#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace tidepost {

struct Foundation;
class FlexGrid;
enum class FolderGridKind;

// Pixel widths that show each column's heading and its widest value in full. When the columns
// together need more than `available` pixels (0: no limit), first the columns whose widest value is
// wider than both their heading and their common value give way down to the wider of the two, the
// widest first; then headings wider than their common value give way down to it, never below the
// width the heading needs on two lines (`twoLinePx`; half the heading where it is missing). Neither
// a common value nor a heading is cut further: what still does not fit is reached by scrolling.
// `commonPx` holds each column's common value (the widest value where it is missing).
QList<int> FittingColumnWidths(const QList<int>& headingPx, const QList<int>& valuePx, int available,
                               const QList<int>& commonPx = {}, const QList<int>& twoLinePx = {});

// The width `text` needs when it may break onto two lines at a blank: the wider of the two parts
// at the best break, or the whole text when it has no blank.
int TwoLineWidth(const QFontMetrics& fm, const QString& text);

// What the operator most often reads in each column of a folder grid, in the language in use.
// A cell may offer several values separated by "|", the common one first: the widest of them is
// shown whole where the grid has room.
QStringList TypicalFolderRow(const Foundation& f, FolderGridKind kind);

// The widest value each column of the grid holds, in pixels, each row in its own weight, as the
// grid keeps them while its rows change.
QList<int> HeldValueWidths(const FlexGrid& grid);

// The grid's default width setting (" n: n: …", twips): each column as wide as its heading (row 0,
// in the header's font), the typical row (in the cells' font) and the widest value it holds need,
// fitted into the grid's visible width; the values held are never cut to fit. Used when the
// operator has stored no widths of his own.
QString FittingWidthsText(const Foundation& f, const FlexGrid& grid, FolderGridKind kind);

}  // namespace tidepost
