#pragma once

class QWidget;

namespace tidepost {

struct Foundation;

// The main window once it has registered itself, or null (before that, in tests without one).
QWidget* MainWindowOf(const Foundation& f);

// From the call on, every window of the program that is shown without a window of its own to
// belong to belongs, for the window system, to the window it is opened from: the dialog the
// operator works in when it appears (a card opened from the address book, a program opened from
// the reporting programs, whatever a reply opens while that dialog is in use), or else
// `mainWindow`. It stays in front of that window, goes and comes back with it when it is minimised
// and restored, and a click on that window no longer hides it behind it. When the window it
// belongs to closes, it passes to that window's own owner, so it is never left to fall behind the
// others. Without an owner the window system would tie such a window to a hidden window of the
// program, so the main window could cover it, still open. Menus and tool tips are left alone, and
// so are windows kept without an owner and boxes waiting for an answer (they belong to the window
// they were shown over). A notice aside open when such a window is opened passes to that window,
// so it stays in front of it, without taking the keyboard. The rule ends with `mainWindow`.
// With it goes a second rule: a dialog made for a fixed size (Qt::MSWindowsFixedSizeDialogHint)
// keeps the size it opens with as its only size, so the window system offers no resizing, no
// maximising and no resize strip under its buttons.
void OwnWindowsBy(QWidget& mainWindow);

// Whether windows opened from `window` may belong to it: the main window or a dialog on the
// screen. A busy strip, a splash or a menu owns nothing, and neither does an alarm or a notice
// aside (each goes when the operator is done with it) or a box or dialog waiting for an answer
// (what its question is about owns it).
bool MayOwnWindows(const QWidget& window);

// Whether `owner` is in the chain of windows `window` belongs to.
bool BelongsTo(const QWidget& window, const QWidget& owner);

// The first window, from `window` along the chain of windows it belongs to, that may own windows:
// `window` itself, or the window under the box that `window` is (a box left open); null when none
// may.
QWidget* FirstPossibleOwner(QWidget* window);

// `window` belongs to no other window: an alarm, which must stay answerable over any box or
// dialog that another window has open. Call before the window is first shown.
void KeepWithoutOwner(QWidget& window);
bool KeptWithoutOwner(const QWidget& window);

// `window` belongs to its parent window whatever window the operator is in when it appears: a
// dialog shown over an owner that waits for it. Call before the window is shown.
void KeepWithParent(QWidget& window);

// The window `window` belongs to as the window system sees it, or null: its parent's window for a
// window of a kind the window system keeps in front of its owner (a dialog, a tool window), or
// the owner it was given when shown. A plain top-level window is tied to nothing, whatever its
// parent.
QWidget* OwnerOf(const QWidget& window);

}  // namespace tidepost
