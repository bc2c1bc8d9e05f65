#pragma once
// An aged disk or an SD card for the benchmarks: every flush really reaches the disk and then
// takes `delayMs` more, as a slow device's flush does. It stands in for the disk's flush while it
// lives. It keeps when the last flush came back (the write is on the disk then) and the flushes
// asked for on the window thread, which a slow disk makes hold the event loop.
#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/DiskFlush.h"

namespace tidepost::bench {

class SlowDisk : public IDiskFlush {
public:
    explicit SlowDisk(int delayMs) : m_delay(delayMs), m_scope(*this) { m_clock.start(); }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    int Flush(int fd, const QByteArray& name) override {
        int err = 0;
        while (::fsync(fd) != 0) {
            if (errno != EINTR) {
                err = errno;
                break;
            }
        }
        if (m_delay.count() > 0) std::this_thread::sleep_for(m_delay);
        const std::lock_guard lock(m_mutex);
        m_lastDoneNs = m_clock.nsecsElapsed();
        if (std::this_thread::get_id() == m_windowThread) m_onWindowThread.append(QString::fromLocal8Bit(name));
        return err;
    }

    // Nanoseconds of this disk's own clock: now, and when the last flush came back.
    qint64 NowNs() const { return m_clock.nsecsElapsed(); }
    qint64 LastFlushDoneNs() const {
        const std::lock_guard lock(m_mutex);
        return m_lastDoneNs;
    }
    // The files and folders flushed on the thread that made the disk (the window thread), in order.
    QStringList OnWindowThread() const {
        const std::lock_guard lock(m_mutex);
        return m_onWindowThread;
    }

private:
    const std::chrono::milliseconds m_delay;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    qint64 m_lastDoneNs = 0;
    QStringList m_onWindowThread;
    ScopedDiskFlush m_scope;
};

}  // namespace tidepost::bench
