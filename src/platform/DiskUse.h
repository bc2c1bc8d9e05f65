#pragma once
#include <QString>

namespace tidepost {

// Every use of a file or folder by the platform's file routines is noted here first, so that a
// test can see it and stand in for the disk: find a use of the data folder made on the window
// thread (a disk that stops answering would stop the window there, and the alarms and the exit
// with it), as a strict mode does, or hold the uses of a folder, as a network share or a disk gone
// to sleep does. In a running program nothing watches, and a note costs one load.
void NoteDiskUse(const char* routine, const QString& path);

// Called on the thread that set it at the start of each of its uses of the disk, before any watch:
// a writer's thread stamps when each of its calls began, so that one call that does not come back
// is told apart from many slow ones. None by default; `context` is handed back to it.
using DiskCallBegins = void (*)(void* context);
void SetThreadDiskCallBegins(DiskCallBegins begins, void* context);

// What watches the uses while it is installed: any thread calls it, the one using the disk.
class IDiskUseWatch {
public:
    virtual ~IDiskUseWatch() = default;
    virtual void Used(const char* routine, const QString& path) = 0;
};

// Installs `watch` for every thread while it lives; several may be installed at once.
class ScopedDiskUseWatch {
public:
    explicit ScopedDiskUseWatch(IDiskUseWatch& watch);
    ~ScopedDiskUseWatch();
    ScopedDiskUseWatch(const ScopedDiskUseWatch&) = delete;
    ScopedDiskUseWatch& operator=(const ScopedDiskUseWatch&) = delete;

private:
    IDiskUseWatch& m_watch;
};

// Whether `path` is `folder` or lies inside it (both as given, "/" separated).
bool IsPathInside(const QString& path, const QString& folder);

}  // namespace tidepost
