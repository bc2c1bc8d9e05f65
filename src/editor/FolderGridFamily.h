#pragma once
#include <QString>
#include <QStringList>
#include <span>

#include "messages/FolderColumnFacts.h"

namespace tidepost {

struct Foundation;
class FlexGrid;

// The three folder grids of the main window share one set of rules; what differs is a row of
// this table.
enum class FolderGridKind { Inbox, SentItems, Egc };

struct FolderGridFamily {
    const char* GridName;       // the grid's objectName
    std::span<const FolderColumnFacts> ColumnFacts;  // left to right
    int Columns;
    int KeyColumn;              // the cell whose text decides the selection colour
    // Key-cell texts (exact, case-sensitive) selected in red; none where the key is a priority,
    // whose urgent and distress texts (PriorityTexts) are, in the language the rows show.
    QStringList RedTexts;
    const char* WidthKey;       // per-user setting, section "Config"
    const char* DefaultWidths;  // twips, ":"-separated
};
const FolderGridFamily& FamilyOf(FolderGridKind kind);

// Writes the family's headings into the grid's row 0 in the language in use.
void SetGridHeaders(const Foundation& f, FlexGrid& grid, FolderGridKind kind);

// The selection rule, run after every click or key of the operator and by the procedures that
// move the selection: header only, no highlight; else the current row, all columns, highlighted
// always, in red when the row's key cell is one of the red texts.
void SetAllColumnsSelected(const Foundation& f, FlexGrid& grid, FolderGridKind kind);
// Ctrl+A: every data row, all columns. Highlight and selection colour stay as they were.
void SelectAllRows(FlexGrid& grid);
// Column widths from the per-user setting; columns the stored value does not reach get width 0
// (hidden). With none stored the program picks them for the headings and the values the grid
// holds (FittingWidthsText).
void RestoreGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind);
// Picks the widths again when the program picked them and the operator has changed none: after
// the grid's room or its rows changed.
void RefitPickedGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind);
// Stores the operator's column widths: each as " n" (or "-n") followed by ":". Widths of a grid
// that is not laid out, and widths the program picked that the operator left as they were, are
// not his and are not stored.
void SaveGridWidths(Foundation& f, FlexGrid& grid, FolderGridKind kind);
// The grid stands as the operator sees it: shown, in a window that is not minimised, and given
// its size by the window. Until then its width says nothing about the room its columns have.
bool GridLaidOut(const FlexGrid& grid);
QString GridWidthsText(const FlexGrid& grid);

}  // namespace tidepost
