#pragma once

namespace tidepost {

class ILanLinkWindow;
class ILinkMenus;
class ILinkStatusWindows;
class ILinkWindow;
class IMobileStatusField;
class INotificationsWindow;
class IPollWindow;
class IPositionWindow;
class ISystemInfoWindow;
class ITerminalWindow;
class IUploadProgressWindow;

// The windows the link writes to, one interface per window or set of windows. Each registers
// itself when it is made and takes itself back before it goes. A null pointer is skipped, so the
// link keeps working before a window exists and in tests without one.
struct LinkWindows {
    // The main window, in the parts the link asks of it.
    ILinkWindow* Window = nullptr;
    ILanLinkWindow* LanWindow = nullptr;
    ILinkMenus* Menus = nullptr;
    IMobileStatusField* StatusField = nullptr;
    INotificationsWindow* NotificationsWindow = nullptr;
    IPollWindow* PollWindow = nullptr;
    IUploadProgressWindow* UploadProgress = nullptr;
    ITerminalWindow* TerminalModeForm = nullptr;

    // The link's own status windows and link test.
    ILinkStatusWindows* StatusWindows = nullptr;
    // The windows of other areas that follow link replies.
    ISystemInfoWindow* SystemInfo = nullptr;
    IPositionWindow* Position = nullptr;
};

}  // namespace tidepost
