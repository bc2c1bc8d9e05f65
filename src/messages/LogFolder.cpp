#include "messages/LogFolder.h"

#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "messages/MessageFileNames.h"
#include "messages/UploadedNames.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {
constexpr char kCrLfBytes[] = "\r\n";

// The note's text: the file name on a line of its own.
QString NoteFrom(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).trimmed();
}
}  // namespace

// What the read of the folder on the writer found beside the log: the submission note and the kept
// status changes, where there are such files, and the names of the uploads left in the
// transceiver's memory (a list that cannot be read names none).
struct LogFolder::BesideRead {
    std::optional<QString> Note;
    std::optional<QByteArray> Kept;
    FileError KeptFailure;
    QStringList Uploads;
};

LogFolder::LogFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules)
    : StoreFolder(f, given, std::move(rules)) {}

LogFolder::~LogFolder() = default;

void LogFolder::BeforeUse() {
    if (!StartedOn(Folder())) Read();
}

bool LogFolder::ReadStarts(bool) {
    m_log.Reread();
    return true;
}

StoreFolder::ReadPlan LogFolder::PlanRead() {
    auto beside = std::make_shared<BesideRead>();
    m_besideRead = beside;
    ReadPlan plan;
    plan.Spare = OutboxLogCopy::kSpare;
    plan.ReadersWait = true;
    plan.Beside = [beside](const QString& folder) {
        BesideRead& r = *beside;
        const QString base = folder + u'/';
        // A note that cannot be read counts as none: every waiting line then counts as not sent.
        const QString note = base + kSubmissionNoteName;
        if (QByteArray bytes; IsExistingFile(note) && !ReadFileBytes(note, bytes)) r.Note = NoteFrom(bytes);
        const QString kept = base + kOutboxWaitingName;
        if (IsExistingFile(kept)) {
            QByteArray bytes;
            r.KeptFailure = ReadFileBytes(kept, bytes);
            r.Kept = bytes;
        }
        const QString uploads = base + kUploadedNamesName;
        if (QByteArray bytes; IsExistingFile(uploads) && !ReadFileBytes(uploads, bytes))
            r.Uploads = ReadUploadedNames(bytes);
    };
    return plan;
}

void LogFolder::ReadTaken(const QString& folder, const QString& path, QByteArray index, const QStringList& listed) {
    m_log.Copy().Take(path, std::move(index));
    BesideRead beside = m_besideRead ? std::move(*m_besideRead) : BesideRead{};
    m_besideRead.reset();
    // A name handed out at once before the listing came that the folder holds already is another
    // file's: what was to be written under it goes under a free name instead.
    QStringList clashes;
    for (const QString& name : std::as_const(m_givenUnread))
        if (listed.contains(name, Qt::CaseInsensitive)) clashes << name;
    m_givenUnread.clear();
    // The uploads list as the disk has it, and what this run listed since (a write of it that
    // failed keeps them in memory); of another folder, only its own.
    QStringList uploads = beside.Uploads;
    if (folder == m_uploadsFolder)
        for (const QString& name : std::as_const(m_uploads))
            if (!uploads.contains(name, Qt::CaseInsensitive)) uploads << name;
    m_uploads = uploads;
    m_uploadsFolder = folder;
    // A name whose upload may still be in the transceiver's memory is no new sent item's.
    for (const QString& name : std::as_const(m_uploads)) m_names.Reserve(name);
    for (const QString& name : clashes)
        m_renamedUnread[name] = m_names.TakeNewName(Given(), folder, m_rules.Ext, m_renamedDay);
    m_noteFound = beside.Note.has_value();
    m_lastSubmission = beside.Note.value_or(QString());
    m_keptRead = std::move(beside.Kept);
    m_keptReadFailure = beside.KeptFailure;
}

void LogFolder::ReadDone(bool failed) {
    if (!failed && ShowAnew) ShowAnew();
}

QString LogFolder::TakeNameAtOnce(QDate day) {
    if (Loaded()) return TakeNewName(day);
    // Before the listing: the day's next name as this run counts them, checked against the
    // listing when it comes.
    const QString name = NewMessageFileName(Given(), Folder(), m_rules.Ext, day,
                                            [this](const QString& n) { return m_names.Taken(n); });
    if (name.isEmpty()) return {};
    NameTaken(name);
    m_givenUnread << name;
    m_renamedDay = day;
    return name;
}

QString LogFolder::KeptChangesFile() const { return FolderPath() + QString::fromLatin1(kOutboxWaitingName); }

QString LogFolder::StagingPath() const { return m_rules.StagingIn(FolderOf(m_log.Copy().Path())); }

const IndexLines* LogFolder::Log() { return Loaded() ? &m_log.Copy().Lines() : nullptr; }

quint64 LogFolder::HandLogWrite(SentItemsLog::Job job, const QString& path, LogWriteThen then, quint64 held) {
    const quint64 id = job.Id;
    // Every write of the log is waited for by someone (a send, a report shown): held, so that a
    // folder that stops answering is seen and told.
    if (held == 0) held = Hold({}, 0);
    // The window reads the copy; the sent-items view shows a status once its write's outcome says
    // it is on the disk.
    Hand(
        {path}, false, std::move(job.Run),
        [this, id, result = job.Outcome, then = std::move(then)](const FileError& err) {
            LogWritten(id, err, *result, then);
        },
        held);
    return id;
}

void LogFolder::LogWritten(quint64 id, const FileError& err, const SentItemsLog::Result& result,
                             const LogWriteThen& then) {
    const SentItemsLog::Came came = m_log.Written(id, err, result);
    if (!err) {
        if (!came.Appended) m_f.StoreFailures.Succeeded(m_log.Copy().Path());
        if (then) then({}, result.Once);
        return;
    }
    m_lastFailure = err;
    // The copy went ahead of a log that could not be read back: the folder is read again.
    if (came.Copy == SentItemsLog::CopyAfter::Lost) Reload();
    if (then) then(err, {});
}

quint64 LogFolder::RewriteLines(const std::map<int, QByteArray>& lines, const std::map<int, QByteArray>& before,
                                  bool dropEmpty, LogWriteThen then) {
    OutboxLogCopy& copy = m_log.Copy();
    // The new log is complete and flushed in OUT.BAK before it takes OUT.IDX's place, so a failure
    // at any step leaves the old log whole.
    const QString staging = StagingPath();
    SentItemsLog::OnItsWay onItsWay;
    onItsWay.Before = before;
    onItsWay.After = lines;
    const IndexLines& log = copy.Lines();
    // Where every line stands as the rewrite leaves it (ended by CR LF, and none empty where empty
    // ones are dropped), only the changed lines need writing.
    if (log.AllEndedByCrLf(dropEmpty)) {
        std::vector<IndexLines::Edit> edits;
        edits.reserve(lines.size());
        for (const auto& [i, text] : lines) edits.push_back({i, text});
        return HandLogWrite(m_log.Make(copy.EditLines(edits, staging), std::move(onItsWay)), copy.Path(),
                            std::move(then));
    }
    QByteArray text;
    text.reserve(log.Bytes().size() + log.Count() + 256);
    for (int i = 0; i < log.Count(); ++i) {
        const auto changed = lines.find(i);
        const QByteArrayView line = changed == lines.end() ? log.Text(i) : QByteArrayView(changed->second);
        if (line.isEmpty() && dropEmpty) {
            onItsWay.Renumbers = true;
            continue;
        }
        text += line;
        text += kCrLfBytes;
    }
    return HandLogWrite(m_log.Make(copy.Replace(std::move(text), staging), std::move(onItsWay)), copy.Path(),
                        std::move(then));
}

void LogFolder::Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done) {
    RemoveFromLog(fileName, Answer<Removal>(receiver, std::move(done)));
}

void LogFolder::RemoveFromLog(const QString& fileName, const Answer<Removal>& answer) {
    if (!Loaded()) {
        if (Unusable()) {
            answer({m_lastFailure, {}, false});
            return;
        }
        // The line is looked for in the copy once it is there.
        WhenLoaded(answer.Receiver(), [this, fileName, answer] { RemoveFromLog(fileName, answer); });
        return;
    }
    const QString folder = FolderPath();
    const bool plain = IsFolderFileName(fileName);
    // Looked up on the writer: the window never asks the folder how a name is spelt there.
    const auto removeFile = [folder, fileName, plain]() -> FileError {
        if (!plain) return {};
        const QString file = ResolvePath(folder + fileName);
        if (!PathExists(file)) return {};
        const FileError err = RemoveFile(file);
        if (err.number == kErrFileNotFound) return {};
        return err ? err : FlushFolderOf(file);
    };
    OutboxLogCopy& copy = m_log.Copy();
    const IndexLines& log = copy.Lines();
    int line = -1;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    for (int i = 0; i < log.Count() && line < 0 && !fileName.isEmpty(); ++i)
        if (m_rules.Lines.FileOf(log.Text(i)) == name) line = i;
    const auto freed = [this, fileName, plain](const Removal& outcome) {
        // The name is free once nothing of the old sent item can go with a new one.
        if (plain && !outcome.Line && !outcome.File) m_names.Free(fileName);
        m_held.EndCallOff(fileName);
    };
    // The take-back of a send called off is waited for by nobody: held under its name, not counted.
    const auto held = [this, fileName] { return m_held.CalledOff(fileName) ? Hold(fileName, 0) : quint64(0); };
    if (line < 0) {
        // Nothing of the log names it: the file alone goes, after the writes handed over before.
        Hand(
            {plain ? folder + fileName : copy.Path()}, true, removeFile,
            [answer, freed](const FileError& err) {
                freed({{}, err, false});
                answer({{}, err, false});
            },
            held());
        return;
    }
    if (LineLeaving) LineLeaving(line, log.Text(line).toByteArray());
    const QString staging = StagingPath();
    SentItemsLog::OnItsWay onItsWay;
    // The lines after it move up: the view shows the copy until the log is on the disk.
    onItsWay.Renumbers = true;
    HandLogWrite(m_log.Make(copy.EditLines({{line, std::nullopt}}, staging), std::move(onItsWay), removeFile),
                 copy.Path(),
                 [answer, freed](const FileError& err, const FileError& fileErr) {
                     freed({err, fileErr, true});
                     answer({err, fileErr, true});
                 },
                 held());
}

}  // namespace tidepost
