#pragma once
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct ConfigUi;
class SystemInfoForm;
class MobileNoChangeForm;
class TestSoundForm;
class CommandForm;

// The system information and the small tools of the Setup and Test menus, each created on first
// use and let go when it closes.
struct StatusDialogs {
    explicit StatusDialogs(ConfigUi& ui);
    ~StatusDialogs();
    StatusDialogs(const StatusDialogs&) = delete;
    StatusDialogs& operator=(const StatusDialogs&) = delete;

    FormHolder<tidepost::SystemInfoForm> SystemInfoForm;
    FormHolder<tidepost::MobileNoChangeForm> MobileNoChangeForm;
    FormHolder<tidepost::TestSoundForm> TestSoundForm;
    FormHolder<tidepost::CommandForm> CommandForm;

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();
};

// The openers of the main window's commands.
void ShowSystemInfoForm(ConfigUi& ui);
void ShowMobileNoChangeForm(ConfigUi& ui);
void ShowTestSoundForm(ConfigUi& ui);
void ShowCommandForm(ConfigUi& ui);

}  // namespace tidepost
