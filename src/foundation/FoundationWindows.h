#pragma once

#include "foundation/DebugLog.h"

namespace tidepost {

struct Foundation;
class IFoundationDialogs;
class IMainForm;

// The windows the foundation reaches: the main window once it has registered itself, the
// foundation's own windows once the desktop side has plugged them in, and the state they share
// with it.
struct FoundationWindows {
    explicit FoundationWindows(Foundation& f) : DebugLog(f) {}

    // The main window once it has registered itself; null before that and in tests without one.
    IMainForm* MainForm = nullptr;
    // The language dialog and the debug log window (FoundationUi); null without the desktop side.
    IFoundationDialogs* Dialogs = nullptr;
    // The new-message icon is in the notification area: set when it is shown, cleared by the
    // main window when it removes the icon.
    bool TrayIconShown = false;
    // The main window closes without the exit question (set before the language dialog closes
    // the program).
    bool ExitWithoutQuestion = false;
    // A termination signal came during the start-up: the start stops before its next step that
    // would wait for the operator, and the main window is never created.
    bool EndRequested = false;

    DebugLogLines DebugLog;
};

}  // namespace tidepost
