#include "foundation/ui/ShownControls.h"

#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {

// What the control may do when shown, kept on the control itself while it is hidden.
constexpr char kAllowed[] = "tidepostAllowedWhenShown";

// The control's own enabled state, whatever its parent's.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

void SetControlShown(QWidget* control, bool shown) {
    if (!control) return;
    if (shown) {
        if (control->isHidden()) {
            const QVariant allowed = control->property(kAllowed);
            if (allowed.isValid()) control->setEnabled(allowed.toBool());
            control->setVisible(true);
        }
        return;
    }
    // While shown, the control's own state is what it is allowed; so it is for one that was hidden
    // some other way.
    if (!control->isHidden() || !control->property(kAllowed).isValid())
        control->setProperty(kAllowed, OwnEnabled(control));
    control->setEnabled(false);
    control->setVisible(false);
}

void SetControlAllowed(QWidget* control, bool allowed) {
    if (!control) return;
    control->setProperty(kAllowed, allowed);
    control->setEnabled(allowed && !control->isHidden());
}

bool ControlActs(const QWidget* control) {
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

}  // namespace tidepost
