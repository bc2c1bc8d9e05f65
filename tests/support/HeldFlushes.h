#pragma once
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/DiskFlush.h"

namespace tidepost::test {

// Stands in for the disk's flush while it lives, as a slow or failing disk: each flush waits until
// the test lets it go (Release), or fails with the error the test sets (Fail). The flushes asked
// for are kept in order with the thread that asked. A flush asked for on the thread that made the
// stand-in (the window thread) is never held, so a test cannot hang on it: it is counted in
// OnWindowThread, which a test of the window's answers expects to stay 0.
class HeldFlushes : public IDiskFlush {
public:
    HeldFlushes() { m_scope.emplace(*this); }
    // The disk's own flush is back, and a flush still held goes on first.
    ~HeldFlushes() {
        m_scope.reset();
        std::unique_lock lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_inside == 0; });
    }
    HeldFlushes(const HeldFlushes&) = delete;
    HeldFlushes& operator=(const HeldFlushes&) = delete;

    int Flush(int, const QByteArray& name) override {
        std::unique_lock lock(m_mutex);
        if (std::this_thread::get_id() == m_windowThread) {
            m_onWindowThread.push_back(name);
            return m_error;
        }
        ++m_inside;
        const size_t number = m_asked.size();
        m_asked.push_back(name);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open || number < m_let; });
        if (m_error == 0) m_done.push_back(name);
        --m_inside;
        m_changed.notify_all();
        return m_error;
    }

    // Every flush waiting and to come goes on (or fails, after Fail).
    void Release() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Only the next `count` flushes asked for go on; the rest wait.
    void Let(size_t count) {
        const std::lock_guard lock(m_mutex);
        m_let += count;
        m_changed.notify_all();
    }
    // Every flush from now on fails with errno `error` (EIO, ENOSPC) once it goes on.
    void Fail(int error) {
        const std::lock_guard lock(m_mutex);
        m_error = error;
    }
    // Waits (at most a few seconds) until `count` flushes have been asked for off the window thread.
    bool WaitForAsked(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_asked.size() >= count; });
    }
    // What was flushed, by name: the flushes asked for off the window thread, those of them that
    // went on and succeeded, and those asked for on the window thread, each in order.
    QStringList Asked() const { return Names(m_asked); }
    QStringList Done() const { return Names(m_done); }
    QStringList OnWindowThread() const { return Names(m_onWindowThread); }

private:
    QStringList Names(const std::vector<QByteArray>& names) const {
        const std::lock_guard lock(m_mutex);
        QStringList list;
        for (const QByteArray& name : names) list.append(QFile::decodeName(name));
        return list;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    std::vector<QByteArray> m_asked, m_done, m_onWindowThread;
    size_t m_let = 0;
    int m_inside = 0;
    bool m_open = false;
    int m_error = 0;
    std::optional<ScopedDiskFlush> m_scope;
};

}  // namespace tidepost::test
