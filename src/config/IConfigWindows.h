#pragma once
#include <QString>
#include <optional>

#include "config/PrinterRouting.h"

namespace tidepost {

// What the area's reply handlers change in its windows: the LES services window opened from the
// LES name dialog and the routing dialog they fill. The desktop side implements it (ConfigUi);
// without it the replies change no window.
class IConfigWindows {
public:
    virtual ~IConfigWindows() = default;

    // The LES number the LES name dialog shows, while it is loaded and shown; none otherwise.
    virtual std::optional<QString> ShownLesNumber() const = 0;
    // Shows the lines of the station, as they are to stand, in the LES services window.
    virtual void ShowLesServices(const QString& text) = 0;

    // The local printer options the routing dialog offers and which is chosen.
    virtual void SetPrinterRouting(const PrinterRouting& routing) = 0;
    // The mask of a class (kRouteClasses) as read from the transceiver in this opening.
    virtual void SetRoute(int routeClass, int mask) = 0;
    virtual void ShowRoutingDialog() = 0;
};

}  // namespace tidepost
