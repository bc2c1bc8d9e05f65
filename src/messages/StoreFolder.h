#pragma once
#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "messages/HeldTexts.h"
#include "messages/IndexCopy.h"
#include "messages/KeepGroup.h"
#include "messages/MessageIndexMark.h"
#include "messages/SentItemsLog.h"
#include "messages/StoreFolderRules.h"
#include "messages/StoredNames.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
class IndexLines;
class MessageFileCounters;

// The one owner of a store folder: the inbox (in.idx and its "*.in" files), the EGC folder
// (egc.idx and its "*.egc" files) and the sent items (OUT.IDX and their "*.out" files) are three
// of it, apart only in their rules (StoreFolderRules: the line format, and how the index is
// written). Every file of the folder changes through its verbs alone, and each verb is one write
// handed to the data disk's writer (Foundation::Writes) that does its whole disk work there and
// posts one outcome back: Keep a text fetched from the transceiver (file, mark, line, flush, mark
// gone; keeps in a row share their flushes), Submit a sent item (file, then line), Remove (line
// first, file after), Mark a line read, Rewrite lines, and make room on a disk that runs low before
// a keep. The writer carries them out in the order the verbs were called, so neither the window nor
// the link ever waits for the disk, nor touches it: a disk that stops answering holds the writer
// alone.
//
// What the program reads meanwhile is this owner's copy: the index (or the log) and the folder's
// names, read on the writer when the folder is first used (Load) and changed by each verb as it is
// called, so that "is this text stored already?", "which name is free?" and a view's rows never
// ask the disk. A new name is handed out only once no removal of it is pending. The writes on their
// way are held in memory (HeldTexts: their texts, and the bound on what a silent folder may have it
// hold; a text that sounds an alarm never waits for a silent folder), which the watch of a folder
// that stops answering reads (StoreFolderWatch). Failures are reported to the disk's episode of
// failures (Foundation::StoreFailures): by the owner where its words are the folder's, else by
// the caller, who knows what to say.
//
// Its members by file: StoreFolder.cpp the folder, its read and names, the held writes and the one
// road to the writer (Hand); StoreFolderKeep.cpp Keep and Flush; StoreFolderIndex.cpp the index's
// Remove, Mark and Rewrite; StoreFolderLog.cpp the log's writes (RewriteLines, Remove, the chain's
// outcomes); StoreFolderSentItems.cpp Submit, SubmitAtOnce, AddDistressAlert and the files beside
// the log; StoreFolderUploads.cpp the list of uploads in the transceiver's memory.
class StoreFolder {
public:
    // `given`: the counters of the names given today.
    StoreFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules);
    ~StoreFolder();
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
    // Reads the folder again, as at the start. The index keeps what the verbs change meanwhile in
    // the copy the read brings; the log is dropped until the read comes (its verbs wait for it).
    void Reload();
    // The copy of the folder the settings name now is held. The log's folder is read on its first
    // use, and again where the settings name another one.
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
    // Called when a view of the folder is to be made anew: the log came from the disk, or a line
    // the view shows once it is on the disk (a distress alert) is there.
    std::function<void()> ShowAnew;

    // --- Names ---
    // A file of that name is in the folder, or on its way there (any letter case).
    bool HasFile(const QString& name) const { return m_names.Taken(name); }
    // A free name of `day` for a new file, taken from now on; "" while the folder is loading or
    // when the day has none left.
    QString TakeNewName(QDate day);
    // The same for a message that goes at once (to the rescue services): also while the folder is
    // loading, then the day's next name as this run counts them; where the listing, when it comes,
    // shows a file of that name, the sent item is written under a free one.
    QString TakeNameAtOnce(QDate day);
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
    bool HasRoomFor(qint64 bytes) const { return m_held.HasRoomFor(bytes); }
    using Offered = HeldTexts::Offered;
    // The texts a download offers that may be fetched now (HeldTexts::Fetchable): none but those
    // that sound an alarm while a first read of the folder waits for the disk.
    QStringList Fetchable(const QList<Offered>& offered) {
        return m_held.Fetchable(offered, Loaded() || !m_loading);
    }
    bool MayWait(const QString& label, qint64 bytes, bool alarm) { return m_held.MayWait(label, bytes, alarm); }
    const QStringList& LeftOnUnit() const { return m_held.LeftOnUnit(); }
    using WaitingBound = HeldTexts::Bound;
    WaitingBound Bound() const { return m_held.GetBound(); }
    void SetWaitingBound(WaitingBound bound) { m_held.SetBound(bound); }
    // A write held, or the folder's read, waits for a call of the data disk's writer that has not
    // come back for `limitMs` at the program clock's `nowMs` (not for a queue of calls that do).
    bool Hangs(qint64 nowMs, qint64 limitMs) const;
    // Called whenever a write starts waiting for the disk (the watch of a folder that stops
    // answering wakes).
    std::function<void()> WaitingStarted;
    // A write of this owner is being carried out on the writer now: one that does not come back is
    // held by this folder, where a write that waits may only wait behind another's.
    bool OnTheDisk() const { return *m_onDisk > 0; }

    // --- The index: texts from the transceiver (inbox, EGC) ---
    // The index as the writes handed over leave it; empty before it is loaded.
    const QByteArray& Index() const { return m_index.Bytes(); }
    // A new text: its content and the label the operator knows it by on the transceiver
    // ("IN.001", "EGC.004").
    struct Text {
        QByteArray Content;
        QString Label;
        // Its index line, without a line end, for the name it is given.
        std::function<QByteArray(const QString& name)> LineOf;
        // Where given, the room the disk must have for it, made on the writer before it is written.
        StoreRoom Room;
        // It sounds an alarm (urgency or distress): it waits for the disk past the bound.
        bool Alarm = false;
    };
    struct Kept {
        QString Name;  // the file's name in the folder
        QByteArray Line;
        FileError Failure;
        // The texts the room for it took out (file names), their lines and files gone.
        QStringList Removed;
    };
    // Keeps the text under a new name of the day; `done` follows on the window thread while
    // `receiver` lives, with no failure only once its file, its name in the folder and its line are
    // on the disk. The name given, or "" when the text cannot be taken now (the folder not read
    // yet, the day's names all taken, or as much as may wait for a disk that does not answer
    // waiting already): then nothing is done, `done` does not come, and the text stays on the
    // transceiver.
    QString Keep(const Text& text, QObject* receiver, std::function<void(const Kept&)> done);
    // A text the index holds already (its delete on the transceiver never ran): its file (where
    // named) and the index are made to be on the disk, then `done`.
    void Flush(const QString& fileName, const QString& label, QObject* receiver,
               std::function<void(const FileError&)> done);
    // Sets the read field of the lines of `fileName` (MarkMessageRead, MarkMessageUnread). `done`
    // follows with the outcome while `receiver` lives (always, without one).
    void Mark(ReadMark mark, const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done);
    // Changes the index by `change`, which changes the bytes in place and says whether it did: the
    // copy at once, the file on the writer (read there as the writes before leave it) through
    // `staging`, the format's named copy of the index. `done` as for Mark. A failure leaves the copy
    // apart from the disk until it is read again (Reload).
    void Rewrite(QString staging, std::function<bool(QByteArray& content)> change, QObject* receiver,
                 std::function<void(const FileError&)> done);
    // The writer keys of the marks and the removals in the disk's episode of failures.
    QString MarkWriter() const { return Path() + QStringLiteral(" mark"); }
    QString RemoveWriter() const { return Path() + QStringLiteral(" remove"); }

    // --- Any folder ---
    // What became of a removal: its line's, and then its file's.
    struct Removal {
        FileError Line;
        FileError File;
        bool Named = false;  // the index had a line of the file
    };
    // Takes out the first line that names `fileName`, then the file itself once the index without
    // it is on the disk (a file whose line cannot go stays, and so does the line); a file no line
    // names still goes. `done` follows, failed or not, while `receiver` lives (always, without
    // one). The name is free again once the file is gone. Of an index: a missing index is created
    // empty, a line that cannot go is told (queued, once an episode) unless the caller tells it
    // itself (`tell` false), and the result says whether the copy named the file. Of the log: the
    // line is looked for once the copy is held, and the result is true.
    bool Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                bool tell = true);

    // --- The log: sent items ---
    // The log as the program holds it (null while it is loading), and its path as the folder
    // spells it.
    const IndexLines* Log();
    const QString& LogPath() const { return m_log.Copy().Path(); }
    // The log as the sent-items view shows it (SentItemsLog::ShownLog).
    bool ShownLog(QByteArray& bytes) const { return m_log.ShownLog(bytes); }
    // A new sent item under `name` (from TakeNewName): `content` is written as its file and then
    // `line` appended to the log, each flushed, in one write once the log is held. `done` follows on
    // the window thread (while `receiver` lives) once both are on the disk, or with the first
    // failure (the file's, or the line's); only then does the line join the copy. A line that could
    // not be added takes its file with it, so that a failure leaves nothing. With `tell` a failure
    // is also told, once an episode of the disk's failures.
    using SubmitDone = std::function<void(const FileError& file, const FileError& line)>;
    void Submit(const QString& name, const QByteArray& content, const QByteArray& line, bool tell,
                QObject* receiver, SubmitDone done);
    // A sent item that goes to the transceiver before its file and line are on the disk (a message
    // to the rescue services never waits for the disk): its line is in the copy at once, where the
    // transceiver's reports find it, and one write puts its file and then its line on the disk
    // (once the folder is read, where it is not yet). A failure is told, once an episode.
    // `written` follows on the window thread with the line as the disk has it, once both are
    // there: the views show a sent item once it is on the disk.
    void SubmitAtOnce(const QString& name, const QByteArray& content, const QByteArray& line,
                      std::function<void(const QByteArray& line)> written = {});
    // A distress alert reported by the transceiver: the file "-" with "Distress Alert", then a
    // line with reference "-", LES and status of the code (1 "Sending", 2 "Conf.Ok", 3 "Failed",
    // other "Unknown"), in one write; the view is made anew once they are written. False when there
    // is no sent-items folder; a failure is told when it comes.
    bool AddDistressAlert(int status);
    // The routine whose words tell a failed rewrite.
    enum class Routine { UpdateOutBox, UpdateOutBoxFile };
    // `then` follows a write of the log on the window thread with its outcome: the log's, and what
    // ran once it was on the disk (a removed line's file).
    using LogWriteThen = std::function<void(const FileError& log, const FileError& once)>;
    // The lines `lines` of the log (numbers of the copy, their texts `before` in it) take new
    // texts; with `dropEmpty` the empty lines leave too. The write's number, for its outcome.
    quint64 RewriteLines(const std::map<int, QByteArray>& lines, const std::map<int, QByteArray>& before,
                         bool dropEmpty, LogWriteThen then);
    // Told before a line leaves the log (its number and text in the copy): a status change still
    // waiting for it goes with it.
    std::function<void(int line, const QByteArray& text)> LineLeaving;
    using LinesOnTheirWay = SentItemsLog::LinesOnTheirWay;
    std::vector<LinesOnTheirWay> RewritesOnTheirWay() const { return m_log.RewritesOnTheirWay(); }
    // The last write of the log that failed (or the last read), for the exit's text.
    const FileError& LastFailure() const { return m_lastFailure; }

    // The send of that sent item was called off (a send's Cancel): its writes on their way, and its
    // take-back (Remove) until that is done, are waited for by nobody. The watch of a folder that
    // does not answer neither counts nor names them (HeldTexts::CallOff).
    void CallOff(const QString& name) { m_held.CallOff(name); }

    // --- Uploads in the transceiver's memory (UploadedNames.h) ---
    // The sent items whose upload may be in the transceiver's memory though their submission has
    // not gone out, as the list beside the log holds them (read with the folder). A listed name is
    // given to no new sent item until it leaves the list.
    const QStringList& UploadsOnUnit() const { return m_uploads; }
    bool IsUploadOnUnit(const QString& name) const;
    // The name joins the list; the list on the disk names it once the writes handed over before
    // are done, and before any write handed over after it (Submit hands it before the sent item's
    // file and line, so it is on the disk before the upload is queued). A failure is told once an
    // episode of the disk's failures.
    void NoteUpload(const QString& name);
    // The name leaves the list (its submission went out, its delete on the transceiver was answered,
    // or its upload never went); nothing where it is not listed.
    void UploadGone(const QString& name);
    // The list's file in the folder the setting names now.
    QString UploadsFile() const;

    // Notes which submission goes out next (its file name), beside the log: a start after a power
    // cut, by whichever account, then knows which of the log's waiting lines the transceiver may
    // have taken. Written after every write of the folder handed over before it. `done` follows on
    // the window thread: true once the note is on the disk, false where the disk refused it (told
    // once an episode of the disk's failures).
    void NoteSubmission(const QString& fileName, std::function<void(bool written)> done);
    // The note as the folder's read found it, or as last handed over since; "" when there is none.
    // `NoteFound`: the folder held a note at its read (an earlier version kept it in the account's
    // settings instead).
    const QString& LastSubmission() const { return m_lastSubmission; }
    // The submission of `fileName` was called off after its note was handed over: the note names
    // again the submission noted before it, the last that went out, so that a start after a cut
    // does not take every waiting line for one that never went. Nothing where the note names
    // another.
    void WithdrawNote(const QString& fileName);
    bool NoteFound() const { return m_noteFound; }
    // The status changes the log could not take yet, kept beside it over the end of the program
    // (`text` empty: none, the file goes). `done` follows with the outcome on the window thread.
    void KeepWaitingChanges(const QByteArray& text, std::function<void(const FileError&)> done);
    // The kept changes as the folder's read found them: none where there was no such file; the
    // read's failure where it could not be read.
    const std::optional<QByteArray>& KeptChangesRead() const { return m_keptRead; }
    const FileError& KeptChangesReadFailure() const { return m_keptReadFailure; }
    // A keeping file that cannot be read is set aside as "<file>.damaged" (an older one there
    // goes), so that it is told once and not written over.
    void SetKeptChangesAside();
    // The file that keeps them (in the folder the setting names now).
    QString KeptChangesFile() const;

private:
    // --- StoreFolder.cpp ---
    // The folder with a final separator, as the sent items' paths are made.
    QString FolderPath() const { return Folder() + u'/'; }
    void Read();
    struct ReadResult;
    void ReadCame(quint64 generation, const QString& folder, ReadResult& read);
    // A write on its way to the disk, until its outcome: the text it carries ("" for none).
    quint64 Hold(const QString& label, qint64 bytes);
    void Release(quint64 held);
    // Hands one write of the folder to the writer: `write` does its whole disk work there, and
    // `outcome` follows on the window thread while the owner lives, after `held` (where not 0) is
    // released. `paths`: the files it changes; `readersWait`: a reader of them waits for it.
    void Hand(QStringList paths, bool readersWait, std::function<FileError()> write,
              std::function<void(const FileError&)> outcome, quint64 held = 0);
    // The same without closing the keeps' group (the group's own write), nor releasing: every write
    // of the folder is counted while it is on the disk (OnTheDisk).
    void Post(QStringList paths, bool readersWait, std::function<FileError()> write,
              std::function<void(const FileError&)> done);
    // --- StoreFolderKeep.cpp ---
    struct Gathered;
    void HandKeep(KeepItem item, std::function<void(const KeepItem&)> outcome);
    // --- StoreFolderLog.cpp ---
    quint64 HandLogWrite(SentItemsLog::Job job, const QString& path, LogWriteThen then, quint64 held = 0);
    void LogWritten(quint64 id, const FileError& err, const SentItemsLog::Result& result, const LogWriteThen& then);
    void RemoveFromLog(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done);
    // --- StoreFolderSentItems.cpp ---
    void HandNewItem(const QString& name, const QByteArray& content, const QByteArray& line, bool fileGoesWithLine,
                     quint64 held, std::function<void(const FileError& file, const FileError& line)> outcome);
    void TellFileFailure(const FileError& err);
    void TellLineNotAdded(const FileError& err, const QByteArray& line);
    // --- StoreFolderUploads.cpp ---
    // Hands the list as it is now to the writer.
    void WriteUploads();

    Foundation& m_f;
    MessageFileCounters& m_given;
    const StoreFolderRules m_rules;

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

    // The index (inbox, EGC) or the log (sent items), by the rules.
    IndexCopy m_index;
    SentItemsLog m_log;
    StoredNames m_names;
    // The names handed out since the read on its way was handed over.
    QStringList m_namesSinceRead;
    // Names handed out at once before the folder's listing came, and those the listing showed taken
    // with the names their sent items go under instead.
    QStringList m_givenUnread;
    std::map<QString, QString> m_renamedUnread;
    QDate m_renamedDay;

    HeldTexts m_held;
    FileError m_lastFailure;
    QString m_lastSubmission;
    QString m_noteBefore;  // what the note named before it named m_lastSubmission
    bool m_noteFound = false;
    std::optional<QByteArray> m_keptRead;
    FileError m_keptReadFailure;
    QStringList m_uploads;
    QString m_uploadsFolder;  // the folder the list is of

    // The keeps handed over and not yet taken by their write.
    std::shared_ptr<Gathered> m_gathered;
    // This owner's writes the writer is carrying out now.
    std::shared_ptr<std::atomic<int>> m_onDisk = std::make_shared<std::atomic<int>>(0);
    // Receives the outcomes of the writes; last, so that it goes first and none reaches the rest.
    QObject m_receiver;
};

}  // namespace tidepost
