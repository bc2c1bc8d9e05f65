#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/DiskUse.h"

namespace tidepost::test {

// Notes, while it lives, every use of the files under `folder` that the platform's file routines
// make on the thread that made it (the window thread), as a strict mode does: a test of the
// window's and the link's work expects none, since a disk that stops answering would stop the
// window there.
class WindowThreadDiskUse : public IDiskUseWatch {
public:
    explicit WindowThreadDiskUse(QString folder) : m_folder(std::move(folder)) { m_scope.emplace(*this); }
    ~WindowThreadDiskUse() override { m_scope.reset(); }
    WindowThreadDiskUse(const WindowThreadDiskUse&) = delete;
    WindowThreadDiskUse& operator=(const WindowThreadDiskUse&) = delete;

    void Used(const char* routine, const QString& path) override {
        if (std::this_thread::get_id() != m_windowThread || !IsPathInside(path, m_folder)) return;
        const std::lock_guard lock(m_mutex);
        m_uses.append(QString::fromLatin1(routine) + u' ' + path);
    }
    // Each use as "<routine> <path>", in order.
    QStringList Uses() const {
        const std::lock_guard lock(m_mutex);
        return m_uses;
    }
    void Clear() {
        const std::lock_guard lock(m_mutex);
        m_uses.clear();
    }

private:
    const QString m_folder;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    QStringList m_uses;
    std::optional<ScopedDiskUseWatch> m_scope;
};

// The guard of a test's data folder, which every area's fixture arms once its start is done (the
// data folder laid out, the stores' first reads handed to their owners): from then on each use of
// the folder on the window thread is told to `failed` at once, naming the routine and the path, so
// the test fails where the window asked the disk. Files a test lays out or reads back itself after
// arming go through its own file writer (TestPlatform::WriteDataFile, ReadDataFile), which pauses
// the guard, or inside a Pause.
class DataFolderGuard : public IDiskUseWatch {
public:
    DataFolderGuard() = default;
    ~DataFolderGuard() override { m_scope.reset(); }
    DataFolderGuard(const DataFolderGuard&) = delete;
    DataFolderGuard& operator=(const DataFolderGuard&) = delete;

    // Watches `folder` from now on, the calling thread being the window thread.
    void Arm(QString folder, std::function<void(const QString& use)> failed) {
        m_scope.reset();
        m_folder = std::move(folder);
        m_failed = std::move(failed);
        m_windowThread = std::this_thread::get_id();
        m_scope.emplace(*this);
    }
    bool Armed() const { return m_scope.has_value(); }
    // Until armed again: a new start of the program in the same test.
    void Disarm() { m_scope.reset(); }

    void Used(const char* routine, const QString& path) override {
        if (m_paused.load() > 0 || std::this_thread::get_id() != m_windowThread || !IsPathInside(path, m_folder))
            return;
        const QString use = QString::fromLatin1(routine) + u' ' + path;
        {
            const std::lock_guard lock(m_mutex);
            m_uses.append(use);
        }
        if (m_failed) m_failed(use);
    }
    // Each use told so far, as "<routine> <path>".
    QStringList Uses() const {
        const std::lock_guard lock(m_mutex);
        return m_uses;
    }

    // While it lives, the test's own work on its files is not the window's.
    class Pause {
    public:
        explicit Pause(const DataFolderGuard& guard) : m_guard(guard) { ++m_guard.m_paused; }
        ~Pause() { --m_guard.m_paused; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        const DataFolderGuard& m_guard;
    };

private:
    QString m_folder;
    std::function<void(const QString&)> m_failed;
    std::thread::id m_windowThread;
    mutable std::atomic<int> m_paused{0};
    mutable std::mutex m_mutex;
    QStringList m_uses;
    std::optional<ScopedDiskUseWatch> m_scope;
};

}  // namespace tidepost::test
