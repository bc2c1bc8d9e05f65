#include "messages/StoreFolder.h"

#include "foundation/Foundation.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/WorkingFolderClaims.h"
#include "messages/MessageFileNames.h"
#include "messages/UploadedNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/FileFacts.h"
#include "platform/IClock.h"
#include "platform/PathNames.h"

namespace tidepost {

// What the read of the folder on the writer found.
struct StoreFolder::ReadResult {
    QString IndexPath;
    QByteArray Index;
    QStringList Names;
    FileError Failure;
    bool IndexThere = false;
    // Beside the log: the submission note and the kept status changes, where there are such files.
    std::optional<QString> Note;
    std::optional<QByteArray> Kept;
    FileError KeptFailure;
    // The names of the uploads left in the transceiver's memory (a list that cannot be read names none).
    QStringList Uploads;
    // The folder is not this copy's to use: what its claim found.
    std::optional<InstanceClaim> NotUsed;
};

namespace {

// Counts a write of the folder's owner while the writer carries it out: one that does not come
// back is held by its folder, not by another write before it.
struct WriteOnDisk {
    explicit WriteOnDisk(std::shared_ptr<std::atomic<int>> count) : Count(std::move(count)) { ++*Count; }
    ~WriteOnDisk() { --*Count; }
    WriteOnDisk(const WriteOnDisk&) = delete;
    WriteOnDisk& operator=(const WriteOnDisk&) = delete;
    std::shared_ptr<std::atomic<int>> Count;
};

// The note's text: the file name on a line of its own.
QString NoteFrom(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).trimmed();
}

}  // namespace

StoreFolder::StoreFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules)
    : m_f(f), m_given(given), m_rules(std::move(rules)) {}

StoreFolder::~StoreFolder() = default;

QString StoreFolder::Folder() const {
    const QString folder = m_rules.Folder ? m_rules.Folder() : QString();
    return folder.isEmpty() ? QString() : CleanPath(NormalizeSeparators(folder));
}

QString StoreFolder::Path() const {
    const bool held = m_loaded && !m_loadFailure && m_loadedFolder == Folder();
    if (held && !m_indexPath.isEmpty()) return m_indexPath;
    return Folder() + u'/' + m_rules.IndexName();
}

QString StoreFolder::KeptChangesFile() const { return FolderPath() + QString::fromLatin1(kOutboxWaitingName); }

bool StoreFolder::Loaded() {
    // The log follows the setting: read on its first use, and anew where it names another folder.
    if (m_rules.Logged() && (!m_started || Folder() != m_loadedFolder)) Read();
    const bool held = m_loaded && !m_loadFailure && m_loadedFolder == Folder();
    return held && (!m_rules.Logged() || m_log.Copy().Held());
}

void StoreFolder::Load() {
    if (m_started && Folder() == m_loadedFolder && (m_loading || (m_loaded && !m_loadFailure))) return;
    Read();
}

void StoreFolder::Reload() { Read(); }

void StoreFolder::Read() {
    const QString folder = Folder();
    const bool another = !m_started || folder != m_loadedFolder;
    const bool logged = m_rules.Logged();
    m_started = true;
    if (another) m_readOnce = false;
    if (logged) {
        // The log's writes are made from the copy: none is made until the read brings it.
        m_log.Reread();
        m_loaded = false;
        m_names = StoredNames();
    } else if (another || !Loaded()) {
        // Another folder, or none read yet: nothing of the old copy holds.
        m_loaded = false;
        m_index.Clear();
        m_names = StoredNames();
    }
    m_loadedFolder = folder;
    m_loading = true;
    m_loadingSinceMs = m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0;
    if (WaitingStarted) WaitingStarted();
    // A failure stays told until the read again tells otherwise.
    if (another) m_loadFailure = {};
    m_index.ReadStarted();
    m_namesSinceRead.clear();
    const quint64 generation = ++m_loadGeneration;
    auto read = std::make_shared<ReadResult>();
    const QString indexName = m_rules.IndexName();
    Hand(
        {folder + u'/' + indexName}, logged,
        [folder, indexName, logged, read, locks = m_f.Os.FolderLocks, dataPath = m_f.gConfiguration.DataPath] {
            ReadResult& r = *read;
            // An empty setting would put the index in the file system's root.
            if (folder.isEmpty() || !IsFolderThere(folder)) {
                r.Failure = {kErrPathNotFound, QStringLiteral("Path not found")};
                return FileError{};
            }
            // One copy's alone: a folder another copy holds is neither listed nor written.
            if (const InstanceClaim claim = ClaimWorkingFolder(locks, folder, dataPath);
                claim.outcome != InstanceClaim::Claimed) {
                r.Failure = FolderNotUsedError(claim);
                r.NotUsed = claim;
                return FileError{};
            }
            if ((r.Failure = ListStoredNames(folder, r.Names))) return FileError{};
            r.IndexPath = FindFileNoCase(folder, indexName);
            // A missing index is made here, once, under the one name the writes then use.
            if (!PathExists(r.IndexPath) && (r.Failure = AppendToFile(r.IndexPath, {}))) return FileError{};
            r.IndexThere = true;
            if ((r.Failure = ReadFileBytes(r.IndexPath, r.Index, logged ? OutboxLogCopy::kSpare : 0)))
                return FileError{};
            if (!logged) return FileError{};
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
            return FileError{};
        },
        [this, generation, folder, read](const FileError&) { ReadCame(generation, folder, *read); });
}

void StoreFolder::ReadCame(quint64 generation, const QString& folder, ReadResult& read) {
    if (generation != m_loadGeneration || folder != m_loadedFolder) return;
    const bool logged = m_rules.Logged();
    m_loading = false;
    m_loaded = true;
    m_readOnce = true;
    m_loadFailure = read.Failure;
    m_indexThere = read.IndexThere;
    if (read.NotUsed) m_f.FolderClaims.TellNotUsed(folder, *read.NotUsed);
    if (read.Failure) {
        m_lastFailure = read.Failure;
        m_index.ReadCame(std::nullopt);
    } else {
        m_indexPath = read.IndexPath;
        if (logged) m_log.Copy().Take(read.IndexPath, std::move(read.Index));
        else m_index.ReadCame(read.Index);
        // A name handed out at once before the listing came that the folder holds already is
        // another file's: what was to be written under it goes under a free name instead.
        QStringList clashes;
        for (const QString& name : std::as_const(m_givenUnread))
            if (read.Names.contains(name, Qt::CaseInsensitive)) clashes << name;
        m_givenUnread.clear();
        if (logged) {
            // The uploads list as the disk has it, and what this run listed since (a write of it
            // that failed keeps them in memory); of another folder, only its own.
            QStringList uploads = read.Uploads;
            if (folder == m_uploadsFolder)
                for (const QString& name : std::as_const(m_uploads))
                    if (!uploads.contains(name, Qt::CaseInsensitive)) uploads << name;
            m_uploads = uploads;
            m_uploadsFolder = folder;
        }
        // The folder as listed, and the names handed out since; a name whose upload may still be in
        // the transceiver's memory is no new sent item's.
        m_names = StoredNames();
        m_names.Load(read.Names + m_namesSinceRead);
        for (const QString& name : std::as_const(m_uploads)) m_names.Reserve(name);
        for (const QString& name : clashes)
            m_renamedUnread[name] = m_names.TakeNewName(m_given, folder, m_rules.Ext, m_renamedDay);
        if (logged) {
            m_noteFound = read.Note.has_value();
            m_lastSubmission = read.Note.value_or(QString());
            m_keptRead = std::move(read.Kept);
            m_keptReadFailure = read.KeptFailure;
        }
    }
    m_namesSinceRead.clear();
    if (!m_held.Any()) m_held.ForgetLeft();
    // What waited for the copy runs in the order it came; what it starts may wait again.
    std::vector<LoadWaiter> waiting;
    waiting.swap(m_whenLoaded);
    for (LoadWaiter& w : waiting) {
        if (w.HasReceiver && !w.Receiver) continue;
        if (read.Failure) {
            if (w.IfUnusable) w.IfUnusable();
            else m_whenLoaded.push_back(std::move(w));
        } else if (!Loaded()) {
            m_whenLoaded.push_back(std::move(w));
        } else if (w.Then) {
            w.Then();
        }
    }
    // A view that showed the folder loading shows it now.
    if (logged && !read.Failure && ShowAnew) ShowAnew();
}

void StoreFolder::WhenLoaded(QObject* receiver, std::function<void()> then, std::function<void()> ifUnusable) {
    if (Loaded()) {
        if (then) then();
        return;
    }
    if (Unusable() && ifUnusable) {
        ifUnusable();
        return;
    }
    m_whenLoaded.push_back({receiver, receiver != nullptr, std::move(then), std::move(ifUnusable)});
}

QString StoreFolder::TakeNewName(QDate day) {
    if (!Loaded()) return {};
    const QString name = m_names.TakeNewName(m_given, Folder(), m_rules.Ext, day);
    if (!name.isEmpty() && m_loading) m_namesSinceRead.append(name);
    return name;
}

QString StoreFolder::TakeNameAtOnce(QDate day) {
    if (Loaded()) return TakeNewName(day);
    // Before the listing: the day's next name as this run counts them, checked against the
    // listing when it comes.
    const QString name = NewMessageFileName(m_given, Folder(), m_rules.Ext, day,
                                            [this](const QString& n) { return m_names.Taken(n); });
    if (name.isEmpty()) return {};
    m_names.Take(name);
    m_namesSinceRead << name;
    m_givenUnread << name;
    m_renamedDay = day;
    return name;
}

int StoreFolder::FreeNames(QDate day, int atMost) {
    if (!Loaded()) return 0;
    return m_names.FreeNames(Folder(), m_rules.Ext, day, atMost);
}

void StoreFolder::GiveBack(const QString& name) {
    if (!name.isEmpty()) m_names.Free(name);
}

bool StoreFolder::Hangs(qint64 nowMs, qint64 limitMs) const {
    if (!m_held.Any() && !m_loading) return false;
    // Not how long they have waited: behind a slow disk's queue they wait long, while each call
    // comes back. The disk does not answer where the writer's call on it has not come back.
    return m_f.Writes.CallHangs(nowMs, limitMs);
}

quint64 StoreFolder::Hold(const QString& label, qint64 bytes) {
    const quint64 id = m_held.Hold(label, bytes, m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0);
    if (WaitingStarted) WaitingStarted();
    return id;
}

void StoreFolder::Release(quint64 held) {
    m_held.Release(held);
    // The disk answers: the next download fetches what was left on the transceiver.
    if (!m_held.Any() && !m_loading) m_held.ForgetLeft();
}

void StoreFolder::Hand(QStringList paths, bool readersWait, std::function<FileError()> write,
                       std::function<void(const FileError&)> outcome, quint64 held) {
    // A keep handed over from now on follows this write: it is not gathered into one waiting before.
    m_gathered.reset();
    Post(std::move(paths), readersWait, std::move(write), [this, held, outcome = std::move(outcome)](const FileError& err) {
        if (held) Release(held);
        if (outcome) outcome(err);
    });
}

void StoreFolder::Post(QStringList paths, bool readersWait, std::function<FileError()> write,
                       std::function<void(const FileError&)> done) {
    BackgroundWrite job;
    job.Paths = std::move(paths);
    job.ReadersWait = readersWait;
    job.Write = [write = std::move(write), onDisk = m_onDisk] {
        const WriteOnDisk counted(onDisk);
        return write();
    };
    job.Receiver = &m_receiver;
    job.Done = std::move(done);
    m_f.Writes.Write(std::move(job));
}

}  // namespace tidepost
