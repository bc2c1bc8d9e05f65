/*
 * Describes the three folder grids (inbox, sent items, EGC) as rows of one table, and applies
 * shared rules to a FlexGrid using those rows: headings, the full-row selection with its colour,
 * and column widths. Widths either come from a per-user setting or are fitted by the program. A
 * grid whose widths the program fitted is refitted, but not saved, until the operator changes a
 * width. Saving requires the grid to be laid out, and a successful save marks the widths as the
 * operator's.
 */
#include "editor/FolderGridFamily.h"

#include <algorithm>

#include "editor/FlexGrid.h"
#include "editor/GridColumnWidths.h"
#include "egc/EgcColumns.h"
#include "foundation/AppSettings.h"
#include "foundation/Definitions.h"
#include "foundation/FlexRow.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "messages/EgcCodes.h"
#include "messages/InboxColumns.h"
#include "messages/SentItemsColumns.h"

namespace tidepost {

void SetGridHeaders(const Foundation& f, FlexGrid& grid, FolderGridKind kind) {
    // Headings go into row 0 in the family's column order; the Latin-1 heading is the fallback
    // text for MlText.
    int col = 0;
    for (const FolderColumnFacts& column : FamilyOf(kind).ColumnFacts)
        grid.SetTextMatrix(0, col++, MlText(f, column.HeadingId, QString::fromLatin1(column.Heading)));
}

namespace {

// " 1155: 1350: …": the starting widths in the form the operator's own are stored in.
QByteArray DefaultWidthsOf(std::span<const FolderColumnFacts> columns) {
    // For widths 1155 and 1350 this produces " 1155: 1350" (no trailing colon after the last
    // field).
    QByteArrayList widths;
    for (const FolderColumnFacts& column : columns) widths.append(" " + QByteArray::number(column.DefaultWidth));
    return widths.join(':');
}

}  // namespace

const FolderGridFamily& FamilyOf(FolderGridKind kind) {
    // The widths buffers are function-local statics declared before the family that holds their
    // constData, so that pointer stays valid for the whole run.
    static const QByteArray inboxWidths = DefaultWidthsOf(kInboxColumns);
    static const FolderGridFamily inbox{"InboxMSGrid", kInboxColumns, kInboxColumnCount, kInboxColPriority, {},
                                        "INBOXGRID",   inboxWidths.constData()};
    static const QByteArray sentWidths = DefaultWidthsOf(kSentItemsColumns);
    static const FolderGridFamily sent{"OutboxMSGrid", kSentItemsColumns, kSentColumnCount, kSentColAddress,
                                       {kSearchAndRescue}, "SENTITEMSGRID", sentWidths.constData()};
    static const QByteArray egcWidths = DefaultWidthsOf(kEgcColumns);
    static const FolderGridFamily egc{"EGCMSGrid", kEgcColumns, kEgcColumnCount, kEgcColPriority, {}, "EGCGRID",
                                      egcWidths.constData()};
    switch (kind) {
    case FolderGridKind::Inbox: return inbox;
    case FolderGridKind::SentItems: return sent;
    // EGC, and any value outside the enum, both fall through to the EGC family.
    case FolderGridKind::Egc: break;
    }
    return egc;
}

void SetAllColumnsSelected(const Foundation& f, FlexGrid& grid, FolderGridKind kind) {
    // A grid with only its header row has no data row to highlight.
    if (grid.Rows() < 2) {
        grid.SetHighlightAlways(false);
        return;
    }
    grid.SetHighlightAlways(true);
    const FolderGridFamily& family = FamilyOf(kind);
    const QString key = grid.TextMatrix(grid.Row(), family.KeyColumn);
    // The sent-items grid matches its own fixed texts; the other two match the priority texts in
    // the language in use.
    const QStringList red = kind == FolderGridKind::SentItems ? family.RedTexts : PriorityTexts(f).Red();
    grid.SetForeColorSel(red.contains(key) ? kGridRed : kGridBlack);
    const int last = grid.Cols() - 1;
    // The cell and selection are reset only when the selection does not already span column 0 to
    // the last, so a full-row selection is left as it is.
    if (grid.Col() != 0 || grid.ColSel() != last) {
        grid.SetRow(grid.Row());
        grid.SetCol(0);
        grid.SetColSel(last);
    }
}

void SelectAllRows(FlexGrid& grid) {
    if (grid.Rows() < 2) return;
    grid.SetRow(1);
    grid.SetCol(0);
    grid.SetRowSel(grid.Rows() - 1);
    grid.SetColSel(grid.Cols() - 1);
}

namespace {

// Stands for "nothing stored": no widths text begins with it.
const QString kNoWidthsStored = QStringLiteral("(none)");

void ApplyWidthsText(FlexGrid& grid, const QString& s) {
    for (int i = 0; i < grid.Cols(); ++i) {
        // Column i reads field i + 1 of the ':'-separated text. Widths are clamped to
        // 0..1,000,000, so a stored negative width hides its column.
        const qint64 width = LeadingNumber(GetField(i + 1, QStringLiteral(":"), s));
        grid.SetColWidth(i, static_cast<int>(std::clamp<qint64>(width, 0, 1'000'000)));
    }
}

}  // namespace

void RestoreGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind) {
    const FolderGridFamily& family = FamilyOf(kind);
    const QString stored = GetAppSetting(f, f.gProductName, QStringLiteral("Config"),
                                         QString::fromLatin1(family.WidthKey), kNoWidthsStored);
    // Only the sentinel default means nothing was stored; any stored text, including an empty one,
    // counts as the operator's own.
    const bool picked = stored == kNoWidthsStored;
    // Without widths of the operator's own, each column fits its heading, a typical value and
    // the values it holds.
    ApplyWidthsText(grid, picked ? FittingWidthsText(f, grid, kind) : stored);
    grid.SetWidthsPicked(picked);
}

void RefitPickedGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind) {
    if (!grid.WidthsPicked() || !GridLaidOut(grid)) return;
    const QString fitted = FittingWidthsText(f, grid, kind);
    // Applying widths only when the fitted text differs avoids setting identical widths again.
    if (fitted != GridWidthsText(grid)) ApplyWidthsText(grid, fitted);
}

QString GridWidthsText(const FlexGrid& grid) {
    QString s;
    for (int i = 0; i < grid.Cols(); ++i) {
        const int width = grid.ColWidth(i);
        // Widths 1155 and 0 give " 1155: 0:". A negative width gets no leading space: -15 gives
        // "-15:".
        s += (width >= 0 ? QStringLiteral(" ") : QString()) + QString::number(width) + u':';
    }
    return s;
}

bool GridLaidOut(const FlexGrid& grid) {
    const QWidget* window = grid.window();
    // Qt sets WA_Resized once the widget has been given a size explicitly; before that, its width
    // tells nothing about the room available.
    return grid.isVisible() && grid.testAttribute(Qt::WA_Resized) && window != nullptr &&
           !(window->windowState() & Qt::WindowMinimized);
}

void SaveGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind) {
    // Widths the program picked are picked again at the next load, for the values then held.
    if (!GridLaidOut(grid) || grid.WidthsPicked()) return;
    // Only when the save reports success do the widths stop counting as picked, so later refits
    // leave them alone.
    if (SaveAppSettingOrTellOnce(f, QStringLiteral("SaveGridWidths"), f.gProductName, QStringLiteral("Config"),
                                 QString::fromLatin1(FamilyOf(kind).WidthKey), GridWidthsText(grid)))
        grid.SetWidthsPicked(false);
}

}  // namespace tidepost
