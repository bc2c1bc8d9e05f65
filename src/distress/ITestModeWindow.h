#pragma once
#include <QtGlobal>

namespace tidepost {

// The window of the distress buttons test as the test mode's state machine reaches it: it only
// shows what the machine says and is hidden on every return to Idle. Without one the machine
// runs the same and nothing is shown.
class ITestModeWindow {
public:
    virtual ~ITestModeWindow() = default;
    // Whether the window is on the screen now (the machine keeps the screen saver off meanwhile).
    virtual bool IsVisible() const = 0;
    // The state's text on a window that is loaded; nothing happens to one that is not.
    virtual void ShowTestModeStatus(qint32 state) = 0;
    // Hides a loaded window for good (the return to Idle, the end of the program).
    virtual void HideForGood() = 0;
};

}  // namespace tidepost
