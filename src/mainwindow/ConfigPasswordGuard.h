#pragma once
#include <QtGlobal>
#include <functional>

namespace tidepost {

struct Foundation;
struct MenuDialogs;

// Runs `action` at once when no configuration password is stored; otherwise leaves `code` with
// the password dialog and shows it. A stored password is never passed: without its dialog the
// command stays closed.
void ConfigPasswordGuard(Foundation& f, const MenuDialogs& dialogs, qint32 code, const std::function<void()>& action);

}  // namespace tidepost
