#pragma once
#include "distress/LatestDistress.h"
#include "distress/ui/AlarmWindows.h"
#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressModeForm.h"
#include "distress/ui/IAlarmViews.h"
#include "distress/ui/IDistressDialogs.h"
#include "distress/ui/LatestDistressForm.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Distress;
struct Foundation;
struct Link;

// The distress area's windows: the alarms of urgency and distress traffic, the distress buttons
// test window, the latest distress window and the generator's windows. Made where the distress
// area is made and after it; from then on the message store raises its message alarm and the
// area reaches its test window, its latest distress window and the generator's windows. The EGC alarm is plugged into the EGC
// area by whoever makes both. The main window's menus open the generator's windows through
// IDistressDialogs.
struct DistressUi final : ILatestDistressWindow, IDistressDialogs {
    explicit DistressUi(Distress& d);
    ~DistressUi() override;
    DistressUi(const DistressUi&) = delete;
    DistressUi& operator=(const DistressUi&) = delete;

    void ShowLatestDistress(const LatestDistressValues& values) override;
    void OpenDistressGenerator() override;
    void OpenLmAlertSettings() override;

    // The area's state, for its own procedures; the foundation and the link, which the windows use.
    Distress& D;
    Foundation& F;
    Link& L;
    // The main window's views, which a confirmed alarm opens; set by the application while the
    // main window exists, null before and after.
    IAlarmViews* Views = nullptr;
    // A failed alarm sound has been written to the error log in this run.
    bool SoundFailureLogged = false;
    // Which of the alarms up holds the keyboard.
    AlarmKeyboard Alarms;

    DistressMessageAlarm DistressMessageForm;
    EgcDistressAlarm EGC_DistressMsgForm;
    DistressModeFormHolder TestWindow;
    FormHolder<LatestDistressForm> LatestDistressForms;
    // The question and notice on the way into the distress message editor.
    DistressEditorDialogs EditorDialogs{*this};
    // The generator's windows, which the area's replies open, fill and close.
    DistressGeneratorWindows GeneratorWindows{*this};
};

}  // namespace tidepost
