#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "messages/IndexedStore.h"
#include "messages/MessageIndexMark.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The index of a store folder: in.idx of the inbox, egc.idx of the EGC folder, one line per text
// stored there, the text's file named by the line's last ":" field. Every change of the index goes
// through here: Keep appends a stored text's line, Mark sets a line's read field, Remove takes the
// line of a deleted text out, Rewrite changes lines by the caller's rule.
//
// Who writes: the foundation's background writer (Foundation::Writes), in the order handed over,
// so the window thread never waits for the disk. What a reader sees meanwhile: the index as the
// disk has it, for a reader does not wait for these writes (the caller shows a change at once and
// loads its view again once the change is done). What counts as on the disk: a kept text once its
// outcome comes without error (its file, its name in the folder and its line flushed); a rewrite
// once its staging file and the folder are flushed. A rewrite closes the group of stores gathering
// for the writer: a store handed over after it (a new text may take the name of one deleted here)
// comes after it. Failures are reported to the disk's episode of failures (Foundation::
// StoreFailures) under the writer keys below: by Remove itself, by the caller of Keep, Mark and
// Rewrite, who knows what to say.
class StoreIndex {
public:
    // `ext`: "in" or "egc", the store's files' extension; `folder`: the store folder as the
    // settings name it now.
    StoreIndex(Foundation& f, QString ext, std::function<QString()> folder);
    StoreIndex(const StoreIndex&) = delete;
    StoreIndex& operator=(const StoreIndex&) = delete;

    // The index in the folder, in whatever letter case it exists.
    QString Path() const;

    // The line of a stored text, as IndexedStore::Keep; `done` only while `receiver` lives, where
    // one is given.
    void Keep(const IndexedStore::Text& text, std::function<void(const FileError&)> done);
    void Keep(const IndexedStore::Text& text, QObject* receiver, std::function<void(const FileError&)> done);
    // A text handed to Keep whose `done` has not come yet.
    bool Waiting() const { return m_store.Waiting(); }

    // Sets the read field of the lines of `fileName` (MarkMessageRead, MarkMessageUnread). `done`
    // follows on the window thread with the outcome while `receiver` lives (always, without one).
    void Mark(ReadMark mark, const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done);
    // Takes out the first line whose file name (the last ":" field) is `fileName`; a missing index
    // is created empty. A failure is told (queued, once an episode); `done` follows, failed or not,
    // while `receiver` lives.
    void Remove(const QString& fileName, QObject* receiver, std::function<void()> done);
    // Reads the index on the writer's thread, as the writes before leave it (the lines the stores
    // added meanwhile in it), and hands its bytes to `change`, which changes them in place and
    // says whether it did; a changed index then replaces the file through `staging`, the format's
    // named copy of the index. An index that cannot be read is the failure. `done` as for Mark.
    void Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                 std::function<void(const FileError&)> done);

    // The writer keys of the marks and the removals in the disk's episode of failures.
    QString MarkWriter() const { return Path() + QStringLiteral(" mark"); }
    QString RemoveWriter() const { return Path() + QStringLiteral(" remove"); }

private:
    void Hand(std::function<FileError()> write, QObject* receiver, std::function<void(const FileError&)> done);

    Foundation& m_f;
    QString m_ext;
    std::function<QString()> m_folder;
    IndexedStore m_store;
    // Receives the outcomes of the rewrites; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
