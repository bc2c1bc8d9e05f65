#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "messages/SentItemsLog.h"
#include "messages/StoreFolder.h"

namespace tidepost {

class IndexLines;

// The owner of the sent-items folder (StoreFolder.h): OUT.IDX, the sent items' "*.out" files, and
// beside the log the note of the submission that goes out next, the status changes kept over the
// end and the list of uploads in the transceiver's memory. Its verbs: Submit a sent item (file,
// then line), SubmitAtOnce one that goes before the disk has it, AddDistressAlert, RewriteLines,
// Remove, and the writes of the files beside the log. The log's writes are made from the owner's
// copy (SentItemsLog, OutboxLogCopy) and refuse a file that is not the one the copy was made from;
// a failed one reads the log back and refuses those made after it. The folder is read on its first
// use, and again whenever the setting names another folder; every rewrite of the log is staged
// under the folder's one staging name (StoreFolderRules).
//
// Its members by file: LogFolder.cpp the read, the log's writes (RewriteLines, Remove, the chain's
// outcomes); LogFolderSentItems.cpp Submit, SubmitAtOnce, AddDistressAlert and the files beside the
// log; LogFolderUploads.cpp the list of uploads in the transceiver's memory.
class LogFolder : public StoreFolder {
public:
    LogFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules);
    ~LogFolder() override;

    // Called when a view of the folder is to be made anew: the log came from the disk, or a line
    // the view shows once it is on the disk (a distress alert) is there.
    std::function<void()> ShowAnew;

    // The log as the program holds it (null while it is loading), and its path as the folder
    // spells it.
    const IndexLines* Log();
    const QString& LogPath() const { return m_log.Copy().Path(); }
    // The log as the sent-items view shows it (SentItemsLog::ShownLog).
    bool ShownLog(QByteArray& bytes) const { return m_log.ShownLog(bytes); }

    // The same as TakeNewName for a message that goes at once (to the rescue services): also while
    // the folder is loading, then the day's next name as this run counts them; where the listing,
    // when it comes, shows a file of that name, the sent item is written under a free one.
    QString TakeNameAtOnce(QDate day);

    // A new sent item under `name` (from TakeNewName): `content` is written as its file and then
    // `line` appended to the log, each flushed, in one write once the log is held. `done` follows on
    // the window thread (while `receiver` lives) once both are on the disk, or with the first
    // failure (the file's, or the line's); only then does the line join the copy. A line that could
    // not be added takes its file with it, so that a failure leaves nothing. With `tell` a failure
    // is also told, once an episode of the disk's failures.
    struct Submitted {
        FileError File;
        FileError Line;
    };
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
    // Takes out the first line that names `fileName` (looked for once the copy is held), then the
    // file itself once the log without it is on the disk (a file whose line cannot go stays, and so
    // does the line); a file no line names still goes. `done` follows, failed or not, while
    // `receiver` lives (always, without one). The name is free again once the file is gone.
    void Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done);
    // Told before a line leaves the log (its number and text in the copy): a status change still
    // waiting for it goes with it.
    std::function<void(int line, const QByteArray& text)> LineLeaving;
    using LinesOnTheirWay = SentItemsLog::LinesOnTheirWay;
    std::vector<LinesOnTheirWay> RewritesOnTheirWay() const { return m_log.RewritesOnTheirWay(); }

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
    // --- StoreFolder's hooks (LogFolder.cpp) ---
    // The log follows the setting: read on its first use, and anew where it names another folder.
    void BeforeUse() override;
    bool CopyHeld() const override { return m_log.Copy().Held(); }
    // The log's writes are made from the copy: none is made until the read brings it.
    bool ReadStarts(bool another) override;
    ReadPlan PlanRead() override;
    void ReadTaken(const QString& folder, const QString& path, QByteArray index, const QStringList& listed) override;
    // A view that showed the folder loading shows it now.
    void ReadDone(bool failed) override;
    struct BesideRead;

    // --- LogFolder.cpp ---
    // The log's staging file, beside the log as the folder spells it.
    QString StagingPath() const;
    quint64 HandLogWrite(SentItemsLog::Job job, const QString& path, LogWriteThen then, quint64 held = 0);
    void LogWritten(quint64 id, const FileError& err, const SentItemsLog::Result& result, const LogWriteThen& then);
    void RemoveFromLog(const QString& fileName, const Answer<Removal>& answer);
    // --- LogFolderSentItems.cpp ---
    void HandNewItem(const QString& name, const QByteArray& content, const QByteArray& line, bool fileGoesWithLine,
                     quint64 held, std::function<void(const FileError& file, const FileError& line)> outcome);
    void TellFileFailure(const FileError& err);
    void TellLineNotAdded(const FileError& err, const QByteArray& line);
    // A text of the string table: its number and its English.
    struct Words {
        int Number;
        const char* English;
    };
    // Tells the disk's episode how a write of a file beside the log came back: a failure in the
    // words of `error` (with the error's number and text) and `after` (what it means for the send).
    void TellBesideLogWritten(const QString& path, const FileError& err, Words error, Words after);
    // --- LogFolderUploads.cpp ---
    // Hands the list as it is now to the writer.
    void WriteUploads();

    SentItemsLog m_log;
    // What the read on its way brings from beside the log.
    std::shared_ptr<BesideRead> m_besideRead;
    // Names handed out at once before the folder's listing came, and those the listing showed taken
    // with the names their sent items go under instead.
    QStringList m_givenUnread;
    std::map<QString, QString> m_renamedUnread;
    QDate m_renamedDay;

    QString m_lastSubmission;
    QString m_noteBefore;  // what the note named before it named m_lastSubmission
    bool m_noteFound = false;
    std::optional<QByteArray> m_keptRead;
    FileError m_keptReadFailure;
    QStringList m_uploads;
    QString m_uploadsFolder;  // the folder the list is of
};

}  // namespace tidepost
