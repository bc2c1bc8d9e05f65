#pragma once

class QWidget;

namespace tidepost {

// A menu item that cannot be reached is disabled, as a hidden control is (see ShownControls.h).
// Qt only greys a hidden QAction: its trigger() still runs the command, and an item inside a
// hidden or disabled menu stays enabled, so a screen reader or an automation tool could still
// press it through the accessibility bus. From this call on, every item of the window's menu bar
// and of its popup menus (and those added to them later) that is hidden itself, or lies in a
// menu that is hidden or disabled, is disabled and does nothing when triggered, whatever else
// enables it. It gets back its own state, as the menu-enabling rules last set it, as soon as it
// can be reached again. Items keep being shown, hidden, enabled and disabled the usual way.
void KeepUnreachableMenuItemsDisabled(QWidget& window);

}  // namespace tidepost
