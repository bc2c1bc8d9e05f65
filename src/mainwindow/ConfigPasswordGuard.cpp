#include "mainwindow/ConfigPasswordGuard.h"

#include "foundation/Foundation.h"
#include "foundation/SettingKeys.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MenuDialogs.h"

namespace tidepost {

void ConfigPasswordGuard(Foundation& f, const MenuDialogs& dialogs, qint32 code, const std::function<void()>& action) {
    if (ReadSetting(f, kConfigPassword).isEmpty()) {
        if (action) action();
        return;
    }
    const auto& dialog = dialogs.VerifyConfigPasswordForm;
    if (!dialog.Show) return;
    if (dialog.SetConfigPasswordPurpose) dialog.SetConfigPasswordPurpose(code);
    if (dialog.ClearPassword) dialog.ClearPassword();
    dialog.Show();
}

void MainForm::RunConfigPasswordAction(qint32 code) {
    std::function<void()> action;
    switch (code) {
    case 0: action = Dialogs.OpenEGCSetup; break;
    case 1: action = Dialogs.OpenRoutingSetup; break;
    case 2: action = Dialogs.OpenDnidList; break;
    case 3: action = [this] { OpenTerminalMode(false); }; break;
    case 4: action = Dialogs.OpenEMailServices; break;
    case 5: action = Dialogs.ShowMobileNoChangeForm; break;
    case 7: action = Dialogs.OpenPUReporting; break;
    case 13: action = Dialogs.OpenEnidList; break;
    default: break;
    }
    if (action) action();
}

}  // namespace tidepost
