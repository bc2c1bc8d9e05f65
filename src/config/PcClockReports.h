#pragma once

namespace tidepost {

// What has been told about the pending PC clock request, so that a request that keeps failing at
// every poll is told once: the transceiver refusing "ti -u", and the system refusing the time.
struct PcClockReports {
    bool CommandRefusalLogged = false;
    bool SystemRefusalReported = false;
};

}  // namespace tidepost
