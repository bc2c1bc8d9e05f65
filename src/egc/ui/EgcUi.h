#pragma once
#include "egc/IEgcSetupWindows.h"
#include "egc/ui/EgcUiContext.h"
#include "egc/ui/IEgcDialogs.h"
#include "egc/ui/IEgcWindows.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Egc;
class EGCForm;
class ENIDForm;

// The EGC area's windows: the receiver setup dialog and the ENID list, each created on first use.
// Made where the EGC area is made and after it; while it lives the area reaches them
// (Egc::Setup.Windows). The main window's menus open them through IEgcDialogs. The windows are
// built with the context, and close through IEgcWindows.
struct EgcUi final : IEgcSetupWindows, IEgcDialogs, IEgcWindows {
    explicit EgcUi(Egc& e);
    ~EgcUi() override;
    EgcUi(const EgcUi&) = delete;
    EgcUi& operator=(const EgcUi&) = delete;

    bool IsSetupDialogLoaded() const override;
    EgcSetupValues SetupDialogValues() const override;
    void SetSetupDialogValues(const EgcSetupValues& v) override;
    void SetFixedPositionsEnabled(bool enabled) override;
    void ShowSetupDialog() override;
    void ShowEnidList() override;

    void OpenEGCSetup() override;
    void OpenEnidList() override;

    void UnloadSetupDialog() override;
    void UnloadEnidList() override;

    // What the windows are built with: the area's state, the foundation and the link. First, so
    // that it is there before any window.
    EgcUiContext Context;
    FormHolder<EGCForm> EGCForms;
    FormHolder<ENIDForm> ENIDForms;
};

}  // namespace tidepost
