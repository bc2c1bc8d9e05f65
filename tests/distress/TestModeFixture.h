#pragma once
#include <QString>

#include "distress/DistressFixture.h"

namespace tidepost::test {

// The distress area with a transceiver that answers, and the roads into each state of the test
// mode's machine.
struct TestModeFixture : DistressFixture {
    TestModeFixture() { f.gSession.SetMesConnected(true); }
    DistressTestMode& machine() { return distress.Test.Machine; }
    QString& queue() { return link.Dialogue.CommandQueue; }
    // Brings the machine to `state` by its normal road, then forgets what that queued.
    void Reach(qint32 state) {
        if (state >= kTestInitiating) machine().HandleEvent(kTestStartRequested);
        if (state >= kTestUnderTest) machine().HandleEvent(kTestModeEntered);
        if (state >= kTestCancelling) machine().HandleEvent(kTestCancelPressed);
        ASSERT_EQ(machine().GetState(), state);
        queue().clear();
    }
    void Reply(const QString& body, const QString& command = "se -q") {
        link.Dispatch.HandleDistressTestModeReply(command + "\r\n" + body + "\r\ncan0:/$ ");
    }
};

}  // namespace tidepost::test
