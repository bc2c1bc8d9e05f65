#include <QPointer>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/Foundation.h"

namespace tidepost {

namespace {
constexpr int kReceivedMessageType = 1;
constexpr int kEgcMessageType = 3;
}  // namespace

bool FolderViews::OpenSelected(FolderGridKind kind, std::function<void()> notShown) {
    FlexGrid* grid = Grid(kind);
    if (!grid || grid->Rows() < 2) return false;
    const QString file = grid->TextMatrix(grid->Row(), 0);
    grid->SetRedraw(false);
    const int row = grid->Row();
    const bool next = row > 1;
    const bool previous = row < grid->Rows() - 1;
    grid->SetRow(row);
    SetAllColumnsSelected(F, *grid, kind);
    grid->SetRedraw(true);
    if (!Host) return true;
    const bool egc = kind == FolderGridKind::Egc;
    // The viewer reads the message off the window thread and says later whether it showed it.
    const QPointer<QObject> views(&m_context);
    const auto shown = [this, views, kind, row, file, notShown = std::move(notShown)](bool wasShown) {
        if (!views) return;
        if (!wasShown) {
            if (notShown) notShown();
            return;
        }
        FlexGrid* grid = Grid(kind);
        if (!grid || row >= grid->Rows() || grid->TextMatrix(row, 0) != file) return;
        // The viewer has handed its read mark to the folder's owner, whose copy a load reads: the
        // row shows it at once, and the selection stays where the operator has it meanwhile.
        const int current = grid->Row();
        grid->SetRow(row);
        grid->SetFillStyle(0);
        grid->SetCellFontBold(false);
        if (current != row && current < grid->Rows()) grid->SetRow(current);
        SetAllColumnsSelected(F, *grid, kind);
    };
    return Host->LoadText(egc ? F.gEgcDir : F.gInboxDir, file, next, previous,
                          egc ? kEgcMessageType : kReceivedMessageType, shown);
}

bool FolderViews::OpenSelectedInboxMessage() { return OpenSelected(FolderGridKind::Inbox); }

bool FolderViews::OpenSelectedEgc() { return OpenSelected(FolderGridKind::Egc); }

// Next is the row above (newer in the default order), Previous the row below; a step whose message
// cannot be shown is taken back.
void FolderViews::StepSelection(FolderGridKind kind, int step) {
    FlexGrid* grid = Grid(kind);
    if (!grid) return;
    const int from = grid->Row();
    const int to = from + step;
    const bool moved = to >= 1 && to <= grid->Rows() - 1;
    if (moved) {
        grid->SetRow(to);
        SetAllColumnsSelected(F, *grid, kind);
    }
    const auto takeBack = [this, kind, from, moved] {
        FlexGrid* grid = Grid(kind);
        if (!grid || !moved || from >= grid->Rows()) return;
        grid->SetRow(from);
        SetAllColumnsSelected(F, *grid, kind);
    };
    if (OpenSelected(kind, takeBack)) takeBack();
}

void FolderViews::GetNextInboxMessage() { StepSelection(FolderGridKind::Inbox, -1); }
void FolderViews::GetPrevInboxMessage() { StepSelection(FolderGridKind::Inbox, 1); }
void FolderViews::GetNextEgcMessage() { StepSelection(FolderGridKind::Egc, -1); }
void FolderViews::GetPrevEgcMessage() { StepSelection(FolderGridKind::Egc, 1); }

}  // namespace tidepost
