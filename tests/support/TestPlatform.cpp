/*
 * Hands the Platform record a pointer to each fake adapter this object holds and gives the test
 * its own reads and writes of data-folder files. Both file routines pause the data folder's guard
 * for their whole span and wait for the program's pending background writes on that path first.
 * The guard therefore never reports the test's own work, and the test sees each file as those
 * writes leave it.
 */
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/BackgroundWriter.h"

namespace tidepost::test {

TestPlatform::TestPlatform() {
    Os.Settings = &Settings;
    Os.Boxes = &Boxes;
    Os.Clock = &Clock;
    Os.Serial = &Serial;
    Os.Socket = &Socket;
    Os.OsFacts = &OsFacts;
    Os.Tray = &Tray;
    Os.Sound = &Sound;
    Os.Disk = &Disk;
    Os.Slp = &Slp;
    Os.Printer = &Printer;
    Os.Files = &Files;
    Os.Clipboard = &Clipboard;
    Os.Instance = &Instance;
    Os.Wake = &Wake;
    Os.ScreenSaver = &ScreenSaver;
    Os.ParallelPort = &ParallelPort;
    Os.ClockSetter = &ClockSetter;
    Os.Browser = &Browser;
    Os.PeerOwner = &PeerOwner;
    // Each TestPlatform has its own fresh temporary program folder.
    Os.ProgramFolder = m_program.path();
}

QString TestPlatform::WriteDataFile(const QString& name, const QByteArray& bytes) const {
    // The Pause lives until the function returns, so the mkpath, the wait and the write below all
    // go uncounted.
    const DataFolderGuard::Pause own(DiskGuard);
    const QString path = m_data.path() + "/" + name;
    // Creates any missing parent folders for a name such as "sub/file.txt".
    QDir().mkpath(QFileInfo(path).path());
    // A test sees and sets its files as the program's pending background writes leave them.
    WaitForBackgroundWrites(path);
    QFile f(path);
    // When the open fails nothing is written, and the path is still returned.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray TestPlatform::ReadDataFile(const QString& name) const {
    const DataFolderGuard::Pause own(DiskGuard);
    const QString path = m_data.path() + "/" + name;
    WaitForBackgroundWrites(path);
    QFile f(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace tidepost::test
