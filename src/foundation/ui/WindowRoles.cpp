#include "foundation/ui/WindowRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "foundation/ui/ComboBoxAccessible.h"
#include "foundation/ui/LineEditAccessible.h"
#include "foundation/ui/RoleAccessible.h"
#include "foundation/ui/TabOnTheOnlyStop.h"
#include "platform/ui/AccessibleRole.h"

namespace tidepost {

namespace {

// The nearest class of Qt's own in the object's class chain.
const char* QtClassOf(const QObject* object) {
    const QMetaObject* mo = object->metaObject();
    while (mo != nullptr && QByteArrayView(mo->className()).startsWith("tidepost::")) mo = mo->superClass();
    return mo != nullptr ? mo->className() : "";
}

QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    // Asked once per class of the chain: answer for the object's own class only.
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (const std::optional<QAccessible::Role> role = AccessibleRoleOf(*widget)) return NewRoleAccessible(widget, *role);
    const QByteArrayView qtClass(QtClassOf(object));
    if (qtClass == "QComboBox") return NewComboBoxAccessible(static_cast<QComboBox*>(widget));
    if (qtClass == "QLineEdit") return NewLineEditAccessible(static_cast<QLineEdit*>(widget));
    if (!widget->isWindow() || qtClass != "QWidget") return nullptr;
    // A window made as a dialog is announced as one, as Qt's own dialogs are.
    const bool dialog = widget->windowType() == Qt::Dialog;
    return new QAccessibleWidget(widget, dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void InstallWindowRoles() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AccessibleOf);
    TellLineEditFocusFirst();
    TellTheOnlyTabStopOnTab();
}

}  // namespace tidepost
