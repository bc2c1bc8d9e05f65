#pragma once
#include <QObject>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "editor/FlexGrid.h"

#include "editor/FolderGridFamily.h"
#include "editor/IFolderViewsHost.h"
#include "egc/IEgcView.h"
#include "messages/IMessagesWindow.h"
#include "messages/StoreFolder.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
struct Messages;

// The three folder grids of the main window and the procedures they share: selection, keys,
// widths, the EGC view, the sent items' viewer navigation and the confirmation request. The main
// window owns the grid widgets and hands them over with Attach.
//
// Its members are defined by topic: FolderViews.cpp the grids, their keys, clicks and widths;
// FolderViewsInbox.cpp the inbox view (loads, sorting, deletes, mark unread) and the delete
// command both views share; FolderViewsEgc.cpp the EGC view; FolderViewsSentItems.cpp the
// sent-items view (its load, a sent item's delete and its outcome, the sent items in the viewer,
// the rows changed in place); FolderViewsNavigation.cpp the viewer's row of the inbox and EGC views
// and its Next and Previous; FolderViewsConfirmation.cpp the delivery confirmation request.
class FolderViews : public IEgcView {
public:
    FolderViews(Foundation& f, Messages& m) : F(f), M(m) {}
    // Unhooks the grids that are still there, and the sent-items grid from the message area.
    ~FolderViews();
    FolderViews(const FolderViews&) = delete;
    FolderViews& operator=(const FolderViews&) = delete;

    Foundation& F;
    Messages& M;
    // The main window, once it stands.
    IFolderViewsHost* Host = nullptr;

    // Wires the grid's clicks and keys to the family's rules (and, for the sent items, registers
    // the grid with the message area).
    void Attach(FolderGridKind kind, FlexGrid* grid);
    FlexGrid* Grid(FolderGridKind kind) const;
    QPointer<FlexGrid> InboxMSGrid;
    QPointer<FlexGrid> OutboxMSGrid;
    QPointer<FlexGrid> EGCMSGrid;

    // A received message's row in the inbox grid: the nine cells, bold (unread), in `foreColor`;
    // then the rows newest first and the last row current.
    void InboxMSGrid_AddRow(const QStringList& cells, int foreColor);
    void InBox_SetAllColumnsSelected();
    void OutBox_SetAllColumnsSelected();
    void EgcBox_SetAllColumnsSelected();
    void RestoreInboxGridWidths();
    void RestoreSentItemsGridWidths();
    void RestoreEgcGridWidths();

    // The grid events of the family (also what the widget's events call).
    void Grid_KeyDown(FolderGridKind kind, int& keyCode, int shift);
    void Grid_KeyPress(FolderGridKind kind, int& keyAscii);
    void Grid_DblClick(FolderGridKind kind);
    void Grid_MouseDown(FolderGridKind kind, int button, int shift, int x, int y);
    void Grid_LostFocus(FolderGridKind kind);
    // The view buttons' keys go to the editor's shortcut keys.
    void ViewButton_KeyDown(int& keyCode, int shift);

    // The EGC view: switches to view 3 and loads the grid from egc.idx. A long index is read into
    // rows on a worker thread and the rows are swapped in at once when they are ready, so the
    // window stays responsive; until then EgcLoadPending is true and the grid shows its header only.
    void EGCButton_Click();
    bool EgcLoadPending() const { return m_egcLoadPending; }
    // True when no EGC load, not even one a newer load replaced, still has rows on their way back
    // from its worker: the grid changes no more until the next load.
    bool EgcLoadsIdle() const { return m_egcLoaders.empty() && !m_egcWaitsForFolder; }
    // Indexes of more lines than this load on the worker thread.
    int EgcBackgroundLoadLines = 5000;
    // Called on the worker thread as it starts reading an index (tests hold a worker there).
    std::function<void()> EgcWorkerStarting;
    void EGCButtonClick() { EGCButton_Click(); }
    // What the EGC store shows (IEgcView). A row that arrives while a load is still on its worker
    // would be lost when the load's rows are swapped in, so the view is loaded again instead.
    void AddEgcRow(const QString& indexLine) override;
    bool IsEgcViewShown() const override;
    void ReloadEgcView() override { EGCButton_Click(); }
    void EgcMenu_Click() { EGCButton_Click(); }
    // Deletes the selected EGCs (files and index lines) after asking, bottom row first.
    void EGCDelete_Click();
    // Answers: 6 Yes, 7 Yes to all, 2 No to all, 0 after a failure (or a closed question).
    int DeleteSelectedEgcs(bool bAsk);
    void EGCMarkUnread_Click();
    void MarkEgcUnread();

    // Sent items in the message viewer: true when the current row could not be shown.
    bool OpenSelectedSentItem(std::function<void()> notShown = {});
    void GetNextOutboxMessage();
    void GetPrevOutboxMessage();
    // Asks the LES for a delivery confirmation of the current sent item.
    void ResubmitMessage_Click();

    void mnuInfoLog_Click();
    void InboxMenu_Click();
    void InboxButtonClick();

    // The inbox view (view 1): rebuilt from the inbox index every time it opens, newest first. A
    // long index is read into rows on a worker thread, as the EGC view's is; until the rows are
    // in InboxLoadPending is true and the grid shows its header only.
    void InboxButton_Click();
    bool InboxLoadPending() const { return m_inboxLoadPending; }
    // As EgcLoadsIdle, for the inbox view.
    bool InboxLoadsIdle() const { return m_inboxOnWorker == 0 && !m_inboxWaitsForFolder; }
    int InboxBackgroundLoadLines = 5000;
    // "Sort by Column": by the whole row as text, ascending and descending in turn.
    void InSortColumn_Click();
    // Deletes the selected messages (files and index lines) after asking, bottom row first. The
    // rows go at once; the lines go through their index's owner (Messages::InboxStore, EgcStore).
    void InboxDeleteMessage_Click();
    // Answers: 6 Yes, 7 Yes to all, 2 No to all (also a closed question), 0 after a failure.
    int DeleteSelectedInboxMessages(bool bAsk);
    // Sets the read flag of the selected messages back to unread: the rows turn bold at once, the
    // index follows through its owner (Messages::InboxStore).
    void InboxMarkUnread_Click();
    void MarkInboxMessageUnread();
    bool IsInboxViewShown() const;
    // The sent-items view (view 2), rebuilt from the log as the folder's owner holds it.
    void OutboxButton_Click();
    // While the sent items are being read from the disk the view says so over its grid
    // (IMessagesWindow::ShowSentItemsLoading).
    void ShowSentItemsLoading(bool loading);
    // Changed log lines in the sent-items grid (IMessagesWindow): each row that shows a change's
    // Before takes its After in place, so the order and the selection stay. Rows of a load still
    // on its worker would come in without the change: the load starts again instead, as it does
    // for rows that cannot be found. False without a grid.
    bool ChangeSentItemsRows(const std::vector<SentItemsRowChange>& changes);
    // A new log line's row on top of the sent-items grid (the newest first), the selection kept on
    // the rows it was on.
    bool AddSentItemsRow(const FlexRow& row);
    void SentItemsSortColumn_Click();
    void SentItemsDeleteMessage_Click();
    int DeleteSelectedSentItems(bool bAsk);
    // The message of the current row in the viewer: true when it could not be shown.
    bool OpenSelectedInboxMessage();
    bool OpenSelectedEgc();
    // The viewer's Next (the row above) and Previous (the row below); a failed step is undone.
    void GetNextInboxMessage();
    void GetPrevInboxMessage();
    void GetNextEgcMessage();
    void GetPrevEgcMessage();
    // The index of a cell in the grid's row-by-row order of cells.
    qint32 InboxGridIndex(qint16 row, qint16 col) const;
    qint32 OutboxGridIndex(qint16 row, qint16 col) const;
    qint32 EGCGridIndex(qint16 row, qint16 col) const;
    // What "Sort by Column" of each view applied last: 0 none yet, 5 ascending, 6 descending.
    quint8 InboxSortOrder = 0;
    quint8 SentItemsSortOrder = 0;

private:
    // Switches the window to folder view `mode`: its layout, routine priority, the editor's
    // header controls off.
    void ShowFolderView(int mode);
    // "Delete <folder>/<file> ?" with Yes, Yes to all and No to all: kAnswerYes, kAnswerYesToAll or
    // kAnswerNoToAll (also when the question is closed without an answer).
    int AskDelete(const QString& folder, const QString& file);
    // The rows of a load, or what the grid's RowsPreparer made of them on the worker.
    void FinishEgcLoad(int generation, std::vector<FlexRow> rows, IFlexGrid::PreparedRows prepared = nullptr);
    // The worker of that load has handed its rows over: it ends now, and is joined.
    void JoinEgcLoader(int generation);
    void EgcLoadFailed(int number, const QString& description);
    // A view opened before its folder's owner has read the folder says it is loading.
    void ShowFolderLoading();
    // Deletes the sent item `file` through the folder's owner; its row goes at once.
    void DeleteSentItem(const QString& file);
    // A sent item's delete is done: a line that stayed brings its row back and is told; a file
    // that stayed is told.
    void SentItemRemoved(const QString& file, const StoreFolder::Removal& outcome);
    void ConfirmationBox(const QString& text);
    // The delete command and one row of it, shared by the inbox and the sent items.
    void DeleteSelectedRows(FolderGridKind kind);
    int DeleteSelectedRow(FolderGridKind kind, bool bAsk);
    // Opens the selected row's message; `notShown` runs when the viewer could not show it (now,
    // when the result is true, or once its file was read).
    bool OpenSelected(FolderGridKind kind, std::function<void()> notShown = {});
    void StepSelection(FolderGridKind kind, int step);
    void StepSentItem(int step);
    // `queued`: told from the outcome of the folder's read, which may come under any window.
    void InboxLoadFailed(int number, const QString& description, bool queued = false);
    // The sent-items view once its rows are in: by date, newest first, the top row current.
    void ShowSentItemsByDate();
    // The sent-items view loaded again from the log (on the worker when it is long).
    void ReloadSentItemsRows();
    void LoadInboxView(bool mayUseWorker);
    void FinishInboxLoad(int generation, std::vector<FlexRow> rows, IFlexGrid::PreparedRows prepared = nullptr);
    void SortByColumn(FolderGridKind kind, quint8& order);

    // The EGC load on the worker thread: its results come back through m_context, and only the
    // latest load's rows are taken.
    // A newer load does not wait for an older one still on its worker (a reply handler that
    // stores an EGC reloads the view): each worker is joined when its rows come back, by load.
    std::map<int, std::thread> m_egcLoaders;
    // A view opened before its folder's owner had read the folder waits for that read.
    bool m_egcWaitsForFolder = false;
    bool m_inboxWaitsForFolder = false;
    std::thread m_inboxLoader;
    int m_inboxGeneration = 0;
    bool m_inboxLoadPending = false;
    int m_inboxOnWorker = 0;
    int m_egcGeneration = 0;
    bool m_egcLoadPending = false;
    // The sent-items view's word that its log is loading, over its grid; made when first needed.
    QPointer<QLabel> m_sentItemsLoading;
    QObject m_context;
};

inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerYesToAll = 7;
inline constexpr int kAnswerNoToAll = 2;

}  // namespace tidepost
