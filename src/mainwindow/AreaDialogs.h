#pragma once

namespace tidepost {

class IConfigDialogs;
class IDistressDialogs;
class IEgcDialogs;
class IMessagesDialogs;
class IRemoteDialogs;
class IReportingDialogs;

// The dialogs of the other areas that the main window's menus open: one interface per area,
// declared by that area and implemented by its ...Ui. The application plugs them in once the
// window stands; a null one opens nothing (the command still counts its use).
struct AreaDialogs {
    IConfigDialogs* Config = nullptr;
    IEgcDialogs* Egc = nullptr;
    IReportingDialogs* Reporting = nullptr;
    IDistressDialogs* Distress = nullptr;
    IRemoteDialogs* Remote = nullptr;
    IMessagesDialogs* Messages = nullptr;
};

}  // namespace tidepost
