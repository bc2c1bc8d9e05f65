#pragma once
#include <QObject>

namespace tidepost {

struct Foundation;

// Writes to the error log what became of the launchers that start the program's children
// (platform/ChildLauncher.h): one line for each launcher found gone and replaced, and one when
// none is left, so children are started from the program itself (and may wait on a data folder
// that does not answer). The lines are made on the window thread, whichever thread found it.
class LauncherNewsLog {
public:
    explicit LauncherNewsLog(Foundation& f);
    ~LauncherNewsLog();
    LauncherNewsLog(const LauncherNewsLog&) = delete;
    LauncherNewsLog& operator=(const LauncherNewsLog&) = delete;

private:
    Foundation& m_f;
    // Lives on the window thread; the lines are queued to it.
    QObject m_context;
};

}  // namespace tidepost
