#pragma once
#include <QtGlobal>
#include <functional>

namespace tidepost {

struct Foundation;
class IConfigDialogs;

// Runs `action` at once when no configuration password is stored; otherwise shows the password
// dialog for `code`. A stored password is never passed: without its dialog the command stays
// closed.
void ConfigPasswordGuard(Foundation& f, IConfigDialogs* dialogs, qint32 code, const std::function<void()>& action);

}  // namespace tidepost
