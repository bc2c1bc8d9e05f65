#pragma once

namespace tidepost {

// The distress area's dialogs as the main window's menus open them. DistressUi implements it; the
// application hands it to the main window.
class IDistressDialogs {
public:
    virtual ~IDistressDialogs() = default;
    // "Distress Alert setup...": the notice, or for land mobile and aero units the reads of their
    // land-mobile settings.
    virtual void OpenDistressGenerator() = 0;
    // "Landmobile Alert settings...": while the unit answers, the settings window and its reads.
    virtual void OpenLmAlertSettings() = 0;
};

}  // namespace tidepost
