#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

#include "platform/DiskFlush.h"
#include "platform/DiskUse.h"

namespace tidepost::test {

// A disk that is full under `folder`, on every thread, while it lives and until Freed: each flush
// of a file's new content there (a staged file, an append) fails with ENOSPC, so no write of a
// file there lands and an append is cut back; the flushes of folders go on, as a full disk still
// takes a rename or a removal. Other folders are left as they are.
class FullDisk : public IDiskFlush {
public:
    explicit FullDisk(QString folder) : m_folder(std::move(folder)) { m_scope.emplace(*this); }
    ~FullDisk() override { m_scope.reset(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    int Flush(int fd, const QByteArray& name) override {
        struct stat facts {};
        if (m_full.load() && IsPathInside(QFile::decodeName(name), m_folder) && ::fstat(fd, &facts) == 0 &&
            !S_ISDIR(facts.st_mode))
            return ENOSPC;
        return m_scope->Before().Flush(fd, name);
    }
    // Room is made on the disk: its writes land again.
    void Freed() { m_full.store(false); }

private:
    const QString m_folder;
    std::atomic<bool> m_full{true};
    std::optional<ScopedDiskFlush> m_scope;
};

}  // namespace tidepost::test
