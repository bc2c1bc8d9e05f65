#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/DiskUse.h"

namespace tidepost {

QList<FolderEntry> FolderEntries(const QString& folder) {
    NoteDiskUse("FolderEntries", folder);
    QList<FolderEntry> entries;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos) {
        FolderEntry entry;
        entry.Name = info.fileName();
        entry.Facts.Exists = info.exists();
        entry.Facts.IsFile = info.isFile();
        entry.Facts.IsFolder = info.isDir();
        entry.Facts.IsLink = info.isSymLink();
        entry.Facts.Size = info.size();
        entries.append(entry);
    }
    return entries;
}

bool MakeFolder(const QString& path) {
    NoteDiskUse("MakeFolder", path);
    return QDir().mkdir(path);
}

bool MakeFolderPath(const QString& path) {
    NoteDiskUse("MakeFolderPath", path);
    return QDir().mkpath(path);
}

bool RemoveFolder(const QString& path) {
    NoteDiskUse("RemoveFolder", path);
    return QDir().rmdir(path);
}

bool RenameFile(const QString& from, const QString& to) {
    NoteDiskUse("RenameFile", from);
    NoteDiskUse("RenameFile", to);
    return QFile::rename(from, to);
}

bool RenameFolder(const QString& from, const QString& to) {
    NoteDiskUse("RenameFolder", from);
    NoteDiskUse("RenameFolder", to);
    return QDir().rename(from, to);
}

}  // namespace tidepost
