#pragma once
#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "messages/HeldTexts.h"
#include "messages/StoreFolderRules.h"
#include "messages/StoredNames.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
class MessageFileCounters;

// The one owner of a store folder, what its two faces share: the inbox (in.idx and its "*.in"
// files) and the EGC folder (egc.idx and its "*.egc" files) are index folders (IndexFolder.h), the
// sent items (OUT.IDX and their "*.out" files) a log folder (LogFolder.h), apart in their rules
// (StoreFolderRules). Every file of the folder changes through its face's verbs alone, and each
// verb is one write handed to the data disk's writer (Foundation::Writes, through Hand) that does
// its whole disk work there and posts one outcome back; the writer carries them out in the order
// the verbs were called, so neither the window nor the link ever waits for the disk, nor touches
// it: a disk that stops answering holds the writer alone.
//
// What the program reads meanwhile is the owner's copy: the index (or the log) and the folder's
// names, read on the writer when the folder is first used (Load) and changed by each verb as it is
// called, so that "is this text stored already?", "which name is free?" and a view's rows never
// ask the disk. A new name is handed out only once no removal of it is pending. The writes on their
// way are held in memory (HeldTexts: their texts, and the bound on what a silent folder may have it
// hold; a text that sounds an alarm never waits for a silent folder), which the watch of a folder
// that stops answering reads (StoreFolderWatch). Failures are reported to the disk's episode of
// failures (Foundation::StoreFailures): by the owner where its words are the folder's, else by
// the caller, who knows what to say.
class StoreFolder {
public:
    // `given`: the counters of the names given today.
    StoreFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules);
    virtual ~StoreFolder();
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    const StoreFolderRules& Rules() const { return m_rules; }
    // The store folder as the settings name it now ("" when they name none).
    QString Folder() const;
    // The index (or log) in the folder, in the letter case the read found it in.
    QString Path() const;

    // --- The folder's read ---
    // Hands the read of the folder the settings name now (its index and its files' names) to the
    // writer, unless it is read or on its way already; again when the settings name another folder,
    // or after a read that failed.
    void Load();
    // Reads the folder again, as at the start (what each face keeps meanwhile: IndexFolder.h,
    // LogFolder.h).
    void Reload();
    // The copy of the folder the settings name now is held.
    bool Loaded();
    // A read is on its way, and the program clock's time it was handed over; the first read of the
    // folder, before which nothing can be said of it.
    bool Loading() const { return m_loading; }
    bool FirstLoading() const { return m_loading && !m_readOnce; }
    qint64 LoadingSinceMs() const { return m_loadingSinceMs; }
    // Why the last read of the folder failed (a folder that is not there, an index that cannot be
    // made or read), also while it is read again; none once a read succeeded.
    const FileError& LoadFailure() const { return m_loadFailure; }
    // The last read failed and none is on its way: the folder cannot be used.
    bool Unusable() const { return !m_loading && m_loadFailure; }
    // Of those, an index that is there but cannot be read.
    bool IndexUnreadable() const { return Unusable() && m_indexThere; }
    // `then` on the window thread once the copy is held (at once where it is), while `receiver`
    // lives (always, without one), in the order asked. Where the read fails, `ifUnusable` instead;
    // without it `then` waits for a later read.
    void WhenLoaded(QObject* receiver, std::function<void()> then, std::function<void()> ifUnusable = {});
    // The last failure of the folder's read (and, of the log, of a write of it), for the exit's text.
    const FileError& LastFailure() const { return m_lastFailure; }

    // --- Names ---
    // A file of that name is in the folder, or on its way there (any letter case).
    bool HasFile(const QString& name) const { return m_names.Taken(name); }
    // A free name of `day` for a new file, taken from now on; "" while the folder is loading or
    // when the day has none left.
    QString TakeNewName(QDate day);
    // How many of the day's names are free, counting no further than `atMost` (0 while loading).
    int FreeNames(QDate day, int atMost);
    // A name TakeNewName gave that no file was written under.
    void GiveBack(const QString& name);

    // --- What waits for the disk (HeldTexts.h) ---
    const HeldTexts& Held() const { return m_held; }
    bool Waiting() const { return m_held.Any(); }
    QStringList WaitingLabels() const { return m_held.Labels(); }
    qint64 WaitingSinceMs() const { return m_held.SinceMs(); }
    bool IsWaiting(const QString& label) const { return m_held.Has(label); }
    // A write held, or the folder's read, waits for a call of the data disk's writer that has not
    // come back for `limitMs` at the program clock's `nowMs` (not for a queue of calls that do).
    bool Hangs(qint64 nowMs, qint64 limitMs) const;
    // Called whenever a write starts waiting for the disk (the watch of a folder that stops
    // answering wakes).
    std::function<void()> WaitingStarted;
    // A write of this owner is being carried out on the writer now: one that does not come back is
    // held by this folder, where a write that waits may only wait behind another's.
    bool OnTheDisk() const { return *m_onDisk > 0; }

    // What became of a removal (each face's Remove): its line's, and then its file's.
    struct Removal {
        FileError Line;
        FileError File;
        bool Named = false;  // the index had a line of the file
    };

protected:
    // Whom a verb answers: `done` is told only while `receiver` lives (always, without one). The one
    // check of a caller's receiver, made where the write's outcome comes (Hand, a keep's group).
    template <typename Result>
    class Answer {
    public:
        Answer() = default;
        Answer(QObject* receiver, std::function<void(const Result&)> done)
            : m_receiver(receiver), m_hasReceiver(receiver != nullptr), m_done(std::move(done)) {}
        QObject* Receiver() const { return m_receiver.data(); }
        void operator()(const Result& result) const {
            if (m_done && (!m_hasReceiver || m_receiver)) m_done(result);
        }

    private:
        QPointer<QObject> m_receiver;
        bool m_hasReceiver = false;
        std::function<void(const Result&)> m_done;
    };

    // What a face reads with its folder (on the writer) and how.
    struct ReadPlan {
        // Room kept behind the index's bytes.
        qsizetype Spare = 0;
        // A reader of the index waits for the read.
        bool ReadersWait = false;
        // On the writer, once the index is read, with the folder: the files beside it.
        std::function<void(const QString& folder)> Beside;
    };
    // --- The hooks of a face, each on the window thread ---
    // Called at every use of the copy, before it is looked at: a face that follows the setting
    // reads the folder here.
    virtual void BeforeUse() {}
    // The face's own copy is held (beyond the folder's read).
    virtual bool CopyHeld() const { return true; }
    // A read of the folder starts (`another`: of another folder, or the first): whether the copy
    // held so far is dropped until the read comes.
    virtual bool ReadStarts(bool another) = 0;
    virtual ReadPlan PlanRead() = 0;
    // The read came, the names of the folder loaded: the face takes the index's bytes (at `path`) and
    // what the plan's Beside read; `listed`: the names the folder held. Or the read failed.
    virtual void ReadTaken(const QString& folder, const QString& path, QByteArray index, const QStringList& listed) = 0;
    virtual void ReadFailed() {}
    // After what waited for the copy ran: a face that shows the folder anew does so here.
    virtual void ReadDone(bool /*failed*/) {}
    // A write goes to the writer through Hand (not Post): what gathers writes into one before it
    // closes.
    virtual void Handing() {}

    // Reads the folder the settings name now.
    void Read();
    bool StartedOn(const QString& folder) const { return m_started && folder == m_loadedFolder; }
    // The folder with a final separator, as the sent items' paths are made.
    QString FolderPath() const { return Folder() + u'/'; }
    // A name given to a file of the folder, taken from now on (and kept over a read on its way).
    void NameTaken(const QString& name);
    MessageFileCounters& Given() { return m_given; }

    // A write on its way to the disk, until its outcome: the text it carries ("" for none).
    quint64 Hold(const QString& label, qint64 bytes);
    void Release(quint64 held);
    // Hands one write of the folder to the writer: `write` does its whole disk work there, and
    // `outcome` follows on the window thread while the owner lives, after `held` (where not 0) is
    // released. `paths`: the files it changes; `readersWait`: a reader of them waits for it.
    void Hand(QStringList paths, bool readersWait, std::function<FileError()> write,
              std::function<void(const FileError&)> outcome, quint64 held = 0);
    // The same where a caller waits: `outcome` does the owner's part of the write's outcome, always,
    // and gives what `answer` then tells the caller, while its receiver lives.
    template <typename Result>
    void Hand(QStringList paths, bool readersWait, std::function<FileError()> write,
              std::function<Result(const FileError&)> outcome, Answer<Result> answer, quint64 held = 0) {
        Hand(std::move(paths), readersWait, std::move(write),
             [outcome = std::move(outcome), answer = std::move(answer)](const FileError& err) { answer(outcome(err)); },
             held);
    }
    // The same without Handing, nor releasing: every write of the folder is counted while it is on
    // the disk (OnTheDisk).
    void Post(QStringList paths, bool readersWait, std::function<FileError()> write,
              std::function<void(const FileError&)> done);

    Foundation& m_f;
    const StoreFolderRules m_rules;
    StoredNames m_names;
    HeldTexts m_held;
    FileError m_lastFailure;

private:
    struct ReadResult;
    void ReadCame(quint64 generation, const QString& folder, ReadResult& read);

    MessageFileCounters& m_given;

    // The folder the copy (or the read on its way) is of, and where its read is.
    QString m_loadedFolder;
    bool m_started = false;   // a read was asked for
    bool m_loading = false;
    bool m_readOnce = false;  // a read of the folder came back, failed or not
    bool m_loaded = false;
    qint64 m_loadingSinceMs = 0;
    quint64 m_loadGeneration = 0;
    FileError m_loadFailure;
    bool m_indexThere = false;
    QString m_indexPath;
    struct LoadWaiter {
        QPointer<QObject> Receiver;
        bool HasReceiver = false;
        std::function<void()> Then, IfUnusable;
    };
    std::vector<LoadWaiter> m_whenLoaded;
    // The names handed out since the read on its way was handed over.
    QStringList m_namesSinceRead;

    // This owner's writes the writer is carrying out now.
    std::shared_ptr<std::atomic<int>> m_onDisk = std::make_shared<std::atomic<int>>(0);
    // Receives the outcomes of the writes; last, so that it goes first and none reaches the rest.
    QObject m_receiver;
};

}  // namespace tidepost
