#pragma once

namespace tidepost {

// The foundation's own windows as the start-up and the main window open them. The desktop side
// provides them and plugs them into the foundation when it is made; without it there are none.
class IFoundationDialogs {
public:
    virtual ~IFoundationDialogs() = default;
    // Loads the language dialog when it is not loaded, then shows it.
    virtual void ShowLanguageDialog(bool IsStartup) = 0;
    // Stores the language choice and lets the dialog go; nothing happens when it is not loaded.
    virtual void UnloadLanguageDialog() = 0;
    // Loads the debug log window when it is not loaded and brings it to the front.
    virtual void ShowDebugLog() = 0;
    // A later copy of the program asked for this one: its main window comes back from the task bar
    // and to the front, and the box or dialog waiting for an answer comes in front of it.
    virtual void BringProgramToFront() {}
};

}  // namespace tidepost
