#include "FuzzWindows.h"

#include <QApplication>

#include "FuzzWorld.h"
#include "support/ScriptedDialogs.h"

namespace tidepost::fuzz {

void StartQtWithWindows(int* argc, char*** argv) {
    PrepareQt();
    // Kept for the whole run and never destroyed: Qt lets go of its font caches when the
    // application object ends, and what it drops then would be reported as leaked at exit.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    QApplication::setApplicationName("tidepost");
    // A dialog an input opens is shown and closed by the scripted boxes, as in the tests.
    test::InstallScriptedDialogs();
}

}  // namespace tidepost::fuzz
