// The inbox view over an in.idx of 30,000 lines and the sent-items view over an OUT.IDX of as many,
// each with the message files it names beside it and spelt in small letters or in capitals
// (indexCapitals:1) as a folder may have it:
// loading each grid and one mark-unread rewrite of the inbox index, each within 100 ms; and
// loading the info-log list from a full log of 500 entries.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <chrono>

#include "StoreOwners.h"
#include "BenchApplication.h"
#include "BigStores.h"
#include "FolderViewsWorld.h"
#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/cInfoLog.h"
#include "mainwindow/InfoLogView.h"
#include "messages/Messages.h"
#include "messages/SentItemsGrid.h"
#include "platform/QtSettingsStore.h"
#include "Smoke.h"

using namespace tidepost;

namespace {

constexpr int kLines = 30000;
constexpr double kBudgetMs = 100;

// Builds "26" plus the index zero-padded to eight digits, so 42 gives "2600000042.txt".
QString FileName(int i) { return QString("26%1.txt").arg(i, 8, 10, QLatin1Char('0')); }

// One colon-separated inbox line per message, each ending in CRLF, with the message's file name as
// the last field; for example, i = 3 gives "MSG3:112:3:0:26-12-04 14:03:
// 512:100003:Direct:No:2600000003.txt", because 3 % 4 = 3, 1 + 3 % 28 = 4, 3 % 60 = 3 and 3 % 3 =
// 0 gives "No".
QByteArray InboxText() {
    QByteArray text;
    for (int i = 0; i < kLines; ++i)
        text += QString("MSG%1:112:%2:0:26-12-%3 14:%4: 512:%5:Direct:%6:%7\r\n")
                    .arg(i)
                    .arg(i % 4)
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(100000 + i)
                    .arg(i % 3 ? "Yes" : "No")
                    .arg(FileName(i))
                    .toLatin1();
    return text;
}

// One semicolon-separated line per sent message, with the same digits as FileName but ending
// ".out"; only the file name and the eighth field (the index) differ from line to line.
QByteArray OutboxText() {
    QByteArray text;
    for (int i = 0; i < kLines; ++i)
        text += QString("26%1.out;alice@example.org;112;E-Mail 7 Bit;12-07-03;09:05; 12;%2;Delivered;0;0;0;0;03;07;"
                        "09;05;Alice;;;Hello\r\n")
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i)
                    .toLatin1();
    return text;
}

// Each benchmark argument chooses how the index names are spelt. Both indexes and every message
// file they name are written before the store owners read their folders, so no timed load meets an
// unread store.
struct Folders : bench::FolderViewsWorld {
    explicit Folders(const benchmark::State& state) {
        const bench::IndexSpelling spelling = bench::SpellingOf(state.range(0));
        Write(f->gInboxDir + "/" + bench::InboxIndexName(spelling), InboxText());
        Write(f->gOutboxDir + bench::OutboxIndexName(spelling), OutboxText());
        bench::WriteMessageFiles(f->gInboxDir, FileName, kLines);
        bench::WriteMessageFiles(f->gOutboxDir, bench::OutboxFileName, kLines);
        bench::ReadStoreFolders(*m);
    }
    // If the file cannot be opened, nothing is written and no error is raised; an existing file is
    // truncated.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
};

// Wall time of one call, from the steady clock, in milliseconds.
double Ms(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void InboxViewLoad(benchmark::State& state) {
    if (!bench::CanBuildWindows()) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    Folders folders(state);
    double ms = 0;
    // Until the rows are in: a long index comes from a worker.
    for (auto _ : state)
        ms += Ms([&] {
            // The click starts the load, and the loop below blocks in processEvents until more
            // events arrive. It runs until the view no longer reports a load pending, so each
            // timed span ends only once the worker's rows are in.
            folders.views->InboxButton_Click();
            while (folders.views->InboxLoadPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    // Only the grid of the last iteration is checked, and the grid must hold exactly kLines + 1
    // rows. A short grid marks the run skipped, but the counters below are still set.
    if (folders.inbox.Rows() != kLines + 1) state.SkipWithError("not every line was loaded");
    // The mean per iteration; for example, a 42 ms mean gives a FractionOfBudget of 0.42.
    state.counters["LoadMs"] = ms / double(state.iterations());
    state.counters["FractionOfBudget"] = ms / double(state.iterations()) / kBudgetMs;
}
BENCHMARK(InboxViewLoad)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5));

void SentItemsViewLoad(benchmark::State& state) {
    if (!bench::CanBuildWindows()) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    Folders folders(state);
    double ms = 0;
    // Until the rows are in: a long log comes from a worker.
    for (auto _ : state)
        ms += Ms([&] {
            // The sent-items load is waited on through its own pending flag, not through the view.
            folders.views->OutboxButton_Click();
            while (GetSentItemsLoad(*folders.m).Pending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    if (folders.sent.Rows() != kLines + 1) state.SkipWithError("not every line was loaded");
    state.counters["LoadMs"] = ms / double(state.iterations());
    state.counters["FractionOfBudget"] = ms / double(state.iterations()) / kBudgetMs;
}
BENCHMARK(SentItemsViewLoad)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5));

// The index rewrite alone: the reload that follows it is the load measured above.
void InboxMarkUnreadRewrite(benchmark::State& state) {
    if (!bench::CanBuildWindows()) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    Folders folders(state);
    // The grid is loaded once, untimed, so the rows that each iteration selects exist.
    folders.views->InboxButton_Click();
    while (folders.views->InboxLoadPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    double ms = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The first iteration takes 2600015000.txt, the next 2600015001.txt, and so on, so each
        // mark lands on a different line from the middle of the index.
        const QString name = FileName(kLines / 2 + i++);
        // That message's file is rewritten with a short text, outside the timed span.
        Folders::Write(folders.f->gInboxDir + "/" + name, "text");
        // Selects the row whose first column holds that file name.
        folders.inbox.SetRow(folders.inbox.FindRow(0, name));
        state.ResumeTiming();
        ms += Ms([&] { folders.views->MarkInboxMessageUnread(); });
    }
    state.counters["MarkUnreadWithReloadMs"] = ms / double(state.iterations());
}
BENCHMARK(InboxMarkUnreadRewrite)->Arg(0)->Arg(1)->ArgName("indexCapitals")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5));

void InfoLogLoad(benchmark::State& state) {
    if (!bench::CanBuildWindows()) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    QList<InfoLogEntry> entries;
    // Entries are one second apart, each older than the one before, and their info types alternate
    // between 1 and 2.
    for (int i = 0; i < cInfoLog::kMaxLines; ++i) {
        InfoLogEntry e;
        e.oDate = QDateTime::currentDateTime().addSecs(-i);
        e.InfoType = quint8(1 + i % 2);
        e.InfoNumber = qint16(i);
        e.InfoMessage = QString("Notice %1 from the LES").arg(i);
        entries.append(e);
    }
    bench::FolderViewsWorld world;
    QTreeWidget list;
    const long shownView = 4;  // the info-log view
    InfoLogView view(&list, *world.f, shownView);
    double ms = 0;
    for (auto _ : state)
        ms += Ms([&] {
            view.SetUpInfoLogGridColumns();
            view.LoadInfoLogGrid(entries);
            // The tag is set again in every iteration, so each header click starts from the same
            // tag on column 1.
            view.SetTag(1, "DESC");
            view.MessageGrid_HeaderClick(1);
        });
    state.counters["LoadMs"] = ms / double(state.iterations());
}
BENCHMARK(InfoLogLoad)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5));

}  // namespace
