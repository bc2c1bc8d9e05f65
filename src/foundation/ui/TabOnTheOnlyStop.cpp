#include "foundation/ui/TabOnTheOnlyStop.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tidepost {

namespace {

// Whether Tab stops at no other control of `control`'s window.
bool OnlyTabStop(const QWidget& control) {
    const QWidget* window = control.window();
    // A focus chain is as long as the program's widgets; the bound only keeps a broken one finite.
    constexpr int kLongestChain = 100000;
    int steps = 0;
    for (const QWidget* w = control.nextInFocusChain(); w != nullptr && w != &control && steps < kLongestChain;
         w = w->nextInFocusChain(), ++steps) {
        if (w->window() != window || w->focusProxy() != nullptr) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return false;
    }
    return true;
}

void TellFocus(QObject* object) {
    QAccessibleEvent told(object, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}

class TabOnTheOnlyStop : public QObject {
public:
    explicit TabOnTheOnlyStop(QObject* parent) : QObject(parent), m_control(new QTimer(this)) {
        setObjectName("TabOnTheOnlyStop");
        m_control->setObjectName("TabOnTheOnlyStopTimer");
        m_control->setSingleShot(true);
        m_control->setInterval(kControlAfterMs);
        connect(m_control, &QTimer::timeout, this, [this] {
            if (m_told && m_told->hasFocus()) TellFocus(m_told);
        });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
        // Once, as the control that has the keyboard receives the key.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || watched != focus || !OnlyTabStop(*focus)) return false;
        // A reader takes the focus told again on the control it is at for old news: it hears the
        // window take it first, then, once it has taken that in, the control.
        TellFocus(focus->window());
        m_told = focus;
        m_control->start();
        return false;
    }

private:
    // Long enough for a reader to take in the window's focus before the control's.
    static constexpr int kControlAfterMs = 150;
    QTimer* m_control;
    QPointer<QWidget> m_told;
};

}  // namespace

void TellTheOnlyTabStopOnTab() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    new TabOnTheOnlyStop(qApp);
}

}  // namespace tidepost
