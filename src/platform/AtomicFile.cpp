#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/DiskUse.h"
#include "platform/HeapTuning.h"

namespace tidepost {

namespace {
// Writes all of `content` to `fd`; `written`, where given, says how much of it went in, also on a
// failure.
FileError WriteAll(int fd, const QByteArray& content, qsizetype* written = nullptr) {
    qsizetype done = 0;
    FileError err;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            err = FileErrorFromErrno(errno);
            break;
        }
        done += n;
    }
    if (written) *written = done;
    return err;
}

// What a write let go of at the program's end gets where it would have landed: nobody hears it.
const FileError kLetGo{kErrPathFileAccess, "Path/File access error"};
const QString kStagingTail = QStringLiteral(".tmp~");

// This process's part of a staging file's name, and the next write's number.
QString ProcessToken() { return QString::number(::getpid()) + u'-'; }
std::atomic<quint64> gLastStaging{0};

const FileError kNotARegularFile{kErrPathFileAccess, "Path/File access error"};

// Opens a file of the data folder at `name` with `flags` as it stands there: a symbolic link at
// its name is not followed (another account that may write the folder could have planted it, to
// have the program write or read a file of the user's elsewhere), and anything but a regular file
// is refused as a path/file access error (a folder to read as a denied access, as reading one
// gives). Opened without waiting, so that a pipe left there cannot hold the writer; the
// descriptor, or -1 with `err` set.
int OpenRegularFile(const QByteArray& name, int flags, mode_t mode, FileError& err) {
    err = {};
    int fd = -1;
    do fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    const bool reading = (flags & O_ACCMODE) == O_RDONLY;
    if (fd < 0) {
        err = FileErrorFromErrno(errno == EISDIR && reading ? EACCES : errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) err = FileErrorFromErrno(errno);
    else if (S_ISDIR(st.st_mode) && reading) err = FileErrorFromErrno(EACCES);
    else if (!S_ISREG(st.st_mode)) err = kNotARegularFile;
    if (!err) return fd;
    ::close(fd);
    return -1;
}

FileError OpenFailure(const QString& staging) {
    if (errno == ENOENT && !QFileInfo(staging).dir().exists()) return {kErrPathNotFound, "Path not found"};
    return FileErrorFromErrno(errno);
}

// A staging file about to take (or give up) a file's name.
struct Staging {
    QByteArray Name;
    bool Named = false;  // the format's own backup name, which a later write of the file reuses
    int Fd = -1;
};

// Opens a new file for the content that is to take `path`'s name: under the format's name `named`
// where it has one, else under a name of its own that no other write uses. Whatever is left under
// the format's name (a file of a crash, or of a write let go of at an earlier end that may still
// write into it; a link or a pipe another account planted in a folder it may write) is removed
// first, never written through, so that the content goes into a new regular file of its own.
FileError OpenStaging(const QString& path, const QString& named, mode_t mode, Staging& staging) {
    staging = {};
    staging.Named = !named.isEmpty();
    if (!staging.Named) {
        for (int tries = 0; tries < 100; ++tries) {
            const QString name = path + u'.' + ProcessToken() + QString::number(++gLastStaging) + kStagingTail;
            staging.Name = QFile::encodeName(name);
            staging.Fd = ::open(staging.Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (staging.Fd >= 0) return {};
            if (errno != EEXIST) return OpenFailure(name);
        }
        return FileErrorFromErrno(EEXIST);
    }
    staging.Name = QFile::encodeName(named);
    for (int tries = 0; tries < 3; ++tries) {
        struct stat st {};
        if (::lstat(staging.Name.constData(), &st) == 0) {
            const WriteLanding landing;
            if (!landing) return kLetGo;
            // A folder there is no file of the write's to remove.
            if (::unlink(staging.Name.constData()) != 0 && errno != ENOENT) return FileErrorFromErrno(errno);
        }
        // Exclusive: a name taken again meanwhile, by a link too, is not opened but tried anew.
        staging.Fd = ::open(staging.Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (staging.Fd >= 0) return {};
        if (errno != EEXIST) return OpenFailure(named);
    }
    return FileErrorFromErrno(EEXIST);
}

// Removes the staging file's name: its own name at any time, the format's name only while the
// write still holds it (a later write of the file may have taken that name by now).
void RemoveStaging(const Staging& staging) {
    if (staging.Named) {
        const WriteLanding landing;
        if (!landing) return;
        ::unlink(staging.Name.constData());
        return;
    }
    ::unlink(staging.Name.constData());
}

// Closes the staging file; on an error so far it is removed too.
FileError CloseStaging(Staging& staging, FileError err) {
    if (staging.Fd >= 0 && ::close(staging.Fd) != 0 && !err) err = FileErrorFromErrno(errno);
    staging.Fd = -1;
    if (err) RemoveStaging(staging);
    return err;
}

// Writes the content into a staging file of `path` and flushes it to disk (unless told to leave
// that for later); on failure none is left.
FileError WriteStaging(const QString& path, const QString& named, const QByteArray& content, Flush flush,
                       mode_t mode, Staging& staging) {
    if (FileError err = OpenStaging(path, named, mode, staging)) return err;
    FileError err;
    // A private file is so from its first byte, whatever the umask (one that takes the owner's
    // write bit away too).
    if (mode == (S_IRUSR | S_IWUSR) && ::fchmod(staging.Fd, mode) != 0) err = FileErrorFromErrno(errno);
    if (!err) err = WriteAll(staging.Fd, content);
    if (!err && flush == Flush::Now) err = FlushDescriptor(staging.Fd, staging.Name);
    return CloseStaging(staging, err);
}

// Gives the staged file the target's name in place of the old file, and has the folder keep the
// new name: until the folder is flushed, a power cut may bring the old file back. On a failure
// before the rename the staging file is removed.
FileError MoveOverOriginal(const Staging& staging, const QString& path) {
    {
        const WriteLanding landing;
        FileError err = landing ? FileError{} : kLetGo;
        if (!err && ::rename(staging.Name.constData(), QFile::encodeName(path).constData()) != 0)
            err = FileErrorFromErrno(errno);
        if (err) {
            RemoveStaging(staging);
            return err;
        }
    }
    return FlushFolderOf(path);
}

const FileError kAlreadyExists{kErrFileAlreadyExists, "File already exists"};

// Gives the staged file the target's name unless a file of that name exists; the staging name
// stays for the caller to remove.
FileError MoveIntoPlaceNoReplace(const QByteArray& staging, const QByteArray& target) {
    const WriteLanding landing;
    if (!landing) return kLetGo;
    if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return {};
    if (errno == EEXIST) return kAlreadyExists;
    if (errno != EINVAL && errno != ENOSYS) return FileErrorFromErrno(errno);
    // A file system without the exclusive rename: a hard link fails just as surely on a taken name.
    if (::link(staging.constData(), target.constData()) == 0) return {};
    if (errno == EEXIST) return kAlreadyExists;
    return FileErrorFromErrno(errno);
}

FileError WriteAtomic(const QString& path, const QByteArray& content, const QString& stagingPath, mode_t mode) {
    NoteDiskUse("WriteFileAtomic", path);
    WaitForBackgroundWrites(path);
    Staging staging;
    if (const FileError err = WriteStaging(path, stagingPath, content, Flush::Now, mode, staging)) return err;
    return MoveOverOriginal(staging, path);
}
}  // namespace

FileError WriteFileAtomic(const QString& path, const QByteArray& content, const QString& stagingPath) {
    return WriteAtomic(path, content, stagingPath, 0644);
}

FileError WritePrivateFileAtomic(const QString& path, const QByteArray& content) {
    return WriteAtomic(path, content, {}, S_IRUSR | S_IWUSR);
}

bool IsStagingFileOf(const QString& file, const QString& path) {
    if (file.size() < path.size() + 1 + kStagingTail.size() || !file.startsWith(path + u'.') ||
        !file.endsWith(kStagingTail))
        return false;
    const QStringView token = QStringView(file).sliced(path.size() + 1).chopped(kStagingTail.size());
    const qsizetype dash = token.indexOf(u'-');
    bool pid = false, number = false;
    if (dash > 0) {
        (void)token.left(dash).toULongLong(&pid);
        (void)token.sliced(dash + 1).toULongLong(&number);
    }
    return pid && number;
}

namespace {
// Whether the process whose number begins a staging file's token ("<pid>-<n>.tmp~") still runs.
bool StagingWriterLives(QStringView token) {
    const qsizetype dash = token.indexOf(u'-');
    if (dash <= 0) return false;
    bool isNumber = false;
    const qulonglong pid = token.left(dash).toULongLong(&isNumber);
    if (!isNumber || pid == 0 || pid > qulonglong(std::numeric_limits<pid_t>::max())) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
}  // namespace

QStringList RemoveLeftOverStaging(const QString& folder, const std::function<bool(const QString& fileName)>& written) {
    NoteDiskUse("RemoveLeftOverStaging", folder);
    QStringList removed;
    const QByteArray name = QFile::encodeName(folder);
    DIR* dir = ::opendir(name.constData());
    if (dir == nullptr) return removed;
    const int at = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QString file = QFile::decodeName(entry->d_name);
        if (!file.endsWith(kStagingTail)) continue;
        // "<file>.<process>-<number>.tmp~": the staging name of a write of <file>.
        const qsizetype dot = file.lastIndexOf(u'.', -kStagingTail.size() - 1);
        if (dot <= 0) continue;
        const QString staged = file.left(dot);
        if (!IsStagingFileOf(file, staged) || !written(staged)) continue;
        // A living process's writes may be under way: this one's, or another copy's whose files
        // share the folder (the user's runtime folder holds every copy's settings scratch files).
        if (StagingWriterLives(QStringView(file).sliced(dot + 1))) continue;
        struct stat st {};
        if (::fstatat(at, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(at, entry->d_name, 0) == 0) removed.append(folder + u'/' + file);
    }
    ::closedir(dir);
    return removed;
}

QStringList RemoveLeftOverStaging(const QString& folder, const QString& fileName) {
    return RemoveLeftOverStaging(folder, [&fileName](const QString& staged) { return staged == fileName; });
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
    NoteDiskUse("SpliceFileAtomic", path);
    // The caller read the file before this wait: where a write it waited for put another file in
    // its place, the splices were found in a file that is gone, and copying from it would undo
    // that write.
    struct stat opened {}, now {};
    if (::fstat(source, &opened) != 0 || ::lstat(QFile::encodeName(path).constData(), &now) != 0 ||
        opened.st_dev != now.st_dev || opened.st_ino != now.st_ino)
        return {kErrPathFileAccess, "Path/File access error"};
    Staging staging;
    if (const FileError err = OpenStaging(path, stagingPath, 0644, staging)) return err;
    const int target = staging.Fd;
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
    if (!err) err = FlushDescriptor(target, staging.Name);
    if ((err = CloseStaging(staging, err))) return err;
    return MoveOverOriginal(staging, path);
}

FileError WriteNewFile(const QString& path, const QByteArray& content, Flush flush) {
    NoteDiskUse("WriteNewFile", path);
    WaitForBackgroundWrites(path);
    Staging staging;
    FileError err = WriteStaging(path, {}, content, flush, 0644, staging);
    if (err) return err;
    err = MoveIntoPlaceNoReplace(staging.Name, QFile::encodeName(path));
    // Renamed, or named by a second link: its own name goes either way.
    RemoveStaging(staging);
    return err;
}

QString UnindexedMarkPath(const QString& path) { return path + ".unindexed~"; }

FileError WriteNewFileMarked(const QString& path, const QByteArray& content) {
    NoteDiskUse("WriteNewFileMarked", path);
    WaitForBackgroundWrites(path);
    const QByteArray name = QFile::encodeName(path);
    // The mark is written first and the file named after it: a mark left by a store a crash broke
    // off, whose file never got its name, is no one's and may be written over; a taken name is not.
    if (::access(name.constData(), F_OK) == 0) return kAlreadyExists;
    Staging mark;
    if (FileError err = WriteStaging(path, UnindexedMarkPath(path), content, Flush::Later, 0644, mark)) return err;
    FileError err;
    {
        const WriteLanding landing;
        if (!landing) return kLetGo;
        if (::link(mark.Name.constData(), name.constData()) == 0) return {};
        if (errno == EEXIST) err = kAlreadyExists;
        else if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) err = FileErrorFromErrno(errno);
        // A file system without second names: the file is named without a mark.
        else err = MoveIntoPlaceNoReplace(mark.Name, name);
    }
    RemoveStaging(mark);
    return err;
}

FileError RemoveFile(const QString& path) {
    NoteDiskUse("RemoveFile", path);
    WaitForBackgroundWrites(path);
    const WriteLanding landing;
    if (!landing) return kLetGo;
    if (::unlink(QFile::encodeName(path).constData()) != 0) return FileErrorFromErrno(errno);
    return {};
}

FileError FlushToDisk(const QString& path) {
    if (const FileError err = FlushPath(path)) return err;
    // The name is on the disk once the folder that holds it is.
    return FlushFolderOf(path);
}

FileError RenameNoReplace(const QString& from, const QString& to) {
    NoteDiskUse("RenameNoReplace", from);
    NoteDiskUse("RenameNoReplace", to);
    WaitForBackgroundWrites(from);
    WaitForBackgroundWrites(to);
    const QByteArray source = QFile::encodeName(from);
    const WriteLanding landing;
    if (!landing) return kLetGo;
    const FileError err = MoveIntoPlaceNoReplace(source, QFile::encodeName(to));
    // Where the name was given by a hard link, the old name is still there.
    if (!err && QFileInfo::exists(from)) ::unlink(source.constData());
    return err;
}

FileError ReadFileTail(const QString& path, qsizetype count, QByteArray& bytes) {
    NoteDiskUse("ReadFileTail", path);
    bytes.clear();
    WaitForBackgroundWrites(path, FileUse::Read);
    FileError err;
    const int fd = OpenRegularFile(QFile::encodeName(path), O_RDONLY, 0, err);
    if (fd < 0) return err;
    struct stat st {};
    const qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    const qint64 from = std::max<qint64>(size - count, 0);
    bytes.resize(qsizetype(size - from));
    qsizetype used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + used, size_t(bytes.size() - used), off_t(from + used));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = FileErrorFromErrno(EIO);
        if (n <= 0) break;
        used += n;
    }
    ::close(fd);
    if (err) bytes.clear();
    else bytes.truncate(used);
    return err;
}

FileError OpenFileToRead(const QString& path, int& fd) {
    NoteDiskUse("OpenFileToRead", path);
    WaitForBackgroundWrites(path, FileUse::Read);
    FileError err;
    fd = OpenRegularFile(QFile::encodeName(path), O_RDONLY, 0, err);
    return err;
}

namespace {
// The whole file open as `fd`, closed here; `spare` bytes set aside behind it.
FileError ReadOpened(int fd, QByteArray& bytes, qsizetype spare) {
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
}  // namespace

FileError ReadFileBytes(const QString& path, QByteArray& bytes, qsizetype spare) {
    NoteDiskUse("ReadFileBytes", path);
    bytes.clear();
    WaitForBackgroundWrites(path, FileUse::Read);
    FileError err;
    const int fd = OpenRegularFile(QFile::encodeName(path), O_RDONLY, 0, err);
    if (fd < 0) return err;
    return ReadOpened(fd, bytes, spare);
}

FileError ReadFileBytesFollowingLinks(const QString& path, QByteArray& bytes) {
    NoteDiskUse("ReadFileBytes", path);
    bytes.clear();
    WaitForBackgroundWrites(path, FileUse::Read);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno);
    return ReadOpened(fd, bytes, 0);
}

namespace {
// Opens for appending; with `endOfFragment` the file's last line is ended with it first. The bytes
// land only while their writer still holds the write: one let go of at the program's end appends
// nothing (the file, where it was missing, may be left empty). A write that fails part way is cut
// back to the file's length before it, within the same landing, so a write let go of meanwhile
// leaves no fragment for the next line to end either; only while its bytes are still the file's
// end, so that nothing another append put behind them since goes with them.
FileError Append(const QString& path, const QByteArray& content, const QByteArray& endOfFragment) {
    NoteDiskUse("AppendToFile", path);
    WaitForBackgroundWrites(path);
    const QByteArray name = QFile::encodeName(path);
    constexpr int kFlags = O_CREAT | O_APPEND;
    FileError err;
    // Only ever a regular file of the folder's own: a link there is not followed, a pipe not
    // waited on (OpenRegularFile).
    int fd = OpenRegularFile(name, (endOfFragment.isEmpty() ? O_WRONLY : O_RDWR) | kFlags, 0644, err);
    // A file that may be written but not read still takes the line, unchecked.
    const bool readable = fd >= 0 && !endOfFragment.isEmpty();
    if (fd < 0 && err.number == kErrPermissionDenied && !endOfFragment.isEmpty())
        fd = OpenRegularFile(name, O_WRONLY | kFlags, 0644, err);
    if (fd < 0) {
        if (err.number == kErrFileNotFound) return {kErrPathNotFound, "Path not found"};
        return err;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = FileErrorFromErrno(errno);
        ::close(fd);
        return err;
    }
    QByteArray bytes;
    if (readable && st.st_size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n' && last != '\r') bytes = endOfFragment;
    }
    bytes += content;
    {
        const WriteLanding landing;
        if (!landing) err = kLetGo;
        qsizetype written = 0;
        if (!err) err = WriteAll(fd, bytes, &written);
        struct stat now {};
        if (err && written > 0 && ::fstat(fd, &now) == 0 && now.st_size == st.st_size + written)
            (void)::ftruncate(fd, st.st_size);
    }
    if (::close(fd) != 0 && !err) err = FileErrorFromErrno(errno);
    return err;
}
}  // namespace

FileError AppendToFile(const QString& path, const QByteArray& content) { return Append(path, content, {}); }

FileError AppendLineToFile(const QString& path, const QByteArray& line, const QByteArray& lineEnd) {
    return Append(path, line + lineEnd, lineEnd);
}

}  // namespace tidepost
