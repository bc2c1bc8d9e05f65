/*
 * Turns system errno values, and what stands at a path, into the classic numbered FileError that
 * user texts are keyed on; within number 70 only a read-only file system is told apart, by its
 * description.
 */
#include "platform/FileError.h"

#include <QFileInfo>

#include "platform/DiskUse.h"
#include <cerrno>

namespace tidepost {

FileError FileErrorFromErrno(int err) {
    switch (err) {
    case 0: return {};
    case ENOENT: return {kErrFileNotFound, "File not found"};
    case ENOTDIR: return {kErrPathNotFound, "Path not found"};
    case ENOSPC:
    case EDQUOT: return {kErrDiskFull, "Disk full"};
    case EACCES:
    case EPERM: return {kErrPermissionDenied, "Permission denied"};
    // EROFS keeps 70 but carries the text IsReadOnlyFileSystem compares against.
    case EROFS: return {kErrPermissionDenied, kReadOnlyFileSystem};
    // Anything unlisted, such as EIO or ELOOP, becomes 75.
    default: return {kErrPathFileAccess, "Path/File access error"};
    }
}

bool IsReadOnlyFileSystem(const FileError& e) {
    return e.number == kErrPermissionDenied && e.description == QLatin1String(kReadOnlyFileSystem);
}

FileError WriteFailureAt(const QString& path) {
    if (path.isEmpty()) return {kErrPathFileAccess, "Path/File access error"};
    NoteDiskUse("WriteFailureAt", path);
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) return {kErrPathNotFound, "Path not found"};
    // An existing file's own permission decides; for a new file the folder's decides, since
    // creating an entry writes the folder.
    if (file.exists() ? !file.isWritable() : !folder.isWritable()) return {kErrPermissionDenied, "Permission denied"};
    return {kErrPathFileAccess, "Path/File access error"};
}

}  // namespace tidepost
