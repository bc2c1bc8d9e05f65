#pragma once

namespace tidepost {

// The reporting area's dialogs as the main window's menus open them; the area's own windows open
// the programs dialog again through it. ReportingUi implements it; the application hands it to the
// main window.
class IReportingDialogs {
public:
    virtual ~IReportingDialogs() = default;
    // The programs dialog. With the transceiver answering it asks for the program list ("pg -d")
    // and sets the position format ("se -z posformat=pu"), under the busy window; the list reply
    // fills and shows the dialog, and from then on every "pg -d" reply does. Without the
    // transceiver it shows the dialog at once, with what it holds and without the New, Start, Stop
    // and Delete buttons.
    virtual void OpenPUReporting() = 0;
    // "&DNIDs...": with the transceiver answering, asks for its list ("st -d") under the busy
    // window, and the reply shows the dialog; otherwise shows the dialog at once from the store.
    virtual void OpenDnidList() = 0;
    // What "&Position reporting..." does first: the set-up of a new program loaded without being
    // shown, `StartCheck` checked, `StartHour` and `StartMinute` disabled.
    virtual void PrepareNewProgram() = 0;
};

}  // namespace tidepost
