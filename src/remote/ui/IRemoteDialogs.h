#pragma once

namespace tidepost {

// The remote area's dialog as the main window's menu opens it. RemoteUi implements it; the
// application hands it to the main window.
class IRemoteDialogs {
public:
    virtual ~IRemoteDialogs() = default;
    virtual void ShowRemotePasswordForm() = 0;
};

}  // namespace tidepost
