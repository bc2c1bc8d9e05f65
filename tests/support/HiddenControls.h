#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace tidepost::test {

// True for a control that acts when pressed, ticked, chosen or typed into.
inline bool IsActingControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// The item is hidden, or lies in a hidden menu (a popup menu's own entry, placed nowhere, aside).
inline bool MenuItemHidden(const QAction* item) {
    if (!item->isVisible()) return true;
    for (const QObject* holder : item->associatedObjects()) {
        const auto* menu = qobject_cast<const QMenu*>(holder);
        if (menu && !menu->menuAction()->associatedObjects().isEmpty() && MenuItemHidden(menu->menuAction()))
            return true;
    }
    return false;
}

// The named acting controls and menu items of window that are hidden (a menu item also when its
// menu is) yet enabled: each one a screen reader could still press. Qt's own inner parts (unnamed,
// or named "qt_...") and the controls of other windows are left out.
inline QStringList HiddenButEnabled(const QWidget& window) {
    const auto own = [](const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")); };
    QStringList names;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !own(w->objectName()) || !IsActingControl(w)) continue;
        if (!w->isVisibleTo(&window) && w->isEnabled()) names << w->objectName();
    }
    for (const QAction* a : window.findChildren<QAction*>()) {
        if (!own(a->objectName()) || a->isSeparator()) continue;
        if (MenuItemHidden(a) && a->isEnabled()) names << a->objectName();
    }
    return names;
}

// The number of named acting controls of window that are hidden.
inline int HiddenControlCount(const QWidget& window) {
    int n = 0;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->window() == &window && !w->objectName().isEmpty() && IsActingControl(w) && !w->isVisibleTo(&window)) ++n;
    return n;
}

}  // namespace tidepost::test
