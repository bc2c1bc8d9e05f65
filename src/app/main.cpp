#include <QApplication>

#include "app/Application.h"
#include "platform/HeapTuning.h"
#include "platform/ui/StartUpWarmUp.h"

int main(int argc, char* argv[]) {
    tidepost::KeepFreedHeapSmall();
    QApplication qt(argc, argv);
    tidepost::StartUpWarmUp warmUp;
    QApplication::setApplicationName("tidepost");
    tidepost::Application app(QCoreApplication::applicationDirPath());
    return app.Run();
}
