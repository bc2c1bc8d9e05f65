#pragma once

class QWidget;

namespace tidepost {

// Puts `window`, before it is first mapped, on the desktop the operator is on now. A window
// manager with several desktops would otherwise open a window that belongs to another on that
// window's desktop (a box of the main window left on another desktop), out of the operator's
// sight. Nothing happens on a platform without desktops (offscreen) or where the window manager
// names no current desktop.
void OpenOnCurrentDesktop(QWidget& window);

}  // namespace tidepost
