#include "foundation/ui/LineEditAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <utility>

namespace tidepost {

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // The text as the box shows it: a password only masked.
    QString Shown() const { return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText(); }

    bool TakesText() const { return Edit()->isEnabled() && !Edit()->isReadOnly(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        replaceText(0, characterCount(), text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A text box, read only or not, is an editable text to a reader (as Qt has it): that is how
        // it knows the edit part of a combo box, and whether the box takes typing is told apart.
        s.editable = true;
        s.readOnly = Edit()->isReadOnly();
        s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // ---- the text ----
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // One run from start to end: a one-line box has no attributes of its own.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // -2 is the reader's way of naming the cursor.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, type, start, end);
    }

    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        // Measured from where the cursor stands, so that the box's scrolling and alignment count.
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = Edit()->fontMetrics();
        const int fromCursor =
            metrics.horizontalAdvance(shown.left(offset)) - metrics.horizontalAdvance(shown.left(cursorPosition()));
        const QRect local(cursor.left() + fromCursor, cursor.top(), metrics.horizontalAdvance(shown.at(offset)),
                          cursor.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }

    // ---- text a reader writes: as typed ----
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // A box that shows nothing of its text cannot be addressed by place in it.
        if (!TakesText() || Edit()->echoMode() == QLineEdit::NoEcho) return;
        const int length = int(Edit()->text().size());
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, startOffset, length);
        if (startOffset == endOffset) {
            if (text.isEmpty()) return;
            Edit()->setCursorPosition(startOffset);
        } else {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
        if (text.isEmpty()) Edit()->del();
        else Edit()->insert(text);
    }
};

// What a box did to its caret and selection while it took the focus, held back until a screen
// reader has been told of the focus. Qt tells of the focus only once the box has handled its
// focus-in, in which it selects its text (entered by Tab) or places its caret.
struct HeldText {
    QAccessible::Event type;
    int cursor;
    int selectionStart;
    int selectionEnd;
};

struct FocusFirstState {
    // The handler that was in place before this one (none: Qt's own, which tells the reader).
    QAccessible::UpdateHandler below = nullptr;
    QPointer<QLineEdit> taking;
    QList<HeldText> held;
};

FocusFirstState& State() {
    static FocusFirstState state;
    return state;
}

void UpdateFocusFirst(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
    QAccessible::installUpdateHandler(State().below);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&UpdateFocusFirst);
}

// The held events go on, in the order they came.
void Release() {
    FocusFirstState& s = State();
    const QPointer<QLineEdit> edit = std::exchange(s.taking, nullptr);
    const QList<HeldText> held = std::exchange(s.held, {});
    if (!edit) return;
    for (const HeldText& h : held) {
        if (h.type == QAccessible::TextSelectionChanged) {
            QAccessibleTextSelectionEvent selection(edit, h.selectionStart, h.selectionEnd);
            selection.setCursorPosition(h.cursor);
            Forward(&selection);
        } else {
            QAccessibleTextCursorEvent caret(edit, h.cursor);
            Forward(&caret);
        }
    }
}

void UpdateFocusFirst(QAccessibleEvent* event) {
    FocusFirstState& s = State();
    const bool fromTaking = s.taking && event->object() == s.taking;
    if (fromTaking && event->type() == QAccessible::TextCaretMoved) {
        s.held.append({event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0, 0});
        return;
    }
    if (fromTaking && event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        s.held.append({event->type(), selection->cursorPosition(), selection->selectionStart(),
                       selection->selectionEnd()});
        return;
    }
    Forward(event);
    if (fromTaking && event->type() == QAccessible::Focus) Release();
}

// Sees every focus-in before the widget does.
class FocusFirst : public QObject {
public:
    explicit FocusFirst(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A box inside another control (a combo box's) takes the focus on that control's behalf.
        if (edit == nullptr || QApplication::focusWidget() != edit) return false;
        Release();
        State().taking = edit;
        // Should the focus not be told (a box of a menu), nothing stays held past this event.
        QTimer::singleShot(0, edit, &Release);
        return false;
    }
};

}  // namespace

QAccessibleInterface* NewLineEditAccessible(QLineEdit* edit) { return new LineEditAccessible(edit); }

void TellLineEditFocusFirst() {
    static bool watching = false;
    if (!watching && QCoreApplication::instance() != nullptr) {
        watching = true;
        QCoreApplication::instance()->installEventFilter(new FocusFirst(QCoreApplication::instance()));
    }
    // On top of whatever handler is in place now, unless it is this one.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&UpdateFocusFirst);
    if (before != &UpdateFocusFirst) State().below = before;
}

}  // namespace tidepost
