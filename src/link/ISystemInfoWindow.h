#pragma once

namespace tidepost {

// The system information dialog, which follows the replies that tell the transceiver's identity.
// The configuration area's windows register it in Link::Windows.SystemInfo.
class ISystemInfoWindow {
public:
    virtual ~ISystemInfoWindow() = default;
    // Refills the dialog from the session when it is loaded; a dialog not loaded reads the session
    // itself when it loads.
    virtual void UpdateSystemInfo() = 0;
};

}  // namespace tidepost
