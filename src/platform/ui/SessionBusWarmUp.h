#pragma once
#include <QThread>
#include <memory>

namespace tidepost {

// Connects to the session bus on a thread of its own from the start of the run. The screen
// reader's bridge asks for that bus when the first window is built and waits for it there;
// without a running session the connection first starts a bus, which takes long enough to
// hold up the first window and, behind it, the first command to the transceiver. Begun early,
// the connection is made while the program loads its settings. Waits for the thread when it goes.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;
    // Whether the connection has been asked for and answered (connected or refused).
    bool Finished() const;

private:
    std::unique_ptr<QThread> m_thread;
};

}  // namespace tidepost
