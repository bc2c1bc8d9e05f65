#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/FileError.h"
#include "platform/FileFacts.h"

namespace tidepost {

// Folders listed, made, removed and moved; each use asked of the disk and noted (DiskUse.h), so
// never on the window thread of a running program.

// An entry of a folder and what it is (a link followed, IsLink telling it is one).
struct FolderEntry {
    QString Name;
    PathFacts Facts;
};
// Every entry of `folder`, hidden ones too, without "." and "..", in the system's order; none
// when it cannot be listed.
QList<FolderEntry> FolderEntries(const QString& folder);

// The names in `folder`, without "." and "..", in the system's order, as its listing gives them:
// no entry is looked at on its own, so a store of 30,000 messages costs one pass. `folders`, when
// given, receives those of the names that are folders. A folder that cannot be listed (a missing
// one included: error 53) gives its error and no names.
FileError ListFolderNames(const QString& folder, QStringList& names, QSet<QString>* folders = nullptr);

// Makes the folder at `path` (a "\" counting as "/"), one level deep: its parent must exist; false
// when it could not (one there already included). Run by a write its writer has let go of
// (WriteLanding), it makes nothing.
bool MakeFolder(const QString& path);
// Makes the folder at `path` and every missing one on the way; true when it exists after.
bool MakeFolderPath(const QString& path);
// Removes the folder at `path` when it is empty.
bool RemoveFolder(const QString& path);
// Gives the file at `from` the name `to`, never over an existing file; across file systems it is
// copied and the original removed.
bool RenameFile(const QString& from, const QString& to);
// Gives the folder (or file) at `from` the name `to` within one file system.
bool RenameFolder(const QString& from, const QString& to);

}  // namespace tidepost
