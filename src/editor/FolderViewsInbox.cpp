#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/DataFileText.h"
#include "foundation/CSession.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "messages/InboxColumns.h"
#include "messages/EgcCodes.h"
#include "messages/InboxIndexLine.h"
#include "messages/MessageIndexMark.h"
#include "messages/Messages.h"
#include "messages/MessageFileNames.h"
#include "messages/SentItemsColumns.h"
#include "messages/SentItemsGrid.h"
#include "platform/FileLookup.h"
#include "platform/HeapTuning.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

constexpr int kInboxViewMode = 1;
constexpr int kInboxMenuId = 2003;
constexpr quint8 kSortAscending = 5;
constexpr quint8 kSortDescending = 6;
const QString kNoFile = QStringLiteral("<Unknown file name>");

QString ErrorTitle(const Foundation& f, int number) {
    return MlText(f, 2546, QStringLiteral("Error")) + QString::number(number);
}

// What differs between the inbox and the sent items when rows are deleted.
struct DeleteTarget {
    QString folder;
    QString indexType;
    const char* routine;
    const char* validPath;
};

DeleteTarget TargetOf(const Foundation& f, FolderGridKind kind) {
    if (kind == FolderGridKind::SentItems)
        return {f.gOutboxDir, QStringLiteral("out"), "MainForm.OutMsgDelete_Click",
                "Please set a valid Sent Items path in Options->Configuration->Routing and make sure you have write "
                "access."};
    return {f.gInboxDir, QStringLiteral("in"), "MainForm.InMsgDelete_Click",
            "Please set a valid path for Inbox in Options->Configuration->Routing and make sure you have write "
            "access."};
}

// The file names of the selected data rows, the bottom row first.
QStringList SelectedNamesBottomUp(const FlexGrid& grid) {
    QStringList names;
    for (int row = grid.SelBottom(); row >= std::max(grid.SelTop(), 1); --row) names.append(grid.TextMatrix(row, 0));
    return names;
}

// The grid rows of an index, newest first: the date texts have one fixed form, so plain text
// order is time order. Usable on any thread.
std::vector<FlexRow> RowsOfInboxIndex(const QByteArray& bytes, const AnsiCodec& codec, const PriorityTexts& priorities) {
    // Each row with its date text, unpacked for the sort only.
    std::vector<std::pair<QString, FlexRow>> dated;
    dated.reserve(static_cast<size_t>(bytes.count('\n') + 1));
    ForEachFileLine(bytes, [&](QByteArrayView line) {
        if (std::optional<FlexRow> row = InboxRowFromIndexLine(codec.Decode(line), priorities)) {
            QString date = row->Cell(kInboxColDateTime);
            dated.emplace_back(std::move(date), std::move(*row));
        }
    });
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) > 0;
    });
    std::vector<FlexRow> rows;
    rows.reserve(dated.size());
    for (auto& [date, row] : dated) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

qint32 FolderViews::InboxGridIndex(qint16 row, qint16 col) const {
    return InboxMSGrid ? qint32(row) * InboxMSGrid->Cols() + col : 0;
}
qint32 FolderViews::OutboxGridIndex(qint16 row, qint16 col) const {
    return OutboxMSGrid ? qint32(row) * OutboxMSGrid->Cols() + col : 0;
}
qint32 FolderViews::EGCGridIndex(qint16 row, qint16 col) const {
    return EGCMSGrid ? qint32(row) * EGCMSGrid->Cols() + col : 0;
}

void FolderViews::InboxLoadFailed(int number, const QString& description, bool queued) {
    MessageBoxRequest box;
    box.text = FormatErrorText(F, 2709, QStringLiteral("(MainForm.InboxButton_Click) Error '%0': %1."), number,
                               description) +
               "\r\n" + GetFileErrorText(F, number, kNoFile);
    if (number == kErrPathNotFound)
        box.text += MlText(F, 2710,
                           QStringLiteral("Please set a valid Inbox path in Options->Configuration->Routing and make "
                                          "sure you have write access."));
    box.title = ErrorTitle(F, number);
    if (queued) QueueMessageBox(F, box.text, box.title);
    else ShowFileErrorBox(F, box);
}

void FolderViews::InboxButton_Click() { LoadInboxView(true); }

void FolderViews::LoadInboxView(bool mayUseWorker) {
    FlexGrid* grid = InboxMSGrid;
    if (!grid) return;
    // This load replaces any still on its worker, also when it fails.
    const int generation = ++m_inboxGeneration;
    m_inboxLoadPending = false;
    grid->SetRows(1);
    grid->SetCols(kInboxColumnCount);

    if (F.gInboxDir.isEmpty()) {
        InboxLoadFailed(kErrPathNotFound, QStringLiteral("Path not found"));
        return;
    }
    // The rows come from the inbox owner's copy of in.idx: the window never reads the disk. Until
    // the owner has read its folder the view shows its header and says it is loading.
    IndexFolder& store = M.InboxStore;
    store.Load();
    if (!store.Loaded()) {
        ShowFolderView(kInboxViewMode);
        SetGridHeaders(F, *grid, FolderGridKind::Inbox);
        m_inboxLoadPending = true;
        ShowFolderLoading();
        m_inboxWaitsForFolder = true;
        // Once the read is done, whether it failed or not.
        const auto read = [this, generation] {
            m_inboxWaitsForFolder = false;
            if (generation != m_inboxGeneration) return;
            if (const FileError& err = M.InboxStore.LoadFailure()) {
                m_inboxLoadPending = false;
                InboxLoadFailed(err.number, err.description, true);
            } else {
                LoadInboxView(true);
            }
        };
        store.WhenLoaded(&m_context, read, read);
        return;
    }
    const QByteArray bytes = store.Index();

    ShowFolderView(kInboxViewMode);
    SetGridHeaders(F, *grid, FolderGridKind::Inbox);

    grid->SetRedraw(false);
    if (m_inboxLoader.joinable()) m_inboxLoader.join();
    if (!mayUseWorker || !MoreLineFeedsThan(bytes, InboxBackgroundLoadLines)) {
        FinishInboxLoad(generation, RowsOfInboxIndex(bytes, F.Os.Codec, PriorityTexts(F)));
        return;
    }
    m_inboxLoadPending = true;
    ++m_inboxOnWorker;
    // The worker decodes with a copy of the code page of now, and names the priorities in the
    // language of now. The rows are packed for the grid and their widths measured there too, in
    // fonts of the worker's own made like the grid's.
    m_inboxLoader = std::thread([this, bytes, codec = F.Os.Codec, priorities = PriorityTexts(F), generation,
                                 prepare = grid->RowsPreparer()] {
        IFlexGrid::PreparedRows prepared = prepare(RowsOfInboxIndex(bytes, codec, priorities), kInboxColumnCount);
        QMetaObject::invokeMethod(
            &m_context,
            [this, generation, prepared] {
                --m_inboxOnWorker;
                FinishInboxLoad(generation, {}, prepared);
            },
            Qt::QueuedConnection);
    });
}

void FolderViews::FinishInboxLoad(int generation, std::vector<FlexRow> rows, IFlexGrid::PreparedRows prepared) {
    FlexGrid* grid = InboxMSGrid;
    if (generation != m_inboxGeneration || !grid) return;
    m_inboxLoadPending = false;
    if (prepared) grid->SetPreparedRows(std::move(prepared));
    else grid->SetAllRows(std::move(rows));
    // The load's temporaries and the rows replaced are gone now.
    ReturnFreedHeapSoon();
    RestoreInboxGridWidths();
    grid->SetRedraw(true);

    if (grid->Rows() > 1) grid->SetRow(1);
    grid->SetCol(0);
    InBox_SetAllColumnsSelected();
    if (grid->isVisible()) grid->setFocus();
    if (Host) Host->HotListAdd(kInboxMenuId, 0);
}

void FolderViews::SortByColumn(FolderGridKind kind, quint8& order) {
    FlexGrid* grid = Grid(kind);
    order = order == kSortAscending ? kSortDescending : kSortAscending;
    if (!grid) return;
    grid->SetSort(order);
}

void FolderViews::InSortColumn_Click() { SortByColumn(FolderGridKind::Inbox, InboxSortOrder); }

void FolderViews::SentItemsSortColumn_Click() { SortByColumn(FolderGridKind::SentItems, SentItemsSortOrder); }

void FolderViews::InboxDeleteMessage_Click() { DeleteSelectedRows(FolderGridKind::Inbox); }

void FolderViews::SentItemsDeleteMessage_Click() { DeleteSelectedRows(FolderGridKind::SentItems); }

int FolderViews::DeleteSelectedInboxMessages(bool bAsk) { return DeleteSelectedRow(FolderGridKind::Inbox, bAsk); }

int FolderViews::DeleteSelectedSentItems(bool bAsk) { return DeleteSelectedRow(FolderGridKind::SentItems, bAsk); }

void FolderViews::DeleteSelectedRows(FolderGridKind kind) {
    FlexGrid* grid = Grid(kind);
    if (!grid) return;
    grid->SetRedraw(false);
    if (grid->Rows() > 1) {
        // Names, not row numbers: a message may arrive and push the rows down while a question is open.
        bool ask = true;
        for (const QString& name : SelectedNamesBottomUp(*grid)) {
            const int row = grid->FindRow(0, name);
            if (row < 1) continue;
            grid->SetRow(row);
            SetAllColumnsSelected(F, *grid, kind);
            const int answer = DeleteSelectedRow(kind, ask);
            if (answer == kAnswerNoToAll) break;
            if (answer == kAnswerYesToAll) ask = false;
        }
    }
    grid->SetRedraw(true);
}

int FolderViews::DeleteSelectedRow(FolderGridKind kind, bool bAsk) {
    FlexGrid* grid = Grid(kind);
    if (!grid || grid->Rows() < 2) return 0;
    const DeleteTarget target = TargetOf(F, kind);
    const int row = grid->Row(), col = grid->Col();
    const QString file = grid->TextMatrix(row, 0);

    int answer = bAsk ? AskDelete(target.folder, file) : kAnswerYesToAll;
    if (answer == kAnswerNoToAll) return answer;
    if (kind == FolderGridKind::SentItems) {
        DeleteSentItem(file);
    } else {
        // Its line leaves the owner's copy at once, then in.idx and then its file on the owner's
        // writer: the row goes now, and comes back only if the line could not go.
        M.InboxStore.Remove(file, &m_context, [this, file, target](const StoreFolder::Removal& outcome) {
            if (outcome.Line) {
                if (IsInboxViewShown()) LoadInboxView(true);
                return;
            }
            if (const FileError& err = outcome.File)
                QueueMessageBox(F,
                                WithFileErrorText(F, ComposeErrorText(QString::fromLatin1(target.routine), err.number,
                                                                      err.description),
                                                  err.number, kNoFile) +
                                    QString::fromLatin1(target.validPath),
                                MlText(F, 2673, QStringLiteral("Error '%0'")).replace("%0", QString::number(err.number)),
                                3);
        });
        // The row that shows the file, wherever a newly arrived message has moved it.
        const int shown = grid->FindRow(0, file);
        if (shown >= 1) grid->RemoveItem(shown);
    }
    grid->SetCol(std::min(col, grid->Cols() - 1));
    grid->SetRow(std::min(row, grid->Rows() - 1));
    SetAllColumnsSelected(F, *grid, kind);
    return answer;
}

void FolderViews::InboxMarkUnread_Click() {
    FlexGrid* grid = InboxMSGrid;
    if (!grid || grid->Rows() < 2) return;
    // The names first: choosing each row in turn changes the selection. The rows show the mark at
    // once; the index follows on the writer.
    for (const QString& name : SelectedNamesBottomUp(*grid)) {
        const int row = grid->FindRow(0, name);
        if (row < 1) continue;
        grid->SetRow(row);
        grid->SetFillStyle(0);
        grid->SetCellFontBold(true);
        InBox_SetAllColumnsSelected();
        MarkInboxMessageUnread();
    }
}

void FolderViews::MarkInboxMessageUnread() {
    FlexGrid* grid = InboxMSGrid;
    if (!grid) return;
    const int row = grid->Row();
    const QString file = grid->TextMatrix(row, 0);
    if (row < 1 || !M.InboxStore.HasFile(file)) return;
    M.InboxStore.Mark(ReadMark::Unread, file, &m_context, [this](const FileError& err) {
                        // The index stays as it was; the operator learns why the mark did not hold,
                        // once an episode of the disk's failures.
                        if (err) {
                            const QString index = M.InboxStore.Path();
                            F.StoreFailures.Failed(
                                F, index, M.InboxStore.MarkWriter(), err, index, {},
                                [](const Foundation& f, const FileError& e, const QString&, const QStringList&) {
                                    return WithFileErrorText(
                                               f,
                                               ComposeErrorText(QStringLiteral("MainForm.InboxMarkUnread_Click"),
                                                                e.number, e.description),
                                               e.number, kNoFile) +
                                           QString::fromLatin1(TargetOf(f, FolderGridKind::Inbox).validPath);
                                });
                            // The row shows the mark as the index keeps it.
                            if (IsInboxViewShown()) LoadInboxView(true);
                        }
                    });
}

bool FolderViews::IsInboxViewShown() const {
    const FlexGrid* grid = InboxMSGrid;
    return grid && grid->isVisibleTo(grid->window());
}

}  // namespace tidepost
