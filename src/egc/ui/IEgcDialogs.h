#pragma once

namespace tidepost {

// The EGC area's dialogs as the main window's menus open them. EgcUi implements it; the
// application hands it to the main window.
class IEgcDialogs {
public:
    virtual ~IEgcDialogs() = default;
    // The receiver setup: with the transceiver answering its settings are read first (the dialog
    // opens on the last reply); without, the dialog shows at once.
    virtual void OpenEGCSetup() = 0;
    // Asks the transceiver for its ENIDs when it answers; the reply opens the list.
    virtual void OpenEnidList() = 0;
};

}  // namespace tidepost
