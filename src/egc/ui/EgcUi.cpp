#include "egc/ui/EgcUi.h"

#include <QApplication>

#include "egc/Egc.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

void ShowWindow(const Egc& e, QWidget& window) {
    if (!window.isVisible()) {
        window.adjustSize();
        CentreOverMainWindow(window, EgcMainWindow(e));
        window.show();
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) return;
    window.raise();
    window.activateWindow();
}

}  // namespace

EgcUi::EgcUi(Egc& e)
    : E(e), EGCForms([this] { return new EGCForm(*this); }), ENIDForms([this] { return new ENIDForm(*this); }) {
    E.Setup.Windows = this;
}

EgcUi::~EgcUi() {
    if (E.Setup.Windows == this) E.Setup.Windows = nullptr;
}

bool EgcUi::IsSetupDialogLoaded() const { return EGCForms.isLoaded(); }

EgcSetupValues EgcUi::SetupDialogValues() const {
    const EGCForm* form = EGCForms.loaded();
    return form ? form->Values() : E.Setup.Values;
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
    ShowWindow(E, form);
}

void EgcUi::ShowEnidList() { ShowWindow(E, ENIDForms.get()); }

void EgcUi::OpenEGCSetup() { tidepost::OpenEGCSetup(E); }

void EgcUi::OpenEnidList() { tidepost::OpenEnidList(E); }

QWidget* EgcMainWindow(const Egc& e) { return MainWindowOf(e.F); }

}  // namespace tidepost
