#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tidepost {

// Helper processes that start the program's child processes for it. The first is forked at the
// very start of main(), before the program opens a file, takes a lock or starts a thread, so a
// child it starts holds no descriptor of ours but the ones handed to it. Closing an inherited
// descriptor is a call into its file system (a network or user-space one is told of every close,
// the close-on-exec close of a forked child's included); one of a data folder that stops
// answering would hold the child before its program ever runs, and an alarm's sound with it.
//
// Two launchers are kept: the one asked, and another made ready by it. Either can make a new
// launcher, a fork of itself that keeps nothing of its maker's children, so one found gone (the
// out-of-memory killer, a crash, an operator's kill) is replaced by the other, which makes the next
// at once: nothing a launcher holds was ever the program's. Only when both have gone are children
// started from the program itself. The launchers are the whole process's, whoever starts a child,
// so their sockets are a process-wide value (behind a lock). They end when the program ends: the
// end of their socket, the end of the program's process (or its parent-death signal for the
// first); children still running then are killed.
//
// Makes the launchers. Call first thing in main(), before anything else runs. Returns false when
// none could be made: children are then started from the program itself.
bool StartChildLauncher();

// Whether a launcher is there to ask (one not yet found gone).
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

// What became of a start handed to the launcher.
struct LaunchHandOver {
    // The caller's end of the child's channel (close-on-exec, non-blocking): exactly one Started
    // or CouldNotStart comes on it, and after Started one Exited. -1 when the start was not handed
    // over.
    int Channel = -1;
    // Without a channel: the error number that refused the start (a string holding a NUL, both
    // launchers too busy to take it at once, no descriptor left here), which the caller tells as a
    // child that could not start; 0 when no launcher is left, and only then does the caller start
    // the child itself.
    int Error = 0;
};

// Hands the start to a launcher without waiting: never to one found gone, and to the other when
// the one asked does not take it at once. A request of any size goes (its strings beyond a
// message's size in an anonymous memory file); one beyond what an exec takes is told E2BIG.
LaunchHandOver RequestLaunch(const LaunchRequest& request);

// What is told of the launchers, once each: a launcher found gone and replaced by the other, or
// none left (both gone, or none could be made), so children are now started from the program.
enum class LauncherNews { Replaced, NoneLeft };
using LauncherNewsTold = std::function<void(LauncherNews news)>;

// Sets who hears of the launchers (one listener for the process, named by `owner`), called on the
// thread that asked for a start, never while a launcher's lock is held. ForgetLauncherNews stops
// it, if `owner`'s is still the one set, and returns once no call to it runs.
void TellLauncherNews(const void* owner, LauncherNewsTold told);
void ForgetLauncherNews(const void* owner);

}  // namespace tidepost
