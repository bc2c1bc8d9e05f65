/*
 * Holds the EGC setup dialog and the ENID list. Each is made on first use by its FormHolder
 * factory from the shared context. The holder registers itself as the area's Setup.Windows, so the
 * area can read, fill and show the setup dialog through it.
 */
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
    : Context{e.F, e.L, e, e.Setup, e.gENID, *this},
      EGCForms([this] { return new EGCForm(Context); }), ENIDForms([this] { return new ENIDForm(Context); }) {
    // From here on, the area reaches these windows through this object.
    e.Setup.Windows = this;
}

EgcUi::~EgcUi() {
    // The pointer is cleared only while it still points here, so a later registration is kept.
    if (Context.E.Setup.Windows == this) Context.E.Setup.Windows = nullptr;
}

bool EgcUi::IsSetupDialogLoaded() const { return EGCForms.isLoaded(); }

EgcSetupValues EgcUi::SetupDialogValues() const {
    const EGCForm* form = EGCForms.loaded();
    // With no dialog loaded, the setup as last read is returned.
    return form ? form->Values() : Context.Setup.Values;
}

void EgcUi::SetSetupDialogValues(const EgcSetupValues& v) {
    // Does nothing while the dialog is not loaded.
    if (EGCForm* form = EGCForms.loaded()) form->SetValues(v);
}

void EgcUi::SetFixedPositionsEnabled(bool enabled) {
    if (EGCForm* form = EGCForms.loaded()) form->SetFixedPositionsEnabled(enabled);
}

void EgcUi::ShowSetupDialog() {
    EGCForm& form = EGCForms.get();
    // get() creates the form if needed; it is refreshed before it is shown.
    form.UpdateEGCForm();
    ShowOverMainWindow(form, MainWindowOf(Context.F));
}

void EgcUi::ShowEnidList() { ShowOverMainWindow(ENIDForms.get(), MainWindowOf(Context.F)); }

// Forwards to the area's procedure, which decides whether to read the settings first.
void EgcUi::OpenEGCSetup() { tidepost::OpenEGCSetup(Context.E); }

void EgcUi::OpenEnidList() { tidepost::OpenEnidList(Context.E); }

void EgcUi::UnloadSetupDialog() { EGCForms.unload(); }

void EgcUi::UnloadEnidList() { ENIDForms.unload(); }

}  // namespace tidepost
