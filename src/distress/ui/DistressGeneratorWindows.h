#pragma once
#include <QObject>

#include "distress/IDistressGeneratorWindows.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct DistressUiContext;
class DistressInfoForm;
class DistressGeneratorForm;
class Option112Form;

// The windows of the distress alert generator: the notice, the maritime dialog and the land
// mobile alert settings, each created when first used and let go when closed. The replies open,
// fill and close them through IDistressGeneratorWindows once DistressUi has plugged them in.
struct DistressGeneratorWindows final : IDistressGeneratorWindows {
    explicit DistressGeneratorWindows(DistressUiContext& context);
    ~DistressGeneratorWindows() override;
    DistressGeneratorWindows(const DistressGeneratorWindows&) = delete;
    DistressGeneratorWindows& operator=(const DistressGeneratorWindows&) = delete;

    // What the replies do with these windows.
    void ShowDistressGenerator() override;
    void CloseDistressGenerator() override;
    void FillAlertLes(const AlertLesReading& reading) override;
    void ShowLmAlertSettings() override;
    void ShowLandMobileNature(int natureIndex) override;

    // The notice's OK: the notice goes and the generator's settings are read; with the link down
    // the dialog opens at once with the values last read.
    void InfoOk();
    // The menu "Distress Alert setup...": the notice, or for land mobile and aero units the reads
    // of their land-mobile settings.
    void OpenDistressGenerator();
    // The menu "Landmobile Alert settings...": while the unit answers, fresh lists in the settings
    // window (loaded hidden) and the reads whose reply shows it.
    void OpenLmAlertSettings();

    FormHolder<DistressInfoForm> DistressInfoForms;
    FormHolder<DistressGeneratorForm> DistressGeneratorForms;
    FormHolder<Option112Form> Option112Forms;
    // The context of the openings queued behind a reply: they go with these windows, never run
    // after them.
    QObject QueuedOpenings;

private:
    // Loads the maritime dialog afresh and brings it up.
    void ShowGeneratorForm();

    DistressUiContext& m_context;
};

}  // namespace tidepost
