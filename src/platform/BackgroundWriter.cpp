#include "platform/BackgroundWriter.h"

#include "platform/DiskUse.h"
#include "platform/IClock.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tidepost {

namespace {

// One file however its name is spelt in letter case: the folder as it is, the name in small letters.
QString KeyOf(const QString& path) {
    const QFileInfo info(path);
    return QDir::cleanPath(info.absolutePath()) + u'/' + info.fileName().toLower();
}

// Every write handed over to any writer gets the next number, so that a writer's thread waits
// only for writes handed over before the one it carries out: two writers never wait for each other.
std::atomic<quint64> gLastSequence{0};

// The write a writer's thread is carrying out: its own file routines wait for no write of its
// writer (those are earlier or later in its own order) and for no later write of another.
struct CurrentWrite {
    const void* Writer = nullptr;
    quint64 Sequence = 0;
};
thread_local CurrentWrite tCurrent;

// Whether the writer still holds on to a write: its landings are made only while it does.
enum Fate : int { kHeld, kLanding, kLetGo, kLetGoWhileLanding };
// The fate of the write this thread carries out, and how many of its landings it is in.
thread_local std::atomic<int>* tFate = nullptr;
thread_local int tLandings = 0;

// The files with writes pending in any writer. Process-wide, since writers of different owners
// may share a file (the rule is one writer a file, and this keeps the order where it is broken).
class PendingFiles {
public:
    struct Entry {
        quint64 Sequence = 0;
        const void* Writer = nullptr;
        bool ReadersWait = true;
    };
    void Add(const QStringList& keys, const Entry& entry) {
        const std::lock_guard lock(m_mutex);
        for (const QString& key : keys) m_files[key].push_back(entry);
        m_count.fetch_add(1, std::memory_order_release);
    }
    void Remove(const QStringList& keys, quint64 sequence) {
        {
            const std::lock_guard lock(m_mutex);
            for (const QString& key : keys) RemoveEntry(key, [&](const Entry& e) { return e.Sequence == sequence; });
            m_count.fetch_sub(1, std::memory_order_release);
        }
        m_changed.notify_all();
    }
    // A writer that let go of its thread holds no file any more.
    void RemoveWriter(const void* writer, int writes) {
        {
            const std::lock_guard lock(m_mutex);
            for (const QString& key : m_files.keys()) RemoveEntry(key, [&](const Entry& e) { return e.Writer == writer; });
            m_count.fetch_sub(writes, std::memory_order_release);
        }
        m_changed.notify_all();
    }
    void Wait(const QString& path, FileUse use) {
        // Nearly always nothing is pending: the file routines pay no more than this.
        if (m_count.load(std::memory_order_acquire) == 0) return;
        const CurrentWrite current = tCurrent;
        const QString key = KeyOf(path);
        const auto mustFollow = [&](const Entry& e) {
            if (current.Writer) return e.Writer != current.Writer && e.Sequence < current.Sequence;
            return use == FileUse::Write || e.ReadersWait;
        };
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            const auto it = m_files.constFind(key);
            if (it == m_files.cend()) return true;
            for (const Entry& e : *it)
                if (mustFollow(e)) return false;
            return true;
        });
    }

private:
    template <typename Match>
    void RemoveEntry(const QString& key, Match match) {
        const auto it = m_files.find(key);
        if (it == m_files.end()) return;
        std::erase_if(*it, match);
        if (it->empty()) m_files.erase(it);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<QString, std::vector<Entry>> m_files;
    std::atomic<int> m_count{0};
};

// Never destroyed: a thread let go of at the program's end may still come back to it.
PendingFiles& Pending() {
    static PendingFiles* pending = new PendingFiles;
    return *pending;
}

}  // namespace

struct BackgroundWriter::State {
    struct Job {
        quint64 Sequence = 0;
        QStringList Paths;  // as handed over, for the exit's report
        QStringList Keys;
        std::function<FileError()> Write;
        QPointer<QObject> Receiver;
        bool HasReceiver = false;
        std::function<void(const FileError&)> Done;
        // Shared with the thread, which may still carry the write out after the writer let go.
        std::shared_ptr<std::atomic<int>> Fate = std::make_shared<std::atomic<int>>(kHeld);
    };

    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<Job> Jobs;  // the first one is being written
    quint64 Handed = 0;
    bool Stop = false;
    // The writer let go of the thread: nothing is posted to it any more.
    bool LetGo = false;
    BackgroundWriter* Owner = nullptr;
    std::thread Thread;  // started with the first write
    // Failed writes' files by their key, oldest first, until written since or taken.
    std::vector<std::pair<QString, FailedWrite>> Failures;

    // The start of the call on the disk under way, by the clock given (StampCallsWith); the clock
    // is read under its own lock, so that a thread let go of never reads one that has gone.
    std::mutex StampMutex;
    const IClock* Clock = nullptr;
    std::atomic<qint64> CallSince{-1};
    void StampCall() {
        const std::lock_guard lock(StampMutex);
        if (Clock) CallSince.store(Clock->MonotonicMs(), std::memory_order_relaxed);
    }
    static void CallBegins(void* state) { static_cast<State*>(state)->StampCall(); }

    void Run();
    void NoteOutcome(const Job& job, const FileError& err);
};

void BackgroundWriter::State::Run() {
    SetThreadDiskCallBegins(&State::CallBegins, this);
    std::unique_lock lock(Mutex);
    for (;;) {
        Changed.wait(lock, [&] { return Stop || LetGo || !Jobs.empty(); });
        if (LetGo || Jobs.empty()) return;  // let go of, or stopping with all written
        // The job stays first in the queue while it runs, so that WaitForAll sees it.
        Job& job = Jobs.front();
        const std::shared_ptr<std::atomic<int>> fate = job.Fate;
        lock.unlock();
        tCurrent = {this, job.Sequence};
        tFate = fate.get();
        StampCall();
        const FileError err = job.Write ? job.Write() : FileError{};
        CallSince.store(-1, std::memory_order_relaxed);
        tFate = nullptr;
        tCurrent = {};
        lock.lock();
        if (LetGo) return;  // its files were given back already
        NoteOutcome(job, err);
        // Posted under the lock to the writer, which cannot go meanwhile (its end takes the lock
        // first); a call still queued when it goes is dropped with it.
        if (job.Done)
            QMetaObject::invokeMethod(
                Owner,
                [receiver = job.Receiver, hasReceiver = job.HasReceiver, done = std::move(job.Done), err] {
                    if (!hasReceiver || receiver) done(err);
                },
                Qt::QueuedConnection);
        Pending().Remove(job.Keys, job.Sequence);
        Jobs.pop_front();
        Changed.notify_all();
    }
}

void BackgroundWriter::State::NoteOutcome(const Job& job, const FileError& err) {
    for (qsizetype i = 0; i < job.Keys.size(); ++i) {
        const QString& key = job.Keys[i];
        std::erase_if(Failures, [&](const auto& failure) { return failure.first == key; });
        if (err) Failures.push_back({key, {job.Paths[i], err}});
    }
}

BackgroundWriter::BackgroundWriter() : m_state(std::make_shared<State>()) { m_state->Owner = this; }

BackgroundWriter::~BackgroundWriter() {
    State& s = *m_state;
    {
        const std::lock_guard lock(s.Mutex);
        s.Stop = true;
    }
    s.Changed.notify_all();
    if (s.Thread.joinable()) s.Thread.join();
}

void BackgroundWriter::Write(BackgroundWrite write) {
    State& s = *m_state;
    State::Job job;
    job.Paths = write.Paths;
    for (const QString& path : write.Paths) job.Keys.append(KeyOf(path));
    job.Write = std::move(write.Write);
    job.Receiver = write.Receiver;
    job.HasReceiver = write.Receiver != nullptr;
    job.Done = std::move(write.Done);
    {
        const std::lock_guard lock(s.Mutex);
        if (s.LetGo) return;
        job.Sequence = ++gLastSequence;
        Pending().Add(job.Keys, {job.Sequence, &s, write.ReadersWait});
        s.Jobs.push_back(std::move(job));
        ++s.Handed;
        if (!s.Thread.joinable()) s.Thread = std::thread([state = m_state] { state->Run(); });
    }
    s.Changed.notify_all();
}

void BackgroundWriter::Write(const QString& path, std::function<FileError()> write,
                             std::function<void(const FileError&)> done) {
    Write(BackgroundWrite{{path}, std::move(write), nullptr, std::move(done)});
}

void BackgroundWriter::WaitForAll() {
    State& s = *m_state;
    if (tCurrent.Writer == &s) return;
    std::unique_lock lock(s.Mutex);
    s.Changed.wait(lock, [&] { return s.Jobs.empty() || s.LetGo; });
}

bool BackgroundWriter::WaitForAll(std::chrono::milliseconds bound) {
    State& s = *m_state;
    if (tCurrent.Writer == &s) return s.Jobs.size() <= 1;
    std::unique_lock lock(s.Mutex);
    return s.Changed.wait_for(lock, bound, [&] { return s.Jobs.empty() || s.LetGo; }) && s.Jobs.empty();
}

bool BackgroundWriter::Busy() const {
    State& s = *m_state;
    const std::lock_guard lock(s.Mutex);
    return !s.Jobs.empty();
}

void BackgroundWriter::StampCallsWith(const IClock* clock) {
    const std::lock_guard lock(m_state->StampMutex);
    m_state->Clock = clock;
}

qint64 BackgroundWriter::CallSinceMs() const { return m_state->CallSince.load(std::memory_order_relaxed); }

bool BackgroundWriter::CallHangs(qint64 nowMs, qint64 limitMs) const {
    const qint64 since = CallSinceMs();
    return since >= 0 && nowMs - since >= limitMs;
}

quint64 BackgroundWriter::Handed() const {
    State& s = *m_state;
    const std::lock_guard lock(s.Mutex);
    return s.Handed;
}

QStringList BackgroundWriter::FinishWithin(std::chrono::milliseconds bound) {
    if (WaitForAll(bound)) return {};
    State& s = *m_state;
    QStringList notWritten;
    {
        const std::lock_guard lock(s.Mutex);
        // Let go of before: its files were given back then, and are no longer held.
        if (s.Jobs.empty() || s.LetGo) return {};
        for (const State::Job& job : s.Jobs) notWritten += job.Paths;
        Pending().RemoveWriter(&s, int(s.Jobs.size()));
        s.LetGo = true;
        // The write under way lands nothing from now on; one already landing finishes that.
        std::atomic<int>& fate = *s.Jobs.front().Fate;
        int now = fate.load();
        while (now < kLetGo && !fate.compare_exchange_weak(now, now == kLanding ? kLetGoWhileLanding : kLetGo)) {
        }
        // What the thread holds stays with it; the rest goes now.
        s.Jobs.erase(s.Jobs.begin() + 1, s.Jobs.end());
    }
    s.Changed.notify_all();
    {
        // The thread may outlive the clock now: it stamps nothing more.
        const std::lock_guard lock(s.StampMutex);
        s.Clock = nullptr;
    }
    s.CallSince.store(-1, std::memory_order_relaxed);
    if (s.Thread.joinable()) s.Thread.detach();
    notWritten.removeDuplicates();
    return notWritten;
}

QList<BackgroundWriter::FailedWrite> BackgroundWriter::TakeFailures() {
    State& s = *m_state;
    const std::lock_guard lock(s.Mutex);
    QList<FailedWrite> failures;
    for (const auto& failure : s.Failures) failures.append(failure.second);
    s.Failures.clear();
    return failures;
}

WriteLanding::WriteLanding() {
    std::atomic<int>* fate = tFate;
    // Not a writer's thread, or within a landing already granted.
    if (fate == nullptr || tLandings > 0) {
        ++tLandings;
        return;
    }
    int held = kHeld;
    m_granted = fate->compare_exchange_strong(held, kLanding);
    m_claimed = m_granted;
    if (m_granted) ++tLandings;
}

WriteLanding::~WriteLanding() {
    if (!m_granted) return;
    --tLandings;
    if (!m_claimed) return;
    int landing = kLanding;
    // Let go of meanwhile: the next landing is refused.
    if (!tFate->compare_exchange_strong(landing, kHeld)) tFate->store(kLetGo);
}

void WaitForBackgroundWrites(const QString& path, FileUse use) { Pending().Wait(path, use); }

}  // namespace tidepost
