#include "platform/FileBeneath.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DiskUse.h"

namespace tidepost {

namespace {

// Opens `name` in the folder `dir` (or, for the first part, in the folder at `folderPath`).
int OpenIn(int dir, const QByteArray& folderPath, const QByteArray& name, int flags) {
    for (;;) {
        const int fd = dir >= 0 ? ::openat(dir, name.constData(), flags) : ::open((folderPath + '/' + name).constData(), flags);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// The entry of the folder `dir` (or the one at `folderPath`) whose name is `part` ignoring case;
// empty when there is none.
QByteArray EntryIgnoringCase(int dir, const QByteArray& folderPath, const QString& part) {
    const int listing = dir >= 0 ? ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                 : ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return {};
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return {};
    }
    QByteArray found;
    while (const dirent* e = ::readdir(entries)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        if (QFile::decodeName(name).compare(part, Qt::CaseInsensitive) == 0) {
            found = name;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

bool ReadAll(int fd, qint64 size, QByteArray& bytes) {
    // One read takes a file of the size it was found to have; a file that grew meanwhile is read on.
    bytes.resize(static_cast<qsizetype>(size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
        if (got == size && got < bytes.size()) break;  // a short read at the size found: the end
    }
    bytes.truncate(got);
    return true;
}

// The first `most` bytes of the file (fewer where it ends before).
bool ReadSome(int fd, qint64 most, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(most));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);
    return true;
}

}  // namespace

FileBeneath ReadFileBeneath(const QString& folder, const QStringList& parts, qint64 most) {
    NoteDiskUse("ReadFileBeneath", folder + u'/' + parts.join(u'/'));
    FileBeneath file;
    if (folder.isEmpty() || parts.isEmpty()) return file;
    const QByteArray folderPath = QFile::encodeName(folder);
    QString path = folder;
    int dir = -1;
    const auto closeDir = [&dir] {
        if (dir >= 0) ::close(dir);
        dir = -1;
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/') || part.contains(QChar(0))) {
            closeDir();
            return file;
        }
        const bool last = i == parts.size() - 1;
        // The file itself is opened without waiting, so a pipe left in the folder cannot hold the
        // server; what it is decides after.
        const int flags = O_NOFOLLOW | O_CLOEXEC | (last ? O_RDONLY | O_NONBLOCK : O_RDONLY | O_DIRECTORY);
        QByteArray name = QFile::encodeName(part);
        int fd = OpenIn(dir, folderPath, name, flags);
        if (fd < 0 && errno == ENOENT) {
            name = EntryIgnoringCase(dir, folderPath, part);
            if (!name.isEmpty()) fd = OpenIn(dir, folderPath, name, flags);
        }
        const int error = errno;
        closeDir();
        if (fd < 0) {
            // A link (ELOOP), a file where a folder should be, a name not there: no such file.
            if (error == EACCES || error == EIO || error == EMFILE || error == ENFILE || error == ENOMEM) {
                file.Result = FileBeneath::Unreadable;
                file.Error = FileErrorFromErrno(error);
            }
            return file;
        }
        path += u'/' + QFile::decodeName(name);
        dir = fd;
    }
    struct stat st {};
    if (::fstat(dir, &st) != 0) {
        file.Result = FileBeneath::Unreadable;
        file.Error = FileErrorFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        file.Result = FileBeneath::Missing;
    } else if (!(most >= 0 && st.st_size >= most ? ReadSome(dir, most, file.Bytes) : ReadAll(dir, st.st_size, file.Bytes))) {
        file.Result = FileBeneath::Unreadable;
        file.Error = FileErrorFromErrno(errno);
        file.Bytes.clear();
    } else {
        // A file that grew while it was read is still cut where the reader asked.
        if (most >= 0 && file.Bytes.size() > most) file.Bytes.truncate(static_cast<qsizetype>(most));
        file.Result = FileBeneath::Read;
        file.Path = path;
        file.Stamp = StampOf(st);
    }
    closeDir();
    return file;
}

}  // namespace tidepost
