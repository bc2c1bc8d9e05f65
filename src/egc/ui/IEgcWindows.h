#pragma once

namespace tidepost {

// The EGC windows as they close: OK, Cancel and the close box let the window go, so that the
// next opening loads a fresh one. EgcUi implements it for the windows it holds.
class IEgcWindows {
public:
    virtual ~IEgcWindows() = default;
    // Lets the receiver setup dialog go.
    virtual void UnloadSetupDialog() = 0;
    // Lets the ENID list go.
    virtual void UnloadEnidList() = 0;
};

}  // namespace tidepost
