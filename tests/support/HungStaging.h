#pragma once
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"

namespace tidepost::test {

// Stands in for a disk that stops answering under the writes of one file: the flush of each
// staging file of `path` (a write's new content beside it, AtomicFile.h), or of `backup` where the
// format stages it in a named backup file, waits, as on a network disk that has gone, until the
// test lets it go on (GoOn): with success, as a disk that answers
// again, so that the write goes on as if nothing had happened, or failing. Other flushes go on as
// before. A flush asked for on the thread that made the fixture (the window thread) is never held,
// so that a test cannot hang on it; it is counted in OnWindowThread. Going, the fixture fails a
// flush still held (EIO) and waits a few seconds until the writes it held have given up their
// staging files, renamed or removed.
class HungStaging : public IDiskFlush {
public:
    explicit HungStaging(const QString& path, const QString& backup = {}) : m_path(path), m_backup(backup) {
        m_scope.emplace(*this);
        m_before = &m_scope->Before();
    }
    ~HungStaging() override {
        GoOn(EIO);
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_inside == 0; });
        }
        WaitUntilStagingGone();
        m_scope.reset();
    }
    HungStaging(const HungStaging&) = delete;
    HungStaging& operator=(const HungStaging&) = delete;

    int Flush(int fd, const QByteArray& name) override {
        const QString file = QFile::decodeName(name);
        if (!IsStagingFileOf(file, m_path) && (m_backup.isEmpty() || file != m_backup))
            return m_before->Flush(fd, name);
        std::unique_lock lock(m_mutex);
        if (std::this_thread::get_id() == m_windowThread) {
            m_onWindowThread.append(file);
            lock.unlock();
            return m_before->Flush(fd, name);
        }
        if (!m_goneOn) {
            ++m_inside;
            m_held.append(file);
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_goneOn; });
            --m_inside;
            m_changed.notify_all();
        }
        if (m_error != 0) return m_error;
        lock.unlock();
        return m_before->Flush(fd, name);
    }

    // Waits (at most a few seconds) until `count` writes of the file hang.
    bool WaitUntilHeld(qsizetype count = 1) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_held.size() >= count; });
    }
    // The disk answers again: every flush held and to come succeeds (0) or fails with errno
    // `error`. Any thread may call it; only the first call counts.
    void GoOn(int error = 0) {
        const std::lock_guard lock(m_mutex);
        if (m_goneOn) return;
        m_goneOn = true;
        m_error = error;
        m_changed.notify_all();
    }
    // Waits (at most a few seconds) until no staging file whose flush was held is left under its
    // name: the writes that hung have come back and renamed or removed it.
    bool WaitUntilStagingGone() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            bool left = false;
            for (const QString& file : Held()) left = left || QFileInfo::exists(file);
            if (!left) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The staging files whose flushes were held, and those flushed on the window thread.
    QStringList Held() const {
        const std::lock_guard lock(m_mutex);
        return m_held;
    }
    QStringList OnWindowThread() const {
        const std::lock_guard lock(m_mutex);
        return m_onWindowThread;
    }

private:
    const QString m_path;
    const QString m_backup;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    QStringList m_held, m_onWindowThread;
    int m_inside = 0;
    bool m_goneOn = false;
    int m_error = 0;
    IDiskFlush* m_before = nullptr;
    std::optional<ScopedDiskFlush> m_scope;
};

}  // namespace tidepost::test
