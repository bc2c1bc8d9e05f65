#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringView>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "messages/AccountKeptChanges.h"
#include "messages/OutboxLine.h"
#include "messages/LogFolder.h"
#include "messages/OutboxWaitingChanges.h"
#include "platform/FileError.h"

namespace tidepost {

struct Messages;
struct IndexPageTable;
struct StoredMessagePage;

// A quick test on an outbox log line's bytes: false only for a line that cannot match. It passes
// the lines whose field `Field` is `Bytes`, so that the log's bytes can be searched for them; none
// given (no field) passes every line.
struct OutboxBytesMayMatch {
    int Field = -1;
    QByteArray Bytes;
    explicit operator bool() const { return Field >= 0; }
    bool operator()(QByteArrayView line) const;
};

// The outbox log "OUT.IDX" of the sent-items folder, as the transceiver's reports change it: one
// ";"-separated line per submission or distress alert (21 fields: 0 file name, 2 LES, 7 reference,
// 8 delivery status, 17..19 the aliases ...). This class finds the lines a report (or the start,
// or the operator) changes and the texts they take; the folder's owner (LogFolder,
// Messages::SentItems) holds the log in memory and writes every change, so the window never waits
// for the disk. A report finds the lines as the report before left them. A change the log cannot
// take (a full or read-only disk) is kept, also on disk beside the log so that it outlives the
// program (and in the account's own folder where the data folder refuses that file, or may not
// take it before the program's end), and written when the log can be written again; the failure
// is told once an episode of the disk's failures. Until the owner holds the log (a folder that does not answer
// at the start), nothing matches: the callers that must not miss a report wait for it
// (StoreFolder::WhenLoaded).
class cOutBox {
public:
    explicit cOutBox(Messages& m);
    ~cOutBox();
    cOutBox(const cOutBox&) = delete;
    cOutBox& operator=(const cOutBox&) = delete;

    // Sets the reference (unless strNewRefNo is empty) and the status of the lines of at least 10
    // fields whose reference equals strRefNo exactly, whose LES has the numeric value of strLesNo
    // (any LES when it is empty) and whose status equals strStatus (any when empty); all of them
    // or only the first. Empty lines are dropped. When a line matched, the log is rewritten (also
    // when nothing in it changed) and the sent-items grid shows the change once it is on the disk
    // (ShowChangedSentItems); every line ends with CR LF afterwards. Returns the number of lines
    // matched; 0 while the log is loading. A folder that cannot be used is told in a box.
    // Changes that wait because the log could not be written count as made: lines are matched as
    // they left them, and a rewrite writes them too. A rewrite that fails keeps its changes
    // waiting, and its box (queued, when the failure comes) names the sent items whose status
    // waits.
    int UpdateOutBox(const QString& strLesNo, const QString& strRefNo, const QString& strStatus,
                     const QString& strNewRefNo, const QString& strNewStatus, bool bUpdateAll);
    // The same for the lines whose file name (field 0) equals strFileName exactly; empty lines stay.
    int UpdateOutBoxFile(const QString& strFileName, const QString& strNewRefNo, const QString& strNewStatus,
                         bool bUpdateAll);
    // UpdateOutBox with the caller's own rule for which lines (of at least 10 fields) match.
    using LineMatch = std::function<bool(const OutboxFields& fields)>;
    using BytesMayMatch = OutboxBytesMayMatch;
    int UpdateOutBoxWhere(const LineMatch& match, const QString& strNewRefNo, const QString& strNewStatus,
                          bool bUpdateAll, const BytesMayMatch& mayMatch = {});
    // The quick test for the lines whose reference (field 7) is `reference`.
    BytesMayMatch ReferenceMayBe(const QString& reference) const;
    // The number of lines of at least 10 fields whose file name (field 0) is `fileName`; 0 while
    // the log is loading.
    int LinesOfFile(const QString& fileName);

    // Hands the changes that wait because the log could not take them to the writer; a failure
    // keeps them waiting, told only where `tell` (each change said so when it was kept, so the
    // minute's retry is quiet).
    void WriteWaitingChanges(bool tell = false);
    // The same once more as the program ends, before the exit's bounded wait for the writers;
    // changes the file beside the log does not hold yet are kept in the account's copy too.
    void WriteWaitingChangesAtExit();
    // After that wait and the outcomes it brought: changes still waiting or on their way that a
    // keeping file holds (beside the log, or the account's copy) are written at the next start
    // (the error log says so); others are told, with the sent items they concern and their new
    // status, in a box, on stderr and in the error logs of the data folder and of the account's
    // folder, since they will not be written any more.
    void TellWaitingChangesAtExit();
    // The lines waiting to be written, each as it is to become.
    std::vector<QByteArray> WaitingLines() const;
    // Once at start-up, with the log held and the account's copy read: the changes a former run
    // kept in the keeping file (KeepingFile) and in the account's copy of this data folder
    // (AccountKeepingFile, kept later: its lines come first) are written to their log, and the
    // operator is told of those that cannot be: a line another program changed, a log still not
    // writable (they keep waiting), a keeping file that cannot be read, and the sent items whose
    // changes a former run could not even keep. Then `then`.
    void RestoreKeptChanges(std::function<void()> then = {});
    // The file beside the outbox log that keeps the waiting changes across the program's end, even
    // a killed one: rewritten whole by the log's owner whenever they change, removed when none
    // waits.
    QString KeepingFile() const;
    // The account's copy of them (AccountKeptChanges.h): written where the data folder refuses the
    // file beside the log, or at the end while that file does not hold them; removed once it does,
    // or once none waits. "" where there is none (a store without files).
    QString AccountKeepingFile() const;

    // strData := field `field` (blanks trimmed) of the first line of at least 8 fields whose field
    // RefIndex (blanks trimmed) equals RefNo, or "not found"; left as it was when "[outbox]" is
    // empty, while the log is loading, or when the folder holds a file "Outbox.idx". Always 0. A
    // folder that cannot be used throws RuntimeError for the caller.
    int GetIndexValue(int RefIndex, const QString& RefNo, int field, QString& strData);

    // The sent items as an HTML table for the local forms server: the lines of "OUT.IDX" with
    // the highest file names (the newest), at most `Items` of them (none below 1), ordered by
    // the column `SortBy` selects (1 address, 2 destination, 3 LES, 4 type and bits, 5 date,
    // 6 size, 7 reference, 8 status, any other the file name). Every text is escaped and each
    // row links to its message ("REQUESTTXMSG?ID=" and the file name). A line of fewer than
    // 21 fields is a row of empty cells. The table is always given; without rows while the log
    // is loading or the folder cannot be used.
    QString LoadIndexHTML(int Items, int SortBy, bool SortOrderAscending);
    // The log as the pages read it, from the program's copy; false while there is none (then no
    // rows). A page of several tables reads it once and makes each of them with IndexHTML.
    bool ReadIndex(IndexPageTable& table);
    // LoadIndexHTML's table, made from the log as ReadIndex read it.
    QString IndexHTML(const IndexPageTable& table, int Items, int SortBy, bool SortOrderAscending);
    // The outbox message file strFileName as a page (ReadStoredMessage): read and made into its
    // page on the data disk's writer once the log is held, `done` gets it on the window thread
    // while `receiver` lives (the writer when null). Only a name a line of the log gives, a regular
    // file of the sent-items folder, is read; any other name, a link or a missing file gives the
    // escaped "Does not exist!" text with the path.
    void GetOutBoxMessage(const QString& strFileName, QObject* receiver,
                          std::function<void(const StoredMessagePage&)> done);

private:
    // The rows of the table in `order`.
    QString BuildIndexTable(const IndexPageTable& table, const QList<int>& order);
    using Routine = LogFolder::Routine;
    // `mayMatch`, when given, passes over lines by their bytes before they are decoded for `match`.
    int Rewrite(Routine routine, const LineMatch& match, const QString& newRef, const QString& newStatus,
                bool updateAll, const BytesMayMatch& mayMatch = {});
    // The waiting changes of the log at `path`, by line as `log` now holds them; those whose
    // lines another program changed are dropped, and the operator is told.
    std::map<int, QByteArray> PlaceWaitingChanges(const QString& path, const IndexLines& log);
    // Hands the rewrite of `lines` (new texts by line number, `before` what they were) to the
    // log's owner. `waitingAlong`: the waiting changes of the log are among `lines`; `quiet`: its
    // failure alone is not told (it carries only changes already told as waiting).
    void WriteLog(Routine routine, const QString& path, const std::map<int, QByteArray>& lines,
                  const std::map<int, QByteArray>& before, bool dropEmpty, bool waitingAlong, bool quiet = false);
    // The outcome of such a rewrite: its lines shown, or its changes kept waiting and told.
    void LogWritten(Routine routine, const QString& path, quint64 id, const std::map<int, QByteArray>& before,
                    const std::map<int, QByteArray>& after, bool quiet, const FileError& err);
    // The grid takes the lines written: each from its text `before` to its text `after`.
    void ShowWrittenLines(Routine routine, const QString& path, const std::map<int, QByteArray>& before,
                          const std::map<int, QByteArray>& after);
    // The sent items of these log lines, as the boxes name them.
    QString SentItemNames(const std::vector<QByteArray>& lines) const;
    // `queued`: told by a write's outcome, which may come under any window: never a box at once.
    void ShowUpdateError(Routine routine, int number, const QString& description, const QString& path,
                         const QString& more = {}, bool queued = false);
    // RestoreKeptChanges once the log, the keeping file beside it and the account's copy are read.
    void RestoreWhenRead();
    void RestoreKeptChangesRead(const AccountKeptChanges::Read& account);
    // The keeping file is made to hold what waits now. Where it cannot be written, the account's
    // copy keeps them; where that cannot be written either, the sent items concerned are noted in
    // the settings store (one short value), so that the next start can name them if the program
    // ends before the log takes them.
    void KeepWaiting();
    // The account's copy is made to hold what waits now (`keep`; removed where nothing does), or
    // removed: the file beside the log holds it.
    void KeepInAccount(bool keep);
    // What waits is kept on a disk, or could not be kept anywhere.
    void ChangesKept();
    void ChangesNotKept();

    Messages& m_m;
    QMetaObject::Connection m_languageChanged;
    OutboxWaitingChanges m_waiting;
    // What the keeping file holds ("" for no file; none when its last write failed, so that what
    // it holds is not known), and whether the settings store names sent items whose changes could
    // not be kept.
    std::optional<QByteArray> m_keptText{QByteArray()};
    bool m_notKeptNoted = false;
    // What was last handed to the writer for the keeping file.
    QByteArray m_keepingHanded;
    // A keeping file an earlier version left beside the settings store, removed once its changes
    // are kept beside the log.
    QString m_formerKeepingFile;
    // The account's copy: what it holds ("" for no file; none while that is not known: before the
    // start read it, or after a write of it failed), and what was last handed to its writer.
    AccountKeptChanges m_account;
    std::optional<QByteArray> m_accountKept;
    std::optional<QByteArray> m_accountHanded;
    // The start's restore, waiting for the log and for the account's copy.
    struct Restore {
        bool LogHeld = false;
        std::optional<AccountKeptChanges::Read> Account;
    };
    Restore m_restore;
    std::function<void()> m_afterRestore;
    // Receives the writes' outcomes; it goes first, so none reaches the rest of this object.
    QObject m_receiver;
};

// The one cOutBox of the message area, created on first use.
cOutBox& GetOutBox(Messages& m);
// The waiting changes of the outbox log, written on the minute and at the exit (nothing to do
// before the log's keeper exists).
void WriteWaitingOutboxChanges(Messages& m);
void WriteWaitingOutboxChangesAtExit(Messages& m);
void TellWaitingOutboxChangesAtExit(Messages& m);

}  // namespace tidepost
