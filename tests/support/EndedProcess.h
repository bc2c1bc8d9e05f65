#pragma once
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tidepost::test {

// The number of a process that has ended (a child that exits at once, reaped): what the files of
// an earlier run carry in their names. -1 when no child could be made.
inline pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0 || ::waitpid(child, nullptr, 0) != child) return -1;
    return child;
}

}  // namespace tidepost::test
