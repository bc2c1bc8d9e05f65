#include "messages/IndexedStore.h"

#include <QFileInfo>
#include <map>
#include <mutex>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"

namespace tidepost {

namespace {

struct Item {
    IndexedStore::Text Text;
    FileError Outcome;
    bool Failed = false;
};

// A text that failed before its line was written: nothing of a new one stays, not even its mark;
// one its index held before keeps its file.
void Drop(Item& item, const FileError& err) {
    item.Outcome = err;
    item.Failed = true;
    if (item.Text.Line.isEmpty()) return;
    RemoveFile(item.Text.File);
    RemoveFile(UnindexedMarkPath(item.Text.File));
}

// Carries out the stores of one group on the writer's thread, in the order they were handed over.
void Store(std::vector<Item>& items) {
    for (Item& item : items)
        if (!item.Text.File.isEmpty())
            if (const FileError err = FlushPath(item.Text.File)) Drop(item, err);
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
    std::map<QString, bool> created;
    for (Item& item : items) {
        if (item.Failed || item.Text.Line.isEmpty()) continue;
        const QString& index = item.Text.Index;
        if (!created.contains(index)) created[index] = !QFileInfo::exists(index);
        if (const FileError err = AppendLineToFile(index, item.Text.Line, "\r\n")) Drop(item, err);
    }
    std::map<QString, FileError> indexes;
    for (Item& item : items) {
        if (item.Failed) continue;
        const QString& index = item.Text.Index;
        if (!indexes.contains(index)) {
            FileError err = FlushPath(index);
            if (!err && created[index]) err = FlushFolderOf(index);
            indexes[index] = err;
        }
        // Its line may be in the index without being on the disk: file, line and mark stay, and
        // the next copy of the text from the transceiver finds the line and tries the flush again.
        if (const FileError& err = indexes[index]) {
            item.Outcome = err;
            item.Failed = true;
            continue;
        }
        // Indexed for good: no mark is needed any more, and none needs flushing away.
        if (!item.Text.File.isEmpty()) RemoveFile(UnindexedMarkPath(item.Text.File));
    }
}

}  // namespace

// The stores handed over and not yet taken by a write: the write takes them all when it runs, so
// that those handed over meanwhile share its flushes.
struct IndexedStore::Gathered {
    std::mutex Mutex;
    std::vector<Item> Items;
    std::vector<std::function<void(const FileError&)>> Done;
    bool Queued = false;
};

IndexedStore::IndexedStore(BackgroundWriter& writer) : m_writer(writer), m_gathered(std::make_shared<Gathered>()) {}

IndexedStore::~IndexedStore() = default;

void IndexedStore::CloseGroup() {
    // A write waiting holds the stores gathered so far: it takes them, and the next store starts
    // a group of its own.
    m_gathered = std::make_shared<Gathered>();
}

void IndexedStore::Keep(const Text& text, std::function<void(const FileError&)> done) {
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
        std::vector<std::function<void(const FileError&)>> Done;
    };
    auto group = std::make_shared<Group>();
    BackgroundWrite write;
    // A reader of the index need not wait: each store's row is shown by its outcome.
    write.Paths = {text.Index};
    write.ReadersWait = false;
    write.Write = [gathered = m_gathered, group] {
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
