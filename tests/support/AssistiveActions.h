#pragma once
#include <QAbstractItemView>
#include <QAccessible>
#include <QString>
#include <QWidget>

namespace tidepost::test {

// What switch access, voice control or a screen reader's own commands do to a control: they run
// the action its accessible interface offers ("Toggle", "Press"), which clicks nothing and presses
// no key. False when the control does not offer the action (disabled, or not its kind).
inline bool DoAssistiveAction(QWidget* control, const QString& action) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface* actions = a ? a->actionInterface() : nullptr;
    if (actions == nullptr || !actions->actionNames().contains(action)) return false;
    actions->doAction(action);
    return true;
}

// Such a tool choosing a row of a list or table: it toggles the row's cell by its action, which
// selects the row and leaves the current row where it was.
inline bool SelectRowAssistively(QAbstractItemView* view, int row) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = a ? a->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(row, 0) : nullptr;
    if (cell == nullptr || cell->actionInterface() == nullptr) return false;
    if (!cell->state().selected) cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    return cell->state().selected;
}

}  // namespace tidepost::test
