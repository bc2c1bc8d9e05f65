#include <mutex>

#include "foundation/Foundation.h"
#include "messages/IndexFolder.h"
#include "messages/MessageFileNames.h"
#include "platform/IClock.h"

namespace tidepost {

// The keeps handed over and not yet taken by their write: the write takes them all when it runs,
// so that those handed over meanwhile share its flushes.
struct IndexFolder::Gathered {
    std::mutex Mutex;
    std::vector<KeepItem> Items;
    std::vector<std::function<void(const KeepItem&)>> Outcomes;
    bool Queued = false;
};

void IndexFolder::HandKeep(KeepItem item, std::function<void(const KeepItem&)> outcome) {
    if (!m_gathered) m_gathered = std::make_shared<Gathered>();
    const QString index = item.Index;
    {
        const std::lock_guard lock(m_gathered->Mutex);
        m_gathered->Items.push_back(std::move(item));
        m_gathered->Outcomes.push_back(std::move(outcome));
        if (m_gathered->Queued) return;
        m_gathered->Queued = true;
    }
    // The group's keeps and their outcomes, taken by the write when it runs.
    struct Group {
        std::vector<KeepItem> Items;
        std::vector<std::function<void(const KeepItem&)>> Outcomes;
    };
    auto group = std::make_shared<Group>();
    // A reader of the index need not wait: each keep's row is shown by its outcome.
    Post(
        {index}, false,
        [gathered = m_gathered, group] {
            {
                const std::lock_guard lock(gathered->Mutex);
                group->Items = std::move(gathered->Items);
                group->Outcomes = std::move(gathered->Outcomes);
                gathered->Items.clear();
                gathered->Outcomes.clear();
                gathered->Queued = false;
            }
            KeepGroup(group->Items);
            return FileError{};
        },
        [group](const FileError&) {
            for (size_t i = 0; i < group->Items.size(); ++i)
                if (group->Outcomes[i]) group->Outcomes[i](group->Items[i]);
        });
}

QString IndexFolder::Keep(const Text& text, QObject* receiver, std::function<void(const Kept&)> done) {
    if (!Loaded()) return {};
    if (!MayWait(text.Label, text.Content.size(), text.Alarm)) return {};
    const QString folder = Folder();
    const QDate day = m_f.Os.Clock->Now().date();
    const QString name = TakeNewName(day);
    if (name.isEmpty()) return {};
    const QByteArray line = text.LineOf(name);
    m_index.Append(line);
    const quint64 held = Hold(text.Label, text.Content.size());
    KeepItem item;
    item.File = folder + u'/' + name;
    // On the writer: a name another program took meanwhile gives way to the disk's next free one.
    item.WriteFile = [given = &Given(), day, folder, ext = m_rules.Ext, content = text.Content](QString& file) {
        return WriteNewMessageFile(*given, day, folder, ext, content, file);
    };
    item.LineOf = text.LineOf;
    item.Index = folder + u'/' + m_rules.IndexName;
    item.Line = line;
    item.Room = text.Room;
    item.Room.Staging = m_rules.StagingIn(folder);
    HandKeep(std::move(item), [this, held, name, line, room = text.Room,
                               answer = Answer<Kept>(receiver, std::move(done))](const KeepItem& kept) {
        Release(held);
        if (!kept.Removed.isEmpty() && room.Remove) {
            m_index.Change([remove = room.Remove, removed = kept.Removed](QByteArray& index) { remove(index, removed); });
            for (const QString& gone : kept.Removed) m_names.Free(gone);
        }
        const QString given = kept.Name.isEmpty() ? name : kept.Name;
        if (given != name) {
            // A file took the name meanwhile: it stays taken, and the text went under the next.
            NameTaken(given);
            m_index.TakeOutExactly(line);
            m_index.Append(kept.LineKept);
        }
        if (kept.Failure && !kept.LineLeft) {
            // Nothing of it stays: its line leaves the copy and its name is free.
            m_index.TakeOutExactly(kept.LineKept);
            if (kept.Failure.number != kErrFileAlreadyExists) m_names.Free(given);
        }
        answer({given, kept.LineKept, kept.Failure, kept.Removed});
    });
    return name;
}

void IndexFolder::Flush(const QString& fileName, const QString& label, QObject* receiver,
                        std::function<void(const FileError&)> done) {
    const QString folder = Folder();
    const quint64 held = Hold(label, 0);
    KeepItem item;
    if (!fileName.isEmpty()) item.File = folder + u'/' + fileName;
    item.Index = folder + u'/' + m_rules.IndexName;
    HandKeep(std::move(item),
             [this, held, answer = Answer<FileError>(receiver, std::move(done))](const KeepItem& kept) {
                 Release(held);
                 answer(kept.Failure);
             });
}

}  // namespace tidepost
