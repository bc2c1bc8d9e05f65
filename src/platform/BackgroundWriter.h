#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/FileError.h"

namespace tidepost {

class IClock;

// One write handed to a BackgroundWriter.
struct BackgroundWrite {
    // The files it changes (each in any letter case). Until it is done, a use of one of them
    // through the routines of AtomicFile.h on another thread waits for it (a read only where
    // ReadersWait), and a write of another writer handed over later waits too.
    QStringList Paths;
    // Runs on the writer's thread and must use no state the window thread changes meanwhile (it
    // takes copies).
    std::function<FileError()> Write;
    // Runs on the window thread with what Write returned, only while Receiver lives (the writer
    // when none is given): the receiver goes before what Done reaches.
    QObject* Receiver = nullptr;
    std::function<void(const FileError&)> Done;
    // False where Done tells the window thread of the change and a reader may see the file as it
    // was until then (a row, a mark or a status shown only once it is on the disk): a read does not
    // wait for this write, so the window never waits for its flush. Every write of the file still
    // waits for it.
    bool ReadersWait = true;
};

// Writes of files that must reach the disk whole but need not hold the window thread while the
// disk flushes them (a flush can take a frame and more). Each is carried out on the writer's own
// thread, in the order handed over; writes that must keep an order among themselves go to one
// writer. Until a file's writes are done, every other use of it through the routines of
// AtomicFile.h waits for them first, so no reader sees the file as it was before a write handed
// over earlier (but where the write says a reader need not) and no later write is overtaken by an
// earlier one.
class BackgroundWriter : public QObject {
public:
    BackgroundWriter();
    // Waits for the writes still pending and drops their Done.
    ~BackgroundWriter() override;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(BackgroundWrite write);
    void Write(const QString& path, std::function<FileError()> write, std::function<void(const FileError&)> done = {});
    // Waits until every write handed over is done; their Done still come through the event loop.
    void WaitForAll();
    // The same for at most `bound`; true when every write is done.
    bool WaitForAll(std::chrono::milliseconds bound);
    // Whether a write handed over is not done yet.
    bool Busy() const;
    // How many writes have been handed over: a caller that runs the outcomes until they hand over
    // no more (a test settling the writes) counts on it.
    quint64 Handed() const;
    // The program clock by which the writer stamps the start of each call it makes on the disk
    // (each write as it begins, and each use of the disk the platform's file routines note); none:
    // nothing is stamped. Set before the first write; the clock outlives the writer, which stops
    // reading it when it lets go of its thread.
    void StampCallsWith(const IClock* clock);
    // When the call on the disk the writer is in now began, by that clock; -1 while it carries out
    // no write (or stamps none). A disk that does not answer shows as one call long under way, a
    // slow one as many short ones, however long the queue of writes behind them.
    qint64 CallSinceMs() const;
    // The call under way began `limitMs` or more before the clock's `nowMs`: the disk does not
    // answer.
    bool CallHangs(qint64 nowMs, qint64 limitMs) const;
    // For the program's end: waits at most `bound` for the writes handed over. Where one does not
    // come back (a hung network disk), the writer lets go of its thread, which the process's end
    // takes with it, and of the files it held: the files of the writes not done are given back
    // (the one being written first). Each stays as it was, since every write replaces a file only
    // once the new content is whole, and a write let go of that comes back later replaces,
    // renames or removes nothing (WriteLanding), so it never lands over a later write of its
    // file; only one whose rename the disk was already carrying out may still complete it, should
    // the disk answer again. Writes handed over afterwards are not carried out, and a later call
    // gives back nothing.
    QStringList FinishWithin(std::chrono::milliseconds bound);

    // A write carried out whose Write returned an error.
    struct FailedWrite {
        QString Path;
        FileError Error;
    };
    // The files whose last write by this writer failed, none of this writer having written them
    // since, in the order they failed; each is given once (the program's end names them).
    QList<FailedWrite> TakeFailures();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// A write's change of its files that a later write of them must never find undone or redone: a
// new content taking a file's name (a rename, a second name), a removal, an append's bytes with
// the cut-back of one that failed part way.
// On a writer's thread it is made only while the writer still holds on to the write; once the
// writer has let go of it at the program's end (FinishWithin), the write makes no such change any
// more, and the claim is refused. Elsewhere it is always granted. Held for the change alone.
class WriteLanding {
public:
    WriteLanding();
    ~WriteLanding();
    WriteLanding(const WriteLanding&) = delete;
    WriteLanding& operator=(const WriteLanding&) = delete;
    explicit operator bool() const { return m_granted; }

private:
    bool m_granted = true;
    bool m_claimed = false;
};

// How a file is used while writes of it may be pending.
enum class FileUse { Read, Write };
// Waits until no write of the file at `path` (its name in any letter case) that this use must
// follow is pending: on a writer's thread, the writes another writer was handed earlier; elsewhere
// every write (for a read, those that readers wait for). Returns at once when none is.
void WaitForBackgroundWrites(const QString& path, FileUse use = FileUse::Write);

}  // namespace tidepost
