#pragma once
#include <QString>

#include "platform/IInstanceLock.h"

namespace tidepost {

// The lock file "Tidepost.lock" in the user's runtime folder (UserRuntimeFolder: $XDG_RUNTIME_DIR
// when it is the user's own, or the one Qt makes). Where there is none the lock goes into the
// fallback folder (the data folder, which every copy that would share the files shares). The
// file is locked by the system (flock) for as long as this copy runs: a copy that dies lets go of
// it with its process, so its lock is simply taken over, and nothing is written to the disk and
// waited for while the program starts. A lock that cannot be made at all is a failure, never a
// permission to run: two copies would rewrite the same index files.
class FlockInstanceLock : public IInstanceLock {
public:
    // `folder` empty: the user's runtime folder.
    explicit FlockInstanceLock(QString folder = {});
    ~FlockInstanceLock() override;
    FlockInstanceLock(const FlockInstanceLock&) = delete;
    FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;
    InstanceClaim Claim(const std::function<QString()>& fallbackFolder) override;
    QString FilePath() const { return m_path; }

private:
    QString m_folder;
    QString m_path;
    int m_fd = -1;  // held, locked, while this copy runs
};

// The lock file "Tidepost-data.lock" in the data folder, locked by the system (flock) for as long
// as this copy runs, as FlockInstanceLock's: a dead copy's lock is free, and nothing is written to
// it. Every account that shares the data folder must be able to open it to learn whether a copy
// runs, so it is opened for reading only and made readable by all, whatever the umask of the
// account that made it. A lock file that cannot be made or opened (a folder this account may not
// write, a file another account made its own) is a failure: whether a copy runs is unknown.
class FlockDataFolderLock : public IDataFolderLock {
public:
    // `untilTheProcessEnds`: the lock outlives this object and goes with the process, so that a write
    // let go of at the end, which may yet land while its thread still runs, is never a running
    // copy's while another copy starts on the data folder.
    explicit FlockDataFolderLock(bool untilTheProcessEnds = false) : m_untilTheProcessEnds(untilTheProcessEnds) {}
    ~FlockDataFolderLock() override;
    FlockDataFolderLock(const FlockDataFolderLock&) = delete;
    FlockDataFolderLock& operator=(const FlockDataFolderLock&) = delete;
    InstanceClaim Claim(const QString& dataFolder) override;
    // Lets go of the lock now, whether or not it was to go with the process: its folder is no longer
    // this copy's.
    void LetGo();

private:
    bool m_untilTheProcessEnds = false;
    QString m_path;
    int m_fd = -1;  // held, locked, while this copy runs
};

}  // namespace tidepost
