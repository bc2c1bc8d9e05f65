#include "editor/FolderViews.h"

#include <QPointer>

#include "editor/FlexGrid.h"
#include "foundation/CSession.h"
#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "messages/Messages.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;
constexpr int kAsciiBackspace = 8;
constexpr int kAsciiCtrlA = 1;
constexpr int kRightButton = 2;
constexpr int kInfoLogViewMode = 4;
constexpr int kInfoLogMenuId = 2006;
// Set on a grid while a fit of its widths waits for the event loop.
constexpr const char* kRefitPending = "tidepostRefitPending";

}  // namespace

FolderViews::~FolderViews() {
    // The worker posts to m_context; it must be done before m_context goes.
    for (auto& [generation, loader] : m_egcLoaders)
        if (loader.joinable()) loader.join();
    if (m_inboxLoader.joinable()) m_inboxLoader.join();
    for (FlexGrid* grid : {InboxMSGrid.data(), OutboxMSGrid.data(), EGCMSGrid.data()}) {
        if (!grid) continue;
        grid->SelChange = {};
        grid->KeyDown = {};
        grid->KeyPress = {};
        grid->DblClick = {};
        grid->MouseDown = {};
        grid->LostFocus = {};
        grid->Resized = {};
        grid->Model().disconnect(grid);
    }
    if (OutboxMSGrid && M.OutboxMSGrid == static_cast<IFlexGrid*>(OutboxMSGrid.data())) M.OutboxMSGrid = nullptr;
    // A sent-items load still on its worker would finish this view when its rows come.
    if (M.SentItemsLoading) M.SentItemsLoading->Drop();
}

FlexGrid* FolderViews::Grid(FolderGridKind kind) const {
    switch (kind) {
    case FolderGridKind::Inbox: return InboxMSGrid;
    case FolderGridKind::SentItems: return OutboxMSGrid;
    case FolderGridKind::Egc: break;
    }
    return EGCMSGrid;
}

void FolderViews::Attach(FolderGridKind kind, FlexGrid* grid) {
    if (FlexGrid* old = Grid(kind); old && old != grid) {
        old->Resized = {};
        old->Model().disconnect(old);
    }
    switch (kind) {
    case FolderGridKind::Inbox: InboxMSGrid = grid; break;
    case FolderGridKind::SentItems:
        OutboxMSGrid = grid;
        M.OutboxMSGrid = grid;
        if (grid) {
            // The message area must not reach a grid that is gone.
            IFlexGrid* registered = grid;
            Messages* m = &M;
            QObject::connect(grid, &QObject::destroyed, [m, registered] {
                if (m->OutboxMSGrid == registered) m->OutboxMSGrid = nullptr;
            });
        }
        break;
    case FolderGridKind::Egc: EGCMSGrid = grid; break;
    }
    if (!grid) return;
    grid->setObjectName(QString::fromLatin1(FamilyOf(kind).GridName));
    grid->SetCols(FamilyOf(kind).Columns);
    grid->SelChange = [this, kind] { SetAllColumnsSelected(F, *Grid(kind), kind); };
    grid->KeyDown = [this, kind](int& keyCode, int shift) { Grid_KeyDown(kind, keyCode, shift); };
    grid->KeyPress = [this, kind](int& keyAscii) { Grid_KeyPress(kind, keyAscii); };
    grid->DblClick = [this, kind] { Grid_DblClick(kind); };
    grid->MouseDown = [this, kind](int button, int shift, int x, int y) { Grid_MouseDown(kind, button, shift, x, y); };
    grid->LostFocus = [this, kind] { Grid_LostFocus(kind); };
    // Widths the program picked follow the grid's room and the values that come into it (a
    // distress row received while the view is open).
    // A row arriving sets each of its cells: the changes of one pass of the event loop are fitted
    // once, after them, so a long folder is read through once per arrival, not once per cell.
    const auto refit = [this, kind, grid] {
        if (grid->property(kRefitPending).toBool()) return;
        grid->setProperty(kRefitPending, true);
        QMetaObject::invokeMethod(
            &m_context,
            [this, kind, grid = QPointer<FlexGrid>(grid)] {
                if (!grid) return;
                grid->setProperty(kRefitPending, false);
                if (Grid(kind) == grid) RefitPickedGridWidths(F, *grid, kind);
            },
            Qt::QueuedConnection);
    };
    grid->Resized = refit;
    QObject::connect(&grid->Model(), &QAbstractItemModel::rowsInserted, grid, refit);
    QObject::connect(&grid->Model(), &QAbstractItemModel::dataChanged, grid, refit);
}

void FolderViews::InboxMSGrid_AddRow(const QStringList& cells, int foreColor) {
    FlexGrid* grid = InboxMSGrid;
    if (!grid) return;
    // The row would be lost when the rows of a load still on its worker are swapped in; the
    // message is in the index already, so the view is loaded again instead.
    if (m_inboxLoadPending) {
        InboxButton_Click();
        return;
    }
    // A load that read the index after the line was written (the store still waiting for the
    // disk) shows the message already.
    if (!cells.isEmpty() && grid->FindRow(0, cells.first()) >= 1) return;
    grid->AddItem(grid->Rows(), {cells, foreColor, true});
    grid->SetRow(grid->Rows() - 1);
    grid->SetCol(0);
    grid->SetSort(kFlexSortStringNoCaseDescending);
    grid->SetRow(grid->Rows() - 1);
}

void FolderViews::InBox_SetAllColumnsSelected() {
    if (InboxMSGrid) SetAllColumnsSelected(F, *InboxMSGrid, FolderGridKind::Inbox);
}
void FolderViews::OutBox_SetAllColumnsSelected() {
    if (OutboxMSGrid) SetAllColumnsSelected(F, *OutboxMSGrid, FolderGridKind::SentItems);
}
void FolderViews::EgcBox_SetAllColumnsSelected() {
    if (EGCMSGrid) SetAllColumnsSelected(F, *EGCMSGrid, FolderGridKind::Egc);
}
void FolderViews::RestoreInboxGridWidths() {
    if (InboxMSGrid) RestoreGridWidths(F, *InboxMSGrid, FolderGridKind::Inbox);
}
void FolderViews::RestoreSentItemsGridWidths() {
    if (OutboxMSGrid) RestoreGridWidths(F, *OutboxMSGrid, FolderGridKind::SentItems);
}
void FolderViews::RestoreEgcGridWidths() {
    if (EGCMSGrid) RestoreGridWidths(F, *EGCMSGrid, FolderGridKind::Egc);
}

void FolderViews::Grid_KeyDown(FolderGridKind kind, int& keyCode, int) {
    if (keyCode == kKeyEnter) {
        keyCode = 0;
        Grid_DblClick(kind);
    } else if (keyCode == kKeyDelete) {
        // Delete acts whatever modifier keys are held with it.
        keyCode = 0;
        switch (kind) {
        case FolderGridKind::Inbox: InboxDeleteMessage_Click(); break;
        case FolderGridKind::SentItems: SentItemsDeleteMessage_Click(); break;
        case FolderGridKind::Egc: EGCDelete_Click(); break;
        }
    }
}

void FolderViews::Grid_KeyPress(FolderGridKind kind, int& keyAscii) {
    if (keyAscii == kAsciiBackspace) {
        int key = kKeyDelete;
        Grid_KeyDown(kind, key, 0);
        keyAscii = 0;
    } else if (keyAscii == kAsciiCtrlA) {
        if (FlexGrid* grid = Grid(kind)) SelectAllRows(*grid);
        keyAscii = 0;
    }
}

void FolderViews::Grid_DblClick(FolderGridKind kind) {
    switch (kind) {
    case FolderGridKind::Inbox: OpenSelectedInboxMessage(); break;
    case FolderGridKind::SentItems: OpenSelectedSentItem(); break;
    case FolderGridKind::Egc: OpenSelectedEgc(); break;
    }
}

void FolderViews::Grid_MouseDown(FolderGridKind kind, int button, int, int x, int y) {
    if (button == kRightButton && Host) Host->ShowPopup(kind, x, y);
}

void FolderViews::Grid_LostFocus(FolderGridKind kind) {
    if (FlexGrid* grid = Grid(kind)) SaveGridWidths(F, *grid, kind);
}

void FolderViews::ViewButton_KeyDown(int& keyCode, int shift) {
    if (Host) Host->HandleEditorShortcutKeys(keyCode, shift);
}

void FolderViews::ShowFolderView(int mode) {
    if (Host) {
        Host->SetMessageLogShown(mode);
        Host->MainFormSetUp();
    }
    F.gSession.SetMessagePriority(0);
    if (Host) Host->EnableEditorGUI(false);
}

int FolderViews::AskDelete(const QString& folder, const QString& file) {
    MessageBoxRequest box;
    box.text = MlText(F, 2676, QStringLiteral("Delete ")) + AddBackslash(folder) + file + " ?";
    box.buttons = MsgButtons::YesYesToAllNoToAll;
    box.icon = MsgIcon::Question;
    box.buttonCaptions = {MlText(F, 2207, QStringLiteral("Yes")), MlText(F, 2674, QStringLiteral("Yes to all")),
                          MlText(F, 2675, QStringLiteral("No to all"))};
    switch (F.Os.Boxes->Show(box)) {
    case MsgAnswer::Yes: return kAnswerYes;
    case MsgAnswer::YesToAll: return kAnswerYesToAll;
    default: return kAnswerNoToAll;
    }
}

void FolderViews::mnuInfoLog_Click() {
    if (Host) Host->SetMessageLogShown(kInfoLogViewMode);
    F.gSession.SetMessagePriority(0);
    if (!Host) return;
    Host->EnableEditorGUI(false);
    Host->MainFormSetUp();
    Host->ShowInfoLogGrid();
    Host->HotListAdd(kInfoLogMenuId, 0);
}

void FolderViews::ShowFolderLoading() { ShowStatusMessage(F, MlText(F, 4311, "Reading the folder...")); }

void FolderViews::InboxMenu_Click() { InboxButton_Click(); }

void FolderViews::InboxButtonClick() { InboxButton_Click(); }

}  // namespace tidepost
