#include <QMultiHash>
#include <QPointer>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/Foundation.h"
#include "messages/SentItemsColumns.h"
#include "messages/SentItemsGrid.h"

namespace tidepost {

namespace {
constexpr int kSentMessageType = 2;
}  // namespace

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
