#pragma once

namespace tidepost {

// The reporting area's dialogs as the main window's menus open them. ReportingUi implements it;
// the application hands it to the main window.
class IReportingDialogs {
public:
    virtual ~IReportingDialogs() = default;
    // The programs dialog, read from the transceiver first when it answers.
    virtual void OpenPUReporting() = 0;
    // The DNID list, read from the transceiver first when it answers.
    virtual void OpenDnidList() = 0;
    // The set-up of a new program made ready: `StartCheck` checked, `StartHour` and `StartMinute`
    // disabled.
    virtual void PrepareNewProgram() = 0;
};

}  // namespace tidepost
