#include "FuzzWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace tidepost::fuzz {

void PrepareQt() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Warnings about the inputs' odd text would drown the fuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    // Each input's world has folders of its own. On a disk, making and removing them and the
    // stores' flushes to disk take most of an input's time; in memory (tmpfs) they take almost
    // none. A TMPDIR given is kept.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

void StartQt(int* argc, char*** argv) {
    PrepareQt();
    // Kept for the whole run and never destroyed: what Qt lets go of when the application object
    // ends would be reported as leaked at exit.
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    QCoreApplication::setApplicationName("tidepost");
}

QString FuzzWorld::UseSentItemsFolder() {
    const QString folder = platform.DataFolder() + "/sent items/";
    QDir().mkpath(folder);
    f.gOutboxDir = folder;
    f.gIniEntries.Loaded = true;
    f.gIniEntries.LoadTried = true;
    f.gIniEntries.Items = {{"[outbox]", folder}};
    return folder;
}

FuzzWorld::~FuzzWorld() {
    // Objects the input let go of later and windows it showed or closed (in the replies target)
    // queued events and deletions that only the event loop would take. Left queued, they would make every input look as if it leaked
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
