#pragma once

namespace tidepost {

// The message area's windows as the main window's menus open them. MessagesUi implements it; the
// application hands it to the main window.
class IMessagesDialogs {
public:
    virtual ~IMessagesDialogs() = default;
    // The hidden Test menu's "Test Rx error": the developer's window of the receive-error counters.
    virtual void ShowRxErrorTest() = 0;
};

}  // namespace tidepost
