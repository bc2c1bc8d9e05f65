#pragma once
#include <QPointer>
#include <QWidget>

namespace tidepost {

// Where the operator's keyboard is: the active window and the control in it that has the focus.
// Taken when a box, a dialog its owner waits for, or an alarm comes up, it is where the keyboard
// goes back when that closes. Without it the window system activates a window of its own choice
// (the box's owner, often the main window), and a window that a dialog disabled has lost its
// focus, so the next key would land on that window's first button.
class KeyboardPlace {
public:
    KeyboardPlace() = default;
    // The active window and its control now; empty while no window of the program is active.
    static KeyboardPlace Now();
    // `window` and the control in it that last had the focus.
    static KeyboardPlace Of(QWidget* window);

    QWidget* Window() const { return m_window; }
    QWidget* Control() const { return m_control; }

    // Where the keyboard goes back: a modal dialog open now, unless the window is that dialog or
    // belongs to it; else the window while it is on the screen; else `fallback` while it is. A
    // window that a dialog has disabled passes the keyboard on to that dialog. Null when no window
    // can take it.
    QWidget* ReturnTarget(QWidget* fallback) const;
    // Gives the keyboard to ReturnTarget(fallback): the window comes to the front and is
    // activated, and the control the window has now takes the focus again (the control that had
    // it when the place was taken where the window has lost its focus), when it is in that window
    // and can. A screen reader follows both, as it follows the operator. Returns the window, or
    // null.
    QWidget* GiveBack(QWidget* fallback) const;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

// The windows whose controls lose the focus when `window` is disabled (it and the windows it
// holds as children), each with the control that had it, so the focus is given back to each when
// `window` is enabled again; the active one is left to KeyboardPlace.
class FocusKeptUnder {
public:
    explicit FocusKeptUnder(QWidget* window);
    // Each window still there gets its control back, where the control can take it; the window
    // is not activated.
    void Restore() const;

private:
    struct Kept {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
    };
    QList<Kept> m_kept;
};

}  // namespace tidepost
