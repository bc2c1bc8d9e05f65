/*
 * Gates a configuration command on the stored password. With none stored, `action` runs at once;
 * otherwise only the password dialog for `code` is shown, and `action` is not run here.
 */
#include "mainwindow/ConfigPasswordGuard.h"

#include "foundation/Foundation.h"
#include "foundation/SettingKeys.h"
#include "config/ui/IConfigDialogs.h"

namespace tidepost {

void ConfigPasswordGuard(Foundation& f, IConfigDialogs* dialogs, qint32 code, const std::function<void()>& action) {
    if (ReadSetting(f, kConfigPassword).isEmpty()) {
        if (action) action();
        return;
    }
    if (dialogs) dialogs->ShowVerifyConfigPasswordForm(code);
}

}  // namespace tidepost
