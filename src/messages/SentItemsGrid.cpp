#include "messages/SentItemsGrid.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/DataFileText.h"
#include "foundation/Definitions.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IFlexGrid.h"
#include "foundation/IndexLines.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"
#include "messages/SentItemsColumns.h"
#include "messages/LogFolder.h"
#include "platform/HeapTuning.h"

namespace tidepost {

namespace {

constexpr int kSentItemsView = 2;
constexpr int kRed = 255;
constexpr int kBlack = 0;

// The statuses shown in the user's language, by their string ids 3001 to 3009.
struct StatusText {
    const char* stored;
    int id;
};
constexpr StatusText kStatusTexts[] = {
    {"Initiated", 3001}, {"Sending", 3002},    {"Delivered", 3003},   {"ConfReq", 3004}, {"Conf.Ok", 3005},
    {"Failed", 3006},    {"PC Cleared", 3007}, {"MES Cleared", 3008}, {"<None>", 3009},
};

// Looked up on the GUI thread, then usable on any.
class StatusTranslation {
public:
    explicit StatusTranslation(const Foundation& f) {
        for (const StatusText& s : kStatusTexts) {
            const QString stored = QString::fromLatin1(s.stored);
            m_pairs.append({stored, MlText(f, s.id, stored)});
        }
    }
    QString operator()(const QString& stored) const {
        for (const auto& [from, to] : m_pairs)
            if (from == stored) return to;
        return stored;
    }

private:
    QList<std::pair<QString, QString>> m_pairs;
};

// The sent-items folder cannot be used at all. The program goes on without it, with an empty view.
void ShowSentItemsWarning(Messages& m) {
    Foundation& f = m.F;
    const QString d = AddBackslash(f.gConfiguration.DataPath);
    const QString p = f.gProductName;
    MessageBoxRequest box;
    box.text = "Default Sent Items Directory (" + d + "SentItems\\ and index file not found!\r\n\r\n" +
               "This might be because the " + p + ".ini file is from an older " + p + " installation.\r\n\r\n" +
               "Please delete " + (d + p + ".ini").toUpper() + " and restart " + p + ".";
    box.title = QStringLiteral("Sent Items directory warning!");
    box.buttons = MsgButtons::Ok;
    box.icon = MsgIcon::Critical;
    ShowFileErrorBox(f, box);
    if (IFlexGrid* grid = m.OutboxMSGrid) {
        grid->SetRows(1);
        grid->SetRedraw(true);
    }
}

// The text without any `c`; a copy in `holder` only when there is one to take out.
QStringView Without(QStringView text, QChar c, QString& holder) {
    if (!text.contains(c)) return text;
    holder = text.toString();
    holder.remove(c);
    return holder;
}

FlexRow SentItemsRow(QStringView line, const StatusTranslation& translate) {
    const OutboxFields fields = SplitOutboxLine(line);
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QStringView(); };

    // The cells are packed straight from the line where they are the field as it is.
    QString held[8];
    const QStringView to = Without(field(17), u':', held[0]);
    QString aliases;
    for (const QStringView alias : {to, Without(field(18), u':', held[1]), Without(field(19), u':', held[2])}) {
        if (alias.isEmpty()) continue;
        if (!aliases.isEmpty()) aliases += u',';
        aliases += alias;
    }
    QString when;
    when.reserve(field(4).size() + 1 + field(5).size());
    when.append(field(4)).append(u' ').append(field(5));
    const QString status = translate(field(8).toString());
    QStringView cells[kSentColumnCount];
    cells[kSentColFile] = Without(field(0), u':', held[3]);
    cells[kSentColAddress] = aliases;
    cells[kSentColDestination] = Without(field(1), u':', held[4]);
    cells[kSentColLes] = Without(field(2), u' ', held[5]);
    cells[kSentColBits] = field(3);
    cells[kSentColDate] = when;
    cells[kSentColTime] = field(5);
    cells[kSentColSize] = Without(field(6), u' ', held[6]);
    cells[kSentColRefNo] = Without(field(7), u' ', held[7]);
    cells[kSentColStatus] = status;
    return FlexRow::FromViews(cells, kSentColumnCount, to == kSearchAndRescue ? kRed : kBlack, false);
}

// One row per line that is not empty, in the log's order.
std::vector<FlexRow> SentItemsRows(const QByteArray& bytes, const AnsiCodec& codec, const StatusTranslation& translate) {
    std::vector<FlexRow> rows;
    rows.reserve(static_cast<size_t>(bytes.count('\n') + 1));
    ForEachFileLine(bytes, [&](QByteArrayView line) {
        if (!line.isEmpty()) rows.push_back(SentItemsRow(codec.Decode(line), translate));
    });
    return rows;
}

// The log as a load finds it: the bytes the view shows, from the program's copy.
struct ShownSentItems {
    QByteArray Bytes;
    int LineCount = 0;
};

// The log; false when there is nothing to show: no grid, a folder that cannot be used (the
// operator has been told), or a log still loading (the view says so, and is loaded again when the
// log has come). The folder is never read here: the view shows its owner's copy.
bool ReadSentItemsLog(Messages& m, ShownSentItems& log) {
    LogFolder& store = m.SentItems;
    const IndexLines* lines = store.Log();
    if (!lines && store.IndexUnreadable())
        throw RuntimeError(store.LastFailure().number, QStringLiteral("LoadSentItemsGrid"), store.LastFailure().description);
    if (!lines && store.Unusable()) {
        ShowSentItemsWarning(m);
        return false;
    }
    if (m.OutboxMSGrid == nullptr) return false;
    if (m.Window) m.Window->ShowSentItemsLoading(lines == nullptr);
    if (!lines) return false;
    // A status is shown once it is on the disk: while changes are on their way the view shows the
    // log without them, and each write's outcome then shows its own.
    if (!store.ShownLog(log.Bytes)) log.Bytes = lines->Bytes();
    log.LineCount = lines->Count();
    return true;
}

// Puts rows into the grid with `put` (no rows, from an empty log, leave the grid as it is) and
// draws it.
void FillGrid(Messages& m, IFlexGrid& grid, bool anyRows, const std::function<void()>& put) {
    grid.SetRedraw(false);
    if (anyRows) {
        grid.SetCols(kSentColumnCount);
        put();
    }
    if (m.Window) m.Window->RestoreSentItemsGridWidths();
    grid.SetRedraw(true);
}

}  // namespace

void LoadSentItemsGrid(Messages& m) {
    if (m.SentItemsLoading) m.SentItemsLoading->Drop();
    ShownSentItems log;
    if (!ReadSentItemsLog(m, log)) return;
    IFlexGrid* grid = m.OutboxMSGrid;
    std::vector<FlexRow> rows = SentItemsRows(log.Bytes, m.F.Os.Codec, StatusTranslation(m.F));
    FillGrid(m, *grid, !rows.empty(), [&] { grid->SetAllRows(std::move(rows)); });

    grid->SetRow(grid->Rows() - 1);
    grid->SetCol(0);
    grid->SetSort(kFlexSortStringNoCaseDescending);
    if (m.Window) m.Window->OutBox_SetAllColumnsSelected();
}

SentItemsLoad::~SentItemsLoad() {
    if (m_worker.joinable()) m_worker.join();
}

void SentItemsLoad::Drop() {
    ++m_generation;
    m_pending = false;
}

void SentItemsLoad::Restart() {
    const std::function<void()> done = m_done;
    Start(done);
}

void SentItemsLoad::Start(const std::function<void()>& done) {
    const auto finished = [&done] {
        if (done) done();
    };
    // This load replaces any still on the worker, also when it fails.
    Drop();
    m_done = done;
    m_rowsInViewOrder = false;
    auto log = std::make_shared<ShownSentItems>();
    if (!ReadSentItemsLog(m_m, *log)) {
        finished();
        return;
    }
    if (log->LineCount <= BackgroundLines) {
        // A short log is cut up here.
        LoadSentItemsGrid(m_m);
        finished();
        return;
    }

    const int generation = m_generation;
    m_pending = true;
    // The worker decodes with a copy of the code page of now.
    const AnsiCodec codec = m_m.F.Os.Codec;
    const StatusTranslation translate(m_m.F);
    // Made on this thread, run on the worker: it touches nothing of the grid.
    const IFlexGrid::RowsPreparation prepare = m_m.OutboxMSGrid->RowsPreparer();
    if (m_worker.joinable()) m_worker.join();
    ++m_onWorker;
    m_worker = std::thread([this, log, codec, translate, generation, done, prepare] {
        auto load = std::make_shared<WorkerRows>();
        load->Rows = SentItemsRows(log->Bytes, codec, translate);
        // The copy's bytes are shared no longer than needed: a change of the log would copy them.
        log->Bytes = {};
        // The view's order: by file name, then by date, each newest first.
        SortFlexRows(load->Rows, 0, 0, true, true);
        SortFlexRows(load->Rows, kSentColDate, kSentColDate, true, true);
        load->Any = !load->Rows.empty();
        if (prepare) load->Prepared = prepare(std::exchange(load->Rows, {}), kSentColumnCount);
        QMetaObject::invokeMethod(
            &m_context,
            [this, generation, done, load] {
                --m_onWorker;
                Finish(generation, done, std::move(*load));
            },
            Qt::QueuedConnection);
    });
}

void SentItemsLoad::Finish(int generation, const std::function<void()>& done, WorkerRows load) {
    IFlexGrid* grid = m_m.OutboxMSGrid;
    if (generation != m_generation || !grid) return;
    m_pending = false;
    FillGrid(m_m, *grid, load.Any, [&] {
        if (load.Prepared) grid->SetPreparedRows(std::move(load.Prepared));
        else grid->SetAllRows(std::move(load.Rows));
    });
    // The load's temporaries and the rows replaced are gone now.
    ReturnFreedHeapSoon();
    m_rowsInViewOrder = true;
    grid->SetRow(grid->Rows() - 1);
    grid->SetCol(0);
    if (m_m.Window) m_m.Window->OutBox_SetAllColumnsSelected();
    if (done) done();
}

QStringList SentItemsStatusTexts(const Foundation& f) {
    QStringList texts;
    for (const StatusText& s : kStatusTexts) {
        const QString stored = QString::fromLatin1(s.stored);
        if (stored == QLatin1String("<None>")) continue;
        const QString shown = MlText(f, s.id, stored);
        if (stored == QLatin1String("Delivered")) texts.prepend(shown);
        else texts.append(shown);
    }
    return texts;
}

FlexRow SentItemsRowOf(const Foundation& f, QStringView line) { return SentItemsRow(line, StatusTranslation(f)); }

namespace {
// Whether a change of the log is shown now (true), left for the view's next opening (false), or
// needs the whole grid loaded again (no main window to ask).
enum class SentItemsShown { Now, Later, Reload };
SentItemsShown HowSentItemsShow(const Messages& m) {
    if (m.OutboxMSGrid == nullptr) return SentItemsShown::Later;
    if (m.Window == nullptr) return SentItemsShown::Reload;
    return m.Window->MessageLogShown() == kSentItemsView ? SentItemsShown::Now : SentItemsShown::Later;
}
}  // namespace

void ShowChangedSentItems(Messages& m, const std::vector<SentItemsLineChange>& changes) {
    const SentItemsShown how = HowSentItemsShow(m);
    if (how == SentItemsShown::Later || changes.empty()) return;
    if (how == SentItemsShown::Now) {
        const StatusTranslation translate(m.F);
        std::vector<SentItemsRowChange> rows;
        rows.reserve(changes.size());
        for (const SentItemsLineChange& c : changes)
            rows.push_back({SentItemsRow(c.Before, translate).Cells(), SentItemsRow(c.After, translate).Cells()});
        if (m.Window->ChangeSentItemsRows(rows)) return;
    }
    LoadSentItemsGrid(m);
}

void ShowNewSentItem(Messages& m, const QString& line) {
    const SentItemsShown how = HowSentItemsShow(m);
    if (how == SentItemsShown::Later || line.isEmpty()) return;
    if (how == SentItemsShown::Now && m.Window->AddSentItemsRow(SentItemsRowOf(m.F, line))) return;
    LoadSentItemsGrid(m);
}

SentItemsLoad& GetSentItemsLoad(Messages& m) {
    if (!m.SentItemsLoading) m.SentItemsLoading = std::make_unique<SentItemsLoad>(m);
    return *m.SentItemsLoading;
}

}  // namespace tidepost
