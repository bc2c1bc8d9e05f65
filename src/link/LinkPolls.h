#pragma once
#include <QObject>
#include <QString>

#include "foundation/CSession.h"

namespace tidepost {

// The periodic polls (PeriodicPolls.h): the transceiver last seen by the change watch, the
// once-per-run low-disk warning (cleared when another EGC folder is chosen) and the minute's look
// at the free space still on its way, the terminal window's marker "CheckGPS" for the terminal
// display, and the start of each running download for its watchdog.
struct LinkPolls {
    ::tidepost::SessionSnapshot SessionSnapshot;
    bool LowDiskWarningShown = false;
    bool FreeSpaceLookPending = false;
    // What the look's outcome runs on: it goes with the link.
    QObject FreeSpaceLookReceiver;
    QString TerminalModeFormTag;
    // When the running EGC and message downloads began (monotonic milliseconds; -1 when not
    // known): each watchdog ends its download a minute after that (DownloadWatchdogs.h).
    qint64 EgcDownloadSince = -1;
    qint64 MessageDownloadSince = -1;
};

}  // namespace tidepost
