/*
 * Keeps the Forms menu's form entries as hidden actions found by object name. It maps between slot
 * index, file name (the action's data) and shown text.
 */
#include "mainwindow/cMainForm.h"

#include <QAction>
#include <QMenu>

#include "foundation/MenuItemNames.h"

namespace tidepost {

namespace {
QString ItemName(int index) { return MenuItems::Indexed(MenuItems::mnuForm, index); }
}  // namespace

cMainForm::cMainForm(QMenu& mnuForms) : m_menu(&mnuForms) {
    // Only slots missing by name are added, so a menu that already holds some keeps them and gains
    // no duplicates.
    for (int i = 0; i < kFormItems; ++i) {
        if (mnuForm(i)) continue;
        QAction* item = mnuForms.addAction(QString());
        item->setObjectName(ItemName(i));
        item->setVisible(false);
    }
}

QAction* cMainForm::mnuForm(int index) const {
    // Slots are found by a linear search of the menu's actions; indices outside 0–63 give null.
    if (!m_menu || index < 0 || index >= 64) return nullptr;
    const QString name = ItemName(index);
    for (QAction* action : m_menu->actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

int cMainForm::GetMnuFomsIndex(const QString& fileName) const {
    for (int i = 0; i < 64; ++i) {
        const QAction* item = mnuForm(i);
        // Case-insensitive, so "Report.TXT" finds the slot holding "report.txt"; the lowest
        // matching index wins, and no match gives -1.
        if (item && item->data().toString().toLower() == fileName.toLower()) return i;
    }
    return -1;
}

QString cMainForm::GetMnuFomsFileName(int index) const {
    const QAction* item = mnuForm(index);
    return item ? item->data().toString() : QString();
}

QString cMainForm::GetMnuFomsName(int index) const {
    const QAction* item = mnuForm(index);
    // A hidden slot gives "" even if it holds text.
    return item && item->isVisible() ? item->text() : QString();
}

}  // namespace tidepost
