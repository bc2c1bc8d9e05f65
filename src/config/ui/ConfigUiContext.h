#pragma once

namespace tidepost {

struct Config;
struct Foundation;
struct Link;
class IConfigFormOpener;

// What the configuration area's windows are built with: the area's state, whose procedures they
// call (the default provider, the PC clock, the guarded command), the foundation and the link they
// use, and what they open beyond themselves. The holder (ConfigUi) owns one and builds every window
// with it; a window never reaches the holder itself.
struct ConfigUiContext {
    Config& C;
    Foundation& F;
    Link& L;
    // The sibling windows, the main window and the address book's windows.
    IConfigFormOpener& Forms;
};

}  // namespace tidepost
