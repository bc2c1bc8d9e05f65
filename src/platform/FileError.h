#pragma once
#include <QString>

namespace tidepost {

// Classic run-time file error numbers, which the user texts are keyed on.
enum FileErrorNumber {
    kErrFileNotFound = 53,
    kErrFileAlreadyExists = 58,
    kErrDiskFull = 61,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
};

struct FileError {
    int number = 0;  // 0: no error
    QString description;
    explicit operator bool() const { return number != 0; }
    // The same error: number and description (a read-only file system shares its number with a
    // permission refused).
    bool operator==(const FileError&) const = default;
};

// A read-only file system keeps the classic number 70 of a refused write, which callers test
// for, but tells what it is in its description.
inline constexpr const char* kReadOnlyFileSystem = "Read-only file system";
bool IsReadOnlyFileSystem(const FileError& e);

// Maps a system errno value to the classic number and its description.
FileError FileErrorFromErrno(int err);

// Why a write to the file at `path` fails, judged from what stands there now, for the text that
// tells a failure whose cause was not reported: 76 when its folder is missing, 70 when the file
// (or, for a new file, its folder) is not writable, else 75.
FileError WriteFailureAt(const QString& path);

}  // namespace tidepost
