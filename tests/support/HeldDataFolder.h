#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FlockInstanceLock.h"
#include "support/HungFolder.h"

namespace tidepost::test {

// A data folder whose disk has stopped answering while this process holds files of it, as the
// running program does: its lock is taken, a data file is open (without close-on-exec, as no
// close-on-exec helps a descriptor whose close itself waits on the disk), and a writer thread is
// held in the middle of a write. A child that inherits any descriptor of it would wait on the disk
// before its program ran.
class HeldDataFolder {
public:
    HeldDataFolder() : m_hung(std::in_place, m_folder.path()) {
        EXPECT_EQ(m_lock.Claim(m_folder.path()).outcome, InstanceClaim::Claimed);
        m_open = ::open(QFile::encodeName(m_folder.path() + "/address.dat").constData(), O_RDWR | O_CREAT, 0600);
        EXPECT_GE(m_open, 0);
        m_writer = std::thread([this] { (void)WriteFileAtomic(m_folder.path() + "/isp.dat", "isp"); });
        EXPECT_TRUE(m_hung->WaitUntilHolding());
    }
    // The disk answers again and the held write goes on before the folder goes.
    ~HeldDataFolder() {
        m_hung.reset();
        m_writer.join();
        if (m_open >= 0) ::close(m_open);
    }
    HeldDataFolder(const HeldDataFolder&) = delete;
    HeldDataFolder& operator=(const HeldDataFolder&) = delete;

    QString Path() const { return m_folder.path(); }
    // Whether a listing of a process's descriptors (`ls -l /proc/<pid>/fd`) names a file of the
    // folder.
    bool NamedIn(const QByteArray& listing) const { return listing.contains("-> " + QFile::encodeName(Path())); }

private:
    QTemporaryDir m_folder;
    FlockDataFolderLock m_lock;
    int m_open = -1;
    std::optional<HungFolder> m_hung;
    std::thread m_writer;
};

}  // namespace tidepost::test
