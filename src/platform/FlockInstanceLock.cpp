#include "platform/FlockInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/RuntimeFolder.h"

namespace tidepost {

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
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        return {InstanceClaim::Failed, {kErrPathNotFound, QStringLiteral("Path not found")}, m_path};

    const QByteArray path = QFile::encodeName(m_path);
    int fd = -1;
    do fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return {InstanceClaim::Failed, {kErrPermissionDenied, QStringLiteral("Permission denied")}, m_path};
        return {InstanceClaim::Failed, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, m_path};
    }
    int locked = -1;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {InstanceClaim::HeldByAnother, {}, m_path};
        return {InstanceClaim::Failed, {kErrPathFileAccess, QStringLiteral("Path/File access error")}, m_path};
    }
    // Who holds it, for a person who looks; nothing relies on it.
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\ntidepost\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, holder.constData(), size_t(holder.size()));
    m_fd = fd;
    return {InstanceClaim::Claimed, {}, m_path};
}

}  // namespace tidepost
