#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/HeapTuning.h"

namespace tidepost {

namespace {
FileError WriteAll(int fd, const QByteArray& content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileErrorFromErrno(errno);
        }
        done += n;
    }
    return {};
}

// Creates (or empties) the staging file, writes the content and flushes it to disk (unless told to
// leave that for later).
FileError WriteStaging(const QString& staging, const QByteArray& content, Flush flush = Flush::Now) {
    const int fd = ::open(QFile::encodeName(staging).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ENOENT && !QFileInfo(staging).dir().exists()) return {kErrPathNotFound, "Path not found"};
        return FileErrorFromErrno(errno);
    }
    FileError err = WriteAll(fd, content);
    if (!err && flush == Flush::Now) err = FlushDescriptor(fd, QFile::encodeName(staging));
    if (::close(fd) != 0 && !err) err = FileErrorFromErrno(errno);
    return err;
}

// Gives the staged file the target's name in place of the old file, and has the folder keep the
// new name: until the folder is flushed, a power cut may bring the old file back.
FileError MoveOverOriginal(const QByteArray& staging, const QString& path) {
    if (::rename(staging.constData(), QFile::encodeName(path).constData()) != 0) return FileErrorFromErrno(errno);
    return FlushFolderOf(path);
}

const FileError kAlreadyExists{kErrFileAlreadyExists, "File already exists"};

// Gives the staged file the target's name unless a file of that name exists; the staging name
// stays for the caller to remove.
FileError MoveIntoPlaceNoReplace(const QByteArray& staging, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return {};
    if (errno == EEXIST) return kAlreadyExists;
    if (errno != EINVAL && errno != ENOSYS) return FileErrorFromErrno(errno);
    // A file system without the exclusive rename: a hard link fails just as surely on a taken name.
    if (::link(staging.constData(), target.constData()) == 0) return {};
    if (errno == EEXIST) return kAlreadyExists;
    return FileErrorFromErrno(errno);
}
}  // namespace

FileError WriteFileAtomic(const QString& path, const QByteArray& content, const QString& stagingPath) {
    WaitForBackgroundWrites(path);
    const QString staging = stagingPath.isEmpty() ? path + ".tmp~" : stagingPath;
    const QByteArray stagingName = QFile::encodeName(staging);
    FileError err = WriteStaging(staging, content);
    if (!err) err = MoveOverOriginal(stagingName, path);
    // A failed flush of the folder after the rename leaves nothing to remove.
    if (err) ::unlink(stagingName.constData());
    return err;
}

namespace {
// Copies [from, to) of `source` (to -1: up to its end) to the end of `target`, in the system where
// it can; false with errno on a failure, and on a source that ends before `to`.
bool CopyRange(int source, int target, qint64 from, qint64 to) {
    bool bySystem = true;
    off_t at = from;
    for (;;) {
        const qint64 left = to < 0 ? qint64(1) << 30 : to - at;
        if (left <= 0) return true;
        ssize_t n = -1;
        if (bySystem) {
            n = ::copy_file_range(source, &at, target, nullptr, size_t(left), 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                bySystem = false;
                continue;
            }
        } else {
            char buffer[65536];
            n = ::pread(source, buffer, size_t(std::min<qint64>(left, sizeof buffer)), at);
            if (n > 0) {
                if (WriteAll(target, QByteArray::fromRawData(buffer, n))) return false;
                at += n;
            }
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            if (to < 0) return true;
            errno = EIO;  // the file ended before the part to copy
            return false;
        }
    }
}
}  // namespace

FileError SpliceFileAtomic(int source, const QString& path, const std::vector<FileSplice>& splices,
                           const QString& stagingPath) {
    WaitForBackgroundWrites(path);
    // The caller read the file before this wait: where a write it waited for put another file in
    // its place, the splices were found in a file that is gone, and copying from it would undo
    // that write.
    struct stat opened {}, now {};
    if (::fstat(source, &opened) != 0 || ::stat(QFile::encodeName(path).constData(), &now) != 0 ||
        opened.st_dev != now.st_dev || opened.st_ino != now.st_ino)
        return {kErrPathFileAccess, "Path/File access error"};
    const QString staging = stagingPath.isEmpty() ? path + ".tmp~" : stagingPath;
    const QByteArray stagingName = QFile::encodeName(staging);
    const int target = ::open(stagingName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (target < 0) {
        if (errno == ENOENT && !QFileInfo(staging).dir().exists()) return {kErrPathNotFound, "Path not found"};
        return FileErrorFromErrno(errno);
    }
    FileError err;
    qint64 copied = 0;  // the source's bytes taken over or given way so far
    for (const FileSplice& splice : splices) {
        if (!CopyRange(source, target, copied, splice.Offset)) {
            err = FileErrorFromErrno(errno);
            break;
        }
        if ((err = WriteAll(target, splice.Bytes))) break;
        copied = splice.Offset + splice.Length;
    }
    struct stat st {};
    if (!err && (::fstat(source, &st) != 0 || st.st_size < copied)) err = {kErrPathFileAccess, "Path/File access error"};
    if (!err && !CopyRange(source, target, copied, -1)) err = FileErrorFromErrno(errno);
    if (!err) err = FlushDescriptor(target, stagingName);
    if (::close(target) != 0 && !err) err = FileErrorFromErrno(errno);
    if (!err) err = MoveOverOriginal(stagingName, path);
    if (err) ::unlink(stagingName.constData());
    return err;
}

QString NewFileStagingPath(const QString& path) { return path + ".new~"; }

FileError WriteNewFile(const QString& path, const QByteArray& content, Flush flush) {
    WaitForBackgroundWrites(path);
    const QString staging = NewFileStagingPath(path);
    const QByteArray stagingName = QFile::encodeName(staging);
    FileError err = WriteStaging(staging, content, flush);
    if (!err) err = MoveIntoPlaceNoReplace(stagingName, QFile::encodeName(path));
    ::unlink(stagingName.constData());
    return err;
}

QString UnindexedMarkPath(const QString& path) { return path + ".unindexed~"; }

FileError WriteNewFileMarked(const QString& path, const QByteArray& content) {
    WaitForBackgroundWrites(path);
    const QByteArray name = QFile::encodeName(path);
    // The mark is written first and the file named after it: a mark left by a store a crash broke
    // off, whose file never got its name, is no one's and may be written over; a taken name is not.
    if (::access(name.constData(), F_OK) == 0) return kAlreadyExists;
    const QString mark = UnindexedMarkPath(path);
    const QByteArray markName = QFile::encodeName(mark);
    FileError err = WriteStaging(mark, content, Flush::Later);
    if (!err && ::link(markName.constData(), name.constData()) == 0) return {};
    if (!err) {
        if (errno == EEXIST) err = kAlreadyExists;
        else if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) err = FileErrorFromErrno(errno);
        // A file system without second names: the file is named without a mark.
        else err = MoveIntoPlaceNoReplace(markName, name);
    }
    ::unlink(markName.constData());
    return err;
}

FileError RemoveFile(const QString& path) {
    WaitForBackgroundWrites(path);
    if (::unlink(QFile::encodeName(path).constData()) != 0) return FileErrorFromErrno(errno);
    return {};
}

FileError FlushToDisk(const QString& path) {
    if (const FileError err = FlushPath(path)) return err;
    // The name is on the disk once the folder that holds it is.
    return FlushFolderOf(path);
}

FileError RenameNoReplace(const QString& from, const QString& to) {
    WaitForBackgroundWrites(from);
    WaitForBackgroundWrites(to);
    const QByteArray source = QFile::encodeName(from);
    const FileError err = MoveIntoPlaceNoReplace(source, QFile::encodeName(to));
    // Where the name was given by a hard link, the old name is still there.
    if (!err && QFileInfo::exists(from)) ::unlink(source.constData());
    return err;
}

FileError ReadFileBytes(const QString& path, QByteArray& bytes, qsizetype spare) {
    bytes.clear();
    WaitForBackgroundWrites(path, FileUse::Read);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno);
    // Room for the whole file at once, and one byte more, so that the read that finds the end
    // needs no more room; a file that grows meanwhile is read on into a buffer grown by halves.
    struct stat st {};
    const qsizetype size = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? qsizetype(st.st_size) : 0;
    bytes.resize(size > 0 ? size + 1 + std::max<qsizetype>(spare, 0) : 65536);
    PreferLargePages(bytes.data(), bytes.size());
    qsizetype used = 0;
    FileError err;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() + bytes.size() / 2);
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR) continue;
            // A folder in place of the file ends up here.
            err = FileErrorFromErrno(errno == EISDIR ? EACCES : errno);
            break;
        }
        if (n == 0) break;
        used += n;
    }
    ::close(fd);
    if (err) bytes.clear();
    else bytes.truncate(used);
    // Only a file whose size was not known, or changed, leaves more room than it needs.
    if (!err && used != size) bytes.squeeze();
    return err;
}

namespace {
// Opens for appending; with `endOfFragment` the file's last line is ended with it first. A failed
// write cuts the file back to its length before the append.
FileError Append(const QString& path, const QByteArray& content, const QByteArray& endOfFragment) {
    WaitForBackgroundWrites(path);
    const QByteArray name = QFile::encodeName(path);
    constexpr int kFlags = O_CREAT | O_APPEND | O_CLOEXEC;
    int fd = ::open(name.constData(), (endOfFragment.isEmpty() ? O_WRONLY : O_RDWR) | kFlags, 0644);
    // A file that may be written but not read still takes the line, unchecked.
    const bool readable = fd >= 0 && !endOfFragment.isEmpty();
    if (fd < 0 && errno == EACCES && !endOfFragment.isEmpty()) fd = ::open(name.constData(), O_WRONLY | kFlags, 0644);
    if (fd < 0) {
        if (errno == ENOENT) return {kErrPathNotFound, "Path not found"};
        return FileErrorFromErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const FileError err = FileErrorFromErrno(errno);
        ::close(fd);
        return err;
    }
    const bool regular = S_ISREG(st.st_mode);
    QByteArray bytes;
    if (readable && regular && st.st_size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n' && last != '\r') bytes = endOfFragment;
    }
    bytes += content;
    FileError err = WriteAll(fd, bytes);
    if (err && regular) (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && !err) err = FileErrorFromErrno(errno);
    return err;
}
}  // namespace

FileError AppendToFile(const QString& path, const QByteArray& content) { return Append(path, content, {}); }

FileError AppendLineToFile(const QString& path, const QByteArray& line, const QByteArray& lineEnd) {
    return Append(path, line + lineEnd, lineEnd);
}

}  // namespace tidepost
