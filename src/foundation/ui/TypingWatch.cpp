/*
 * Tracks the last editable text widget that got a key press carrying text, through an
 * application-wide event filter that never consumes an event. Typing reports true only while that
 * widget still has the focus in the active window, and IsTextEntry decides which widgets count.
 */
#include "foundation/ui/TypingWatch.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tidepost {

bool IsTextEntry(const QWidget* widget) {
    if (widget == nullptr || !widget->isEnabled()) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

TypingWatch::TypingWatch(QObject* parent) : QObject(parent) {
    // Without an application object no filter is installed, and Typing stays false.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool TypingWatch::Typing() const {
    // The QPointer turns null if the widget is destroyed. Focus moving elsewhere ends typing
    // without clearing the field.
    return m_typedInto && m_typedInto == QApplication::focusWidget() && m_typedInto->window()->isActiveWindow();
}

bool TypingWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Characters, Backspace, Delete and Return carry text; moving about and shortcuts do not.
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    QWidget* focus = QApplication::focusWidget();
    if (IsTextEntry(focus)) m_typedInto = focus;
    return false;
}

}  // namespace tidepost
