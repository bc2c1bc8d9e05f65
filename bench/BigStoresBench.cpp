// What the operator meets with the stores of a ship that has kept years of traffic (30,000 lines
// in in.idx, OUT.IDX and egc.idx, each with the 30,000 message files it names beside it, and
// 30,000 address-book entries), each figure against its goal, with the indexes spelt in small
// letters or in capitals (indexCapitals:1) as a folder may have them:
//   - opening the sent-items view, the inbox view and the address-book dialog, and a delivery
//     status changing one line of OUT.IDX while the sent-items view is shown (Return on an unread
//     message, whose read mark is written on the foundation's writer, is SlowDisk's
//     SlowDiskHold_OpenUnreadMessage, with the disk's own flush at flushDelayMs:0): the longest time a 10 ms heartbeat of the event loop waited
//     (LongestStallMs, goal one frame at 60 Hz: 16.7 ms), and OpenMs until the rows were in;
//   - the program's start with the four stores, one submission left unfinished in OUT.IDX: the
//     main window's load (StartMs, goal 500 ms) against the same start with empty stores in the
//     same run (RatioToEmptyStores);
//   - resident memory with the four stores loaded and every view opened once (AllViewsMiB, goal
//     80 MiB for the whole program, the most it had on the way too: PeakMiB), after the start
//     alone (StartedMiB), and the same program
//     with empty stores (EmptyStoresAllViewsMiB, StoresAddMiB), each program in a process of its own.
// The program-level ones build the real main window; run the start-up one alone
// (--benchmark_filter=BigStores.*Program). The memory figures each come from a fresh process.
#include <QFile>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "StoreOwners.h"
#include "AddressBook30000.h"
#include "BenchApplication.h"
#include "FolderViewsWorld.h"
#include "BenchProgram.h"
#include "BigStores.h"
#include "Smoke.h"
#include "StallMeter.h"
#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/AddressBookFile.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/IMessagesWindow.h"
#include "messages/SentItemsGrid.h"
#include "messages/Messages.h"
#include "messages/cOutBox.h"
#include "platform/QtSettingsStore.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::bench;

namespace {

// One frame at 60 Hz: a longer hold-up is a hitch the operator sees.
constexpr double kStallGoalMs = 1000.0 / 60.0;
constexpr double kStartGoalMs = 500.0;
constexpr double kMemoryGoalMiB = 80.0;

struct StallFigures {
    double LongestMs = 0;
    double OpenMs = 0;
    bool Done = false;
};

// Runs `act` from the event loop with a 10 ms heartbeat beating, until `done` and one more beat.
StallFigures MeasureStall(const std::function<void()>& act, const std::function<bool()>& done) {
    StallFigures figures;
    StallMeter meter(10);
    QEventLoop loop;
    QElapsedTimer clock;
    bool acted = false;
    int beatsAfter = 0;
    meter.OnBeat = [&] {
        if (!acted || !done()) return;
        if (beatsAfter++ == 0) figures.OpenMs = double(clock.nsecsElapsed()) / 1e6;
        if (beatsAfter > 1) {
            figures.Done = true;
            loop.quit();
        }
    };
    meter.Start();
    QTimer::singleShot(30, [&] {
        clock.start();
        act();
        acted = true;
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    meter.OnBeat = {};
    figures.LongestMs = meter.LongestMs();
    return figures;
}

void ReportStall(benchmark::State& state, const StallFigures& worst, double openMs) {
    state.counters["LongestStallMs"] = worst.LongestMs;
    state.counters["StallFractionOfFrame"] = worst.LongestMs / kStallGoalMs;
    state.counters["OpenMs"] = openMs;
    if (!worst.Done) state.SkipWithError("the view did not come in");
}

// The folder views over the inbox and the sent items with their message files, the indexes
// spelt as argument 0 of the benchmark asks, their grids shown.
struct ShownFolders : bench::FolderViewsWorld {
    explicit ShownFolders(const benchmark::State& state) {
        const IndexSpelling spelling = SpellingOf(state.range(0));
        WriteInboxStore(f->gInboxDir, spelling);
        WriteSentItemsStore(f->gOutboxDir, spelling);
        ReadStoreFolders(*m);
        for (FlexGrid* grid : {&inbox, &sent}) {
            grid->resize(900, 600);
            grid->show();
        }
    }
};

// Opens one folder view again and again (its grid emptied first) until all its rows are in, and
// reports the longest stall and the mean time to the rows.
template <typename Open, typename Grid>
void ViewOpen(benchmark::State& state, Open open, Grid& grid) {
    StallFigures worst;
    worst.Done = true;
    double openMs = 0;
    for (auto _ : state) {
        grid.SetRows(1);
        const StallFigures f = MeasureStall(open, [&] { return grid.Rows() == kStoreLines + 1; });
        worst.LongestMs = std::max(worst.LongestMs, f.LongestMs);
        worst.Done = worst.Done && f.Done;
        openMs += f.OpenMs;
    }
    ReportStall(state, worst, openMs / double(state.iterations()));
}

void SentItemsViewOpen_StallGoalOneFrame(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    ShownFolders folders(state);
    ViewOpen(state, [&] { folders.views->OutboxButton_Click(); }, folders.sent);
}
BENCHMARK(SentItemsViewOpen_StallGoalOneFrame)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3))->UseRealTime();

void InboxViewOpen_StallGoalOneFrame(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    ShownFolders folders(state);
    ViewOpen(state, [&] { folders.views->InboxButton_Click(); }, folders.inbox);
}
BENCHMARK(InboxViewOpen_StallGoalOneFrame)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3))->UseRealTime();

// A delivery status for one submission in the middle of a 30,000-line OUT.IDX while the sent-items
// view shows it: the log is rewritten and the view shows the new status. For comparison in the same
// run, FullReloadStallMs: the same change where the view is loaded again from the log.
void SentItemsStatusRewriteShown_StallGoalOneFrame(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    ShownFolders folders(state);
    SentItemsShownWindow window(*folders.views);
    folders.m->Window = &window;
    folders.views->OutboxButton_Click();
    while (GetSentItemsLoad(*folders.m).Pending()) RunFor(10);
    // What the opening left to the event loop (drawing the rows) is the opening's, not the change's.
    RunFor(300);
    cOutBox& outBox = GetOutBox(*folders.m);
    int i = 0;
    // One change, measured; true when the view shows it.
    const auto change = [&] {
        const int line = kStoreLines / 2 + i++;
        const QString status = i % 2 ? QStringLiteral("Failed") : QStringLiteral("Delivered");
        const QString file = QString("26%1.out").arg(line, 8, 10, QLatin1Char('0'));
        int changed = 0;
        const StallFigures fig = MeasureStall(
            [&] { changed = outBox.UpdateOutBox("112", QString::number(line), "", "", status, false); },
            [&] {
                const int row = folders.sent.FindRow(0, file);
                return row > 0 && folders.sent.TextMatrix(row, 9) == status;
            });
        return changed == 1 ? fig : StallFigures{};
    };
    StallFigures worst;
    worst.Done = true;
    double openMs = 0;
    for (auto _ : state) {
        const StallFigures fig = change();
        worst.LongestMs = std::max(worst.LongestMs, fig.LongestMs);
        worst.Done = worst.Done && fig.Done;
        openMs += fig.OpenMs;
    }
    // The view loaded again for the change instead (no main window to change the row in place).
    folders.m->Window = nullptr;
    const StallFigures reload = change();
    ReportStall(state, worst, openMs / double(state.iterations()));
    state.counters["FullReloadStallMs"] = reload.LongestMs;
    state.counters["RatioToFullReload"] = reload.LongestMs > 0 ? worst.LongestMs / reload.LongestMs : 0;
}
BENCHMARK(SentItemsStatusRewriteShown_StallGoalOneFrame)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

void AddressBookDialogOpen_StallGoalOneFrame(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    AddressBook30000 book;
    // As the program's start has read it.
    book.m.AddressBook.Load();
    test::SettleWrites(book.m.F.Writes);
    StallFigures worst;
    worst.Done = true;
    double openMs = 0;
    for (auto _ : state) {
        const StallFigures f = MeasureStall([&] { ShowAddressBookDialog(book.ui.Context, QStringLiteral("TO")); }, [&] {
            const AddressBookForm* dialog = book.ui.AddressBookForms.AddressBookForm.loaded();
            return dialog && dialog->isVisible() && dialog->List1->count() == AddressBook30000::kEntries;
        });
        book.ui.AddressBookForms.AddressBookForm.unload();
        worst.LongestMs = std::max(worst.LongestMs, f.LongestMs);
        worst.Done = worst.Done && f.Done;
        openMs += f.OpenMs;
    }
    ReportStall(state, worst, openMs / double(state.iterations()));
}
BENCHMARK(AddressBookDialogOpen_StallGoalOneFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3))->UseRealTime();

// Opens the inbox, sent-items and EGC views and the address-book dialog of the running program.
void OpenEveryView(Program& p) {
    FolderViews* views = p.form->Folders();
    if (!views) return;
    views->InboxButton_Click();
    views->OutboxButton_Click();
    views->EGCButton_Click();
    QElapsedTimer waited;
    waited.start();
    while ((views->EgcLoadPending() || views->InboxLoadPending()) && waited.elapsed() < 10000) RunFor(10);
    ShowAddressBookDialog(p.messagesUi.Context, QStringLiteral("TO"));
    RunFor(200);
    p.messagesUi.AddressBookForms.AddressBookForm.unload();
}

struct ProgramFigures {
    double StartMs = 0;
    double StartedMiB = 0;
    double AllViewsMiB = 0;
    double PeakMiB = 0;
};

// With `prepared`, the folders of the four stores are moved from there into the data folder, so
// the figures of the program do not count the writing of the stores.
ProgramFigures RunProgram(bool withStores, IndexSpelling spelling = IndexSpelling::Small, const QString& prepared = {}) {
    ProgramOptions options;
    options.WithMessages = true;
    if (withStores)
        options.PrepareData = [spelling, prepared](const QString& data) {
            if (prepared.isEmpty()) return WriteFourStores(data, true, spelling);
            for (const char* folder : {"inbox", "sent items", "egc", "addressbook"})
                QDir().rename(prepared + "/" + folder, data + "/" + folder);
        };
    ProgramFigures figures;
    Program p(Far::TransceiverAnswering, options);
    figures.StartMs = p.LoadMs;
    RunFor(1000);
    figures.StartedMiB = ResidentMiB();
    OpenEveryView(p);
    figures.AllViewsMiB = ResidentMiB();
    figures.PeakMiB = PeakResidentMiB();
    return figures;
}

void BigStoresStartUpProgram_Goal500ms(benchmark::State& state) {
    Application();
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication; run this one alone");
    double empty = 0, stores = 0;
    for (auto _ : state) {
        empty += RunProgram(false).StartMs;
        stores += RunProgram(true, SpellingOf(state.range(0))).StartMs;
    }
    const double n = double(state.iterations());
    state.counters["StartMs"] = stores / n;
    state.counters["EmptyStoresStartMs"] = empty / n;
    state.counters["RatioToEmptyStores"] = empty > 0 ? stores / empty : 0;
    state.counters["FractionOfGoal500Ms"] = stores / n / kStartGoalMs;
}
BENCHMARK(BigStoresStartUpProgram_Goal500ms)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3))->UseRealTime();

// Each figure comes from a program of its own, this benchmark run again with kFigureVariable set
// to "empty:<file>", "stores:<file>" or "capitals:<file>" (the stores with their indexes in
// capitals): a process keeps much of the heap it has freed, so a figure
// measured after another run in the same process would count what that run left.
constexpr char kFigureVariable[] = "TIDEPOST_BENCH_MEMORY_FIGURE";
// The folder in which the parent has written the stores for the child.
constexpr char kStoresVariable[] = "TIDEPOST_BENCH_MEMORY_STORES";

// Runs the program once in a child process and reads back its figures.
ProgramFigures FiguresOfChild(const QByteArray& stores) {
    ProgramFigures figures;
    QTemporaryDir dir;
    const QString file = dir.path() + "/figures";
    const QByteArray setting = QByteArray(kFigureVariable) + '=' + stores + ':' + QFile::encodeName(file);
    QTemporaryDir prepared;
    if (stores != "empty")
        WriteFourStores(prepared.path(), true, stores == "capitals" ? IndexSpelling::Capitals : IndexSpelling::Small);
    std::vector<QByteArray> env{setting, QByteArray(kStoresVariable) + '=' + QFile::encodeName(prepared.path())};
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith(QByteArray(kFigureVariable) + '=') &&
            !QByteArray(*e).startsWith(QByteArray(kStoresVariable) + '='))
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray exe("/proc/self/exe"), filter("--benchmark_filter=^BigStoresMemoryProgram_Goal80MiB/indexCapitals:0/");
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return figures;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return figures;
    const QList<QByteArray> values = in.readAll().split(' ');
    if (values.size() == 4) {
        figures.StartMs = values[0].toDouble();
        figures.StartedMiB = values[1].toDouble();
        figures.AllViewsMiB = values[2].toDouble();
        figures.PeakMiB = values[3].toDouble();
    }
    return figures;
}

// The child's part: one run of the program, its figures written to the file it was given.
void MeasureInThisProcess(benchmark::State& state, const QByteArray& asked) {
    Application();
    const qsizetype colon = asked.indexOf(':');
    for (auto _ : state) {
        if (!CanBuildWindows()) continue;
        const QByteArray stores = asked.left(colon);
        const ProgramFigures figures =
            RunProgram(stores != "empty", stores == "capitals" ? IndexSpelling::Capitals : IndexSpelling::Small,
                       QFile::decodeName(qgetenv(kStoresVariable)));
        QFile out(QFile::decodeName(asked.mid(colon + 1)));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray::number(figures.StartMs) + ' ' + QByteArray::number(figures.StartedMiB) + ' ' +
                      QByteArray::number(figures.AllViewsMiB) + ' ' + QByteArray::number(figures.PeakMiB));
    }
}

void BigStoresMemoryProgram_Goal80MiB(benchmark::State& state) {
    if (const QByteArray asked = qgetenv(kFigureVariable); !asked.isEmpty()) return MeasureInThisProcess(state, asked);
    ProgramFigures empty, stores;
    for (auto _ : state) {
        empty = FiguresOfChild("empty");
        stores = FiguresOfChild(state.range(0) ? "capitals" : "stores");
    }
    if (empty.AllViewsMiB <= 0 || stores.AllViewsMiB <= 0) return state.SkipWithError("a measuring run failed");
    state.counters["EmptyStoresAllViewsMiB"] = empty.AllViewsMiB;
    state.counters["StartedMiB"] = stores.StartedMiB;
    state.counters["AllViewsMiB"] = stores.AllViewsMiB;
    state.counters["PeakMiB"] = stores.PeakMiB;
    state.counters["StoresAddMiB"] = stores.AllViewsMiB - empty.AllViewsMiB;
    state.counters["FractionOfGoal80MiB"] = std::max(stores.AllViewsMiB, stores.PeakMiB) / kMemoryGoalMiB;
}
BENCHMARK(BigStoresMemoryProgram_Goal80MiB)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(1))->UseRealTime();

}  // namespace
