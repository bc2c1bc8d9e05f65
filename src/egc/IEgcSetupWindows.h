#pragma once
#include "egc/EgcSetupValues.h"

namespace tidepost {

// The EGC setup dialog and the ENID list as the setup's reply handlers reach them. The desktop
// side provides them and plugs them into the EGC area when it is made; without it the replies are
// kept and nothing is shown.
class IEgcSetupWindows {
public:
    virtual ~IEgcSetupWindows() = default;
    virtual bool IsSetupDialogLoaded() const = 0;
    // What the loaded setup dialog shows now, including the operator's changes; only while it is
    // loaded.
    virtual EgcSetupValues SetupDialogValues() const = 0;
    // Nothing happens to a dialog that is not loaded.
    virtual void SetSetupDialogValues(const EgcSetupValues& v) = 0;
    virtual void SetFixedPositionsEnabled(bool enabled) = 0;
    // Loads the setup dialog when it is not loaded, fills it from the setup and brings it up.
    virtual void ShowSetupDialog() = 0;
    // Loads the ENID list from the list as read and brings it up.
    virtual void ShowEnidList() = 0;
};

}  // namespace tidepost
