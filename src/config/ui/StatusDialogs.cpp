#include "config/ui/StatusDialogs.h"

#include "config/ui/CommandForm.h"
#include "config/ui/ConfigUi.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"

namespace tidepost {

StatusDialogs::StatusDialogs(ConfigUi& ui)
    : SystemInfoForm([&ui] { return new tidepost::SystemInfoForm(ui); }),
      MobileNoChangeForm([&ui] { return new tidepost::MobileNoChangeForm(ui); }),
      TestSoundForm([&ui] { return new tidepost::TestSoundForm(ui); }),
      CommandForm([&ui] { return new tidepost::CommandForm(ui); }) {}

StatusDialogs::~StatusDialogs() = default;

void StatusDialogs::UnloadAll() {
    SystemInfoForm.unload();
    MobileNoChangeForm.unload();
    TestSoundForm.unload();
    CommandForm.unload();
}

void ShowSystemInfoForm(ConfigUi& ui) { ui.Status.SystemInfoForm.get().ShowForm(); }
void ShowMobileNoChangeForm(ConfigUi& ui) { ui.Status.MobileNoChangeForm.get().ShowForm(); }
void ShowTestSoundForm(ConfigUi& ui) { ui.Status.TestSoundForm.get().ShowForm(); }
void ShowCommandForm(ConfigUi& ui) { ui.Status.CommandForm.get().ShowForm(); }

}  // namespace tidepost
