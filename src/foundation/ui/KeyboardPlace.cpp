#include "foundation/ui/KeyboardPlace.h"

#include <QApplication>

namespace tidepost {

namespace {

// A window that takes the keyboard when it is given back.
bool Usable(const QWidget* window) { return window != nullptr && window->isVisible() && !window->isMinimized(); }

// The dialog that has `window` disabled while it is open (shown over it, the keyboard in it).
QWidget* DialogOver(const QWidget* window) {
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate != window && Usable(candidate) && candidate->isEnabled() && candidate->parentWidget() &&
            candidate->parentWidget()->window() == window)
            return candidate;
    return nullptr;
}

// `window` is `dialog` or one of the windows it holds: a modal dialog does not block those.
bool WithinDialog(const QWidget* window, const QWidget* dialog) {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget())
        if (w == dialog) return true;
    return false;
}

// A control the focus can be given to: still in `window`, on the screen, enabled and taking focus.
bool TakesFocus(const QWidget* control, const QWidget* window) {
    return control != nullptr && control->window() == window && control->isVisible() && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

}  // namespace

KeyboardPlace KeyboardPlace::Now() {
    KeyboardPlace place;
    place.m_window = QApplication::activeWindow();
    QWidget* focus = QApplication::focusWidget();
    if (place.m_window && focus && focus->window() == place.m_window) place.m_control = focus;
    else if (place.m_window) place.m_control = place.m_window->focusWidget();
    return place;
}

KeyboardPlace KeyboardPlace::Of(QWidget* window) {
    KeyboardPlace place;
    if (window == nullptr) return place;
    place.m_window = window->window();
    place.m_control = place.m_window->focusWidget();
    return place;
}

QWidget* KeyboardPlace::ReturnTarget(QWidget* fallback) const {
    QWidget* target = QApplication::activeModalWidget();
    if (target && Usable(m_window) && WithinDialog(m_window, target)) target = m_window;
    if (target == nullptr && Usable(m_window)) target = m_window;
    if (target == nullptr && Usable(fallback)) target = fallback->window();
    // A window that a dialog has disabled passes the keyboard on to that dialog.
    if (target && !target->isEnabled()) target = DialogOver(target);
    return target;
}

QWidget* KeyboardPlace::GiveBack(QWidget* fallback) const {
    QWidget* target = ReturnTarget(fallback);
    if (target == nullptr) return nullptr;
    // The control first: the window then comes up with the focus where it was, and a screen
    // reader hears that window and that control, not the window's first button on the way. The
    // window's own focus wins where it still has one: the window may have moved it meanwhile (the
    // test window to its Cancel once the test runs); a window a dialog disabled has none left.
    QWidget* own = target->focusWidget();
    if (QWidget* control = TakesFocus(own, target) ? own : m_control.data(); TakesFocus(control, target))
        control->setFocus(Qt::OtherFocusReason);
    target->raise();
    target->activateWindow();
    return target;
}

FocusKeptUnder::FocusKeptUnder(QWidget* window) {
    if (window == nullptr) return;
    QWidget* top = window->window();
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (!candidate->isVisible() || !WithinDialog(candidate, top)) continue;
        if (QWidget* control = candidate->focusWidget()) m_kept.append(Kept{candidate, control});
    }
}

void FocusKeptUnder::Restore() const {
    for (const Kept& kept : m_kept)
        if (kept.window && TakesFocus(kept.control, kept.window)) kept.control->setFocus(Qt::OtherFocusReason);
}

}  // namespace tidepost
