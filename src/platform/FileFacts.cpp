/*
 * Answers what stands at a path, each call first noting the use so that an installed watch sees or
 * holds it. Most answers come from QFileInfo, which follows links. AreOneFile, IsResolvedFile and
 * IsExistingFolder call stat directly, to compare device and inode or to tell a missing entry from
 * a failure. IsExistingFile first resolves the name's letter case through ResolvePath, while
 * IsExistingFolder only turns "\" into "/".
 */
#include "platform/FileFacts.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

#include "platform/DiskUse.h"
#include "platform/FileError.h"
#include "platform/FileLookup.h"

namespace tidepost {

PathFacts FactsOf(const QString& path) {
    NoteDiskUse("FactsOf", path);
    const QFileInfo info(path);
    PathFacts facts;
    facts.Exists = info.exists();
    facts.IsFile = info.isFile();
    facts.IsFolder = info.isDir();
    facts.IsLink = info.isSymLink();
    facts.Size = info.size();
    return facts;
}

bool PathExists(const QString& path) {
    NoteDiskUse("PathExists", path);
    return QFileInfo::exists(path);
}

bool IsFileThere(const QString& path) {
    NoteDiskUse("IsFileThere", path);
    return QFileInfo(path).isFile();
}

bool IsLinkThere(const QString& path) {
    NoteDiskUse("IsLinkThere", path);
    return QFileInfo(path).isSymLink();
}

bool IsWritableFolder(const QString& path) {
    NoteDiskUse("IsWritableFolder", path);
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

qint64 FileSizeOf(const QString& path) {
    NoteDiskUse("FileSizeOf", path);
    return QFileInfo(path).size();
}

QString CanonicalPathOf(const QString& path) {
    NoteDiskUse("CanonicalPathOf", path);
    return QFileInfo(path).canonicalFilePath();
}

bool AreOneFile(const QString& a, const QString& b) {
    NoteDiskUse("AreOneFile", a);
    NoteDiskUse("AreOneFile", b);
    struct stat x {}, y {};
    // Equal device and inode mean one file: a hard link gives true, a copy false; a failing first
    // stat skips the second.
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool OpensToRead(const QString& path) {
    NoteDiskUse("OpensToRead", path);
    QFile file(path);
    // The file is closed again when `file` is destroyed; only whether it opened is kept.
    return file.open(QIODevice::ReadOnly);
}

namespace {

// Whether the resolved path is a file; err is set on anything but a plain "not there".
bool IsResolvedFile(const QString& resolved, FileError& err) {
    // The use is noted under the public routine's name, not this helper's.
    NoteDiskUse("IsExistingFile", resolved);
    if (resolved.contains(QChar(0))) {
        // The system would silently cut the name at the NUL and answer for another file.
        err = FileErrorFromErrno(EINVAL);
        return false;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(resolved).constData(), &st) != 0) {
        // ENOENT and ENOTDIR both mean nothing is there (as for "a.txt/b" where a.txt is a file),
        // so `err` is left as passed.
        if (errno != ENOENT && errno != ENOTDIR) err = FileErrorFromErrno(errno);
        return false;
    }
    // A folder or device there gives false with no error.
    return S_ISREG(st.st_mode);
}

}  // namespace

bool IsExistingFile(const QString& path) {
    FileError err;
    // The error is dropped for callers that want only the answer.
    return IsExistingFile(path, err);
}

bool IsExistingFile(const QString& path, FileError& err) { return IsResolvedFile(ResolvePath(path), err); }

bool IsExistingFolder(const QString& path, FileError& err) {
    const QString normalized = NormalizeSeparators(path);
    // An empty path gives false with `err` untouched and no use noted.
    if (normalized.isEmpty()) return false;
    NoteDiskUse("IsExistingFolder", normalized);
    if (normalized.contains(QChar(0))) {
        err = FileErrorFromErrno(EINVAL);
        return false;
    }
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder.
    if (::stat(QFile::encodeName(normalized).constData(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT && errno != ENOTDIR) err = FileErrorFromErrno(errno);
    return false;
}

}  // namespace tidepost
