#pragma once
#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "messages/OutboxLogCopy.h"
#include "foundation/StoreIndexNames.h"
#include "messages/StoredNames.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
class IMessagesWindow;

// What became of a sent item the operator deleted: its line's removal from the log, and then its
// file's.
struct SentItemRemoval {
    FileError Line;
    FileError File;
};

// The sent-items folder's one owner: the outbox log "OUT.IDX" (one ";"-separated line per
// submission or distress alert) and the sent items' files alike. Every file of the folder changes
// through its verbs only: a new sent item (Submit: its file, then its line), a distress alert (the
// file "-", then its line), lines rewritten (the status changes the transceiver's reports bring,
// RewriteLines), a sent item deleted (its line, then its file).
//
// Who writes: the foundation's writer (Foundation::Writes), every change of the log made from the
// copy and handed over in the order made, so that nothing on the window thread touches the
// folder. What the program reads: the copy in memory, read once on the writer when the folder is
// first used (Load) and kept by the verbs, and the folder's names (StoredNames). A change goes
// into the copy at once; the sent-items view shows a status once it is on the disk (ShownLog).
// Until the copy has come (a folder that does not answer), Loaded is false: a view shows that it
// is loading, and work that needs the copy waits for it (WhenLoaded) without holding the window.
// What counts as on the disk: a write once the file and its folder are flushed. A write the disk
// refuses (a full or read-only disk) also refuses the writes made from the copy after it; the one
// that failed reads the log back, and the copy becomes what the disk holds. Each verb's outcome
// says whether its change landed.
class SentItemsStore {
public:
    // `window`: the message area's registration of the main window (null while there is none).
    SentItemsStore(Foundation& f, IMessagesWindow* const& window);
    ~SentItemsStore();
    SentItemsStore(const SentItemsStore&) = delete;
    SentItemsStore& operator=(const SentItemsStore&) = delete;

    // Reads the sent-items folder (the setting "[outbox]" as the program holds it, f.gOutboxDir)
    // on the writer: its log, made empty where there is none, and the names of its files. What was
    // held goes; names handed out meanwhile stay taken. The start calls it; a use of the store
    // after the folder's setting changed calls it too.
    void Load();
    // The copy of the folder named by the setting now is held.
    bool Loaded();
    // The last load found no log and could not make one (or no folder), or could not read the log
    // there: the folder cannot be used (LastFailure says why).
    bool Unusable() const { return m_unusable; }
    // Of those, a log that is there but cannot be read.
    bool LogUnreadable() const { return m_unusable && m_logUnreadable; }
    // Runs `work` at once where the copy is held, else once it has come (in the order given), on
    // the window thread. Where the folder proves unusable, `ifUnusable` runs instead (the work
    // waits for a later load where there is none).
    void WhenLoaded(std::function<void()> work, std::function<void()> ifUnusable = {});

    // The log as the program holds it (null while it is loading), and its path as the folder
    // spells it.
    const IndexLines* Log();
    const QString& LogPath() const { return m_log.Path(); }
    // The log as the sent-items view shows it: a status is shown once it is on the disk, so every
    // change still on its way is undone and a new line on its way left out. False where a write on
    // its way moves lines: then the copy is shown as it is.
    bool ShownLog(QByteArray& bytes) const;
    // Whether the folder holds a file of that name (any letter case), as its owner knows it.
    bool HasFile(const QString& name) const { return m_names.Taken(name); }

    // A free name of `day` for a new sent item ("yymmddNN.out"), taken from now on; "" while the
    // folder is loading or when the day has none left.
    QString TakeNewName(MessageFileCounters& given, QDate day);
    // The same for a message that goes at once (to the rescue services): also while the folder is
    // loading, then the day's next name as this run counts them; where the listing, when it comes,
    // shows a file of that name, the sent item is written under a free one.
    QString TakeNameAtOnce(MessageFileCounters& given, QDate day);
    // How many of the day's names are free, counting no further than `atMost` (0 while loading).
    int FreeNames(QDate day, int atMost);
    // A name TakeNewName gave that no file was written under.
    void GiveBack(const QString& name);

    using Done = std::function<void(const FileError&)>;
    // A new sent item under `name` (from TakeNewName): `content` is written as its file and then
    // `line` appended to the log, each flushed. `done` follows on the window thread (while
    // `receiver` lives) once both are on the disk, or with the first failure (the file's, or the
    // line's); a line that could not
    // be added takes its file with it, so that a failure leaves nothing. With `tell` a failure is
    // also told, once an episode of the disk's failures.
    using SubmitDone = std::function<void(const FileError& file, const FileError& line)>;
    void Submit(const QString& name, const QByteArray& content, const QByteArray& line, bool tell,
                QObject* receiver, SubmitDone done);
    // A sent item that went to the transceiver before its file and line could be on the disk (a
    // message to the rescue services never waits for one): its line is in the copy at once, where
    // the transceiver's reports find it, and one write puts its file and then its line on the disk
    // (once the folder is read, where it is not yet). A failure is told, once an episode.
    void SubmitAtOnce(const QString& name, const QByteArray& content, const QByteArray& line);
    // A distress alert reported by the transceiver: the file "-" with "Distress Alert", then a
    // line with reference "-", LES and status of the code (1 "Sending", 2 "Conf.Ok", 3 "Failed",
    // other "Unknown"). The sent-items view is rebuilt when it is shown, once they are written.
    // False when there is no sent-items folder; a failure is told when it comes.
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
    // Deletes the sent item `fileName`: first the log's first line whose file name (field 0) it
    // is, written from the copy after every write of the log handed over before; then, once the
    // log without it is on the disk, its file. `done` follows on the window thread while
    // `receiver` lives. A line that cannot be removed leaves the line and the file as they were; a
    // log without such a line loses nothing, and the file still goes. The name is free again once
    // the file is gone.
    void RemoveSentItem(const QString& fileName, QObject* receiver, std::function<void(const SentItemRemoval&)> done);
    // Told before a line leaves the log (its number and text in the copy): a status change still
    // waiting for it goes with it.
    std::function<void(int line, const QByteArray& text)> LineLeaving;

    // Notes which submission goes out next (its file name), beside the log: a start after a power
    // cut, by whichever account, then knows which of the log's waiting lines the transceiver may
    // have taken. Written after every write of the folder handed over before it (the sent item's
    // file and line first). `done` follows on the window thread: true once the note is on the disk,
    // false where the disk refused it (told once an episode of the disk's failures).
    void NoteSubmission(const QString& fileName, std::function<void(bool written)> done);
    // The note as the folder's read found it, or as last handed over since; "" when there is none.
    // `Found` tells whether the folder held a note at its read (an earlier version kept it in the
    // account's settings instead).
    const QString& LastSubmission() const { return m_lastSubmission; }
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
    QString KeptChangesFile() const { return FolderPath() + QString::fromLatin1(kOutboxWaitingName); }

    // Writes handed over whose outcome has not come yet (the folder's read too), so that a folder
    // that stops answering is seen and told (StoreFolderWatch): whether any waits, since when (the
    // program clock's time the oldest was handed over), and the sent items they write, oldest first.
    bool Waiting() const { return !m_waiting.empty(); }
    qint64 WaitingSinceMs() const;
    QStringList WaitingLabels() const;
    // Called whenever a write starts waiting for the disk (the watch of a folder that stops
    // answering wakes).
    std::function<void()> WaitingStarted;

    // The rewrites on their way to the disk, each line's text before and after.
    struct LinesOnTheirWay {
        std::map<int, QByteArray> Before, After;
    };
    std::vector<LinesOnTheirWay> RewritesOnTheirWay() const;
    // The last write of the log that failed, for the exit's text.
    const FileError& LastFailure() const { return m_lastFailure; }

private:
    struct LogChain;
    struct OnItsWay {
        quint64 Id = 0;
        std::shared_ptr<LogChain> Chain;
        std::map<int, QByteArray> Before, After;
        // A line appended: its number in the copy.
        std::optional<int> Appended;
        // A line left the log, or empty ones were dropped: the lines after it have other numbers.
        bool Renumbers = false;
    };
    // Hands over the write of the log made from the copy. `once` runs on the writer's thread once
    // the write is on the disk; `ifFailed` where it is not (the write failed, or one before it).
    // `before` runs on the writer's thread first (a sent item's file); its failure is the write's.
    // `label`: the sent item it writes, as a folder that does not answer names it.
    quint64 HandLogWrite(OutboxLogWrite write, OnItsWay onItsWay, LogWriteThen then,
                         std::function<FileError()> once = {}, std::function<void()> ifFailed = {},
                         std::function<FileError()> before = {}, const QString& label = {});
    struct LogOutcome;
    void LogWritten(quint64 id, const FileError& err, const LogOutcome& outcome, const LogWriteThen& then);
    // Writes `content` as the file `name` of the folder, then runs `then` on the window thread.
    void WriteFile(const QString& name, const QByteArray& content, Done then);
    // A failed write of a sent item's file, told once an episode.
    void TellFileFailure(const FileError& err);
    // A line that could not be added to the log, told once an episode.
    void TellLineNotAdded(const FileError& err, const QByteArray& line);
    void AppendDistressLine(const QByteArray& line);
    struct FolderRead;
    void LoadDone(int generation, const QString& folder, FolderRead& read);
    // The folder as the writes name it: the setting with a final separator.
    QString FolderPath() const;

    Foundation& m_f;
    IMessagesWindow* const& m_window;
    OutboxLogCopy m_log;
    StoredNames m_names;
    // The folder setting the copy (or the load on its way) is of; whether a load was started.
    QString m_folder;
    bool m_started = false;
    int m_loadGeneration = 0;
    bool m_unusable = false;
    bool m_logUnreadable = false;
    struct LoadWaiter {
        std::function<void()> Work, IfUnusable;
    };
    std::vector<LoadWaiter> m_whenLoaded;
    std::shared_ptr<LogChain> m_chain;
    std::deque<OnItsWay> m_onTheirWay;
    quint64 m_lastWrite = 0;
    FileError m_lastFailure;
    // Names handed out at once before the folder's listing came, and those the listing showed taken
    // with the names their sent items go under instead.
    QStringList m_givenUnread;
    std::map<QString, QString> m_renamedUnread;
    MessageFileCounters* m_givenCounters = nullptr;
    QDate m_renamedDay;
    QString m_lastSubmission;
    bool m_noteFound = false;
    std::optional<QByteArray> m_keptRead;
    FileError m_keptReadFailure;
    // A write on its way to the disk, until its outcome: the sent item it writes ("" for none).
    quint64 StartWaiting(const QString& label);
    void StopWaiting(quint64 id);
    struct WaitingWrite {
        QString Label;
        qint64 SinceMs = 0;
    };
    std::map<quint64, WaitingWrite> m_waiting;
    quint64 m_lastWaiting = 0;
    // Receives the writes' outcomes; last, so that it goes first and none reaches the rest.
    QObject m_receiver;
};

}  // namespace tidepost
