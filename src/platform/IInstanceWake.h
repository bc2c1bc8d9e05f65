#pragma once
#include <QString>
#include <functional>

namespace tidepost {

// The way a later copy of the program, refused by the single-copy lock, asks the running copy to
// bring its window to the front. The request carries nothing else: there is nothing in it for the
// running copy to act on but "show yourself". Both copies name the folder the lock is in.
class IInstanceWake {
public:
    virtual ~IInstanceWake() = default;
    // The running copy: from now on each request runs `show`, on the program's own thread. False
    // when the requests cannot be heard (the program runs on; a later copy then only says that
    // this one runs).
    virtual bool Listen(const QString& folder, std::function<void()> show) = 0;
    // A refused copy: asks the copy listening in `folder` to show itself. False when none heard
    // the request (none listens, or it did not take it in time); it never waits long.
    virtual bool AskToShow(const QString& folder) = 0;
};

}  // namespace tidepost
