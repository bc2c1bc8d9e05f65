#pragma once
#include <QAccessible>
#include <optional>

class QWidget;

namespace tidepost {

// `widget` is announced to a screen reader in `role` (an alert, a notification, a text) whatever
// its kind, once the program's window roles are installed (InstallWindowRoles). Set it before the
// widget is first shown: a screen reader keeps what it was told first.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);
// The role set with SetAccessibleRole, if any.
std::optional<QAccessible::Role> AccessibleRoleOf(const QWidget& widget);

// Tells a screen reader that `window` has come up as an alert (where the platform passes it on).
void AnnounceAlert(QWidget& window);

}  // namespace tidepost
