// The EGC store over an egc.idx of 30,000 lines with the 30,000 EGC files it names beside it, the
// index spelt in small letters or in capitals (indexCapitals:1) as a folder may have it: removing
// one EGC (DeleteEGC), completing one line stored without its log record (the repair's
// UpdateIndexFile), finding the oldest EGC and storing one fetched EGC (Transfer), each within
// 100 ms, also as ratios to reading and splitting the index once in the same run. Then the longest
// hold-up of the event loop (a 1 ms heartbeat) while a low disk makes one store clean up 500 EGCs,
// and during a download of 200 EGCs from the simulator on a pseudo-terminal; and 500 broadcasts
// stored one after another while the EGC view shows the store, and a ship's 100 in five rounds.
// Target: no stall above 50 ms; the broadcasts stored while the view is shown, none above one frame
// (16.7 ms), and of the 100 at most two (checked).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "BenchProgram.h"
#include "BenchPty.h"
#include "BigStores.h"
#include "EgcStoreWorld.h"
#include "Smoke.h"
#include "StallMeter.h"
#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "egc/Egc.h"
#include "egc/EgcStore.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/IDiskSpace.h"
#include "platform/QtSerialControl.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"
#include "sim/SimShell.h"
#include "sim/SimTransport.h"
#include "support/FakeLinkWindow.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

using Store = bench::EgcStoreWorld;
using bench::IndexSpelling;
using bench::ShrinkingDisk;

constexpr int kLines = 30000;
constexpr double kBudgetMs = 100;
const QString& kPrompt = bench::kEgcPrompt;

QString FileName(int i) { return QString("26%1.egc").arg(i, 8, 10, QLatin1Char('0')); }

QByteArray IndexText(int lines, int unkAt = -1, bool allRoutine = false) {
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QString("EGC.%1:%2:31:%3:0:2026-12-%4 14:05:512:%5:+M:%6:%7\r\n")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i == unkAt ? "Unk" : "101")
                    .arg(allRoutine ? 0 : i % 4)
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(100000 + i)
                    .arg(i % 3 ? "Yes" : "No")
                    .arg(FileName(i))
                    .toLatin1();
    return text;
}

double Ms(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ReadAndSplitMs(const QString& path) {
    return Ms([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        qsizetype parts = 0;
        for (const QByteArray& line : file.readAll().split('\n')) parts += QString::fromLatin1(line).split(u':').size();
        benchmark::DoNotOptimize(parts);
    });
}

void EgcStoreOneLineRewrites(benchmark::State& state) {
    bench::Application();
    Store s(bench::SpellingOf(state.range(0)));
    s.WriteFiles();
    double deleteMs = 0, repairMs = 0, oldestMs = 0, transferMs = 0, baseMs = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int at = kLines / 2 + i++;
        // The writes the last round handed over are done before its index is laid anew.
        test::SettleWrites(s.f->Writes);
        s.WriteIndex(IndexText(kLines, at + 1));
        s.Touch(FileName(at));
        s.ReadFolder();
        s.e->gEGC.DecodeEgcLog("st -e\r\n7 31 2 0 06-12-31 14:05 12 1234 0 0 +M " +
                               QString("EGC.%1").arg((at + 1) % 1000, 3, 10, QLatin1Char('0')) + "\r\n" + kPrompt);
        baseMs += ReadAndSplitMs(s.IndexPath());
        state.ResumeTiming();
        deleteMs += Ms([&] { s.e->gEGC.DeleteEGC(FileName(at)); });
        repairMs += Ms([&] { s.e->gEGC.RepairEgcLog(); });
        oldestMs += Ms([&] { benchmark::DoNotOptimize(s.e->gEGC.FindOldestEGC(0, false)); });
        state.PauseTiming();
        s.ListAndLog(7);
        const QString reply = s.Fetched(7);
        state.ResumeTiming();
        transferMs += Ms([&] { s.e->gEGC.Transfer(reply); });
    }
    const double n = double(state.iterations());
    state.counters["DeleteEGCMs"] = deleteMs / n;
    state.counters["UpdateIndexFileMs"] = repairMs / n;
    state.counters["FindOldestEGCMs"] = oldestMs / n;
    state.counters["TransferMs"] = transferMs / n;
    state.counters["WorstFractionOfBudget"] =
        std::max({deleteMs, repairMs, oldestMs, transferMs}) / n / kBudgetMs;
    state.counters["DeleteRatioToReadAndSplit"] = baseMs > 0 ? deleteMs / baseMs : 0;
    state.counters["TransferRatioToReadAndSplit"] = baseMs > 0 ? transferMs / baseMs : 0;
}
BENCHMARK(EgcStoreOneLineRewrites)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5));

// One store on a full disk: over 500 of the 30,000 stored EGCs make room on the writer, their lines
// in one rewrite of the index and their files after. The EGCs are of 32 bytes each, so that it
// takes more than 500 of them to give the store its margin.
void EgcCleanUpStall(benchmark::State& state) {
    bench::Application();
    constexpr int kCleaned = 500;
    // The store's margin alone spread over 500 EGCs: its text and line take a few more.
    const QByteArray kCleanedEgc(int(kEgcStoreMarginBytes / kCleaned), 'S');
    double longest = 0, storeMs = 0;
    int cleaned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Store s(bench::SpellingOf(state.range(0)));
        s.WriteIndex(IndexText(kLines, -1, true));
        s.WriteFiles(kLines, kCleanedEgc);
        s.ReadFolder();
        s.disk.LowReads = 1;
        s.ListAndLog(7);
        const QString reply = s.Fetched(7);
        bench::StallMeter meter(1);
        QEventLoop loop;
        QTimer::singleShot(20, [&] { storeMs += Ms([&] { s.e->gEGC.Transfer(reply); }); });
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        meter.Start();
        loop.exec();
        longest = std::max(longest, meter.LongestMs());
        // The new EGC and the index stay beside the EGCs not cleaned up, once the store's writes
        // are done (until then its file keeps its mark of a file not yet indexed).
        test::SettleWrites(s.f->Writes);
        cleaned = kLines + 2 - int(QDir(s.dir).entryList(QDir::Files).size());
        if (cleaned < kCleaned || !s.link->Dialogue.CommandQueue.contains("delete EGC.007")) {
            state.SkipWithError("the clean-up did not make room");
            break;
        }
    }
    state.counters["Cleaned"] = cleaned;
    state.counters["LongestStallMs"] = longest;
    state.counters["StallFractionOf50Ms"] = longest / 50.0;
    state.counters["StoreWithCleanUpMs"] = storeMs / double(state.iterations());
}
BENCHMARK(EgcCleanUpStall)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3));

// 200 EGCs fetched, stored and deleted from the simulator over a pseudo-terminal; Timer1 ticks
// every 5 ms here (60 ms in the program) so the run is short: the stalls are what counts.
void EgcDownloadStall(benchmark::State& state) {
    bench::Application();
    constexpr int kEgcs = 200;
    for (auto _ : state) {
        Store s(bench::SpellingOf(state.range(0)));
        s.WriteIndex(IndexText(kLines));
        s.WriteFiles();
        s.ReadFolder();
        QtSerialControl serial{s.settings, s.f->gProductName};
        s.os.Serial = &serial;
        bench::Pty pty;
        sim::SimShell shell;
        s.settings.Save(s.f->gProductName, "Config", "COM1 Device", pty.SlavePath);
        serial.SetCommPort(1);
        serial.SetSettings("115200,n,8,1");
        if (pty.Master < 0 || serial.Open() != ISerialControl::OpenOk) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        sim::SimFdTransport transport(shell, pty.Master);
        for (int i = 0; i < kEgcs; ++i) sim::AddSimulatedEgc(shell.EgcStore, i % 10 == 0 ? 100 : 200, QDateTime::currentDateTimeUtc());
        QueueCommand(*s.link, "st -l", true, false);
        QueueCommand(*s.link, "ls EGC.*", true, false);
        QEventLoop loop;
        bench::StallMeter meter(1);
        QTimer timer1;
        timer1.setInterval(5);
        QObject::connect(&timer1, &QTimer::timeout, [&] {
            Timer1_Timer(*s.link);
            if (shell.EgcStore.Egcs.isEmpty() && s.link->Dialogue.CommandQueue.isEmpty() &&
                s.link->Dialogue.DialogueState == 0)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        meter.Start();
        timer1.start();
        loop.exec();
        state.counters["LongestStallMs"] = meter.LongestMs();
        state.counters["StallFractionOf50Ms"] = meter.LongestMs() / 50.0;
        state.counters["Stored"] = double(QDir(s.dir).entryList({"*.egc"}, QDir::Files).size() - kLines);
        if (!shell.EgcStore.Egcs.isEmpty()) state.SkipWithError("not every EGC was fetched");
    }
}
BENCHMARK(EgcDownloadStall)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(1));

// The EGC view over the store of 30,000, shown in a window as the main window shows it, into which
// broadcasts are stored.
struct ViewShown {
    Store s;
    FolderViews views{*s.f, *s.m};
    QWidget window;
    FlexGrid grid{&window};

    explicit ViewShown(IndexSpelling spelling) : s(spelling) {
        s.WriteIndex(IndexText(kLines));
        s.WriteFiles();
        s.ReadFolder();
        views.Attach(FolderGridKind::Egc, &grid);
        window.resize(900, 600);
        grid.resize(900, 600);
        window.show();
        s.e->EgcView = &views;
        views.EGCButton_Click();
        while (views.EgcLoadPending()) bench::RunFor(10);
        bench::RunFor(300);
    }
    bool Loaded() const { return grid.Rows() == kLines + 1; }
};

// What storing broadcasts one after another did to the event loop and the processor.
struct BroadcastFigures {
    int FrameStalls = 0;  // waits of the heartbeat over one frame at 60 Hz
    int Stalls = 0;       // over 50 ms
    // Waits over one frame of a second, coarser heartbeat where asked for: a wait of it holds up
    // to one beat of idle time besides the hold.
    int CoarseFrameStalls = 0;
    double LongestMs = 0;
    std::vector<double> StoreMs;  // each Transfer, sorted
    double CpuMs = 0, WallMs = 0;
};

constexpr double kFrameMs = 1000.0 / 60.0;

// Stores `count` broadcasts, one every `paceMs`, each fetched, stored and its row added to the
// view shown, under a heartbeat of `beatMs` (and one of `coarseBeatMs` beside it where given);
// until each has been stored (its delete queued).
BroadcastFigures StoreBroadcasts(ViewShown& w, int count, int paceMs, int beatMs, int coarseBeatMs = 0) {
    BroadcastFigures figures;
    Store& s = w.s;
    bench::StallMeter meter(beatMs);
    bench::StallMeter coarse(std::max(coarseBeatMs, 1));
    QElapsedTimer lastCoarseBeat;
    coarse.OnBeat = [&] {
        if (double(lastCoarseBeat.nsecsElapsed()) / 1e6 > kFrameMs) ++figures.CoarseFrameStalls;
        lastCoarseBeat.restart();
    };
    QEventLoop loop;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(paceMs);
    int stored = 0;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (stored == count) {
            // The last store's outcome (its row, its delete) has had its pace too.
            if (!s.m->EgcStore.Waiting()) loop.quit();
            return;
        }
        const int number = 1 + stored++;
        s.ListAndLog(number);
        const QString reply = s.Fetched(number);
        figures.StoreMs.push_back(Ms([&] { s.e->gEGC.Transfer(reply); }));
        s.link->Dialogue.CommandQueue.clear();
    });
    QElapsedTimer lastBeat;
    lastBeat.start();
    meter.OnBeat = [&] {
        const double gap = double(lastBeat.nsecsElapsed()) / 1e6;
        lastBeat.restart();
        if (gap > 50) ++figures.Stalls;
        if (gap > kFrameMs) ++figures.FrameStalls;
    };
    QTimer::singleShot(std::max(60000, count * paceMs * 4), &loop, &QEventLoop::quit);
    const double cpuStart = bench::ProcessCpuMs();
    QElapsedTimer wall;
    wall.start();
    meter.Start();
    if (coarseBeatMs > 0) {
        lastCoarseBeat.start();
        coarse.Start();
    }
    pace.start();
    loop.exec();
    meter.OnBeat = {};
    coarse.OnBeat = {};
    figures.CpuMs = bench::ProcessCpuMs() - cpuStart;
    figures.WallMs = double(wall.nsecsElapsed()) / 1e6;
    figures.LongestMs = meter.LongestMs();
    std::sort(figures.StoreMs.begin(), figures.StoreMs.end());
    return figures;
}

// 500 EGC broadcasts stored one after another, one every 50 ms, into the store of 30,000 while the
// EGC view shows it: each store adds its row to the view. Figures: how many times the event loop's
// 10 ms heartbeat waited over one frame at 60 Hz (StallsOverOneFrame, goal none; StallsOver50Ms
// beside it), the longest wait (goal one frame), the median
// and longest store, and the processor time of the whole program per store, also as the share of
// one core at this pace (CoreShareAtPace).
void EgcBroadcastsStoredViewShown_StallGoalOneFrame(benchmark::State& state) {
    if (!bench::CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    constexpr int kBroadcasts = 500;
    ViewShown w(bench::SpellingOf(state.range(0)));
    if (!w.Loaded()) return state.SkipWithError("the view did not come in");

    int stalls = 0, frameStalls = 0;
    double longest = 0, cpuMs = 0, wallMs = 0;
    std::vector<double> storeMs;
    for (auto _ : state) {
        const BroadcastFigures figures = StoreBroadcasts(w, kBroadcasts, 50, 10);
        stalls += figures.Stalls;
        frameStalls += figures.FrameStalls;
        longest = std::max(longest, figures.LongestMs);
        cpuMs += figures.CpuMs;
        wallMs += figures.WallMs;
        storeMs = figures.StoreMs;
    }
    if (w.grid.Rows() != kLines + kBroadcasts + 1) return state.SkipWithError("not every broadcast reached the view");
    state.counters["StallsOverOneFrame"] = frameStalls;
    state.counters["StallsOver50Ms"] = stalls;
    state.counters["StallFractionOfFrame"] = longest / kFrameMs;
    state.counters["LongestStallMs"] = longest;
    state.counters["MedianStoreMs"] = storeMs[storeMs.size() / 2];
    state.counters["LongestStoreMs"] = storeMs.back();
    state.counters["CpuMsPerStore"] = cpuMs / double(kBroadcasts);
    state.counters["CoreShareAtPace"] = wallMs > 0 ? cpuMs / wallMs : 0;
}
BENCHMARK(EgcBroadcastsStoredViewShown_StallGoalOneFrame)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(1))->UseRealTime();

// A ship's 100 broadcasts of a busy spell, stored one every 50 ms into the store of 30,000 while
// the EGC view shows it, under a 1 ms heartbeat, so that a wait of the heartbeat is the hold of the
// window thread itself; five rounds, each over a store made afresh. Figures: HoldsOverOneFrame, the
// median of the rounds (at most 2, checked) and WorstRoundHolds beside it, the longest hold, the
// median and longest store (the window thread's half of Transfer) and the processor time of the
// window thread per broadcast, its whole share of each store. Beside them, for comparison with the
// 500 above, TenMsBeatGapsOverOneFrame: the median of the waits over one frame of a 10 ms heartbeat
// running alongside, which count holds of 7 ms and more as often as the beat falls before them.
void EgcHundredBroadcastsStored_AtMostTwoHoldsOverOneFrame(benchmark::State& state) {
    if (!bench::CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    constexpr int kBroadcasts = 100;
    constexpr int kMostFrameHolds = 2;
    std::vector<int> holds, coarseHolds;
    double longest = 0, threadMs = 0;
    std::vector<double> storeMs;
    for (auto _ : state) {
        state.PauseTiming();
        ViewShown w(bench::SpellingOf(state.range(0)));
        if (!w.Loaded()) return state.SkipWithError("the view did not come in");
        state.ResumeTiming();
        const double threadStart = bench::CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const BroadcastFigures figures = StoreBroadcasts(w, kBroadcasts, 50, 1, 10);
        threadMs += bench::CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        if (w.grid.Rows() != kLines + kBroadcasts + 1)
            return state.SkipWithError("not every broadcast reached the view");
        holds.push_back(figures.FrameStalls);
        coarseHolds.push_back(figures.CoarseFrameStalls);
        longest = std::max(longest, figures.LongestMs);
        storeMs.insert(storeMs.end(), figures.StoreMs.begin(), figures.StoreMs.end());
    }
    std::sort(holds.begin(), holds.end());
    std::sort(coarseHolds.begin(), coarseHolds.end());
    std::sort(storeMs.begin(), storeMs.end());
    const int medianHolds = holds[holds.size() / 2];
    state.counters["HoldsOverOneFrame"] = medianHolds;
    state.counters["WorstRoundHolds"] = holds.back();
    state.counters["TenMsBeatGapsOverOneFrame"] = coarseHolds[coarseHolds.size() / 2];
    state.counters["LongestHoldMs"] = longest;
    state.counters["MedianStoreMs"] = storeMs[storeMs.size() / 2];
    state.counters["LongestStoreMs"] = storeMs.back();
    state.counters["WindowThreadCpuMsPerBroadcast"] = threadMs / double(state.iterations()) / kBroadcasts;
    if (bench::SpeedChecked() && medianHolds > kMostFrameHolds)
        state.SkipWithError("the window thread was held over one frame more than twice");
}
BENCHMARK(EgcHundredBroadcastsStored_AtMostTwoHoldsOverOneFrame)->Arg(0)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

}  // namespace
