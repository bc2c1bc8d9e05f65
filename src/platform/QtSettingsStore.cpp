#include "platform/QtSettingsStore.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <set>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/SettingsFileWrite.h"

namespace tidepost {

namespace {
QString FileIn(const QString& root, const QString& app) { return root + "/" + app + ".ini"; }

// What a write of the file that a crash broke off, or that an earlier end let go of, left: its
// staging files beside it, and its scratch copies (SettingsFileWrite.h).
void RemoveLeftOvers(const QString& path) {
    const QFileInfo file(path);
    RemoveLeftOverStaging(file.absolutePath(), file.fileName());
    const QString scratch = SettingsScratchFolder();
    if (!scratch.isEmpty()) RemoveLeftOverStaging(scratch, file.fileName());
}
}  // namespace

// What the writer found in an application's file, in the order it found it: the changes a write
// made, or the file as a look read it.
struct QtSettingsStore::Arrival {
    bool IsRead = false;
    // A write: the changes it made, which the file now holds.
    QList<SettingsChange> Changes;
    // A read: the file's settings.
    SettingsValues Values;
};

struct QtSettingsStore::Shared {
    std::mutex Mutex;
    // The changes no write has taken yet, by application, each in order; a failed write puts its
    // changes back in front of those made since.
    std::map<QString, QList<SettingsChange>> Waiting;
    // A write is handed over and has not taken the waiting changes yet.
    bool WriteHanded = false;
    // The files of the write running.
    QStringList Writing;
    // What the writer found that the window thread has not taken in yet, by application, in order:
    // taken at its next read, without waiting for an outcome to come through the event loop, so
    // that a later change of the file by another program is never hidden by a write.
    std::map<QString, std::vector<Arrival>> Arrived;
    // The applications whose file a look is handed over for and has not finished; told when one
    // finishes.
    std::set<QString> Looking;
    std::condition_variable LookDone;
    // The program's end has begun: a look not begun yet reads nothing.
    std::atomic<bool> Ending = false;
    // The last write failed and none has succeeded since.
    std::atomic<bool> Failing = false;
    // Every change up to this sequence number is on the disk.
    quint64 WrittenThrough = 0;
    // The writer's own: the state of each file that the arrivals lead the window thread to, once
    // read; a look that finds the file so reads nothing.
    std::map<QString, FileStamp> Known;
    // The writer's own: the applications whose staging files an earlier run left have been
    // looked for.
    std::set<QString> LeftOversRemoved;

    // Reads the application's file on the writer and leaves it for the window thread. A file
    // that cannot be read stays as it was read last, and the next look reads it again.
    void ReadForWindow(const QString& app, const QString& path) {
        Arrival read;
        read.IsRead = true;
        FileStamp stamp;
        const FileError err = ReadSettingsFile(path, read.Values, stamp);
        const std::lock_guard lock(Mutex);
        if (err) {
            Known.erase(app);
            return;
        }
        Arrived[app].push_back(std::move(read));
        Known[app] = stamp;
    }
};

struct QtSettingsStore::Outcome {
    QString FailedFile;
    FileError Error;
    // The write failed where the one before it had not.
    bool FirstFailure = false;
};

QtSettingsStore::QtSettingsStore(QString configRoot)
    : m_root(std::move(configRoot)), m_shared(std::make_shared<Shared>()) {
    if (m_root.isEmpty())
        m_root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tidepost";
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::FileOf(const QString& app) const { return FileIn(m_root, app); }

void QtSettingsStore::TakeInArrivals(const QString& app, View& view) {
    std::vector<Arrival> arrived;
    {
        const std::lock_guard lock(m_shared->Mutex);
        const auto it = m_shared->Arrived.find(app);
        if (it == m_shared->Arrived.end()) return;
        arrived.swap(it->second);
        m_shared->Arrived.erase(it);
    }
    for (Arrival& arrival : arrived) {
        view.ShownValid = false;
        if (arrival.IsRead) {
            // Every write before the read is taken in already, and no change still unwritten is in
            // the file: it comes back on top of it.
            view.Disk = std::move(arrival.Values);
            view.Loaded = true;
            continue;
        }
        const quint64 last = arrival.Changes.last().Sequence;
        view.Unwritten.removeIf([&](const SettingsChange& change) { return change.Sequence <= last; });
        // The file holds them now; where another program had changed it first, a read of it follows.
        if (view.Loaded)
            for (const SettingsChange& change : arrival.Changes) ApplySettingsChange(view.Disk, change);
    }
}

void QtSettingsStore::HandLook(const QString& app, bool read) {
    if (m_shared->Ending) return;
    {
        const std::lock_guard lock(m_shared->Mutex);
        if (!m_shared->Looking.insert(app).second) return;
    }
    BackgroundWrite look;
    // Names no file: it writes nothing, and the end has nothing of it to name.
    look.Write = [shared = m_shared, path = FileOf(app), app, read]() -> FileError {
        struct Finished {
            Shared& State;
            const QString& App;
            ~Finished() {
                {
                    const std::lock_guard lock(State.Mutex);
                    State.Looking.erase(App);
                }
                State.LookDone.notify_all();
            }
        } finished{*shared, app};
        if (shared->Ending) return {};
        const FileStamp now = StampOfFile(path);
        if (!read) {
            const std::lock_guard lock(shared->Mutex);
            const auto known = shared->Known.find(app);
            if (known != shared->Known.end() && known->second.SameState(now)) return {};
        }
        shared->ReadForWindow(app, path);
        return {};
    };
    look.ReadersWait = false;
    m_writer.Write(std::move(look));
}

const SettingsValues& QtSettingsStore::Current(const QString& app) {
    View& view = m_views[app];
    TakeInArrivals(app, view);
    HandLook(app, !view.Loaded);
    if (!view.Loaded && !m_fromMemoryOnly && !m_shared->Ending) {
        // The start: the first read of an application waits for its file.
        {
            std::unique_lock lock(m_shared->Mutex);
            m_shared->LookDone.wait(lock, [&] { return !m_shared->Looking.contains(app); });
        }
        TakeInArrivals(app, view);
    }
    if (!view.ShownValid) {
        // Made again on top of what the file has: a change already in it leaves it as it is.
        view.Shown = view.Disk;
        for (const SettingsChange& change : view.Unwritten) ApplySettingsChange(view.Shown, change);
        view.ShownValid = true;
    }
    return view.Shown;
}

void QtSettingsStore::AnswerFromMemoryOnly() {
    const std::lock_guard lock(m_mutex);
    m_fromMemoryOnly = true;
}

QString QtSettingsStore::Get(const QString& app, const QString& section, const QString& key,
                             const QString& defaultValue) {
    const std::lock_guard lock(m_mutex);
    const SettingsValues& values = Current(app);
    const auto it = values.constFind(SettingsKeyPath(section, key));
    return it != values.cend() && it->isValid() ? it->toString() : defaultValue;
}

QList<QPair<QString, QString>> QtSettingsStore::GetSection(const QString& app, const QString& section) {
    const std::lock_guard lock(m_mutex);
    const SettingsValues& values = Current(app);
    const QString group = SettingsKeyPath(section, {});
    const QString prefix = group.isEmpty() ? group : group + u'/';
    QList<QPair<QString, QString>> out;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix); ++it) {
        const QString child = it.key().mid(prefix.size());
        if (!child.contains(u'/')) out.append({child, it->toString()});
    }
    return out;
}

bool QtSettingsStore::Save(const QString& app, const QString& section, const QString& key, const QString& value) {
    return Change(app, {SettingsChange::Kind::Set, SettingsKeyPath(section, key), value});
}

void QtSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key) {
    Change(app, {SettingsChange::Kind::RemoveKey, SettingsKeyPath(section, key), {}});
}

void QtSettingsStore::DeleteApplication(const QString& app) { Change(app, {SettingsChange::Kind::RemoveAll, {}, {}}); }

bool QtSettingsStore::Change(const QString& app, SettingsChange change) {
    {
        const std::lock_guard lock(m_mutex);
        change.Sequence = ++m_lastSequence;
        View& view = m_views[app];
        view.Unwritten.append(change);
        if (view.ShownValid) ApplySettingsChange(view.Shown, change);
        {
            const std::lock_guard sharedLock(m_shared->Mutex);
            m_shared->Waiting[app].append(change);
            if (m_shared->WriteHanded) return !m_shared->Failing;
            m_shared->WriteHanded = true;
        }
    }
    HandOver(app);
    return !m_shared->Failing;
}

void QtSettingsStore::HandOver(const QString& app) {
    auto outcome = std::make_shared<Outcome>();
    BackgroundWrite write;
    write.Paths = {FileOf(app)};
    // Takes every change made until it starts, not only the one that handed it over.
    write.Write = [shared = m_shared, root = m_root, outcome]() -> FileError {
        std::map<QString, QList<SettingsChange>> taken;
        {
            const std::lock_guard lock(shared->Mutex);
            taken.swap(shared->Waiting);
            shared->WriteHanded = false;
            for (const auto& [app, changes] : taken) shared->Writing.append(FileIn(root, app));
        }
        std::vector<std::pair<QString, QList<SettingsChange>>> files(taken.begin(), taken.end());
        // Every change taken is on the disk once written, but those of the files that waited or failed.
        quint64 through = 0;
        for (const auto& [app, changes] : files)
            if (!changes.isEmpty()) through = std::max(through, changes.last().Sequence);
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
            return a.second.first().Sequence < b.second.first().Sequence;
        });
        FileError err;
        std::map<QString, QList<SettingsChange>> notWritten;
        for (auto& [app, changes] : files) {
            if (!err) {
                const QString path = FileIn(root, app);
                if (shared->LeftOversRemoved.insert(app).second) RemoveLeftOvers(path);
                SettingsFileWritten result;
                err = WriteSettingsFile(path, changes, result);
                if (!err) {
                    bool readBack = false;
                    {
                        const std::lock_guard lock(shared->Mutex);
                        shared->Arrived[app].push_back({false, changes, {}});
                        const auto known = shared->Known.find(app);
                        // Never read: the first look reads it whole.
                        if (known != shared->Known.end()) {
                            readBack = result.FromSource && !result.Source.SameState(known->second);
                            known->second = result.Now;
                        }
                    }
                    // Another program changed the file before this write took it: what it wrote
                    // is read for the window.
                    if (readBack) shared->ReadForWindow(app, path);
                    continue;
                }
                outcome->FailedFile = path;
                outcome->Error = err;
            }
            // A later file waits for the one that failed, so that no change reaches the disk
            // before one made ahead of it (a setting moved from one file to another is never lost).
            notWritten[app] = std::move(changes);
        }
        const std::lock_guard lock(shared->Mutex);
        for (const auto& [app, changes] : notWritten) through = std::min(through, changes.first().Sequence - 1);
        shared->WrittenThrough = std::max(shared->WrittenThrough, through);
        for (auto& [app, changes] : notWritten) {
            QList<SettingsChange>& waiting = shared->Waiting[app];
            waiting = changes + waiting;
        }
        shared->Writing.clear();
        outcome->FirstFailure = err && !shared->Failing;
        shared->Failing = bool(err);
        return err;
    };
    write.Done = [this, outcome](const FileError&) { Written(*outcome); };
    // The window reads the settings from memory, never waiting for this write.
    write.ReadersWait = false;
    m_writer.Write(std::move(write));
}

void QtSettingsStore::Written(const Outcome& outcome) {
    std::function<void(const QString&, const FileError&)> told;
    std::vector<std::pair<Waiter, bool>> answered;
    {
        const std::lock_guard lock(m_mutex);
        if (outcome.FirstFailure) told = m_writeFailed;
        quint64 through = 0;
        {
            const std::lock_guard sharedLock(m_shared->Mutex);
            through = m_shared->WrittenThrough;
        }
        // Those whose changes are on the disk; after a failed write, those still waiting too.
        for (auto w = m_waiters.begin(); w != m_waiters.end();) {
            if (w->Through > through && !outcome.Error) {
                ++w;
                continue;
            }
            const bool written = w->Through <= through;
            answered.emplace_back(std::move(*w), written);
            w = m_waiters.erase(w);
        }
    }
    if (told) told(outcome.FailedFile, outcome.Error);
    for (const auto& [w, written] : answered)
        if (w.Written && (!w.HasReceiver || w.Receiver)) w.Written(written);
}

void QtSettingsStore::WhenWritten(QObject* receiver, std::function<void(bool written)> written) {
    bool now = false;
    {
        const std::lock_guard lock(m_mutex);
        const std::lock_guard sharedLock(m_shared->Mutex);
        now = m_shared->WrittenThrough >= m_lastSequence;
        if (!now) m_waiters.push_back({m_lastSequence, QPointer<QObject>(receiver), receiver != nullptr, written});
    }
    if (now && written) written(true);
}

void QtSettingsStore::SetWriteFailed(std::function<void(const QString& file, const FileError& error)> told) {
    const std::lock_guard lock(m_mutex);
    m_writeFailed = std::move(told);
}

void QtSettingsStore::WaitForWrites() { m_writer.WaitForAll(); }

bool QtSettingsStore::WriteBeside(BackgroundWrite write) {
    m_writer.Write(std::move(write));
    return true;
}

QStringList QtSettingsStore::FinishWrites(std::chrono::milliseconds bound) {
    // The end needs no more looks: those not begun read nothing, and none is handed over again.
    m_shared->Ending = true;
    QStringList notWritten = m_writer.FinishWithin(bound);
    {
        // Changes a failed write put back, and those of a write let go of while it ran.
        const std::lock_guard lock(m_shared->Mutex);
        notWritten += m_shared->Writing;
        for (const auto& [app, changes] : m_shared->Waiting)
            if (!changes.isEmpty()) notWritten.append(FileOf(app));
    }
    notWritten.removeDuplicates();
    return notWritten;
}

}  // namespace tidepost
