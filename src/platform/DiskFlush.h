#pragma once
#include <QByteArray>
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

// Every flush of a file or a folder to the disk goes through here, so that a slow or failing
// disk can be stood in for: a flush can take a frame and more on an aged disk or an SD card.
class IDiskFlush {
public:
    virtual ~IDiskFlush() = default;
    // Flushes the open file or folder `fd`, named `name` (for a stand-in that holds or fails some
    // flushes only); 0 or an errno value.
    virtual int Flush(int fd, const QByteArray& name) = 0;
};

// The file or folder at `path` flushed to the disk (its content and its own entry's metadata).
FileError FlushPath(const QString& path);
// The folder that holds `path` flushed: the names in it, a new or renamed one too, are on the disk.
FileError FlushFolderOf(const QString& path);
// The open file `fd`, named `name`, flushed.
FileError FlushDescriptor(int fd, const QByteArray& name);

// Puts `flush` in place of the disk's own flush for every thread while it lives (one at a time).
// Process-wide, since flushes run on the background writer's thread as well as the window's.
class ScopedDiskFlush {
public:
    explicit ScopedDiskFlush(IDiskFlush& flush);
    ~ScopedDiskFlush();
    ScopedDiskFlush(const ScopedDiskFlush&) = delete;
    ScopedDiskFlush& operator=(const ScopedDiskFlush&) = delete;
    // The flush it stands in place of, for a stand-in that takes some flushes only.
    IDiskFlush& Before() const { return *m_before; }

private:
    IDiskFlush* m_before = nullptr;
};

}  // namespace tidepost
