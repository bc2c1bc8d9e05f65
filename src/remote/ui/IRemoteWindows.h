#pragma once

namespace tidepost {

// The remote area's window as it closes: OK, Cancel and the close box let it go, so that the next
// opening loads a fresh one. RemoteUi implements it for the window it holds.
class IRemoteWindows {
public:
    virtual ~IRemoteWindows() = default;
    virtual void UnloadRemotePasswordForm() = 0;
};

}  // namespace tidepost
