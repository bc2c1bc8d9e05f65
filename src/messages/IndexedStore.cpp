#include "messages/IndexedStore.h"

#include <QFileInfo>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/UsefullFileRoutines.h"
#include "messages/StoredNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/IDiskSpace.h"

namespace tidepost {

namespace {

struct Item {
    IndexedStore::Text Text;
    IndexedStore::Outcome Outcome;
    bool Failed = false;
};

// A text that failed before its line was written: nothing of a new one stays, not even its mark;
// one its index held before keeps its file.
void Drop(Item& item, const FileError& err) {
    item.Outcome.Failure = err;
    item.Failed = true;
    if (item.Text.Line.isEmpty() || item.Text.File.isEmpty()) return;
    RemoveFile(item.Text.File);
    RemoveFile(UnindexedMarkPath(item.Text.File));
}

qint64 FileBytes(const QString& path) {
    const QFileInfo info(ResolvePath(path));
    return info.isFile() ? info.size() : 0;
}

// Takes the texts the rule chooses out of the folder: their lines in one rewrite of the index, then
// their files. A disk too full for the rewrite's copy of the index gives the files' room first. The
// names taken out; a failure leaves the index as it was, and only a file whose line went is gone.
QStringList MakeRoomFor(const IndexedStore::Text& text) {
    const IndexedStore::MakeRoom& room = text.Room;
    const QString folder = QFileInfo(text.File).absolutePath();
    const qint64 free = room.Disk->FreeBytes(folder);
    if (free < 0 || free >= room.Bytes) return {};
    const QString index = ResolvePath(text.Index);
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

// Carries out the stores of one group on the writer's thread, in the order they were handed over.
void Store(std::vector<Item>& items) {
    for (Item& item : items) {
        IndexedStore::Text& text = item.Text;
        if (!text.WriteFile) continue;
        if (text.Room) item.Outcome.Removed = MakeRoomFor(text);
        const QFileInfo file(text.File);
        QString name = file.fileName();
        const FileError err = text.WriteFile(name);
        item.Outcome.Name = name;
        if (name != file.fileName()) {
            text.File = file.path() + u'/' + name;
            if (text.LineOf) text.Line = text.LineOf(name);
        }
        item.Outcome.Line = text.Line;
        if (err) {
            // Nothing of it was left: no file of either name.
            item.Outcome.Failure = err;
            item.Failed = true;
        }
    }
    for (Item& item : items)
        if (!item.Failed && !item.Text.File.isEmpty())
            if (const FileError err = FlushPath(ResolvePath(item.Text.File))) Drop(item, err);
    // One flush of each folder keeps every new name in it.
    std::map<QString, FileError> folders;
    for (Item& item : items) {
        if (item.Failed || item.Text.File.isEmpty()) continue;
        const QString folder = QFileInfo(item.Text.File).absolutePath();
        if (!folders.contains(folder)) folders[folder] = FlushFolderOf(item.Text.File);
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
    for (Item& item : items) {
        if (item.Failed || item.Text.Line.isEmpty()) continue;
        const QString& index = indexOf(item.Text.Index);
        if (!created.contains(index)) created[index] = !QFileInfo::exists(index);
        if (const FileError err = AppendLineToFile(index, item.Text.Line, "\r\n")) Drop(item, err);
    }
    std::map<QString, FileError> indexes;
    for (Item& item : items) {
        if (item.Failed) continue;
        const QString& index = indexOf(item.Text.Index);
        if (!indexes.contains(index)) {
            FileError err = FlushPath(index);
            if (!err && created[index]) err = FlushFolderOf(index);
            indexes[index] = err;
        }
        if (const FileError& err = indexes[index]) {
            item.Outcome.Failure = err;
            item.Outcome.LineLeft = !item.Text.Line.isEmpty();
            item.Failed = true;
            continue;
        }
        // Indexed for good: no mark is needed any more, and none needs flushing away.
        if (!item.Text.File.isEmpty()) RemoveFile(UnindexedMarkPath(ResolvePath(item.Text.File)));
    }
}

}  // namespace

// The stores handed over and not yet taken by a write: the write takes them all when it runs, so
// that those handed over meanwhile share its flushes.
struct IndexedStore::Gathered {
    std::mutex Mutex;
    std::vector<Item> Items;
    std::vector<std::function<void(const Outcome&)>> Done;
    bool Queued = false;
};

IndexedStore::IndexedStore(BackgroundWriter& writer, std::shared_ptr<std::atomic<int>> onDisk)
    : m_writer(writer), m_onDisk(std::move(onDisk)), m_gathered(std::make_shared<Gathered>()) {}

IndexedStore::~IndexedStore() = default;

void IndexedStore::CloseGroup() {
    // A write waiting holds the stores gathered so far: it takes them, and the next store starts
    // a group of its own.
    m_gathered = std::make_shared<Gathered>();
}

void IndexedStore::Keep(const Text& text, std::function<void(const Outcome&)> done) {
    ++m_waiting;
    {
        const std::lock_guard lock(m_gathered->Mutex);
        m_gathered->Items.push_back({text, {}, false});
        m_gathered->Done.push_back(std::move(done));
        if (m_gathered->Queued) return;
        m_gathered->Queued = true;
    }
    // The group's outcomes, one a store; filled on the writer's thread before `Done` is posted.
    struct Group {
        std::vector<Item> Items;
        std::vector<std::function<void(const Outcome&)>> Done;
    };
    auto group = std::make_shared<Group>();
    BackgroundWrite write;
    // A reader of the index need not wait: each store's row is shown by its outcome.
    write.Paths = {text.Index};
    write.ReadersWait = false;
    write.Write = [gathered = m_gathered, group, onDisk = m_onDisk] {
        const WriteOnDisk counted(onDisk);
        {
            const std::lock_guard lock(gathered->Mutex);
            group->Items = std::move(gathered->Items);
            group->Done = std::move(gathered->Done);
            gathered->Items.clear();
            gathered->Done.clear();
            gathered->Queued = false;
        }
        Store(group->Items);
        return FileError{};
    };
    write.Receiver = &m_receiver;
    write.Done = [this, group](const FileError&) {
        for (size_t i = 0; i < group->Items.size(); ++i) {
            --m_waiting;
            if (group->Done[i]) group->Done[i](group->Items[i].Outcome);
        }
    };
    m_writer.Write(std::move(write));
}

}  // namespace tidepost
