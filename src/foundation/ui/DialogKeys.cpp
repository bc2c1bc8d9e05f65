/*
 * InstallDialogKeys attaches a DialogKeyFilter that the window owns and that handles key presses
 * reaching the window. Unmodified Esc runs the cancel callback, and unmodified Return or Enter
 * clicks the button ReturnKeyButton picks. ReturnKeyButton prefers the focused push button, then
 * the first usable default button findChildren yields.
 */
#include "foundation/ui/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tidepost {

namespace {

class DialogKeyFilter : public QObject {
public:
    DialogKeyFilter(QWidget& window, std::function<void()> cancel)
        : QObject(&window), m_window(window), m_cancel(std::move(cancel)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses delivered to the window itself are handled; everything else goes on as
        // usual.
        if (watched != &m_window || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so the keypad Enter counts as unmodified; any other modifier,
        // such as Ctrl+Return, leaves the key unhandled.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        // Without a cancel callback, Esc is not consumed.
        if (key->key() == Qt::Key_Escape && m_cancel) {
            m_cancel();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // When no button qualifies, Return falls through unconsumed.
            if (QPushButton* button = ReturnKeyButton(m_window)) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_cancel;
};

bool Usable(const QPushButton* button, const QWidget& window) {
    // A button in a child window, hidden within this window or disabled does not count.
    return button != nullptr && button->window() == &window && button->isVisibleTo(&window) && button->isEnabled();
}

}  // namespace

QPushButton* ReturnKeyButton(QWidget& window) {
    auto* focused = qobject_cast<QPushButton*>(window.focusWidget());
    if (Usable(focused, window)) return focused;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && Usable(button, window)) return button;
    return nullptr;
}

void InstallDialogKeys(QWidget& window, std::function<void()> cancel) {
    // The window is the filter's QObject parent, so the filter is deleted with it.
    window.installEventFilter(new DialogKeyFilter(window, std::move(cancel)));
}

}  // namespace tidepost
