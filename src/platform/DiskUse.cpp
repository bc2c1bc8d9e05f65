#include "platform/DiskUse.h"

#include <QDir>
#include <atomic>
#include <mutex>
#include <vector>

namespace tidepost {

namespace {

struct Watches {
    std::atomic<int> Count{0};
    std::mutex Mutex;
    std::vector<IDiskUseWatch*> List;
};

// Never destroyed: a writer's thread let go of at the program's end may still use the disk.
Watches& Installed() {
    static Watches* watches = new Watches;
    return *watches;
}

}  // namespace

void NoteDiskUse(const char* routine, const QString& path) {
    Watches& w = Installed();
    if (w.Count.load(std::memory_order_acquire) == 0) return;
    std::vector<IDiskUseWatch*> list;
    {
        const std::lock_guard lock(w.Mutex);
        list = w.List;
    }
    // Called without the lock: a watch that holds the use must not hold the others' notes.
    for (IDiskUseWatch* watch : list) watch->Used(routine, path);
}

ScopedDiskUseWatch::ScopedDiskUseWatch(IDiskUseWatch& watch) : m_watch(watch) {
    Watches& w = Installed();
    const std::lock_guard lock(w.Mutex);
    w.List.push_back(&watch);
    w.Count.fetch_add(1, std::memory_order_release);
}

ScopedDiskUseWatch::~ScopedDiskUseWatch() {
    Watches& w = Installed();
    const std::lock_guard lock(w.Mutex);
    std::erase(w.List, &m_watch);
    w.Count.fetch_sub(1, std::memory_order_release);
}

bool IsPathInside(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString p = QDir::cleanPath(path);
    const QString d = QDir::cleanPath(folder);
    return p == d || p.startsWith(d.endsWith(u'/') ? d : d + u'/');
}

}  // namespace tidepost
