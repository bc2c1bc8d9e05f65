#include "foundation/ui/RoleAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>
#include <QTextDocumentFragment>
#include <algorithm>

#include "foundation/AccessKeys.h"

namespace tidepost {

namespace {

// The words a label shows: its markup read as plain text, an access key's mark left out.
QString LabelWords(const QLabel& label) {
    QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    else if (label.buddy() != nullptr) text = WithoutAccessKey(text);
    return text.trimmed();
}

// The words `widget` shows of its own, or those of the labels shown in it, one a line.
QString ShownWords(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return LabelWords(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return WithoutAccessKey(button->text());
    QStringList words;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&widget)) continue;
        const QString text = LabelWords(*label);
        if (!text.isEmpty()) words.append(text);
    }
    return words.join(u'\n');
}

class RoleAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // Given, or a window's title, as Qt has it; else what it shows.
        const QString name = QAccessibleWidget::text(t);
        return name.isEmpty() && !widget()->isWindow() ? ShownWords(*widget()) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // ---- the text: what it shows, else its name ----
    QString Words() const {
        const QString shown = ShownWords(*widget());
        return shown.isEmpty() ? text(QAccessible::Name) : shown;
    }
    QString text(int startOffset, int endOffset) const override {
        const QString words = Words();
        startOffset = std::clamp(startOffset, 0, int(words.size()));
        endOffset = endOffset < 0 ? int(words.size()) : std::clamp(endOffset, startOffset, int(words.size()));
        return words.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Words().size()); }
    // Read, never typed in: no caret and nothing selected.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    // One run from start to end: a reader that splits the words at their runs loses none.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
};

}  // namespace

QAccessibleInterface* NewRoleAccessible(QWidget* widget, QAccessible::Role role) {
    return new RoleAccessible(widget, role);
}

}  // namespace tidepost
