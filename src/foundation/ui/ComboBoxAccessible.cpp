#include "foundation/ui/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "foundation/AccessKeys.h"

namespace tidepost {

namespace {

// A choice the operator cannot type into shows its current entry the way a chosen entry is shown
// in an edit part: as text, all of it selected. Screen readers on Linux take a combo box's value
// from its text (or from its edit part), not from the value Qt gives, and read a new entry out
// when the text changes to a selected one; so the entry is heard on focus and on every change.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox), m_shown(combo->currentText()) {
        m_textChanged = QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                                         [this](const QString& text) { EntryChanged(text); });
    }

    ~ComboBoxAccessible() override { QObject::disconnect(m_textChanged); }

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    QString Name() const {
        QString name = WithoutAccessKey(Combo()->accessibleName());
        if (name.isEmpty() && Combo()->parentWidget() != nullptr) {
            for (const QLabel* label : Combo()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (label->buddy() == Combo()) {
                    name = WithoutAccessKey(label->text()).remove(QStringLiteral("&&")).trimmed();
                    break;
                }
        }
        return name.isEmpty() ? Value() : name;
    }

    QString Value() const { return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText(); }

    // An editable combo box speaks through its edit part; the others are their own text.
    bool ShowsText() const { return !Combo()->isEditable(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && ShowsText()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return Name();
        case QAccessible::Value: return Value();
        default: return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return Combo()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
        QLineEdit* edit = Combo()->lineEdit();
        if (index != 1 || edit == nullptr) return nullptr;
        // The edit part is the combo's own text: it answers to the combo's name.
        const QString name = Name();
        if (edit->accessibleName() != name) edit->setAccessibleName(name);
        return QAccessible::queryAccessibleInterface(edit);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        if (child->object() == Combo()->view()) return 0;
        if (Combo()->lineEdit() != nullptr && child->object() == Combo()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = Combo()->lineEdit();
        if (edit != nullptr && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view() != nullptr && Combo()->view()->isVisible();
        s.editable = Combo()->isEditable() && !(Combo()->lineEdit() && Combo()->lineEdit()->isReadOnly());
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (Combo()->view() != nullptr && Combo()->view()->isVisible()) Combo()->hidePopup();
            else Combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text: the current entry, all of it selected, read only.
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Value();
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Value().size()); }
    int selectionCount() const override { return Value().isEmpty() ? 0 : 1; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const bool whole = selectionIndex == 0 && selectionCount() == 1;
        *startOffset = 0;
        *endOffset = whole ? characterCount() : 0;
    }
    int cursorPosition() const override { return characterCount(); }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QRect characterRect(int offset) const override {
        const QString shown = Value();
        if (offset < 0 || offset >= shown.size()) return {};
        const QRect field = EntryRect();
        const QFontMetrics metrics = Combo()->fontMetrics();
        const int x = field.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, field.top(), metrics.horizontalAdvance(shown.at(offset)), field.height());
        return QRect(Combo()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }

private:
    QRect EntryRect() const {
        QStyleOptionComboBox option;
        option.initFrom(Combo());
        return Combo()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Combo());
    }

    void EntryChanged(const QString& text) {
        const QString before = std::exchange(m_shown, text);
        if (!ShowsText() || before == text) return;
        // The new entry goes in before the old one comes out: read as a text that changed, the new
        // entry is what was selected when it came, and the old one is not heard as deleted.
        if (!text.isEmpty()) {
            QAccessibleTextInsertEvent inserted(Combo(), 0, text);
            QAccessible::updateAccessibility(&inserted);
        }
        if (!before.isEmpty()) {
            QAccessibleTextRemoveEvent removed(Combo(), int(text.size()), before);
            QAccessible::updateAccessibility(&removed);
        }
    }

    QString m_shown;
    QMetaObject::Connection m_textChanged;
};

}  // namespace

QAccessibleInterface* NewComboBoxAccessible(QComboBox* combo) { return new ComboBoxAccessible(combo); }

}  // namespace tidepost
