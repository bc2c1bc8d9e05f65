#pragma once
#include "egc/IEgcSetupWindows.h"
#include "egc/ui/IEgcDialogs.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Egc;
struct EgcSetup;
struct Foundation;
struct Link;
class cENID;
class EGCForm;
class ENIDForm;

// The EGC area's windows: the receiver setup dialog and the ENID list, each created on first use.
// Made where the EGC area is made and after it; while it lives the area reaches them
// (Egc::Setup.Windows). The main window's menus open them through IEgcDialogs.
struct EgcUi final : IEgcSetupWindows, IEgcDialogs {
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

    // The area's state, for its own procedures; the foundation, the link, the receiver's setup as
    // last read and the ENID store, which the windows use.
    Egc& E;
    Foundation& F;
    Link& L;
    const EgcSetup& Setup;
    cENID& gENID;
    FormHolder<EGCForm> EGCForms;
    FormHolder<ENIDForm> ENIDForms;
};

}  // namespace tidepost
