#pragma once
#include <QString>
#include <QStringList>
#include <mutex>
#include <thread>

namespace tidepost::test {

// Notes, while it lives, every file call the C library is asked to make on the thread that made it
// (the window thread) for a path under `folder`: a look (access, stat, statx, readlink, realpath),
// an open, a listing, a new folder, a watch. Qt's own calls are among them, which the platform's
// routines never see (HungFolder and WindowThreadDiskUse watch those): a file dialog that goes
// back to a folder it showed before, or looks for a name in the program's working folder, would
// stop the window there when that folder's disk does not answer. A relative path is taken as
// inside the working folder. One at a time.
class WindowThreadFileCalls {
public:
    explicit WindowThreadFileCalls(QString folder);
    ~WindowThreadFileCalls();
    WindowThreadFileCalls(const WindowThreadFileCalls&) = delete;
    WindowThreadFileCalls& operator=(const WindowThreadFileCalls&) = delete;

    // Each call as "<call> <path>", in order.
    QStringList Calls() const;

    // For the calls themselves.
    void Called(const char* call, const char* path);

private:
    const QString m_folder;
    const std::thread::id m_windowThread = std::this_thread::get_id();
    mutable std::mutex m_mutex;
    QStringList m_calls;
};

}  // namespace tidepost::test
