#include <QApplication>

#include "app/Application.h"
#include "platform/HeapTuning.h"
#include "platform/ui/SessionBusWarmUp.h"

int main(int argc, char* argv[]) {
    tidepost::KeepFreedHeapSmall();
    QApplication qt(argc, argv);
    tidepost::SessionBusWarmUp sessionBus;
    QApplication::setApplicationName("tidepost");
    tidepost::Application app(QCoreApplication::applicationDirPath());
    return app.Run();
}
