#pragma once
#include <gtest/gtest.h>

#include "sim/SimShell.h"
#include "sim/SimTransport.h"
#include "support/PtyPair.h"
#include "support/SerialPortOnPty.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The simulated transceiver at the far end of a pseudo-terminal, and the test's platform whose
// serial link is the real serial adapter on the near end, not yet open.
struct SimulatorOnPty {
    // The shell's replies come over several reads: pieces of `bytes` a millisecond apart.
    void ReplyInPieces(int bytes) {
        transport.Pacer.ChunkSize = bytes;
        transport.Pacer.ChunkDelayMs = 1;
    }
    // The shell ends its echoes and the lines of its replies with `end`.
    void EndLinesWith(sim::EchoEnd end) {
        shell.EchoTerminator = sim::EchoEndText(end);
        shell.LineEnd = shell.EchoTerminator;
    }
    // Opens the program's side of the line. The start is done then: from here on the window
    // thread never touches the data folder (the data folder's guard is armed).
    void OpenPort() {
        ASSERT_TRUE(pty.IsOpen());
        ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
        platform.ArmDiskGuard();
    }

    PtyPair pty;
    sim::SimShell shell;
    sim::SimFdTransport transport{shell, pty.MasterFd()};
    TestPlatform platform;
    SerialPortOnPty port{platform, pty};
};

}  // namespace tidepost::test
