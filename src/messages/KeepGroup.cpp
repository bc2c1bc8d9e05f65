#include "messages/KeepGroup.h"

#include <map>

#include "foundation/UsefullFileRoutines.h"
#include "messages/StoredNames.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"
#include "platform/IDiskSpace.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

// A text that failed before its line was written: nothing of a new one stays, not even its mark;
// one its index held before keeps its file.
void Drop(KeepItem& item, const FileError& err) {
    item.Failure = err;
    item.Failed = true;
    if (item.Line.isEmpty() || item.File.isEmpty()) return;
    RemoveFile(item.File);
    RemoveFile(UnindexedMarkPath(item.File));
}

qint64 FileBytes(const QString& path) {
    const PathFacts facts = FactsOf(ResolvePath(path));
    return facts.IsFile ? facts.Size : 0;
}

// Takes the texts the rule chooses out of the folder: their lines in one rewrite of the index, then
// their files. A disk too full for the rewrite's copy of the index gives the files' room first. The
// names taken out; a failure leaves the index as it was, and only a file whose line went is gone.
QStringList MakeRoomFor(const KeepItem& item) {
    const StoreRoom& room = item.Room;
    const QString folder = AbsoluteFolderOf(item.File);
    const qint64 free = room.Disk->FreeBytes(folder);
    if (free < 0 || free >= room.Bytes) return {};
    const QString index = ResolvePath(item.Index);
    QByteArray content;
    if (ReadFileBytes(index, content)) return {};
    const QStringList names = room.Choose(content, free, [&folder](const QString& name) {
        return IsFolderFileName(name) ? FileBytes(folder + u'/' + name) : 0;
    });
    if (names.isEmpty()) return {};
    QByteArray without = content;
    if (!room.Remove(without, names)) return {};
    const auto removeFiles = [&] {
        for (const QString& name : names) {
            if (!IsFolderFileName(name)) continue;
            const QString path = ResolvePath(folder + u'/' + name);
            if (IsExistingFile(path)) RemoveFile(path);
        }
    };
    FileError err = WriteFileAtomic(index, without, room.Staging);
    if (err.number == kErrDiskFull) {
        // The lines cannot go without the room their files give: the files first, as the only way.
        removeFiles();
        err = WriteFileAtomic(index, without, room.Staging);
        return err ? QStringList() : names;
    }
    if (err) return {};
    removeFiles();
    return names;
}

}  // namespace

void KeepGroup(std::vector<KeepItem>& items) {
    for (KeepItem& item : items) {
        if (!item.WriteFile) continue;
        if (item.Room) item.Removed = MakeRoomFor(item);
        const QString was = FileNameOf(item.File);
        QString name = was;
        const FileError err = item.WriteFile(name);
        item.Name = name;
        if (name != was) {
            item.File = FolderOf(item.File) + u'/' + name;
            if (item.LineOf) item.Line = item.LineOf(name);
        }
        item.LineKept = item.Line;
        if (err) {
            // Nothing of it was left: no file of either name.
            item.Failure = err;
            item.Failed = true;
        }
    }
    for (KeepItem& item : items)
        if (!item.Failed && !item.File.isEmpty())
            if (const FileError err = FlushPath(ResolvePath(item.File))) Drop(item, err);
    // One flush of each folder keeps every new name in it.
    std::map<QString, FileError> folders;
    for (KeepItem& item : items) {
        if (item.Failed || item.File.isEmpty()) continue;
        const QString folder = AbsoluteFolderOf(item.File);
        if (!folders.contains(folder)) folders[folder] = FlushFolderOf(item.File);
        if (const FileError& err = folders[folder]) Drop(item, err);
    }
    // The lines, then one flush of each index. An index the first line creates needs its own name
    // kept by its folder.
    std::map<QString, QString> resolved;
    const auto indexOf = [&resolved](const QString& index) -> const QString& {
        auto it = resolved.find(index);
        if (it == resolved.end()) it = resolved.emplace(index, ResolvePath(index)).first;
        return it->second;
    };
    std::map<QString, bool> created;
    for (KeepItem& item : items) {
        if (item.Failed || item.Line.isEmpty()) continue;
        const QString& index = indexOf(item.Index);
        if (!created.contains(index)) created[index] = !PathExists(index);
        if (const FileError err = AppendLineToFile(index, item.Line, "\r\n")) Drop(item, err);
    }
    std::map<QString, FileError> indexes;
    for (KeepItem& item : items) {
        if (item.Failed) continue;
        const QString& index = indexOf(item.Index);
        if (!indexes.contains(index)) {
            FileError err = FlushPath(index);
            if (!err && created[index]) err = FlushFolderOf(index);
            indexes[index] = err;
        }
        if (const FileError& err = indexes[index]) {
            item.Failure = err;
            item.LineLeft = !item.Line.isEmpty();
            item.Failed = true;
            continue;
        }
        // Indexed for good: no mark is needed any more, and none needs flushing away.
        if (!item.File.isEmpty()) RemoveFile(UnindexedMarkPath(ResolvePath(item.File)));
    }
}

}  // namespace tidepost
