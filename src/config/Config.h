#pragma once
#include <QtGlobal>

#include "config/PcClockReports.h"

namespace tidepost {

struct Foundation;
struct Link;
struct Messages;
class IConfigMainWindow;
class IConfigWindows;

// The configuration area's state. One instance per program run, owned by the application object;
// its dialogs are the desktop side's (ConfigUi).
struct Config {
    Config(Foundation& foundation, Link& link, Messages& messages);
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    Foundation& F;
    Link& L;
    Messages& M;
    // The main window, once the application has set it; null in tests without one.
    IConfigMainWindow* MainWindow = nullptr;
    // The area's windows as the reply handlers change them, set by the desktop side while it
    // lives; null without windows.
    IConfigWindows* Windows = nullptr;

    // The guarded command whose action the configuration password dialog runs after the right
    // password; written by each guarded command, never reset. -1: none yet (runs nothing).
    qint32 ConfigPasswordPurpose = -1;
    // What has been told about the pending PC clock request.
    PcClockReports ClockReports;
};

}  // namespace tidepost
