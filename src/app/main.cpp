#include <QApplication>

#include "app/Application.h"
#include "platform/ChildLauncher.h"
#include "platform/HeapTuning.h"
#include "platform/ui/FileDialogSetUp.h"
#include "platform/ui/StartUpWarmUp.h"

int main(int argc, char* argv[]) {
    // First of all, while no file, lock or thread of ours exists: the children the launchers start
    // (the alarm's player among them) then hold nothing of the data folder, and a launcher that
    // goes is replaced by the other. Only with none left are they started from here.
    tidepost::StartChildLauncher();
    tidepost::KeepFreedHeapSmall();
    QApplication qt(argc, argv);
    tidepost::KeepQtDialogSettingsOffTheDisk();
    tidepost::StartUpWarmUp warmUp;
    QApplication::setApplicationName("tidepost");
    tidepost::Application app(QCoreApplication::applicationDirPath());
    return app.Run();
}
