#pragma once

class QWidget;

namespace tidepost {

// A control that is hidden is disabled too. Hidden is not enough: a screen reader or an
// automation tool can still press a hidden button, tick a hidden box or type into a hidden text
// box, and it would act on a state the window no longer offers. Every window shows and hides its
// acting controls (buttons, check boxes, lists, text boxes, and frames or views that hold them)
// through SetControlShown, and enables and disables those that can be hidden through
// SetControlAllowed, so that a control is enabled only while it is shown and allowed. (Menu items
// have their own rule, KeepUnreachableMenuItemsDisabled in ShownMenuItems.h.)

// Shows the control, enabled as far as it is allowed, or hides and disables it. A hidden
// container disables what it holds.
void SetControlShown(QWidget* control, bool shown);

// Whether the control may act while it is shown; a hidden control stays disabled and takes the
// state when it is shown again.
void SetControlAllowed(QWidget* control, bool allowed);

// True when the control is shown and enabled: what a handler checks before it acts on a press
// that may not have come from the screen.
bool ControlActs(const QWidget* control);

}  // namespace tidepost
