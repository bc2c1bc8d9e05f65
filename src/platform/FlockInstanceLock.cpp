#include "platform/FlockInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DiskUse.h"
#include "platform/RuntimeFolder.h"

namespace tidepost {

namespace {

InstanceClaim OpenFailed(const QString& path) {
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        return {InstanceClaim::Failed, {kErrPermissionDenied, QStringLiteral("Permission denied")}, path};
    return {InstanceClaim::Failed, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, path};
}

// Locks the open lock file `fd` for this copy; on any outcome but Claimed it is closed.
InstanceClaim Lock(int fd, const QString& path) {
    int locked = -1;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return {InstanceClaim::Claimed, {}, path};
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {InstanceClaim::HeldByAnother, {}, path};
    return {InstanceClaim::Failed, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, path};
}

bool UsableFolder(const QString& folder) {
    return !folder.isEmpty() && !QDir::isRelativePath(folder) && QFileInfo(folder).isDir();
}

}  // namespace

FlockInstanceLock::FlockInstanceLock(QString folder) : m_folder(std::move(folder)) {}

FlockInstanceLock::~FlockInstanceLock() {
    // Closing lets go of the lock. The file stays: removing it could let a copy that has just
    // opened it lock a file no other copy can find.
    if (m_fd >= 0) ::close(m_fd);
}

InstanceClaim FlockInstanceLock::Claim(const std::function<QString()>& fallbackFolder) {
    if (m_fd >= 0) return {InstanceClaim::Claimed, {}, m_path};
    QString folder = m_folder;
    // "" when the user has no runtime folder of their own; a relative name would then put the
    // lock in whatever folder the program was started from.
    if (folder.isEmpty()) folder = UserRuntimeFolder();
    if (folder.isEmpty() && fallbackFolder) folder = fallbackFolder();
    m_path = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Tidepost.lock"));
    if (!m_path.isEmpty()) NoteDiskUse("FlockInstanceLock", m_path);
    if (!UsableFolder(folder))
        return {InstanceClaim::Failed, {kErrPathNotFound, QStringLiteral("Path not found")}, m_path};

    const QByteArray path = QFile::encodeName(m_path);
    int fd = -1;
    do fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return OpenFailed(m_path);
    const InstanceClaim claim = Lock(fd, m_path);
    if (claim.outcome != InstanceClaim::Claimed) return claim;
    // Who holds it, for a person who looks; nothing relies on it.
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\ntidepost\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, holder.constData(), size_t(holder.size()));
    m_fd = fd;
    return claim;
}

FlockDataFolderLock::~FlockDataFolderLock() {
    // As the user's lock: closing lets go of it, and the file stays.
    if (m_fd >= 0 && !m_untilTheProcessEnds) ::close(m_fd);
}

void FlockDataFolderLock::LetGo() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

InstanceClaim FlockDataFolderLock::Claim(const QString& dataFolder) {
    if (m_fd >= 0) return {InstanceClaim::Claimed, {}, m_path};
    m_path = dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("Tidepost-data.lock"));
    if (!m_path.isEmpty()) NoteDiskUse("FlockDataFolderLock", m_path);
    if (!UsableFolder(dataFolder))
        return {InstanceClaim::Failed, {kErrPathNotFound, QStringLiteral("Path not found")}, m_path};

    const QByteArray path = QFile::encodeName(m_path);
    int fd = -1;
    // Read-only is all a lock needs, and all another account's file lets it do. Never waits: a
    // pipe put in its place would hold the start until someone wrote into it.
    do fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return OpenFailed(m_path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {InstanceClaim::Failed, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, m_path};
    }
    // Made by this account under a umask that shuts the others out: they could no longer tell
    // whether a copy runs. Only then is anything changed.
    constexpr mode_t kReadableByAll = S_IRUSR | S_IRGRP | S_IROTH;
    if (st.st_uid == ::geteuid() && (st.st_mode & kReadableByAll) != kReadableByAll)
        (void)::fchmod(fd, (st.st_mode & 07777) | kReadableByAll);
    const InstanceClaim claim = Lock(fd, m_path);
    if (claim.outcome == InstanceClaim::Claimed) m_fd = fd;
    return claim;
}

}  // namespace tidepost
