#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/DiskUse.h"

namespace tidepost::test {

// A folder whose disk stops answering while the test holds it, as a network share or a disk gone
// to sleep does: every use of a file under it by the platform's file routines (open, look-up,
// read, listing, write, flush, removal) waits until Answer. A use on the thread that made it (the
// window thread) is never held, so that the test cannot hang on it: it is noted in
// OnWindowThread, which a test of the window's answers expects to stay empty.
class HungFolder : public IDiskUseWatch {
public:
    explicit HungFolder(QString folder) : m_folder(std::move(folder)) { m_scope.emplace(*this); }
    // The disk answers again, and every use held goes on before it goes.
    ~HungFolder() override {
        {
            const std::lock_guard lock(m_mutex);
            m_answering = true;
            m_changed.notify_all();
        }
        // Its end waits for the uses held in it to leave.
        m_scope.reset();
    }
    HungFolder(const HungFolder&) = delete;
    HungFolder& operator=(const HungFolder&) = delete;

    void Used(const char* routine, const QString& path) override {
        if (!IsPathInside(path, m_folder)) return;
        std::unique_lock lock(m_mutex);
        if (std::this_thread::get_id() == m_windowThread) {
            m_onWindowThread.append(QString::fromLatin1(routine) + u' ' + path);
            return;
        }
        if (m_answering) return;
        ++m_inside;
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_answering; });
        --m_inside;
        m_changed.notify_all();
    }

    // The disk answers again: every use held goes on, and every later one at once.
    void Answer() {
        const std::lock_guard lock(m_mutex);
        m_answering = true;
        m_changed.notify_all();
    }
    // Waits (a few seconds at most) until a use off the window thread is held.
    bool WaitUntilHolding() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_inside > 0; });
    }
    int Held() const {
        const std::lock_guard lock(m_mutex);
        return m_held;
    }
    QStringList OnWindowThread() const {
        const std::lock_guard lock(m_mutex);
        return m_onWindowThread;
    }

private:
    const QString m_folder;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_onWindowThread;
    int m_inside = 0;
    int m_held = 0;
    bool m_answering = false;
    std::optional<ScopedDiskUseWatch> m_scope;
};

}  // namespace tidepost::test
