/*
 * Flushes files and folders to the disk through one process-wide, replaceable IDiskFlush that
 * starts as a wrapper around fsync. FlushPath and FlushFolderOf open the path read-only, pass the
 * descriptor to FlushDescriptor and close it again. FlushDescriptor notes the use and maps a
 * nonzero errno to a FileError. ScopedDiskFlush swaps another flush in while it lives and puts the
 * previous one back when destroyed, so overlapping scopes must end in the reverse order they
 * began.
 */
#include "platform/DiskFlush.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/DiskUse.h"

namespace tidepost {

namespace {

class SystemFlush : public IDiskFlush {
public:
    int Flush(int fd, const QByteArray&) override {
        // A flush cut short by a signal (EINTR) is retried; any other failure returns its errno at
        // once.
        while (::fsync(fd) != 0) {
            if (errno != EINTR) return errno;
        }
        return 0;
    }
};

std::atomic<IDiskFlush*>& Installed() {
    static SystemFlush system;
    // The atomic pointer lets every thread load the current flush without a lock.
    static std::atomic<IDiskFlush*> installed{&system};
    return installed;
}

FileError FlushOpened(const QByteArray& name, int flags) {
    NoteDiskUse("Flush", QFile::decodeName(name));
    // A folder opens only for reading, so the same access serves files and folders.
    const int fd = ::open(name.constData(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno);
    // The descriptor is closed whatever the flush gave; only the flush's error is reported.
    const FileError err = FlushDescriptor(fd, name);
    ::close(fd);
    return err;
}

}  // namespace

FileError FlushDescriptor(int fd, const QByteArray& name) {
    NoteDiskUse("FlushDescriptor", QFile::decodeName(name));
    if (const int err = Installed().load(std::memory_order_acquire)->Flush(fd, name)) return FileErrorFromErrno(err);
    return {};
}

// The file itself, never a link's target, and without waiting where a pipe took its name.
FileError FlushPath(const QString& path) { return FlushOpened(QFile::encodeName(path), O_NOFOLLOW | O_NONBLOCK); }

FileError FlushFolderOf(const QString& path) {
    // A relative path is taken against the working folder, and O_DIRECTORY makes a non-folder
    // there fail.
    return FlushOpened(QFile::encodeName(QFileInfo(path).absolutePath()), O_DIRECTORY);
}

// The exchange hands back the flush installed before, kept for Before() and the restore.
ScopedDiskFlush::ScopedDiskFlush(IDiskFlush& flush) : m_before(Installed().exchange(&flush)) {}

ScopedDiskFlush::~ScopedDiskFlush() { Installed().store(m_before); }

}  // namespace tidepost
