#include "platform/FolderChangeWatch.h"

#include <QFile>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/DiskUse.h"

namespace tidepost {

namespace {

// Everything that can make a file of the folder read differently, and the folder's own end.
constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderChangeWatch::~FolderChangeWatch() { Stop(); }

bool FolderChangeWatch::Watch(const QString& folder) {
    if (folder.isEmpty()) return false;
    if (m_folders.count(folder)) return true;
    NoteDiskUse("FolderChangeWatch", folder);
    if (m_fd < 0) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0) return false;
    }
    if (::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kChanges) < 0) return false;
    m_folders.insert(folder);
    return true;
}

bool FolderChangeWatch::Changed() {
    if (m_fd < 0) return false;
    alignas(struct inotify_event) char buffer[4096];
    ssize_t n;
    do n = ::read(m_fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    // Something changed, the queue overflowed, or the watch broke: in every case nothing seen
    // before may be trusted. Starting afresh also drops whatever else is queued.
    Stop();
    return true;
}

void FolderChangeWatch::Stop() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_folders.clear();
}

}  // namespace tidepost
