#pragma once
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "support/FakeClipboard.h"
#include "support/FakeClockSetter.h"
#include "support/FakeDiskSpace.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeInstanceLock.h"
#include "support/FakeInstanceWake.h"
#include "support/FakeOsFacts.h"
#include "support/FakeParallelPort.h"
#include "support/FakePeerOwner.h"
#include "support/FakePrinter.h"
#include "support/FakeSerialControl.h"
#include "support/FakeSettingsStore.h"
#include "support/FakeSlpDiscovery.h"
#include "support/FakeSocketControl.h"
#include "support/ManualClock.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeTrayIcon.h"
#include "support/FakeScreenSaver.h"
#include "support/FakeWebBrowser.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WindowThreadDiskUse.h"

namespace tidepost::test {

// Fakes of every adapter and a fresh temporary program folder and data folder.
struct TestPlatform {
    TestPlatform();
    QString DataFolder() const { return m_data.path(); }
    QString ProgramFolder() const { return m_program.path(); }
    // Writes a file (bytes as given) below the data folder and returns its path. The test's own
    // file writer: the data folder's guard does not count it.
    QString WriteDataFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadDataFile(const QString& name) const;

    // Arms the data folder's guard (DataFolderGuard): from now on, until the test ends, any use of
    // the data folder on the window thread fails the test. The fixtures of the program's areas arm
    // it at the end of their start.
    void ArmDiskGuard() {
        DiskGuard.Arm(DataFolder(), [](const QString& use) {
            ADD_FAILURE() << "the data folder was used on the window thread: " << use.toStdString();
        });
    }
    // While the result lives, the data folder's guard counts nothing (`const auto own = platform.OwnFiles();`):
    // the test lays out or looks at its own files,
    DataFolderGuard::Pause OwnFiles() const { return DataFolderGuard::Pause(DiskGuard); }
    // or calls itself what the program runs off the window thread or before its window: a
    // writer's routine on its own, the start's reads again (a restart), another copy's work.
    DataFolderGuard::Pause NotTheWindow() const { return DataFolderGuard::Pause(DiskGuard); }

    FakeSettingsStore Settings;
    ScriptedMessageBoxes Boxes;
    ManualClock Clock;
    FakeSerialControl Serial;
    FakeSocketControl Socket;
    FakeOsFacts OsFacts;
    FakeTrayIcon Tray;
    FakeSoundPlayer Sound;
    FakeDiskSpace Disk;
    FakeSlpDiscovery Slp;
    FakePrinter Printer;
    FakeFileDialogs Files;
    FakeClipboard Clipboard;
    FakeInstanceLock Instance;
    FakeInstanceWake Wake;
    FakeScreenSaver ScreenSaver;
    FakeParallelPort ParallelPort;
    FakeClockSetter ClockSetter;
    FakeWebBrowser Browser;
    FakePeerOwner PeerOwner;
    Platform Os;
    DataFolderGuard DiskGuard;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_program;
};

}  // namespace tidepost::test
