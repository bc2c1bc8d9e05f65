#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/FlexRow.h"

namespace tidepost {

struct Foundation;
struct Messages;
class IndexLines;

// The grid row of one log line: one cell per SentItemsColumn, red for an alert to search and
// rescue.
FlexRow SentItemsRowOf(const Foundation& f, QStringView line);
// Every delivery state a row can show, in the user's language, the common one ("Delivered")
// first; "<None>" left out.
QStringList SentItemsStatusTexts(const Foundation& f);

// A log line's text before and after a rewrite changed it.
struct SentItemsLineChange {
    QString Before;
    QString After;
};
// Shows the changed lines of the log: a sent-items view on screen changes their rows in place; a
// view behind another is left alone (it is built afresh when it is shown); without a main window
// the grid is loaded again.
void ShowChangedSentItems(Messages& m, const std::vector<SentItemsLineChange>& changes);
// Shows a line just appended to the log, alike: a view on screen takes its one row.
void ShowNewSentItem(Messages& m, const QString& line);

// Fills the registered sent-items grid from the outbox log as its owner holds it (LogFolder):
// below the caption row one row per line that is not empty, its cells one per SentItemsColumn,
// alerts to search and rescue in red, sorted by file name, newest first. While the log is loading
// the view says so (IMessagesWindow::ShowSentItemsLoading) and is filled once it has come. Where the
// owner found no log and could not make one, the sent-items folder cannot be used: a warning box
// says so (queued while a timer tick runs) and the grid keeps only its caption row. Without a grid
// nothing is read. A load still running on the worker of SentItemsLoad is dropped: this one is
// newer.
void LoadSentItemsGrid(Messages& m);

// The sent-items view's load of a long log: the lines are cut into rows and put in the view's
// order (by file name, then by date, newest first) on a worker thread, and the rows are swapped
// into the grid at once when they are ready, so the window stays responsive. A log of up to
// BackgroundLines lines loads at once through LoadSentItemsGrid. What the grid makes of the rows
// before taking them (packing, their widths) is done on the worker too. Only the latest load's
// rows are taken.
class SentItemsLoad {
public:
    explicit SentItemsLoad(Messages& m) : m_m(m) {}
    // Waits for a running worker: its rows would come back to a view that is gone.
    ~SentItemsLoad();
    SentItemsLoad(const SentItemsLoad&) = delete;
    SentItemsLoad& operator=(const SentItemsLoad&) = delete;

    // Loads the grid as LoadSentItemsGrid does; `done` runs once the rows are in (at once for a
    // short log, from the event loop for a long one; never for a load a newer one replaced).
    void Start(const std::function<void()>& done);
    // True from the start of a load on the worker until its rows are in or a newer load came.
    bool Pending() const { return m_pending; }
    // True when no load, not even one a newer load replaced, still has rows on their way back
    // from the worker: the grid changes no more until the next load.
    bool Idle() const { return m_onWorker == 0; }
    // True while the rows last swapped in came from the worker, in the view's order (by file
    // name, then by date, newest first); false from the start of the next load.
    bool RowsInViewOrder() const { return m_rowsInViewOrder; }
    // A newer load takes the grid: the running one's rows are dropped.
    void Drop();
    // The log changed while a load was on the worker: it starts again with the same `done`.
    void Restart();

    int BackgroundLines = 5000;

private:
    // What the worker hands back: the rows as the grid's RowsPreparer made them, or as they are
    // for a grid without one; whether there are any.
    struct WorkerRows {
        std::vector<FlexRow> Rows;
        std::shared_ptr<void> Prepared;
        bool Any = false;
    };
    void Finish(int generation, const std::function<void()>& done, WorkerRows load);

    Messages& m_m;
    std::thread m_worker;
    int m_generation = 0;
    bool m_pending = false;
    int m_onWorker = 0;
    std::function<void()> m_done;
    bool m_rowsInViewOrder = false;
    QObject m_context;
};

// The message area's one SentItemsLoad, created on first use.
SentItemsLoad& GetSentItemsLoad(Messages& m);

}  // namespace tidepost
