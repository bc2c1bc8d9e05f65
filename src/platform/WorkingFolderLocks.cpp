#include "platform/WorkingFolderLocks.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

#include "platform/DiskUse.h"
#include "platform/FileLookup.h"
#include "platform/FlockInstanceLock.h"

namespace tidepost {

// A folder held: where it is on the disk, the names it was claimed under, and its lock (none for
// the data folder, and for a folder inside it whose lock file cannot be made: the data folder's
// own lock covers them).
struct WorkingFolderLocks::Entry {
    dev_t Device = 0;
    ino_t Inode = 0;
    QStringList Names;
    std::unique_ptr<FlockDataFolderLock> Lock;
};

namespace {

QString Clean(const QString& folder) {
    const QString normal = NormalizeSeparators(folder).trimmed();
    return normal.isEmpty() ? QString() : QDir::cleanPath(normal);
}

QString LockFileIn(const QString& folder) { return folder + QStringLiteral("/Tidepost-data.lock"); }

// Where `folder` is on the disk; false with `error` where it is not a folder there.
bool Locate(const QString& folder, struct stat& st, FileError& error) {
    NoteDiskUse("ClaimFolderLock", folder);
    int done = -1;
    do done = ::stat(QFile::encodeName(folder).constData(), &st);
    while (done != 0 && errno == EINTR);
    if (done != 0) {
        error = errno == ENOENT || errno == ENOTDIR ? FileError{kErrPathNotFound, QStringLiteral("Path not found")}
                                                    : FileErrorFromErrno(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = {kErrPathNotFound, QStringLiteral("Path not found")};
        return false;
    }
    return true;
}

}  // namespace

WorkingFolderLocks::WorkingFolderLocks(bool untilTheProcessEnds) : m_untilTheProcessEnds(untilTheProcessEnds) {}

WorkingFolderLocks::~WorkingFolderLocks() = default;

InstanceClaim WorkingFolderLocks::Claim(const QString& folder, const QString& dataFolder) {
    const QString name = Clean(folder);
    if (name.isEmpty()) return {InstanceClaim::Failed, {kErrPathNotFound, QStringLiteral("Path not found")}, {}};
    const std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
        if (entry->Names.contains(name)) return {InstanceClaim::Claimed, {}, LockFileIn(entry->Names.first())};

    struct stat st {};
    FileError error;
    if (!Locate(name, st, error)) return {InstanceClaim::Failed, error, LockFileIn(name)};
    // The data folder is known by its place too, once: a working folder may be it under another name.
    const QString data = Clean(dataFolder);
    bool dataKnown = data.isEmpty();
    for (const auto& entry : m_entries) dataKnown = dataKnown || (!entry->Lock && entry->Names.contains(data));
    if (!dataKnown) {
        struct stat dataSt {};
        FileError ignored;
        if (Locate(data, dataSt, ignored)) {
            auto entry = std::make_unique<Entry>();
            entry->Device = dataSt.st_dev;
            entry->Inode = dataSt.st_ino;
            entry->Names = {data};
            m_entries.push_back(std::move(entry));
        }
    }
    for (const auto& entry : m_entries)
        if (entry->Device == st.st_dev && entry->Inode == st.st_ino) {
            entry->Names.append(name);
            return {InstanceClaim::Claimed, {}, LockFileIn(entry->Names.first())};
        }

    auto held = std::make_unique<FlockDataFolderLock>(m_untilTheProcessEnds);
    InstanceClaim claim = held->Claim(name);
    if (claim.outcome == InstanceClaim::HeldByAnother) return claim;
    if (claim.outcome == InstanceClaim::Failed) {
        // A folder this account may only read, say: inside the data folder it is this copy's by
        // the data folder's lock, and a single copy starts as it always did.
        if (!IsPathInside(name, data)) return claim;
        held.reset();
        claim = {InstanceClaim::Claimed, {}, LockFileIn(data)};
    }
    auto entry = std::make_unique<Entry>();
    entry->Device = st.st_dev;
    entry->Inode = st.st_ino;
    entry->Names = {name};
    entry->Lock = std::move(held);
    m_entries.push_back(std::move(entry));
    return claim;
}

void WorkingFolderLocks::KeepOnly(const QStringList& inUse) {
    QStringList kept;
    for (const QString& folder : inUse)
        if (const QString name = Clean(folder); !name.isEmpty()) kept.append(name);
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [&kept](const std::unique_ptr<Entry>& entry) {
        for (const QString& name : entry->Names)
            if (kept.contains(name)) return false;
        if (entry->Lock) entry->Lock->LetGo();
        return true;
    });
}

}  // namespace tidepost
