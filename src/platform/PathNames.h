#pragma once
#include <QByteArray>
#include <QString>

namespace tidepost {

// Paths taken apart and put together as strings only: none of these asks the disk, so any of them
// may run anywhere, the window thread included. What asks the disk is in FileFacts.h,
// FolderEntries.h, FileLookup.h and AtomicFile.h.

// The last part of `path` ("" when it ends in "/").
QString FileNameOf(const QString& path);
// `path` without its last part: "." for a bare name, "/" for an entry of the root.
QString FolderOf(const QString& path);
// The same made absolute against the current folder.
QString AbsoluteFolderOf(const QString& path);
// `path` made absolute against the current folder (not cleaned).
QString AbsolutePathOf(const QString& path);
// What follows the last "." of the file name, "" where it has none.
QString SuffixOf(const QString& path);
// `name` in `folder`: `name` itself where it is absolute.
QString PathIn(const QString& folder, const QString& name);
// `path` without "." and ".." parts, doubled or trailing "/".
QString CleanPath(const QString& path);
bool IsRelativePath(const QString& path);
// `path` as the operator's system writes it.
QString NativePath(const QString& path);
// The user's home folder.
QString HomeFolder();
// The program's working folder, as the system keeps it for the process.
QString CurrentFolder();
// The bytes the system takes for `path`, and the name a listing's bytes stand for.
QByteArray PathBytes(const QString& path);
QString PathFromBytes(const QByteArray& name);
QString PathFromBytes(const char* name);

}  // namespace tidepost
