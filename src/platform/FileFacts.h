#pragma once
#include <QString>

namespace tidepost {

struct FileError;

// What stands at a path, each asked of the disk and noted (DiskUse.h), so a folder that stops
// answering holds the caller: never on the window thread of a running program. A link is followed
// unless said otherwise.

struct PathFacts {
    bool Exists = false;  // something is there (a link whose target is missing counts as nothing)
    bool IsFile = false;  // a regular file
    bool IsFolder = false;
    bool IsLink = false;  // the entry itself is a symbolic link
    qint64 Size = 0;      // a file's size, 0 where there is none
};

// All of it from one look.
PathFacts FactsOf(const QString& path);
bool PathExists(const QString& path);
bool IsFileThere(const QString& path);
bool IsLinkThere(const QString& path);
// Whether a folder is at `path` that this program may write into.
bool IsWritableFolder(const QString& path);
// A file's size; 0 when nothing is there.
qint64 FileSizeOf(const QString& path);
// The path with every link and "." or ".." resolved; "" when it does not exist.
QString CanonicalPathOf(const QString& path);

// Whether the two paths name one file (a file's second name is the file itself).
bool AreOneFile(const QString& a, const QString& b);

// Whether the file at `path` opens for reading (a pipe waits for a writer).
bool OpensToRead(const QString& path);

// Whether `path` names an existing file (not a folder), its name matched ignoring case inside its
// folder (ResolvePath) and a "\" read as a separator. A missing file or folder gives false quietly;
// any other failure (a name too long, a link loop, no access to a folder, a NUL in the path) gives
// false too, and is told in `err`. For any thread but the window thread.
bool IsExistingFile(const QString& path);
bool IsExistingFile(const QString& path, FileError& err);

// Whether a folder is at `path` (exactly as given, a "\" counting as "/"); `err` is set on anything
// but a plain "not there". For any thread but the window thread: the start looks at its working
// folders on the data disk's writer.
bool IsExistingFolder(const QString& path, FileError& err);

}  // namespace tidepost
