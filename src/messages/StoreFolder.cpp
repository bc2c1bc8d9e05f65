#include "messages/StoreFolder.h"

#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/WorkingFolderClaims.h"
#include "messages/MessageFileNames.h"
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

}  // namespace

StoreFolder::StoreFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules)
    : m_f(f), m_rules(std::move(rules)), m_given(given) {}

StoreFolder::~StoreFolder() = default;

QString StoreFolder::Folder() const {
    const QString folder = m_rules.Folder ? m_rules.Folder() : QString();
    return folder.isEmpty() ? QString() : CleanPath(NormalizeSeparators(folder));
}

QString StoreFolder::Path() const {
    const bool held = m_loaded && !m_loadFailure && m_loadedFolder == Folder();
    if (held && !m_indexPath.isEmpty()) return m_indexPath;
    return Folder() + u'/' + m_rules.IndexName;
}

bool StoreFolder::Loaded() {
    BeforeUse();
    const bool held = m_loaded && !m_loadFailure && m_loadedFolder == Folder();
    return held && CopyHeld();
}

void StoreFolder::Load() {
    if (StartedOn(Folder()) && (m_loading || (m_loaded && !m_loadFailure))) return;
    Read();
}

void StoreFolder::Reload() { Read(); }

void StoreFolder::Read() {
    const QString folder = Folder();
    const bool another = !StartedOn(folder);
    m_started = true;
    if (another) m_readOnce = false;
    if (ReadStarts(another)) {
        // Nothing of the old copy holds until the read comes.
        m_loaded = false;
        m_names = StoredNames();
    }
    m_loadedFolder = folder;
    m_loading = true;
    m_loadingSinceMs = m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0;
    if (WaitingStarted) WaitingStarted();
    // A failure stays told until the read again tells otherwise.
    if (another) m_loadFailure = {};
    m_namesSinceRead.clear();
    const quint64 generation = ++m_loadGeneration;
    auto read = std::make_shared<ReadResult>();
    const QString indexName = m_rules.IndexName;
    ReadPlan plan = PlanRead();
    Hand(
        {folder + u'/' + indexName}, plan.ReadersWait,
        [folder, indexName, earlier = m_rules.EarlierStagingNames, spare = plan.Spare, beside = std::move(plan.Beside),
         read, locks = m_f.Os.FolderLocks, dataPath = m_f.gConfiguration.DataPath] {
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
            // A staging file an earlier version left beside the index is written no more: it goes.
            for (const QString& name : earlier)
                if (const QString left = folder + u'/' + name; IsExistingFile(left)) RemoveFile(left);
            if ((r.Failure = ListStoredNames(folder, r.Names))) return FileError{};
            r.IndexPath = FindFileNoCase(folder, indexName);
            // A missing index is made here, once, under the one name the writes then use.
            if (!PathExists(r.IndexPath) && (r.Failure = AppendToFile(r.IndexPath, {}))) return FileError{};
            r.IndexThere = true;
            if ((r.Failure = ReadFileBytes(r.IndexPath, r.Index, spare))) return FileError{};
            if (beside) beside(folder);
            return FileError{};
        },
        [this, generation, folder, read](const FileError&) { ReadCame(generation, folder, *read); });
}

void StoreFolder::ReadCame(quint64 generation, const QString& folder, ReadResult& read) {
    if (generation != m_loadGeneration || folder != m_loadedFolder) return;
    m_loading = false;
    m_loaded = true;
    m_readOnce = true;
    m_loadFailure = read.Failure;
    m_indexThere = read.IndexThere;
    if (read.NotUsed) m_f.FolderClaims.TellNotUsed(folder, *read.NotUsed);
    if (read.Failure) {
        m_lastFailure = read.Failure;
        ReadFailed();
    } else {
        m_indexPath = read.IndexPath;
        // The folder as listed, and the names handed out since.
        m_names = StoredNames();
        m_names.Load(read.Names + m_namesSinceRead);
        ReadTaken(folder, read.IndexPath, std::move(read.Index), read.Names);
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
    ReadDone(bool(read.Failure));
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

void StoreFolder::NameTaken(const QString& name) {
    m_names.Take(name);
    if (m_loading) m_namesSinceRead.append(name);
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
    Handing();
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
