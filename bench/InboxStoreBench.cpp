// Storing one received message against an inbox index of 0 or 30,000 lines (with the message files
// it names beside it): the look-up of an earlier copy, the message file and the hand-over of its
// flushes and index line to the writer (whose work is not timed). The figure that matters is the
// time per message as a fraction of its 100 ms budget.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <chrono>

#include "BenchApplication.h"
#include "BigStores.h"
#include "InboxStoreWorld.h"
#include "messages/TransferInToPC.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

constexpr double kBudgetSeconds = 0.1;

void WriteIndex(const QString& path, int lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QString("IN.%1:102:0:0:06-12-31 23:59:812:%2:Mem:Yes:%3.in\r\n")
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(100000 + i)
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .toLatin1();
    file.write(text);
}

void StoreMessage(benchmark::State& state) {
    bench::Application();
    bench::InboxStoreWorld w;
    const QString& inbox = w.inbox;
    WriteIndex(inbox + "/in.idx", static_cast<int>(state.range(0)));
    bench::WriteMessageFiles(inbox, [](int i) { return QString("%1.in").arg(i, 8, 10, QLatin1Char('0')); },
                             static_cast<int>(state.range(0)));
    w.ReadInbox();
    Messages& m = w.m;
    Link& link = w.link;
    test::ManualClock& clock = w.clock;
    const QString reply = w.Fetched(812);

    double seconds = 0;
    bool stored = true;
    for (auto _ : state) {
        // A new reference each time, so that every message is new to the index.
        ++m.gInboxLog[0].Reference;
        link.Dialogue.CommandQueue.clear();
        const auto start = std::chrono::steady_clock::now();
        Transfer_IN_To_PC(m, reply);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // The delete goes out once the writer has put the message on the disk.
        test::SettleWrites(w.f.Writes);
        stored = stored && link.Dialogue.CommandQueue == "delete IN.001\r\n";
        // Only the message just stored goes: the files the index names stay.
        const QString today = clock.Now().toString("yyMMdd");
        for (const QString& name : QDir(inbox).entryList({today + "*.in"}, QDir::Files)) QFile::remove(inbox + "/" + name);
        state.ResumeTiming();
    }
    if (!stored) state.SkipWithError("a message was not stored");
    state.counters["FractionOfBudget"] =
        benchmark::Counter(seconds / kBudgetSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StoreMessage)->Arg(0)->Arg(30000)->ArgName("indexLines")->Unit(benchmark::kMillisecond);

}  // namespace
