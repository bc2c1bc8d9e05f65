#include "platform/DiskUse.h"

#include <QDir>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tidepost {

namespace {

// An installed watch, and how many threads are in its Used now: its end waits for them, so that
// no thread calls a watch that has gone.
struct Entry {
    IDiskUseWatch* Watch = nullptr;
    int Busy = 0;  // under the mutex
    bool Gone = false;
};

struct Watches {
    std::atomic<int> Count{0};
    std::mutex Mutex;
    std::condition_variable Left;
    std::vector<std::shared_ptr<Entry>> List;
};

// Never destroyed: a writer's thread let go of at the program's end may still use the disk.
Watches& Installed() {
    static Watches* watches = new Watches;
    return *watches;
}

thread_local DiskCallBegins tCallBegins = nullptr;
thread_local void* tCallContext = nullptr;

}  // namespace

void SetThreadDiskCallBegins(DiskCallBegins begins, void* context) {
    tCallBegins = begins;
    tCallContext = context;
}

void NoteDiskUse(const char* routine, const QString& path) {
    if (tCallBegins) tCallBegins(tCallContext);
    Watches& w = Installed();
    if (w.Count.load(std::memory_order_acquire) == 0) return;
    std::vector<std::shared_ptr<Entry>> list;
    {
        const std::lock_guard lock(w.Mutex);
        list = w.List;
    }
    // Each called without the lock: a watch that holds the use must not hold the others' notes,
    // nor the end of another watch.
    for (const std::shared_ptr<Entry>& entry : list) {
        {
            const std::lock_guard lock(w.Mutex);
            if (entry->Gone) continue;
            ++entry->Busy;
        }
        entry->Watch->Used(routine, path);
        const std::lock_guard lock(w.Mutex);
        --entry->Busy;
        w.Left.notify_all();
    }
}

ScopedDiskUseWatch::ScopedDiskUseWatch(IDiskUseWatch& watch) : m_watch(watch) {
    Watches& w = Installed();
    const std::lock_guard lock(w.Mutex);
    auto entry = std::make_shared<Entry>();
    entry->Watch = &watch;
    w.List.push_back(std::move(entry));
    w.Count.fetch_add(1, std::memory_order_release);
}

ScopedDiskUseWatch::~ScopedDiskUseWatch() {
    Watches& w = Installed();
    std::unique_lock lock(w.Mutex);
    const auto at = std::find_if(w.List.begin(), w.List.end(), [this](const auto& e) { return e->Watch == &m_watch; });
    if (at == w.List.end()) return;
    const std::shared_ptr<Entry> entry = *at;
    w.List.erase(at);
    entry->Gone = true;
    w.Count.fetch_sub(1, std::memory_order_release);
    w.Left.wait(lock, [&entry] { return entry->Busy == 0; });
}

bool IsPathInside(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString p = QDir::cleanPath(path);
    const QString d = QDir::cleanPath(folder);
    return p == d || p.startsWith(d.endsWith(u'/') ? d : d + u'/');
}

}  // namespace tidepost
