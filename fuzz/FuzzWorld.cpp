#include "FuzzWorld.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "support/ScriptedDialogs.h"

namespace tidepost::fuzz {

void StartQt(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Warnings about the inputs' odd text would drown the fuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    // Each input's world has folders of its own. On a disk, making and removing them and the
    // stores' flushes to disk take most of an input's time; in memory (tmpfs) they take almost
    // none. A TMPDIR given is kept.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    // Kept for the whole run and never destroyed: Qt lets go of its font caches when the
    // application object ends, and what it drops then would be reported as leaked at exit.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    QApplication::setApplicationName("tidepost");
    // A dialog an input opens is shown and closed by the scripted boxes, as in the tests.
    test::InstallScriptedDialogs();
}

FuzzWorld::~FuzzWorld() {
    // Windows the input showed or closed queued window-system events and deletions that only the
    // event loop would take. Left queued, they would make every input look as if it leaked
    // (more allocations than frees), and libFuzzer then runs each input twice and scans the
    // whole heap for leaks after it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace tidepost::fuzz
