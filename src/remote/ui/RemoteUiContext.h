#pragma once

namespace tidepost {

struct Foundation;
class IRemoteWindows;

// What the remote area's window is built with, so that it can be made without its holder: the
// foundation it shows through and stores the password with, and what lets it go when it closes.
struct RemoteUiContext {
    Foundation& F;
    IRemoteWindows& Windows;
};

}  // namespace tidepost
