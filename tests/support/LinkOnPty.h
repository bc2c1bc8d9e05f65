#pragma once
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "support/FakeLinkWindow.h"
#include "support/LinkTicks.h"
#include "support/SimulatorOnPty.h"

namespace tidepost::test {

// The program's link, its data folder the platform's, on the simulated transceiver over a
// pseudo-terminal. The main window is the test's to give.
struct LinkOnPty : SimulatorOnPty {
    LinkOnPty() { f.gConfiguration.DataPath = platform.DataFolder(); }

    // Opens the port and runs the engine, 60 ms a tick on the test's clock, until the first status
    // list has taught the link the shell's line end and prompt; what the shell read is forgotten.
    void OpenAndConnect() {
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
        ASSERT_TRUE(RunLinkUntil(link, platform.Clock, [&] { return LinkIdle(link); }));
        ASSERT_TRUE(f.gSession.MesConnected());
        shell.Received.clear();
        shell.ReceivedBytes.clear();
    }

    Foundation f{platform.Os};
    Link link{f};
};

// The same with a fake main window.
struct LinkOnPtyWithFakeWindow : LinkOnPty {
    LinkOnPtyWithFakeWindow() { link.Windows.Window = &window; }

    FakeLinkWindow window;
};

}  // namespace tidepost::test
