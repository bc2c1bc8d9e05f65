#pragma once
#include <QString>
#include <QStringList>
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

}  // namespace tidepost::test
