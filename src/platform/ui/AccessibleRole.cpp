#include "platform/ui/AccessibleRole.h"

#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {
constexpr const char* kRole = "tidepostAccessibleRole";
}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
    widget.setProperty(kRole, int(role));
    // Qt may have made the widget's object already (a label given its text as it is made): the
    // next one asked for is made in the role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

std::optional<QAccessible::Role> AccessibleRoleOf(const QWidget& widget) {
    const QVariant role = widget.property(kRole);
    if (!role.isValid()) return std::nullopt;
    return static_cast<QAccessible::Role>(role.toInt());
}

void AnnounceAlert(QWidget& window) {
    QAccessibleEvent alert(&window, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace tidepost
