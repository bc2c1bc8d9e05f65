#pragma once
#include "egc/IEgcSetupWindows.h"
#include "egc/ui/IEgcDialogs.h"
#include "foundation/ui/FormHolder.h"

class QWidget;

namespace tidepost {

struct Egc;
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

    Egc& E;
    FormHolder<EGCForm> EGCForms;
    FormHolder<ENIDForm> ENIDForms;
};

// The main window the area's dialogs centre over, or null.
QWidget* EgcMainWindow(const Egc& e);

}  // namespace tidepost
