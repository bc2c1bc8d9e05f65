#include "platform/ui/AccessibleRole.h"

#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {
constexpr const char* kRole = "tidepostAccessibleRole";
}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) { widget.setProperty(kRole, int(role)); }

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
