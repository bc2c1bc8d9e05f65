#pragma once

namespace tidepost {

class AlarmForm;

// The distress area's windows as one of them reaches another or lets itself go. DistressUi
// implements it over the windows it holds; a window is built with it through DistressUiContext.
class IDistressWindows {
public:
    virtual ~IDistressWindows() = default;
    // An alarm window has been confirmed: the alarm it belongs to lets it go and opens its view.
    virtual void AlarmConfirmed(const AlarmForm& form) = 0;
    // "Latest distress info" is let go (its OK and Esc).
    virtual void CloseLatestDistress() = 0;
    // The generator notice's OK: the notice goes and the generator's settings are read; with the
    // link down the maritime dialog opens at once with the values last read.
    virtual void DistressInfoOk() = 0;
    // The generator's windows let themselves go: the notice (Esc, close box), the maritime dialog
    // and the land mobile alert settings (OK, Cancel).
    virtual void CloseDistressInfo() = 0;
    virtual void CloseGeneratorDialog() = 0;
    virtual void CloseLmAlertSettings() = 0;
};

}  // namespace tidepost
