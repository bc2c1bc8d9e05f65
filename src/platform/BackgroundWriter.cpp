#include "platform/BackgroundWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QHash>
#include <atomic>

namespace tidepost {

namespace {

// Set on a writer's thread: its own file routines never wait for it.
thread_local bool tOnWriterThread = false;

// One file however its name is spelt in letter case: the folder as it is, the name in small letters.
QString KeyOf(const QString& path) {
    const QFileInfo info(path);
    return QDir::cleanPath(info.absolutePath()) + u'/' + info.fileName().toLower();
}

// The files with writes pending in any writer, each with how many it has.
class PendingFiles {
public:
    void Add(const QString& key) {
        const std::lock_guard lock(m_mutex);
        ++m_writes[key];
        ++m_count;
    }
    void Remove(const QString& key) {
        {
            const std::lock_guard lock(m_mutex);
            if (--m_writes[key] <= 0) m_writes.remove(key);
            --m_count;
        }
        m_changed.notify_all();
    }
    void Wait(const QString& path) {
        // Nearly always nothing is pending: the file routines pay no more than this.
        if (m_count.load(std::memory_order_acquire) == 0 || tOnWriterThread) return;
        const QString key = KeyOf(path);
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_writes.contains(key); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<QString, int> m_writes;
    std::atomic<int> m_count{0};
};

PendingFiles& Pending() {
    static PendingFiles pending;
    return pending;
}

}  // namespace

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundWriter::Write(const QString& path, std::function<FileError()> write,
                             std::function<void(const FileError&)> done) {
    const QString key = KeyOf(path);
    Pending().Add(key);
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({key, std::move(write), std::move(done)});
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
}

void BackgroundWriter::WaitForAll() {
    if (tOnWriterThread) return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_jobs.empty(); });
}

void BackgroundWriter::Run() {
    tOnWriterThread = true;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, and all is written
        // The job stays first in the queue while it runs, so that WaitForAll sees it.
        Job& job = m_jobs.front();
        lock.unlock();
        const FileError err = job.Write ? job.Write() : FileError{};
        // Posted to this object, which the destructor outlives by joining this thread first: a
        // call still queued when it goes is dropped with it.
        if (job.Done) QMetaObject::invokeMethod(this, [done = std::move(job.Done), err] { done(err); }, Qt::QueuedConnection);
        Pending().Remove(job.Key);
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

void WaitForBackgroundWrites(const QString& path) { Pending().Wait(path); }

}  // namespace tidepost
