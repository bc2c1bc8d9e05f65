/*
 * Wires the area's reply handlers into the link's dispatch table; each lambda captures the Config
 * by reference, so the Config must outlive the table's use of them.
 */
#include "config/ConfigHandlers.h"

#include "config/Config.h"
#include "config/LesServices.h"
#include "config/PcClock.h"
#include "config/Routing.h"
#include "link/Link.h"

namespace tidepost {

void RegisterConfigHandlers(Config& c) {
    c.L.Dispatch.HandleLesServicesReply = [&c](const QString& reply) { HandleLesServicesReply(c, reply); };
    c.L.Dispatch.HandlePrinterRoutingReply = [&c](const QString& reply) { HandlePrinterRoutingReply(c, reply); };
    c.L.Dispatch.HandleRoutingMenuReply = [&c](const QString& reply) { HandleRoutingMenuReply(c, reply); };
    c.L.Dispatch.SetPcClockFromTransceiver = [&c](const QString& reply) { SetPcClockFromTransceiver(c, reply); };
}

}  // namespace tidepost
