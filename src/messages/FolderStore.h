#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "messages/IndexedStore.h"
#include "messages/MessageIndexMark.h"
#include "messages/StoredNames.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
class MessageFileCounters;

// The owner of a store folder of texts from the transceiver: the inbox (in.idx and its "*.in"
// files) or the EGC folder (egc.idx and its "*.egc" files). Every file of the folder changes
// through its verbs alone: Keep stores a new text (its file, with the mark of a file not yet
// indexed, and its line), Flush has a text stored before be on the disk, Remove takes a text out
// (its line first, its file after), Mark sets a line's read field, Rewrite changes lines by the
// caller's rule, and a Keep may first make room on a disk that runs low (MakeRoom).
//
// Who writes: the data disk's writer (Foundation::Writes), in the order the verbs were called, so
// neither the window nor the link ever waits for the disk, nor touches it: a disk that stops
// answering holds the writer alone. What the window sees meanwhile: the copy this owner keeps in
// memory, read on the writer when the folder is first used (Load) and changed by each verb as it
// is called, so that it is the index as the writes handed over leave it. "Is this text stored
// already?", "which name is free?" and a view's rows are answered from it. A new name is handed out
// only once no removal of it is pending. What counts as on the disk: a kept text once its outcome
// comes without error (its file, its name in the folder and its line flushed). A verb that fails
// puts the copy back where it can (a text not kept, a line not removed, a mark not set); a failed
// rewrite stays in the copy until the next start reads the disk. Failures are reported to the
// disk's episode of failures (Foundation::StoreFailures): by Remove itself, by the caller of
// Keep, Flush, Mark and Rewrite, who knows what to say. Another program that changes the index
// while the program runs is not followed: the owner's copy is the index from its first read on.
class FolderStore {
public:
    // `ext`: "in" or "egc", the store's files' extension; `folder`: the store folder as the
    // settings name it now; `given`: the counters of the names given today.
    FolderStore(Foundation& f, MessageFileCounters& given, QString ext, std::function<QString()> folder);
    ~FolderStore();
    FolderStore(const FolderStore&) = delete;
    FolderStore& operator=(const FolderStore&) = delete;

    // Hands the read of the folder the settings name now (its index and its files' names) to the
    // writer, unless it is read or on its way already; again when the settings name another folder,
    // or after a read that failed.
    void Load();
    // Reads the folder again, as at the start: what the verbs change meanwhile is made again in
    // the copy the read brings. For a copy that a failed rewrite left apart from the disk.
    void Reload();
    // The copy is of the folder the settings name now.
    bool Loaded() const;
    // A read is on its way, and the program clock's time it was handed over; the first read of the
    // folder, before which nothing can be said of it.
    bool Loading() const { return m_loading; }
    bool FirstLoading() const { return m_loading && !m_readOnce; }
    qint64 LoadingSinceMs() const { return m_loadingSinceMs; }
    // Why the last read of the folder failed (a folder that is not there, an index that cannot be
    // read), also while it is read again; none once a read succeeded.
    const FileError& LoadFailure() const { return m_loadFailure; }
    // `then` once the read on its way is done, failed or not (at once when none is on its way),
    // while `receiver` lives.
    void WhenLoaded(QObject* receiver, std::function<void()> then);

    // The index as the writes handed over leave it; empty before it is loaded.
    const QByteArray& Index() const { return m_index; }
    // A file of that name is in the folder, or on its way there (any letter case).
    bool HasFile(const QString& name) const { return m_names.Taken(name); }
    // The index in the folder, in the letter case the read found it in.
    QString Path() const;

    // A new text: its content and the label the operator knows it by on the transceiver
    // ("IN.001", "EGC.004"), which the notice of a folder that does not answer names.
    struct Text {
        QByteArray Content;
        QString Label;
        // Its index line, without a line end, for the name it is given.
        std::function<QByteArray(const QString& name)> LineOf;
        // Where given, the room the disk must have for it, made on the writer before it is written.
        IndexedStore::MakeRoom Room;
        // It sounds an alarm (urgency or distress): it waits for the disk past the bound.
        bool Alarm = false;
    };
    struct Kept {
        QString Name;   // the file's name in the folder
        QByteArray Line;
        FileError Failure;
        // The texts the room for it took out (file names), their lines and files gone.
        QStringList Removed;
    };
    // Stores the text under a new name of the day; `done` follows on the window thread while
    // `receiver` lives, with no failure only once its file, its name in the folder and its line are
    // on the disk. The name given, or "" when the text cannot be taken now (the folder not read
    // yet, the day's names all taken, or as much as the owner holds in memory for a disk that does
    // not answer waiting already): then nothing is done, `done` does not come, and the text stays
    // on the transceiver.
    QString Keep(const Text& text, QObject* receiver, std::function<void(const Kept&)> done);
    // A text the index holds already (its delete on the transceiver never ran): its file (where
    // named) and the index are made to be on the disk, then `done`.
    void Flush(const QString& fileName, const QString& label, QObject* receiver,
               std::function<void(const FileError&)> done);
    // Texts handed to Keep or Flush whose `done` has not come yet.
    bool Waiting() const { return !m_waiting.empty(); }
    // Their labels, oldest first; and the program clock's time the oldest was handed over.
    QStringList WaitingLabels() const;
    qint64 WaitingSinceMs() const;
    // Called whenever a text starts waiting for the disk (the watch of a folder that stops
    // answering wakes).
    std::function<void()> WaitingStarted;
    // One of them has that label.
    bool IsWaiting(const QString& label) const;
    // Whether a text of that many bytes may wait for the disk besides those waiting.
    bool HasRoomFor(qint64 bytes) const {
        return m_bytesWaiting + bytes <= m_bound.Bytes && int(m_waiting.size()) < m_bound.Texts;
    }

    // A text the transceiver lists, offered for fetching: its label, its listed size, and whether
    // it sounds an alarm (urgency or distress).
    struct Offered {
        QString Label;
        qint64 Bytes = 0;
        bool Alarm = false;
    };
    // The labels of the texts a download offers (in its order) that may be fetched now: those
    // this owner could hold in memory besides the texts waiting, should the disk not take them,
    // counting the offered before them; none while a first read of the folder waits for the disk.
    // The rest stay on the transceiver, left out of the fetches (LeftOnUnit names them), until
    // the texts waiting are stored: fetched, they could not be held, and would be fetched again
    // at every download. A text that sounds an alarm is always fetched: its alarm sounds from the
    // whole copy, which then waits past the bound.
    QStringList Fetchable(const QList<Offered>& offered);
    // Whether a fetched text may wait for the disk besides those waiting (one that sounds an alarm
    // always may); one that may not stays on the transceiver, named by LeftOnUnit.
    bool MayWait(const QString& label, qint64 bytes, bool alarm);
    // The texts left on the transceiver for want of memory, those of the last download's offer
    // and those fetched since that could not wait; none once nothing waits for the disk.
    const QStringList& LeftOnUnit() const { return m_left; }

    // Sets the read field of the lines of `fileName` (MarkMessageRead, MarkMessageUnread). `done`
    // follows with the outcome while `receiver` lives (always, without one).
    void Mark(ReadMark mark, const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done);
    // What became of a removal: its line's, and then its file's.
    struct Removal {
        FileError Line;
        FileError File;
        bool Named = false;  // the index had a line of the file
    };
    // Takes out the first line whose file name (the last ":" field) is `fileName`, then the file
    // itself once the index without it is on the disk (a file whose line cannot go stays, and so
    // does the line). A missing index is created empty. A line that cannot go is told (queued, once
    // an episode) unless the caller tells it itself (`tell` false); `done` follows, failed or not,
    // while `receiver` lives (always, without one). Whether the copy named the file.
    bool Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                bool tell = true);
    // Changes the index by `change`, which changes the bytes in place and says whether it did: the
    // copy at once, the file on the writer (read there as the writes before leave it) through
    // `staging`, the format's named copy of the index. `done` as for Mark.
    void Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                 std::function<void(const FileError&)> done);

    // The writer keys of the marks and the removals in the disk's episode of failures.
    QString MarkWriter() const { return Path() + QStringLiteral(" mark"); }
    QString RemoveWriter() const { return Path() + QStringLiteral(" remove"); }

    // How much a disk that does not answer may have this owner hold in memory: the texts a busy
    // ship receives in a day. Past it a new text stays on the transceiver, left out of the fetches
    // (Fetchable), until the disk answers; only one that sounds an alarm is fetched and held past it.
    static constexpr qint64 kMostBytesWaiting = 16 * 1024 * 1024;
    static constexpr int kMostTextsWaiting = 2000;
    struct WaitingBound {
        qint64 Bytes = kMostBytesWaiting;
        int Texts = kMostTextsWaiting;
    };
    WaitingBound Bound() const { return m_bound; }
    // Another bound, for a test that reaches it with a few texts.
    void SetWaitingBound(WaitingBound bound) { m_bound = bound; }

    // The store folder as the settings name it now ("" when they name none).
    QString Folder() const;
    // A write of this owner is being carried out on the writer now: one that does not come back
    // is held by this folder, where a text that waits may only wait behind another's write.
    bool OnTheDisk() const { return *m_onDisk > 0; }

private:
    QString IndexName() const;
    StoredMessageType Type() const;
    // A text on its way to the disk, until its outcome.
    quint64 StartWaiting(const QString& label, qint64 bytes);
    void StopWaiting(quint64 id);
    // Hands a change of the index to the writer; `outcome` follows on the window thread while the
    // owner lives.
    void Hand(std::function<FileError()> write, std::function<void(const FileError&)> outcome);
    void Read();
    // Changes the copy (and again the copy a read on its way brings).
    void Change(const std::function<void(QByteArray& index)>& change);
    void Loaded(quint64 generation, const QString& indexPath, const QByteArray& index, const QStringList& names,
                const FileError& failure);

    Foundation& m_f;
    MessageFileCounters& m_given;
    QString m_ext;
    std::function<QString()> m_folder;

    // The folder the copy is of, and whether its read is on its way or done.
    QString m_loadedFolder;
    bool m_loading = false;
    bool m_readOnce = false;  // a read of the folder came back, failed or not
    qint64 m_loadingSinceMs = 0;
    bool m_loaded = false;
    quint64 m_loadGeneration = 0;
    FileError m_loadFailure;
    QString m_indexPath;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_whenLoaded;

    QByteArray m_index;
    StoredNames m_names;
    // The changes made, and the names handed out, since the read on its way was handed over.
    std::vector<std::function<void(QByteArray&)>> m_sinceRead;
    QStringList m_namesSinceRead;

    struct WaitingText {
        QString Label;
        qint64 Bytes = 0;
        qint64 SinceMs = 0;
    };
    std::map<quint64, WaitingText> m_waiting;
    quint64 m_lastWaiting = 0;
    qint64 m_bytesWaiting = 0;
    WaitingBound m_bound;
    QStringList m_left;

    // This owner's writes the writer is carrying out now.
    std::shared_ptr<std::atomic<int>> m_onDisk = std::make_shared<std::atomic<int>>(0);
    IndexedStore m_store;
    // Receives the outcomes of the writes; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
