#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"

namespace tidepost::test {

// A disk that refuses the new content of one file, on every thread: each flush of a staging file
// of `path` (a write's new content beside it, AtomicFile.h), or of `backup` where the format
// stages it in a named backup file, fails with errno `error` (ENOSPC: a full disk, EIO: a disk
// error), so the write fails before it replaces anything. Other flushes go on as before. A write
// never writes through whatever lies under a staging name, so the fault stands in the seam rather
// than under a name laid beforehand.
class FailingStaging : public IDiskFlush {
public:
    FailingStaging(const QString& path, int error, const QString& backup = {})
        : m_path(path), m_error(error), m_backup(backup) {
        m_scope.emplace(*this);
    }
    ~FailingStaging() override { m_scope.reset(); }
    FailingStaging(const FailingStaging&) = delete;
    FailingStaging& operator=(const FailingStaging&) = delete;

    int Flush(int fd, const QByteArray& name) override {
        const QString file = QFile::decodeName(name);
        if (IsStagingFileOf(file, m_path) || (!m_backup.isEmpty() && file == m_backup)) return m_error;
        return m_scope->Before().Flush(fd, name);
    }

private:
    const QString m_path;
    const int m_error;
    const QString m_backup;
    std::optional<ScopedDiskFlush> m_scope;
};

}  // namespace tidepost::test
