#include <QLabel>
#include <QMultiHash>
#include <QPointer>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "messages/Messages.h"
#include "messages/SentItemsColumns.h"
#include "messages/SentItemsGrid.h"
#include "messages/StoreFolder.h"

namespace tidepost {

namespace {
constexpr int kSentMessageType = 2;
constexpr int kSentViewMode = 2;
constexpr int kSentMenuId = 2004;
const QString kNoFile = QStringLiteral("<Unknown file name>");
// The routine a failed delete names, and the advice that follows it.
constexpr char kDeleteRoutine[] = "MainForm.OutMsgDelete_Click";
}  // namespace

void FolderViews::OutboxButton_Click() {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return;
    grid->SetRows(1);
    grid->SetCols(kSentColumnCount);
    ShowFolderView(kSentViewMode);
    SetGridHeaders(F, *grid, FolderGridKind::SentItems);
    try {
        // A long log comes in from a worker; the view is finished once its rows are in.
        GetSentItemsLoad(M).Start([this] { ShowSentItemsByDate(); });
    } catch (const RuntimeError& e) {
        QString text = FormatErrorText(F, 2714, QStringLiteral("(MainForm.OutboxButton_Click) Error '%0': %1."),
                                       e.Number, e.Description) +
                       "\r\n" + GetFileErrorText(F, e.Number, kNoFile);
        if (e.Number == kErrPathNotFound)
            text += MlText(F, 2715,
                           QStringLiteral("Please set a valid Sent Items path in Options->Configuration->Routing and "
                                          "make sure you have write access."));
        MessageBoxRequest box;
        box.text = text;
        box.title = MlText(F, 2546, QStringLiteral("Error")) + QString::number(e.Number);
        ShowFileErrorBox(F, box);
    }
}

void FolderViews::ShowSentItemsByDate() {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return;
    grid->SetRow(0);
    grid->SetCol(kSentColDate);
    // Rows from the worker come in this order already; sorting them again would only hold the window.
    if (!GetSentItemsLoad(M).RowsInViewOrder()) grid->SetSort(kFlexSortStringNoCaseDescending);
    if (grid->Rows() > 1) grid->SetRow(1);
    grid->SetCol(0);
    OutBox_SetAllColumnsSelected();
    if (grid->isVisible()) grid->setFocus();
    if (Host) Host->HotListAdd(kSentMenuId, 0);
}

void FolderViews::ShowSentItemsLoading(bool loading) {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return;
    if (!loading) {
        if (m_sentItemsLoading) m_sentItemsLoading->hide();
        return;
    }
    if (!m_sentItemsLoading) {
        m_sentItemsLoading = new QLabel(grid);
        m_sentItemsLoading->setObjectName(QStringLiteral("SentItemsLoading"));
        m_sentItemsLoading->setAlignment(Qt::AlignCenter);
        m_sentItemsLoading->setAutoFillBackground(true);
    }
    const QString text = MlText(F, 4312, "The sent items are being read from the disk...");
    m_sentItemsLoading->setText(text);
    m_sentItemsLoading->setAccessibleName(text);
    m_sentItemsLoading->setGeometry(grid->rect());
    m_sentItemsLoading->show();
    m_sentItemsLoading->raise();
}

void FolderViews::DeleteSentItem(const QString& file) {
    FlexGrid* grid = OutboxMSGrid;
    // Its line leaves the log first and its file follows, both through the folder's owner: the row
    // goes at once and comes back only if the line could not go.
    M.SentItems.Remove(file, &m_context,
                               [this, file](const StoreFolder::Removal& outcome) { SentItemRemoved(file, outcome); });
    const int shown = grid ? grid->FindRow(0, file) : -1;
    if (shown >= 1) grid->RemoveItem(shown);
}

void FolderViews::SentItemRemoved(const QString& file, const StoreFolder::Removal& outcome) {
    // Told once an episode of the disk's failures, the sent items of later deletes joining the box
    // while it waits: each delete on a full disk fails alike.
    const auto tell = [this, &file](const FileError& err, const QString& path, const QString& writer, int id,
                                    const char* english) {
        F.StoreFailures.Failed(
            F, path, writer, err, path, file,
            [id, english](const Foundation& f, const FileError& e, const QString& where, const QStringList& names) {
                QStringList lines{
                    WithFileErrorText(f, ComposeErrorText(QString::fromLatin1(kDeleteRoutine), e.number, e.description),
                                      e.number, where),
                    FormatMlString(MlText(f, id, QString::fromLatin1(english)), {names.join(QStringLiteral(", "))})};
                if (const QString advice = WriteFailureAdvice(f, e, where); !advice.isEmpty()) lines.append(advice);
                return lines.join(QStringLiteral("\r\n"));
            });
    };
    // The log's path as its owner knows it: the folder is not looked through here.
    const QString folder = AddBackslash(F.gOutboxDir);
    const QString log = M.SentItems.LogPath().isEmpty() ? folder + kOutboxIndexName : M.SentItems.LogPath();
    FlexGrid* grid = OutboxMSGrid;
    const bool shown = grid && grid->isVisibleTo(grid->window());
    if (outcome.Line) {
        tell(outcome.Line, log, log + QStringLiteral(" remove"), 4301,
             "These sent items were not deleted: the log of sent items and the folder keep them: %0.");
        // Its row comes back from the log, which still holds its line.
        if (shown) OutboxButton_Click();
        return;
    }
    F.StoreFailures.Succeeded(log + QStringLiteral(" remove"));
    // A view loaded meanwhile showed the line still on its way.
    if (grid) {
        const int row = grid->FindRow(0, file);
        if (row >= 1) grid->RemoveItem(row);
    }
    if (outcome.File)
        tell(outcome.File, folder, folder + QStringLiteral("*.out remove"), 4302,
             "These sent items have left the log of sent items, but their files could not be removed from the "
             "folder: %0.");
    else
        F.StoreFailures.Succeeded(folder + QStringLiteral("*.out remove"));
}

bool FolderViews::OpenSelectedSentItem(std::function<void()> notShown) {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid || grid->Rows() < 2) return false;
    const QString file = grid->TextMatrix(grid->Row(), grid->Col());
    grid->SetRedraw(false);
    const int row = grid->Row();
    const bool next = row > 1;
    const bool previous = row < grid->Rows() - 1;
    grid->SetRow(row);
    const QString bits = grid->TextMatrix(row, kSentColBits);
    OutBox_SetAllColumnsSelected();
    grid->SetRedraw(true);
    // A distress alert has no message file to show.
    if (bits == u"Distress Alert") return false;
    if (!Host) return true;
    const QPointer<QObject> views(&m_context);
    return Host->LoadText(F.gOutboxDir, file, next, previous, kSentMessageType,
                          [views, notShown = std::move(notShown)](bool shown) {
                              if (views && !shown && notShown) notShown();
                          });
}

// The rows above are newer (the grid runs newest first): Next goes up, Previous down; a step whose
// message cannot be shown is taken back.
void FolderViews::StepSentItem(int step) {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return;
    const int from = grid->Row();
    const int to = from + step;
    const bool moved = to >= 1 && to <= grid->Rows() - 1;
    if (moved) {
        grid->SetRow(to);
        OutBox_SetAllColumnsSelected();
    }
    const auto takeBack = [this, from, moved] {
        FlexGrid* grid = OutboxMSGrid;
        if (!grid || !moved || from >= grid->Rows()) return;
        grid->SetRow(from);
        OutBox_SetAllColumnsSelected();
    };
    if (OpenSelectedSentItem(takeBack)) takeBack();
}

void FolderViews::GetNextOutboxMessage() { StepSentItem(-1); }

void FolderViews::GetPrevOutboxMessage() { StepSentItem(1); }

namespace {
bool RowShows(const FlexGrid& grid, int row, const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col)
        if (!grid.TextIs(row, col, cells[col])) return false;
    return true;
}

// Up to this many changes each row's file name is compared with each change's in place; more
// changes are found by a hash of the names, which copies every row's name once.
constexpr size_t kChangesComparedInPlace = 8;
}  // namespace

void FolderViews::ReloadSentItemsRows() { GetSentItemsLoad(M).Start([this] { ShowSentItemsByDate(); }); }

bool FolderViews::ChangeSentItemsRows(const std::vector<SentItemsRowChange>& changes) {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return false;
    if (GetSentItemsLoad(M).Pending()) {
        GetSentItemsLoad(M).Restart();
        return true;
    }
    std::vector<bool> done(changes.size(), false);
    size_t left = changes.size();
    // Makes change i in `row` when the row shows what the change had before and it is not done yet.
    const auto take = [&](int row, size_t i) {
        const SentItemsRowChange& change = changes[i];
        if (done[i] || !RowShows(*grid, row, change.Before)) return false;
        for (int col = 0; col < change.After.size(); ++col)
            if (change.After[col] != change.Before.value(col)) grid->SetTextMatrix(row, col, change.After[col]);
        done[i] = true;
        --left;
        return true;
    };
    const bool inPlace = changes.size() <= kChangesComparedInPlace;
    QMultiHash<QString, size_t> byName;
    if (!inPlace)
        for (size_t i = 0; i < changes.size(); ++i) byName.insert(changes[i].Before.value(kSentColFile), i);
    // One pass over the rows whatever the number of changes; only rows of a changed file's name
    // are compared cell by cell. Of two changes of one name the later one is tried first, both ways.
    for (int row = 1; row < grid->Rows() && left > 0; ++row) {
        if (inPlace) {
            for (size_t i = changes.size(); i-- > 0;)
                if (grid->TextIs(row, kSentColFile, changes[i].Before.value(kSentColFile)) && take(row, i)) break;
            continue;
        }
        const auto [from, to] = byName.equal_range(grid->TextMatrix(row, kSentColFile));
        for (auto it = from; it != to; ++it)
            if (take(row, *it)) break;
    }
    // A row that is not there (the grid went its own way): the view is built again from the log.
    if (left > 0) ReloadSentItemsRows();
    return true;
}

bool FolderViews::AddSentItemsRow(const FlexRow& item) {
    FlexGrid* grid = OutboxMSGrid;
    if (!grid) return false;
    if (GetSentItemsLoad(M).Pending()) {
        GetSentItemsLoad(M).Restart();
        return true;
    }
    const bool empty = grid->Rows() < 2;
    const int row = grid->Row(), rowSel = grid->RowSel(), col = grid->Col(), colSel = grid->ColSel();
    grid->AddItem(1, item);
    if (empty || row < 1) {
        grid->SetRow(1);
        grid->SetCol(0);
        OutBox_SetAllColumnsSelected();
    } else {
        grid->SetRow(row + 1);
        grid->SetCol(col);
        grid->SetRowSel(rowSel + 1);
        grid->SetColSel(colSel);
    }
    return true;
}

}  // namespace tidepost
