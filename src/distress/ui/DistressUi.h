#pragma once
#include "distress/LatestDistress.h"
#include "distress/ui/AlarmWindows.h"
#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressModeForm.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressDialogs.h"
#include "distress/ui/IDistressWindows.h"
#include "distress/ui/LatestDistressForm.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Distress;

// The distress area's windows: the alarms of urgency and distress traffic, the distress buttons
// test window, the latest distress window and the generator's windows. Made where the distress
// area is made and after it; from then on the message store raises its message alarm and the
// area reaches its test window, its latest distress window and the generator's windows. The EGC
// alarm is plugged into the EGC area by whoever makes both. The main window's menus open the
// generator's windows through IDistressDialogs; the windows reach each other through
// IDistressWindows.
struct DistressUi final : ILatestDistressWindow, IDistressDialogs, IDistressWindows {
    explicit DistressUi(Distress& d);
    ~DistressUi() override;
    DistressUi(const DistressUi&) = delete;
    DistressUi& operator=(const DistressUi&) = delete;

    void ShowLatestDistress(const LatestDistressValues& values) override;
    void OpenDistressGenerator() override;
    void OpenLmAlertSettings() override;

    void AlarmConfirmed(const AlarmForm& form) override;
    void CloseLatestDistress() override;
    void DistressInfoOk() override;
    void CloseDistressInfo() override;
    void CloseGeneratorDialog() override;
    void CloseLmAlertSettings() override;

    // What the windows are built with, made before them. The application sets its Views while the
    // main window exists.
    DistressUiContext Context;

    DistressMessageAlarm DistressMessageForm;
    EgcDistressAlarm EGC_DistressMsgForm;
    DistressModeFormHolder TestWindow;
    FormHolder<LatestDistressForm> LatestDistressForms;
    // The question and notice on the way into the distress message editor.
    DistressEditorDialogs EditorDialogs{Context};
    // The generator's windows, which the area's replies open, fill and close.
    DistressGeneratorWindows GeneratorWindows{Context};
};

}  // namespace tidepost
