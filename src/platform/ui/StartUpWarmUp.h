#pragma once
#include <QThread>
#include <memory>
#include <vector>

namespace tidepost {

// Work that the first windows wait for, begun on threads of their own as the program starts, so
// that it is done while the program reads its settings and strings instead of ahead of the first
// command to the transceiver:
// - the session bus, which the screen reader's bridge asks for as the first window is built and
//   which, without a running session, first has to be started;
// - the list of installed fonts, read through the font configuration when the first text is
//   measured.
// Both are Qt's shared objects, guarded by Qt: a window that needs one before it is ready waits
// for it as it would have without this. Waits for its threads when it goes.
class StartUpWarmUp {
public:
    StartUpWarmUp();
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp&) = delete;
    StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;
    // Whether every piece of work has been done (a bus refused counts as done).
    bool Finished() const;

private:
    std::vector<std::unique_ptr<QThread>> m_threads;
};

}  // namespace tidepost
