#include "foundation/ui/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "foundation/AccessKeys.h"

namespace tidepost {

namespace {

class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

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
};

}  // namespace

QAccessibleInterface* NewComboBoxAccessible(QComboBox* combo) { return new ComboBoxAccessible(combo); }

}  // namespace tidepost
