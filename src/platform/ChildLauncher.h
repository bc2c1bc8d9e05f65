#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tidepost {

// A helper process that starts the program's child processes for it. It is forked at the very
// start of main(), before the program opens a file, takes a lock or starts a thread, so a child
// it starts holds no descriptor of ours but the ones handed to it. Closing an inherited descriptor
// is a call into its file system (a network or user-space one is told of every close, the
// close-on-exec close of a forked child's included); one of a data folder that stops answering
// would hold the child before its program ever runs, and an alarm's sound with it.
//
// The launcher is one for the whole process, whoever starts a child, so its socket is a
// process-wide value (set once, before any thread). It ends when the program ends: the end of its
// socket, or the parent-death signal; children still running then are killed.
//
// Makes the launcher. Call first thing in main(), before anything else runs. Returns false when it
// could not be made: children are then started from the program itself.
bool StartChildLauncher();

// Whether a launcher was made and has not been found gone.
bool ChildLauncherRunning();

// What the launcher tells of one child, on the child's own channel.
struct LaunchReport {
    enum Kind : std::int32_t { Started = 1, CouldNotStart = 2, Exited = 3 };
    std::int32_t What = 0;
    // Started: the child's process id; CouldNotStart: the error number of its exec; Exited: its
    // wait status.
    std::int32_t Value = 0;
};

// The one thing a channel's owner asks of the launcher: end the child at once (SIGKILL). Closing
// the channel lets the child go: it runs on, reaped by the launcher, and nothing more is told.
constexpr char kLaunchKill = 'K';

// One start asked of the launcher. `program` is a path (not looked up); `environment` the
// child's whole environment ("NAME=value"). The descriptors are the child's standard input,
// output and error, -1 for /dev/null; they are duplicated for the launcher and stay the caller's.
struct LaunchRequest {
    std::string Program;
    std::vector<std::string> Arguments;  // without the program's own name
    std::vector<std::string> Environment;
    int Input = -1;
    int Output = -1;
    int Error = -1;
};

// Hands the start to the launcher without waiting and returns the caller's end of the child's
// channel (close-on-exec, non-blocking): exactly one Started or CouldNotStart comes on it, and
// after Started one Exited. Returns -1 when there is no launcher or it did not take the request
// (gone, busy, a request too large): the caller starts the child itself.
int RequestLaunch(const LaunchRequest& request);

}  // namespace tidepost
