#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/IInstanceLock.h"

namespace tidepost {

// The data folder's lock (FlockDataFolderLock: "Tidepost-data.lock", flock, readable by every
// account, nothing written into it, close-on-exec) on each working folder this copy uses. A store
// folder may be routed outside the data folder, where a copy running on another data folder may
// route its own: each would then remove, rename and clear up the other's files. The first copy to
// claim a folder holds it until it lets go of it (the folder is routed elsewhere) or ends; a later
// claim finds it held. Folders inside the data folder are claimed too, since another copy may
// route one of its folders there; one of them whose lock file cannot be made is used all the same,
// the data folder's own lock keeping the other copies of its data folder out. The data folder
// itself is its own lock's, and a folder reached under two names (a link) is claimed once: a
// second lock of the same file in this process would find it held.
//
// Claim asks the disk the first time it meets a folder, so it runs on the data disk's writer,
// never on the window thread: a folder on a share that does not answer holds the writer alone.
// KeepOnly and the destructor ask nothing of the disk but a close.
class WorkingFolderLocks {
public:
    // `untilTheProcessEnds`: the locks still held when this goes stay with the process, as the
    // data folder's lock does in the application.
    explicit WorkingFolderLocks(bool untilTheProcessEnds = false);
    ~WorkingFolderLocks();
    WorkingFolderLocks(const WorkingFolderLocks&) = delete;
    WorkingFolderLocks& operator=(const WorkingFolderLocks&) = delete;

    // Claims `folder` for this copy, unless this copy holds it already (under any name) or it is
    // `dataFolder`. Other than Claimed (another copy holds it; the folder is not there; its lock
    // file cannot be made or opened) this copy must not use the folder. A folder found held is
    // claimed afresh by the next call, so that one the other copy has let go of becomes this one's.
    InstanceClaim Claim(const QString& folder, const QString& dataFolder);
    // Lets go of every folder held that `inUse` does not name.
    void KeepOnly(const QStringList& inUse);

private:
    struct Entry;
    const bool m_untilTheProcessEnds;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace tidepost
