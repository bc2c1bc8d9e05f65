#pragma once

namespace tidepost {

struct AlertLesReading;

// The distress alert generator's windows as the replies reach them: the maritime dialog and the
// land mobile alert settings. The desktop side provides them and plugs them into the distress area
// while they exist; without them a reply is read and stored, and nothing is shown or closed.
class IDistressGeneratorWindows {
public:
    virtual ~IDistressGeneratorWindows() = default;
    // Opens the maritime dialog afresh with the values last read (an "se -g" reply asked for it).
    virtual void ShowDistressGenerator() = 0;
    // Closes the maritime dialog, if it is open (the transceiver refused the settings).
    virtual void CloseDistressGenerator() = 0;
    // Puts the alert LES of each ocean the reply names into the land mobile settings window.
    virtual void FillAlertLes(const AlertLesReading& reading) = 0;
    // Shows the land mobile settings window, loading it when it is not loaded.
    virtual void ShowLmAlertSettings() = 0;
    // Puts the transceiver's nature of distress (an index into kDistressNatures) into that window.
    virtual void ShowLandMobileNature(int natureIndex) = 0;
};

}  // namespace tidepost
