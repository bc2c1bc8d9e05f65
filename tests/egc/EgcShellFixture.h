#pragma once
#include <QString>
#include <QStringList>

#include "egc/EgcFixture.h"
#include "sim/SimShell.h"

namespace tidepost::test {

// The EGC area with the simulated transceiver's shell answering each command the test takes from
// the queue, as the engine would send it.
struct EgcShellFixture : EgcFixture {
    sim::SimShell shell;
    // The command lines sent to the shell, in order.
    QStringList sent;

    EgcShellFixture() { shell.Prompt = prompt; }

    // A command line sent to the shell, and its reply handled.
    void Send(const QString& line) {
        sent.append(line);
        Dispatch(shell.ReplyTo(line));
    }
    // The queued command lines that begin with `start`, taken out of the queue in order and each
    // sent.
    void Answer(const QString& start) {
        for (const QString& line : Queued())
            if (line.startsWith(start) && TakeQueued(line)) Send(line);
    }
};

}  // namespace tidepost::test
