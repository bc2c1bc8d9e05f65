#include "egc/ui/EgcUi.h"

#include "egc/Egc.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

EgcUi::EgcUi(Egc& e)
    : E(e),
      F(e.F),
      L(e.L),
      Setup(e.Setup),
      gENID(e.gENID),
      EGCForms([this] { return new EGCForm(*this); }), ENIDForms([this] { return new ENIDForm(*this); }) {
    E.Setup.Windows = this;
}

EgcUi::~EgcUi() {
    if (E.Setup.Windows == this) E.Setup.Windows = nullptr;
}

bool EgcUi::IsSetupDialogLoaded() const { return EGCForms.isLoaded(); }

EgcSetupValues EgcUi::SetupDialogValues() const {
    const EGCForm* form = EGCForms.loaded();
    return form ? form->Values() : Setup.Values;
}

void EgcUi::SetSetupDialogValues(const EgcSetupValues& v) {
    if (EGCForm* form = EGCForms.loaded()) form->SetValues(v);
}

void EgcUi::SetFixedPositionsEnabled(bool enabled) {
    if (EGCForm* form = EGCForms.loaded()) form->SetFixedPositionsEnabled(enabled);
}

void EgcUi::ShowSetupDialog() {
    EGCForm& form = EGCForms.get();
    form.UpdateEGCForm();
    ShowOverMainWindow(form, MainWindowOf(F));
}

void EgcUi::ShowEnidList() { ShowOverMainWindow(ENIDForms.get(), MainWindowOf(F)); }

void EgcUi::OpenEGCSetup() { tidepost::OpenEGCSetup(E); }

void EgcUi::OpenEnidList() { tidepost::OpenEnidList(E); }

}  // namespace tidepost
