#include "foundation/ShownControls.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {

// What the control may do when shown, kept on the control itself while it is hidden.
constexpr char kAllowed[] = "tidepostAllowedWhenShown";

// The control's own enabled state, whatever its parent's.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
bool OwnEnabled(const QAction* a) { return a->isEnabled(); }
bool Hidden(const QWidget* w) { return w->isHidden(); }
bool Hidden(const QAction* a) { return !a->isVisible(); }

template <typename Control>
void Show(Control* c, bool shown) {
    if (!c) return;
    if (shown) {
        if (Hidden(c)) {
            const QVariant allowed = c->property(kAllowed);
            if (allowed.isValid()) c->setEnabled(allowed.toBool());
            c->setVisible(true);
        }
        return;
    }
    // While shown, the control's own state is what it is allowed; so is it for one that was hidden
    // some other way.
    if (!Hidden(c) || !c->property(kAllowed).isValid()) c->setProperty(kAllowed, OwnEnabled(c));
    c->setEnabled(false);
    c->setVisible(false);
}

template <typename Control>
void Allow(Control* c, bool allowed) {
    if (!c) return;
    c->setProperty(kAllowed, allowed);
    c->setEnabled(allowed && !Hidden(c));
}

}  // namespace

void SetControlShown(QWidget* control, bool shown) { Show(control, shown); }
void SetControlShown(QAction* item, bool shown) { Show(item, shown); }
void SetControlAllowed(QWidget* control, bool allowed) { Allow(control, allowed); }
void SetControlAllowed(QAction* item, bool allowed) { Allow(item, allowed); }

bool ControlActs(const QWidget* control) {
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

}  // namespace tidepost
