/*
 * Folder work on the disk, each call first noted with NoteDiskUse. FolderEntries lists through
 * QDir and describes each entry by QFileInfo. ListFolderNames reads the folder with readdir and
 * takes each entry's kind from the listing itself, looking at an entry on its own only where the
 * file system gives no kind. MakeFolder goes through NormalizeSeparators and makes nothing when
 * its WriteLanding is false; the rest pass straight to Qt.
 */
#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/BackgroundWriter.h"
#include "platform/DiskUse.h"
#include "platform/FileLookup.h"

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

FileError ListFolderNames(const QString& folder, QStringList& names, QSet<QString>* folders) {
    names.clear();
    if (folders) folders->clear();
    NoteDiskUse("ListFolderNames", folder);
    const QByteArray base = QFile::encodeName(folder);
    DIR* dir = ::opendir(base.constData());
    // A missing folder, or one this account may not read, ends here before any name is added.
    if (dir == nullptr) return FileErrorFromErrno(errno);
    int err = 0;
    for (;;) {
        // The end of the listing and a failure both give no entry: only errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            err = errno;
            break;
        }
        const QString name = QFile::decodeName(entry->d_name);
        // readdir gives "." and ".." as entries, and they are never names held by the folder.
        if (name == u"." || name == u"..") continue;
        names.append(name);
        if (!folders) continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A file system that does not tell the kind in its listing: the entry is looked at.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // Built from the bytes the listing gave rather than the decoded name, so the look
            // reaches the very entry that was listed.
            const QByteArray path = base + '/' + entry->d_name;
            // lstat, so a link to a folder is not counted as a folder, as DT_DIR never reports a
            // link either; an entry that cannot be looked at counts as no folder.
            isFolder = ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (isFolder) folders->insert(name);
    }
    ::closedir(dir);
    // A listing broken part-way gives no names at all rather than a partial list that would look
    // complete.
    if (err != 0) {
        names.clear();
        if (folders) folders->clear();
        return FileErrorFromErrno(err);
    }
    return {};
}

bool MakeFolder(const QString& path) {
    const QString normalized = NormalizeSeparators(path);
    if (normalized.isEmpty()) return false;
    NoteDiskUse("MakeFolder", normalized);
    // A look let go of at the program's end makes nothing any more.
    const WriteLanding landing;
    if (!landing) return false;
    // One level only: mkdir fails when the parent is missing or the entry exists, and 0777 is
    // narrowed by the process's umask.
    return ::mkdir(QFile::encodeName(normalized).constData(), 0777) == 0;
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
