#pragma once
#include <functional>

class QPushButton;
class QWidget;

namespace tidepost {

// The keys of a dialog, for a window that is not a QDialog (which has them of its own): Return
// and Enter press the push button that has the focus, and anywhere else the window's default
// button (a multi-line text keeps Return for its new lines, as it takes the key before the window
// sees it); Esc runs `cancel` when one is given. Only keys that no control of the window took
// reach it, so a list or box that uses one keeps it.
void InstallDialogKeys(QWidget& window, std::function<void()> cancel = {});

// The button Return presses in the window: the focused push button of the window, else its
// shown and enabled default button; null when there is none.
QPushButton* ReturnKeyButton(QWidget& window);

}  // namespace tidepost
