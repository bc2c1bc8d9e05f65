#pragma once
#include <QObject>

#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct DistressUi;
class DistressInfoForm;
class DistressGeneratorForm;
class Option112Form;

// The windows of the distress alert generator: the notice, the maritime dialog and the land
// mobile alert settings, each created when first used and let go when closed.
struct DistressGeneratorWindows {
    explicit DistressGeneratorWindows(DistressUi& ui);
    ~DistressGeneratorWindows();
    DistressGeneratorWindows(const DistressGeneratorWindows&) = delete;
    DistressGeneratorWindows& operator=(const DistressGeneratorWindows&) = delete;
    FormHolder<DistressInfoForm> DistressInfoForms;
    FormHolder<DistressGeneratorForm> DistressGeneratorForms;
    FormHolder<Option112Form> Option112Forms;
    // The context of the openings queued behind a reply: they go with these windows, never run
    // after them.
    QObject QueuedOpenings;
};

// Puts these windows behind the distress area's window hooks (the replies open, fill and close
// them through those).
void ConnectDistressGeneratorWindows(DistressUi& ui);

// The notice's OK: the notice goes and the generator's settings are read; with the link down the
// dialog opens at once with the values last read.
void DistressInfoOk(DistressUi& ui);

// The menu "Distress Alert setup...": the notice, or for land mobile and aero units the reads of
// their land-mobile settings.
void OpenDistressGenerator(DistressUi& ui);
// The menu "Landmobile Alert settings...": while the unit answers, fresh lists in the settings
// window (loaded hidden) and the reads whose reply shows it.
void OpenLmAlertSettings(DistressUi& ui);

}  // namespace tidepost
