#include "foundation/LogWriter.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "foundation/ControlCharacters.h"
#include "foundation/DebugLogFile.h"
#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/cErrorLog.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {

const QString kRemoteLog = QStringLiteral("RemoteLog.txt");
const QString kDebugLog = QStringLiteral("DebugLog.txt");

// The name under which a log's writes are known to the writers: any spelling of it is the same
// file to them.
QString PendingPath(const QString& dataPath, const QString& fileName) { return dataPath + u'/' + fileName; }

}  // namespace

// What the writers' threads and the window thread share.
struct LogWriter::Shared {
    std::mutex Mutex;
    // The bytes each log has waiting, by its name in small letters; a log with none is not listed.
    QHash<QString, qint64> Waiting;

    // The writers' look at DebugLog.txt: the data disk's writer and, at the program's end, the
    // end's own may use it one after the other.
    std::mutex DebugMutex;
    DebugLogLook Debug;
    bool DebugExists = false;
};

// The end of a log as the window thread knows it: as the writer last found it on the disk, and
// the lines on their way to it.
struct LogWriter::Kept {
    QString Name;
    bool Known = false;
    std::optional<QByteArray> OnDisk;
    std::deque<QByteArray> OnTheirWay;
};

// What a write found of its log's end once its line was written.
struct LogWriter::TailOutcome {
    std::map<QString, std::optional<QByteArray>> Ends;  // by the log's name in small letters
};

namespace {

// A line's place among those waiting: given back once the line is written, or once its write is
// dropped without being carried out (a write let go of at the program's end).
class Reservation {
public:
    template <typename SharedState>
    Reservation(std::shared_ptr<SharedState> shared, QString key, qint64 bytes)
        : m_release([shared = std::move(shared), key = std::move(key), bytes] {
              const std::lock_guard lock(shared->Mutex);
              const auto it = shared->Waiting.find(key);
              if (it == shared->Waiting.end()) return;
              *it -= bytes;
              if (*it <= 0) shared->Waiting.erase(it);
          }) {}
    ~Reservation() { Release(); }
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    void Release() {
        if (!m_released.exchange(true)) m_release();
    }

private:
    std::function<void()> m_release;
    std::atomic<bool> m_released{false};
};

std::optional<QByteArray> EndOf(const QString& path) {
    QByteArray bytes;
    if (path.isEmpty() || ReadFileTail(path, kLogTailBytes, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

LogWriter::LogWriter(Foundation& f) : m_f(f), m_shared(std::make_shared<Shared>()) {
    for (const QString& name : {kRemoteLog, kDebugLog}) {
        auto kept = std::make_shared<Kept>();
        kept->Name = name;
        m_kept.insert(name.toLower(), kept);
    }
}

LogWriter::~LogWriter() = default;

BackgroundWriter& LogWriter::Writer() { return m_through ? *m_through : m_f.Writes; }

void LogWriter::WriteThrough(BackgroundWriter* writer) { m_through = writer; }

bool LogWriter::AppendLine(const QString& fileName, const QString& line) {
    return Hand(fileName, m_f.Os.Codec.Encode(VisibleControls(line)), Kind::Line);
}

bool LogWriter::Append(const QString& fileName, const QString& text) {
    return Hand(fileName, m_f.Os.Codec.Encode(text), Kind::Raw);
}

void LogWriter::AppendDebugLine(const QString& line, bool look) {
    (void)Hand(kDebugLog, m_f.Os.Codec.Encode(VisibleControls(line)), Kind::Debug, look);
}

std::optional<bool> LogWriter::DebugLogExists() const {
    const std::shared_ptr<Kept> kept = m_kept.value(kDebugLog.toLower());
    if (!kept->Known) return std::nullopt;
    return kept->OnDisk.has_value();
}

bool LogWriter::Hand(const QString& fileName, const QByteArray& bytes, Kind kind, bool look) {
    const QString dataPath = m_f.gConfiguration.DataPath;
    if (dataPath.isEmpty()) return false;
    const QString key = fileName.toLower();
    const QByteArray lineEnd = kind == Kind::Raw ? QByteArray() : QByteArrayLiteral("\r\n");
    const qint64 cost = bytes.size() + lineEnd.size() + kLogLineCost;
    {
        const std::lock_guard lock(m_shared->Mutex);
        const qint64 waiting = m_shared->Waiting.value(key);
        // The record of what remote configuration changed is never dropped: it takes a few lines a
        // packet, and a packet runs only once the disk has taken its note.
        if (waiting + cost > kLogWaitBound && key != kRemoteLog.toLower()) {
            Drop& drop = m_dropped[key];
            drop.Name = fileName;
            ++drop.Lines;
            return false;
        }
        m_shared->Waiting.insert(key, waiting + cost);
    }
    auto held = std::make_shared<Reservation>(m_shared, key, cost);
    const std::shared_ptr<Kept> kept = m_kept.value(key);
    auto outcome = kept ? std::make_shared<TailOutcome>() : nullptr;
    const bool debug = kind == Kind::Debug;

    BackgroundWrite write;
    write.Paths = {PendingPath(dataPath, fileName)};
    write.Write = [shared = m_shared, dataPath, fileName, key, bytes, lineEnd, held, outcome, debug, look] {
        bool append = true;
        if (debug) {
            const std::lock_guard lock(shared->DebugMutex);
            if (look) shared->DebugExists = shared->Debug.Look(dataPath);
            append = shared->DebugExists;
        }
        // Nobody is told that a log cannot be written.
        if (append) (void)AppendToDataLog(dataPath, fileName, bytes, lineEnd);
        if (outcome) outcome->Ends[key] = append ? EndOf(DataLogPath(dataPath, fileName)) : std::nullopt;
        held->Release();
        return FileError{};
    };
    write.Receiver = &m_receiver;
    write.Done = [this, key, outcome, debug](const FileError&) { Landed(key, outcome, true, debug); };
    if (kept) kept->OnTheirWay.push_back(bytes + lineEnd);
    if (debug) ++m_debugOnTheirWay;
    Writer().Write(std::move(write));
    return true;
}

void LogWriter::Refresh() {
    const QString dataPath = m_f.gConfiguration.DataPath;
    if (dataPath.isEmpty()) return;
    QStringList names;
    for (const std::shared_ptr<Kept>& kept : std::as_const(m_kept)) names.append(kept->Name);
    auto outcome = std::make_shared<TailOutcome>();
    BackgroundWrite read;
    read.Write = [shared = m_shared, dataPath, names, outcome] {
        bool debugExists = false;
        {
            const std::lock_guard lock(shared->DebugMutex);
            debugExists = shared->DebugExists = shared->Debug.Look(dataPath);
        }
        for (const QString& name : names) {
            const bool debug = name == kDebugLog;
            outcome->Ends[name.toLower()] = debug && !debugExists ? std::nullopt : EndOf(DataLogPath(dataPath, name));
        }
        return FileError{};
    };
    read.Receiver = &m_receiver;
    read.Done = [this, outcome](const FileError&) { Landed({}, outcome, false, true); };
    ++m_debugOnTheirWay;
    Writer().Write(std::move(read));
}

void LogWriter::Landed(const QString& key, const std::shared_ptr<TailOutcome>& outcome, bool appended, bool debug) {
    if (debug) --m_debugOnTheirWay;
    if (appended) {
        if (const std::shared_ptr<Kept> kept = m_kept.value(key); kept && !kept->OnTheirWay.empty())
            kept->OnTheirWay.pop_front();
    }
    if (outcome) {
        for (const auto& [name, end] : outcome->Ends) {
            const std::shared_ptr<Kept> kept = m_kept.value(name);
            if (!kept) continue;
            kept->Known = true;
            kept->OnDisk = end;
        }
    }
    TellLossOnceWritten();
}

std::optional<QByteArray> LogWriter::Tail(const QString& fileName, qsizetype count) const {
    const std::shared_ptr<Kept> kept = m_kept.value(fileName.toLower());
    if (!kept || !kept->Known) return std::nullopt;
    // DebugLog.txt takes lines only while it exists; every other log is made by its first line.
    if (!kept->OnDisk && (kept->Name == kDebugLog || kept->OnTheirWay.empty())) return std::nullopt;
    count = std::clamp<qsizetype>(count, 0, kLogTailBytes);
    QByteArray end;
    for (auto it = kept->OnTheirWay.rbegin(); it != kept->OnTheirWay.rend() && end.size() < count; ++it)
        end.prepend(*it);
    if (end.size() < count && kept->OnDisk) end.prepend(*kept->OnDisk);
    return end.right(count);
}

void LogWriter::Remove(const QString& fileName) {
    const QString dataPath = m_f.gConfiguration.DataPath;
    if (dataPath.isEmpty()) return;
    const QString key = fileName.toLower();
    auto outcome = m_kept.contains(key) ? std::make_shared<TailOutcome>() : nullptr;
    const bool debug = key == kDebugLog.toLower();
    BackgroundWrite removal;
    removal.Paths = {PendingPath(dataPath, fileName)};
    removal.Write = [shared = m_shared, dataPath, fileName, key, outcome, debug] {
        if (debug) {
            const std::lock_guard lock(shared->DebugMutex);
            shared->DebugExists = false;
        }
        const QString path = DataLogPath(dataPath, fileName);
        if (!path.isEmpty() && PathExists(path)) (void)RemoveFile(path);
        if (outcome) outcome->Ends[key] = std::nullopt;
        return FileError{};
    };
    removal.Receiver = &m_receiver;
    removal.Done = [this, outcome](const FileError&) { Landed({}, outcome, false, false); };
    Writer().Write(std::move(removal));
}

void LogWriter::Flush(const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done) {
    const QString dataPath = m_f.gConfiguration.DataPath;
    BackgroundWrite flush;
    if (!dataPath.isEmpty()) flush.Paths = {PendingPath(dataPath, fileName)};
    flush.Write = [dataPath, fileName] {
        const QString path = DataLogPath(dataPath, fileName);
        if (path.isEmpty()) return FileError{kErrPathNotFound, QStringLiteral("Path not found")};
        if (!PathExists(path)) return FileError{};
        return FlushToDisk(path);
    };
    flush.Receiver = receiver;
    flush.Done = std::move(done);
    Writer().Write(std::move(flush));
}

qint64 LogWriter::Waiting(const QString& fileName) const {
    const std::lock_guard lock(m_shared->Mutex);
    return m_shared->Waiting.value(fileName.toLower());
}

void LogWriter::TellLossOnceWritten() {
    if (m_dropped.isEmpty()) return;
    {
        const std::lock_guard lock(m_shared->Mutex);
        if (!m_shared->Waiting.isEmpty()) return;
    }
    ErrorLog(m_f).AddLine(TakeUntoldLoss());
}

QString LogWriter::TakeUntoldLoss() {
    if (m_dropped.isEmpty()) return {};
    QStringList keys = m_dropped.keys();
    keys.sort();
    qint64 total = 0;
    QStringList each;
    for (const QString& key : keys) {
        const Drop& drop = m_dropped[key];
        total += drop.Lines;
        each.append(drop.Name + u' ' + QString::number(drop.Lines));
    }
    m_dropped.clear();
    return "(LogWriter) " + QString::number(total) +
           " log lines were dropped while the data folder did not take them: " + each.join(", ") + u'.';
}

}  // namespace tidepost
