#pragma once

namespace tidepost {

// The local printer options the routing dialog offers (the PC, the modem, none) and which one is
// chosen.
struct PrinterRouting {
    bool PC = false;
    bool Modem = false;
    bool OFF = false;
    bool PCValue = false;
    bool ModemValue = false;
    bool OFFValue = false;
};

}  // namespace tidepost
