#pragma once

class QWidget;

namespace tidepost {

struct Foundation;

// The main window once it has registered itself, or null (before that, in tests without one).
QWidget* MainWindowOf(const Foundation& f);

// From the call on, every window of the program that is shown without a window of its own to
// belong to belongs to `mainWindow` for the window system: it stays in front of the main window,
// goes and comes back with it when the main window is minimised and restored, and a click on the
// main window no longer hides it behind it. Without an owner the window system would tie such a
// window to a hidden window of the program, so the main window could cover it, still open.
// Menus and tool tips are left alone, and so are windows kept without an owner. The rule ends
// with `mainWindow`.
// With it goes a second rule: a dialog made for a fixed size (Qt::MSWindowsFixedSizeDialogHint)
// keeps the size it opens with as its only size, so the window system offers no resizing, no
// maximising and no resize strip under its buttons.
void OwnWindowsBy(QWidget& mainWindow);

// `window` belongs to no other window: an alarm, which must stay answerable over any box or
// dialog that another window has open. Call before the window is first shown.
void KeepWithoutOwner(QWidget& window);
bool KeptWithoutOwner(const QWidget& window);

// The window `window` belongs to as the window system sees it, or null: its parent's window for a
// window of a kind the window system keeps in front of its owner (a dialog, a tool window), or
// the owner it was given when shown. A plain top-level window is tied to nothing, whatever its
// parent.
QWidget* OwnerOf(const QWidget& window);

}  // namespace tidepost
