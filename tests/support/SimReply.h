#pragma once
#include <QString>

#include "link/DispatchReply.h"
#include "link/Link.h"
#include "sim/SimShell.h"

namespace tidepost::test {

// The simulated transceiver's whole reply to `command`, handed to the reply rows as the engine
// hands over a reply that came with its prompt.
inline void DispatchSimReply(Link& link, sim::SimShell& sim, const QString& command) {
    link.Dialogue.ReplyBuffer = sim.ReplyTo(command);
    link.Dialogue.CurrentPrompt = sim.Prompt;
    link.Dialogue.DialogueState = 2;
    DispatchReply(link);
}

}  // namespace tidepost::test
