// The longest hold of the event loop (a 2 ms heartbeat) by each write that must reach the disk,
// over the stores of a ship (30,000 lines in in.idx, OUT.IDX and egc.idx with their files), with
// the disk's own flush (flushDelayMs:0) and with an aged disk or SD card whose every flush takes
// 150 ms more (flushDelayMs:150): opening an unread inbox message in the viewer (its read mark),
// a send from a form and from the Send dialogue (its sent items' files and log lines),
// the viewer's two settings saves (its wrap choice and its placement), OK in the settings dialog, a delivery status changing
// one line of OUT.IDX, a sent item deleted from the middle of OUT.IDX, a received message of 64 KB stored as the receive road stores it, and one
// EGC stored. Each write, and what its outcome sets off on the window thread, is over before the
// next. Figures: LongestHoldMs (goal under 100 ms, also with the slow disk), DurableMs from the
// step until its last flush came back, and WindowThreadFlushes, the flushes the window thread
// itself waited for (goal none).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "BenchApplication.h"
#include "BenchProgram.h"
#include "BigStores.h"
#include "EgcStoreWorld.h"
#include "FolderViewsWorld.h"
#include "InboxStoreWorld.h"
#include "SlowDisk.h"
#include "Smoke.h"
#include "StallMeter.h"
#include "editor/IFolderViewsHost.h"
#include "config/GeneralSettings.h"
#include "editor/MessageForm.h"
#include "foundation/AppSettings.h"
#include "foundation/FormPlacement.h"
#include "foundation/IniFile.h"
#include "foundation/UsefullRoutines.h"
#include "messages/AddressBookFile.h"
#include "messages/CTransmission.h"
#include "messages/SendDialogue.h"
#include "messages/SendResult.h"
#include "messages/SentItemsGrid.h"
#include "foundation/Definitions.h"
#include "foundation/IspRecord.h"
#include "support/FakeMessageEditor.h"
#include "support/ManualClock.h"
#include "messages/TransferInToPC.h"
#include "messages/cOutBox.h"

using namespace tidepost;
using namespace tidepost::bench;

namespace {

constexpr double kHoldGoalMs = 100;
constexpr int kBeatMs = 2;

struct HoldFigures {
    double LongestMs = 0;
    double DurableMs = 0;
    int WindowThreadFlushes = 0;
    bool Settled = false;
};

// Runs `act` from the event loop under the heartbeat; then `wait` on a thread of its own blocks
// until the writes handed over are done, and the loop runs on until `settled` (what their outcomes
// set off on the window thread) and a few beats more, so that the outcomes are measured too.
HoldFigures MeasureHold(SlowDisk& disk, const std::function<void()>& act, const std::function<void()>& wait,
                        const std::function<bool()>& settled) {
    HoldFigures figures;
    const int flushesBefore = int(disk.OnWindowThread().size());
    StallMeter meter(kBeatMs);
    QEventLoop loop;
    std::atomic<bool> written{false};
    std::thread waiter;
    qint64 actedNs = -1;
    int beatsAfter = 0;
    meter.OnBeat = [&] {
        if (!written || !settled()) return;
        if (++beatsAfter >= 5) {
            figures.Settled = true;
            loop.quit();
        }
    };
    meter.Start();
    QTimer::singleShot(20, [&] {
        actedNs = disk.NowNs();
        act();
        waiter = std::thread([&] {
            wait();
            written = true;
        });
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    meter.OnBeat = {};
    if (waiter.joinable()) waiter.join();
    figures.LongestMs = meter.LongestMs();
    const qint64 lastFlush = disk.LastFlushDoneNs();
    figures.DurableMs = actedNs >= 0 && lastFlush > actedNs ? double(lastFlush - actedNs) / 1e6 : 0;
    figures.WindowThreadFlushes = int(disk.OnWindowThread().size()) - flushesBefore;
    // What the outcomes handed over meanwhile (a note in the info log, a counter) is on its way
    // through the same slow disk, which the caller may take away once this returns.
    wait();
    return figures;
}

// The worst of the iterations of one benchmark.
struct WorstHold {
    double LongestMs = 0;
    double DurableMs = 0;
    int WindowThreadFlushes = 0;
    bool Settled = true;

    void Add(const HoldFigures& f) {
        LongestMs = std::max(LongestMs, f.LongestMs);
        DurableMs = std::max(DurableMs, f.DurableMs);
        WindowThreadFlushes = std::max(WindowThreadFlushes, f.WindowThreadFlushes);
        Settled = Settled && f.Settled;
    }
    void Report(benchmark::State& state) const {
        state.counters["LongestHoldMs"] = LongestMs;
        state.counters["HoldFractionOf100Ms"] = LongestMs / kHoldGoalMs;
        state.counters["DurableMs"] = DurableMs;
        state.counters["WindowThreadFlushes"] = WindowThreadFlushes;
        if (!Settled) state.SkipWithError("a write did not finish");
    }
};

int FlushDelayMs(const benchmark::State& state) { return int(state.range(0)); }

// The main window as the folder views see it, with the real message viewer.
struct ViewerHost : IFolderViewsHost {
    explicit ViewerHost(Foundation& f) : Viewer(f, nullptr, [] {}) {}
    void SetMessageLogShown(int) override {}
    void MainFormSetUp() override {}
    void EnableEditorGUI(bool) override {}
    void HotListAdd(int, int) override {}
    bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                  std::function<void(bool shown)> shown) override {
        return Viewer.LoadText(folder, file, next, previous, type, std::move(shown));
    }
    void ShowInfoLogGrid() override {}
    void ShowPopup(FolderGridKind, int, int) override {}
    void HandleEditorShortcutKeys(int&, int) override {}
    MessageForm Viewer;
};

// Every write of the folder views' world: the foundation's writer and the settings store's.
std::function<void()> WaitForWrites(FolderViewsWorld& world) {
    return [&world] {
        world.f->Writes.WaitForAll();
        world.settings.WaitForWrites();
    };
}

// Return on an unread message of the inbox view: the viewer shows it and its read mark goes to
// in.idx.
void SlowDiskHold_OpenUnreadMessage(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    FolderViewsWorld world;
    WriteInboxStore(world.f->gInboxDir, IndexSpelling::Small);
    ViewerHost host(*world.f);
    // The read marks go through the inbox index's owner, as the main window joins them.
    const ReadMarkIndexes indexes{&world.m->InboxStore, &world.m->EgcStore};
    host.Viewer.MarkIndexes = &indexes;
    world.views->Host = &host;
    world.views->InboxButton_Click();
    while (world.views->InboxLoadPending()) RunFor(10);
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    int i = 0;
    bool marked = true;
    for (auto _ : state) {
        // Every third message is unread; one from the middle of the index each time.
        const QString name = InboxFileName((kStoreLines / 2 / 3 + i++) * 3);
        world.inbox.SetRow(world.inbox.FindRow(0, name));
        if (!world.inbox.RowBold(world.inbox.Row())) return state.SkipWithError("the message was not unread");
        // The viewer reads the message on the writer and hands the mark over once it shows it.
        worst.Add(MeasureHold(disk, [&] { world.views->OpenSelectedInboxMessage(); }, WaitForWrites(world),
                              [&] { return !host.Viewer.Loading() && !world.f->Writes.Busy(); }));
        QFile index(world.f->gInboxDir + "/" + InboxIndexName(IndexSpelling::Small));
        marked = marked && index.open(QIODevice::ReadOnly) && index.readAll().contains(":Yes:" + name.toLatin1());
    }
    host.Viewer.hide();
    if (!marked) return state.SkipWithError("a read mark did not reach the index");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_OpenUnreadMessage)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(3))->UseRealTime();

// The viewer's wrap choice and its placement, as it saves them.
void SlowDiskHold_SettingsSave(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    FolderViewsWorld world;
    Foundation& f = *world.f;
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    int i = 0;
    for (auto _ : state) {
        ++i;
        worst.Add(MeasureHold(
            disk,
            [&] {
                SaveAppSettingOrTellOnce(f, "MessageForm.CheckWrap_Click", f.gProductName, "MessageForm", "WrapText",
                                         i % 2 ? "1" : "0");
                SavePlacementValues(f, f.gProductName, "MessageForm", QRect(100 + i, 100, 640, 480), 0);
            },
            WaitForWrites(world), [] { return true; }));
    }
    if (world.settings.Get(f.gProductName, "MessageForm", "WrapText", {}) != (i % 2 ? "1" : "0"))
        return state.SkipWithError("the setting was not kept");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_SettingsSave)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// OK in Setup > Settings...: the settings store's values and the settings file, as the dialog
// stores them.
void SlowDiskHold_GeneralSettingsOk(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    FolderViewsWorld world;
    Foundation& f = *world.f;
    ReadIniFile(f);
    f.Writes.WaitForAll();
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    int i = 0;
    bool stored = true;
    for (auto _ : state) {
        GeneralSettings s;
        s.PageLines = QString::number(50 + i % 10);
        s.LineWidth = "80";
        s.WrapMargin = "5";
        s.DefaultMsgType = "E-Mail";
        s.DefaultMsgFormat = "7-bit";
        s.ShowInHarbourButton = ++i % 2;
        GeneralSettingsNotStored failed;
        worst.Add(MeasureHold(disk, [&] { failed = StoreGeneralSettings(*world.link, s); }, WaitForWrites(world),
                              [] { return true; }));
        stored = stored && failed.What == GeneralSettingsNotStored::Nothing;
    }
    if (!stored) return state.SkipWithError("the settings were not stored");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_GeneralSettingsOk)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// The stores of a ship with the sent-items view opened on them, what the opening left to the event
// loop (drawing the rows) done, so that it is not counted against what follows.
struct SentItemsShown {
    FolderViewsWorld world;
    SentItemsShownWindow window{*world.views};

    SentItemsShown() {
        WriteSentItemsStore(world.f->gOutboxDir, IndexSpelling::Small);
        world.m->Window = &window;
        // The folder's owner reads it at the start, on the data disk's writer.
        world.m->SentItems.Reload();
        while (!world.m->SentItems.Loaded()) RunFor(10);
        world.views->OutboxButton_Click();
        while (GetSentItemsLoad(*world.m).Pending()) RunFor(10);
        RunFor(300);
    }
    ~SentItemsShown() { world.m->Window = nullptr; }
};

// A delivery status for one submission in the middle of OUT.IDX while the sent-items view shows
// it: the row shows the new status once it is on the disk.
void SlowDiskHold_OutboxStatusChange(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    SentItemsShown shown;
    FolderViewsWorld& world = shown.world;
    cOutBox& outBox = GetOutBox(*world.m);
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    int i = 0;
    bool changed = true;
    for (auto _ : state) {
        const int line = kStoreLines / 2 + i++;
        const QString status = i % 2 ? QStringLiteral("Failed") : QStringLiteral("Delivered");
        const QString file = OutboxFileName(line);
        int lines = 0;
        worst.Add(MeasureHold(
            disk, [&] { lines = outBox.UpdateOutBox("112", QString::number(line), "", "", status, false); },
            WaitForWrites(world), [&] {
                const int row = world.sent.FindRow(0, file);
                return row > 0 && world.sent.TextMatrix(row, 9) == status;
            }));
        changed = changed && lines == 1;
    }
    if (!changed) return state.SkipWithError("the line was not found");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_OutboxStatusChange)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// The operator deletes a sent item in the middle of OUT.IDX from the sent-items view, answering
// no question: its line leaves the log, then its file the folder.
void SlowDiskHold_SentItemDelete(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    SentItemsShown shown;
    FolderViewsWorld& world = shown.world;
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    int i = 0;
    bool deleted = true;
    for (auto _ : state) {
        const QString file = OutboxFileName(kStoreLines / 2 + i++);
        const QString path = AddBackslash(world.f->gOutboxDir) + file;
        QFile(path).open(QIODevice::WriteOnly);
        const int row = world.sent.FindRow(0, file);
        if (row < 1) return state.SkipWithError("the sent item is not shown");
        world.sent.SetRow(row);
        worst.Add(MeasureHold(
            disk, [&] { world.views->DeleteSelectedSentItems(false); }, WaitForWrites(world),
            [&] { return !QFile::exists(path); }));
        deleted = deleted && world.sent.FindRow(0, file) < 1 && !QFile::exists(path);
    }
    if (!deleted) return state.SkipWithError("a sent item was not deleted");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_SentItemDelete)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// A connected transceiver in the Atlantic West with its stations and an e-mail provider, the
// editor holding a message to a telex name of the address book, over the stores of a ship with
// the sent-items view shown.
struct SendWorld : SentItemsShown {
    test::FakeMessageEditor editor;
    // The day the names of new sent items are given for.
    test::ManualClock clock;

    SendWorld() {
        world.os.Clock = &clock;
        Foundation& f = *world.f;
        f.gSession.SetMesConnected(true);
        f.gConfiguration.SetLastOcean(kOceanAorW);
        f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
        InitDestinationTypeNames(f);
        const QString book = world.data.path() + "/addressbook/";
        QDir().mkpath(book);
        QFile file(book + "address.dat");
        if (file.open(QIODevice::WriteOnly)) file.write("Agent:Telex:7:47123456\r\nOps:Email:7:ops@owner.example\r\n");
        file.close();
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}, {"[addressbook]", book}, {"[Default ISP]", "Shore Mail"}};
        IspRecord isp;
        isp.Name = "Shore Mail";
        isp.AddressType = "Direct";
        isp.Address = "5678";
        isp.ToPrefix = "To: ";
        f.gIspList = {isp};
        world.m->AddressBook.Load();
        while (!world.m->AddressBook.Loaded()) RunFor(10);
        world.m->Editor = &editor;
    }
    ~SendWorld() {
        world.m->Editor = nullptr;
        world.os.Clock = nullptr;
    }
    // The queue as a send leaves it, emptied for the next one.
    void Reset() {
        world.link->Dialogue.CommandQueue.clear();
        world.link->Requests.SentFileChecks.clear();
    }
};

// A send from a form (the one-call send to a telex number): answered "being processed" once its
// file and log line are on the disk, then queued for the transceiver.
void SlowDiskHold_FormsSend(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    SendWorld send;
    FolderViewsWorld& world = send.world;
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    bool sent = true;
    for (auto _ : state) {
        send.Reset();
        std::optional<qint16> code;
        worst.Add(MeasureHold(
            disk,
            [&] {
                CTransmission(*world.m).SendMessageToAddress("4712345", 1, 1, "Noon", "All well", nullptr,
                                                             [&](const CTransmission::SendAnswer& a) { code = a.Code; });
            },
            WaitForWrites(world), [&] { return code.has_value(); }));
        sent = sent && code == SendResult::Submitted && world.link->Dialogue.CommandQueue.contains("tx ");
    }
    if (!sent) return state.SkipWithError("a message was not sent");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_FormsSend)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// OK in the Send dialogue for the editor's message to a telex name and an e-mail name: two
// submissions; the editor is emptied and the sent items shown once both are on the disk.
void SlowDiskHold_EditorSend(benchmark::State& state) {
    if (!CanBuildWindows()) return state.SkipWithError("needs a QApplication");
    SendWorld send;
    FolderViewsWorld& world = send.world;
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    bool sent = true;
    for (auto _ : state) {
        send.Reset();
        send.editor.Fields[0] = "Agent;Ops;";
        send.editor.Subject = "Noon";
        send.editor.Text = "All well";
        std::optional<SendEnd> ended;
        worst.Add(MeasureHold(
            disk,
            [&] {
                if (SendEditorMessage(*world.m, SendingChoices{}, nullptr, [&](SendEnd e) { ended = e; }) !=
                    SendEnd::Submitting)
                    ended = SendEnd::Failed;
            },
            WaitForWrites(world), [&] { return ended.has_value() && !GetSentItemsLoad(*world.m).Pending(); }));
        sent = sent && ended == SendEnd::Sent && world.link->Dialogue.CommandQueue.count("tx ") == 2;
    }
    if (!sent) return state.SkipWithError("a message was not sent");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_EditorSend)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// A received message of 64 KB stored from the transceiver's answer; its delete goes out once it is
// on the disk.
void SlowDiskHold_InboxMessageStore(benchmark::State& state) {
    Application();
    InboxStoreWorld w;
    WriteInboxStore(w.inbox, IndexSpelling::Small);
    w.ReadInbox();
    const QString reply = w.Fetched(64 * 1024);
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    bool stored = true;
    for (auto _ : state) {
        // A new reference each time, so that every message is new to the index.
        ++w.m.gInboxLog[0].Reference;
        w.link.Dialogue.CommandQueue.clear();
        worst.Add(MeasureHold(
            disk, [&] { Transfer_IN_To_PC(w.m, reply); },
            [&] {
                w.f.Writes.WaitForAll();
                w.settings.WaitForWrites();
            },
            [&] { return !w.m.InboxStore.Waiting(); }));
        stored = stored && w.link.Dialogue.CommandQueue == "delete IN.001\r\n";
    }
    if (!stored) return state.SkipWithError("a message was not stored");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_InboxMessageStore)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

// One EGC fetched and stored; its delete goes out once it is on the disk.
void SlowDiskHold_EgcStore(benchmark::State& state) {
    Application();
    EgcStoreWorld s;
    WriteEgcStore(s.dir, IndexSpelling::Small);
    s.ReadFolder();
    SlowDisk disk(FlushDelayMs(state));
    WorstHold worst;
    bool stored = true;
    for (auto _ : state) {
        s.ListAndLog(7);
        const QString reply = s.Fetched(7);
        worst.Add(MeasureHold(
            disk, [&] { s.e->gEGC.Transfer(reply); },
            [&] {
                s.f->Writes.WaitForAll();
                s.settings.WaitForWrites();
            },
            [&] { return s.link->Dialogue.CommandQueue.contains("delete EGC.007"); }));
        stored = stored && s.link->Dialogue.CommandQueue.contains("delete EGC.007");
    }
    if (!stored) return state.SkipWithError("an EGC was not stored");
    worst.Report(state);
}
BENCHMARK(SlowDiskHold_EgcStore)->Arg(0)->Arg(150)->ArgName("flushDelayMs")->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(5))->UseRealTime();

}  // namespace
