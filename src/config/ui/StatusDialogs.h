#pragma once
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct ConfigUiContext;
class SystemInfoForm;
class MobileNoChangeForm;
class TestSoundForm;
class CommandForm;

// The system information and the small tools of the Setup and Test menus, each created on first
// use and let go when it closes.
struct StatusDialogs {
    explicit StatusDialogs(ConfigUiContext& ctx);
    ~StatusDialogs();
    StatusDialogs(const StatusDialogs&) = delete;
    StatusDialogs& operator=(const StatusDialogs&) = delete;

    FormHolder<tidepost::SystemInfoForm> SystemInfoForm;
    FormHolder<tidepost::MobileNoChangeForm> MobileNoChangeForm;
    FormHolder<tidepost::TestSoundForm> TestSoundForm;
    FormHolder<tidepost::CommandForm> CommandForm;

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();

private:
    // What their windows are built with.
    ConfigUiContext& m_ctx;
};

}  // namespace tidepost
