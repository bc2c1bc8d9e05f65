#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ChildLauncher.h"
#include "platform/ui/FileDialogSetUp.h"
#include "support/ScriptedDialogs.h"

// One QApplication for every test program, on the offscreen platform so widgets need no display;
// the scripted boxes show the dialogs the code under test opens.
int main(int argc, char** argv) {
    // As the program does, so the children the tests start take the same road.
    tidepost::StartChildLauncher();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: Qt's dialogs keep nothing on the disk.
    tidepost::KeepQtDialogSettingsOffTheDisk();
    QApplication::setApplicationName("tidepost");
    tidepost::test::InstallScriptedDialogs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
