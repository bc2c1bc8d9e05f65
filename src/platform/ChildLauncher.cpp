#include "platform/ChildLauncher.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tidepost {

namespace {

// The program's end of the launcher's socket, and the launcher's process id. Process-wide because
// every owner of a child (the sound player, the browser, the outside commands) shares the one
// launcher; set once at the start of main(), before any thread.
std::atomic<int> g_socket{-1};
std::atomic<pid_t> g_launcher{-1};
// Set once the launcher is found gone. Its socket stays open: another thread may be about to use
// the number, which a descriptor opened meanwhile must never take.
std::atomic<bool> g_gone{false};

constexpr std::uint32_t kRequestMagic = 0x54504c31;
// Far above any real request (the environment is the bulk of one); a larger one is refused and the
// caller starts its child itself.
constexpr std::size_t kMaxRequestBytes = 512 * 1024;

// The head of a start request; the strings follow, each ended by a NUL: the program, the
// arguments, the environment. The child's channel and then the standard streams named in
// `Streams` (bit 0 input, 1 output, 2 error) come as descriptors with it.
struct RequestHead {
    std::uint32_t Magic = kRequestMagic;
    std::uint32_t Streams = 0;
    std::uint32_t ArgumentCount = 0;
    std::uint32_t EnvironmentCount = 0;
};

constexpr int kMaxDescriptors = 4;

// ---- the launcher's side ----

// Set by the handler of SIGTERM (also the parent-death signal): the launcher ends.
volatile std::sig_atomic_t g_end = 0;

void OnEnd(int) { g_end = 1; }
// SIGCHLD only has to interrupt the wait; children are reaped in the loop.
void OnChild(int) {}

// Signals the launcher handles or ignores for itself; its children get them back as the program
// had them.
constexpr int kOwnSignals[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kOwnSignalCount = sizeof(kOwnSignals) / sizeof(kOwnSignals[0]);

struct Launcher {
    struct sigaction Original[kOwnSignalCount] = {};
    sigset_t OriginalMask{};
    sigset_t WaitMask{};
    int DevNull = -1;
};

struct Child {
    pid_t Pid = -1;
    int Channel = -1;   // -1 once let go
    int ExecPipe = -1;  // -1 once exec's outcome is known
    bool Started = false;
    bool Reaped = false;
    int Status = 0;
};

void Tell(Child& child, LaunchReport::Kind what, int value) {
    if (child.Channel < 0) return;
    const LaunchReport report{what, value};
    // A full or closed channel has nobody listening any more.
    (void)::send(child.Channel, &report, sizeof report, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void CloseChannel(Child& child) {
    if (child.Channel >= 0) ::close(child.Channel);
    child.Channel = -1;
}

// Between fork and exec only async-signal-safe calls: the launcher is one thread, yet its child
// must never depend on that.
[[noreturn]] void ExecChild(const Launcher& launcher, const char* path, char* const* argv, char* const* envp,
                            const int streams[3], int execPipe) {
    for (int i = 0; i < kOwnSignalCount; ++i) ::sigaction(kOwnSignals[i], &launcher.Original[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &launcher.OriginalMask, nullptr);
    for (int target = 0; target < 3; ++target) {
        const int source = streams[target] >= 0 ? streams[target] : launcher.DevNull;
        if (::dup2(source, target) < 0) {
            const int error = errno;
            (void)::write(execPipe, &error, sizeof error);
            ::_exit(127);
        }
    }
    ::execve(path, argv, envp);
    const int error = errno;
    (void)::write(execPipe, &error, sizeof error);
    ::_exit(127);
}

void CloseAll(const int* fds, int count) {
    for (int i = 0; i < count; ++i)
        if (fds[i] >= 0) ::close(fds[i]);
}

// Reads one request's strings; false when the request is malformed.
bool ParseStrings(const char* data, std::size_t size, std::size_t count, std::vector<char*>& into) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= size) return false;
        const void* end = std::memchr(data + at, '\0', size - at);
        if (!end) return false;
        into.push_back(const_cast<char*>(data + at));
        at = static_cast<const char*>(end) - data + 1;
    }
    return at == size;
}

void StartChild(const Launcher& launcher, std::vector<Child>& children, char* data, std::size_t size,
                const int* fds, int fdCount) {
    RequestHead head;
    if (fdCount < 1) {
        CloseAll(fds, fdCount);
        return;
    }
    Child child;
    child.Channel = fds[0];
    int streams[3] = {-1, -1, -1};
    bool valid = size >= sizeof head;
    if (valid) {
        std::memcpy(&head, data, sizeof head);
        valid = head.Magic == kRequestMagic && head.Streams < 8 && head.ArgumentCount < 65536 &&
                head.EnvironmentCount < 65536;
    }
    int next = 1;
    for (int i = 0; valid && i < 3; ++i)
        if (head.Streams & (1u << i)) {
            if (next >= fdCount) valid = false;
            else streams[i] = fds[next++];
        }
    valid = valid && next == fdCount;
    std::vector<char*> strings;
    valid = valid && ParseStrings(data + sizeof head, size - sizeof head,
                                  1 + std::size_t(head.ArgumentCount) + head.EnvironmentCount, strings);
    if (!valid) {
        CloseAll(fds + 1, fdCount - 1);
        Tell(child, LaunchReport::CouldNotStart, EINVAL);
        CloseChannel(child);
        return;
    }
    // argv: the program's path as its name, then the arguments; envp after them.
    std::vector<char*> argv(strings.begin(), strings.begin() + 1 + head.ArgumentCount);
    argv.push_back(nullptr);
    std::vector<char*> envp(strings.begin() + 1 + head.ArgumentCount, strings.end());
    envp.push_back(nullptr);

    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        CloseAll(fds + 1, fdCount - 1);
        Tell(child, LaunchReport::CouldNotStart, errno);
        CloseChannel(child);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) ExecChild(launcher, strings[0], argv.data(), envp.data(), streams, execPipe[1]);
    const int forkError = errno;
    ::close(execPipe[1]);
    CloseAll(fds + 1, fdCount - 1);
    if (pid < 0) {
        ::close(execPipe[0]);
        Tell(child, LaunchReport::CouldNotStart, forkError);
        CloseChannel(child);
        return;
    }
    ::fcntl(execPipe[0], F_SETFL, O_NONBLOCK);
    child.Pid = pid;
    child.ExecPipe = execPipe[0];
    children.push_back(child);
}

// False when the program's end of the socket has gone.
bool ReadRequest(const Launcher& launcher, std::vector<Child>& children, int socket, std::vector<char>& buffer) {
    iovec io{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxDescriptors)];
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    int fds[kMaxDescriptors];
    int fdCount = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const int count = int((c->cmsg_len - CMSG_LEN(0)) / sizeof(int));
        for (int i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (fdCount < kMaxDescriptors) fds[fdCount++] = fd;
            else ::close(fd);
        }
    }
    if (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) {
        // Refused whole: the caller hears it on the channel, when one came.
        if (fdCount > 0) {
            Child refused;
            refused.Channel = fds[0];
            Tell(refused, LaunchReport::CouldNotStart, E2BIG);
        }
        CloseAll(fds, fdCount);
        return true;
    }
    StartChild(launcher, children, buffer.data(), std::size_t(n), fds, fdCount);
    return true;
}

void ReadExecOutcome(Child& child) {
    int error = 0;
    const ssize_t n = ::read(child.ExecPipe, &error, sizeof error);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    ::close(child.ExecPipe);
    child.ExecPipe = -1;
    if (n == sizeof error) {
        Tell(child, LaunchReport::CouldNotStart, error);
    } else {
        child.Started = true;
        Tell(child, LaunchReport::Started, child.Pid);
    }
}

void ReadChannel(Child& child) {
    char asked = 0;
    const ssize_t n = ::recv(child.Channel, &asked, 1, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n == 1 && asked == kLaunchKill) {
        if (!child.Reaped) ::kill(child.Pid, SIGKILL);
        return;
    }
    // Its owner has let it go.
    CloseChannel(child);
}

void Reap(std::vector<Child>& children) {
    for (;;) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid <= 0) break;
        for (Child& child : children)
            if (child.Pid == pid) {
                child.Reaped = true;
                child.Status = status;
            }
    }
    // A child that has gone has written all it will to its exec pipe: its start is told first.
    for (auto it = children.begin(); it != children.end();) {
        if (!it->Reaped) {
            ++it;
            continue;
        }
        if (it->ExecPipe >= 0) {
            ::fcntl(it->ExecPipe, F_SETFL, 0);
            ReadExecOutcome(*it);
        }
        if (it->Started) Tell(*it, LaunchReport::Exited, it->Status);
        CloseChannel(*it);
        it = children.erase(it);
    }
}

[[noreturn]] void RunLauncher(int socket, pid_t parent) {
    Launcher launcher;
    // Ends with the program even should its socket stay open elsewhere.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(0);
    ::prctl(PR_SET_NAME, "tidepost-launch");
    // A descriptor received must never take the number of a standard stream.
    for (int fd = 0; fd < 3; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) (void)::open("/dev/null", O_RDWR);
    launcher.DevNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, SIGCHLD);
    sigaddset(&own, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &own, &launcher.OriginalMask);
    launcher.WaitMask = launcher.OriginalMask;
    sigdelset(&launcher.WaitMask, SIGCHLD);
    sigdelset(&launcher.WaitMask, SIGTERM);
    for (int i = 0; i < kOwnSignalCount; ++i) {
        struct sigaction action = {};
        sigemptyset(&action.sa_mask);
        switch (kOwnSignals[i]) {
        case SIGCHLD:
            action.sa_handler = OnChild;
            action.sa_flags = SA_NOCLDSTOP;
            break;
        case SIGTERM:
            action.sa_handler = OnEnd;
            break;
        default:
            // The program decides its own end (it handles these); the launcher follows it.
            action.sa_handler = SIG_IGN;
        }
        ::sigaction(kOwnSignals[i], &action, &launcher.Original[i]);
    }

    std::vector<Child> children;
    std::vector<char> buffer(kMaxRequestBytes);
    std::vector<pollfd> polled;
    bool running = true;
    while (running) {
        Reap(children);
        if (g_end) break;
        polled.clear();
        polled.push_back({socket, POLLIN, 0});
        for (const Child& child : children) {
            polled.push_back({child.ExecPipe, POLLIN, 0});
            polled.push_back({child.Channel, POLLIN, 0});
        }
        if (::ppoll(polled.data(), polled.size(), nullptr, &launcher.WaitMask) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // The children's descriptors first: a request may add to the list.
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& child = children[i];
            const pollfd& exec = polled[1 + 2 * i];
            const pollfd& channel = polled[2 + 2 * i];
            if (exec.fd >= 0 && exec.revents != 0 && child.ExecPipe == exec.fd) ReadExecOutcome(child);
            if (channel.fd >= 0 && channel.revents != 0 && child.Channel == channel.fd) ReadChannel(child);
        }
        if (polled[0].revents & POLLIN) running = ReadRequest(launcher, children, socket, buffer);
        else if (polled[0].revents & (POLLHUP | POLLERR | POLLNVAL)) running = false;
    }
    // The program has gone: nothing it started outlives it by the launcher's hand.
    for (const Child& child : children)
        if (!child.Reaped) ::kill(child.Pid, SIGKILL);
    ::_exit(0);
}

// ---- the program's side ----

void LauncherGone() {
    g_gone = true;
    // Collected, so it does not stay a zombie of ours.
    const pid_t pid = g_launcher.exchange(-1);
    if (pid > 0) (void)::waitpid(pid, nullptr, WNOHANG);
}

void Append(std::vector<char>& to, const std::string& text) {
    to.insert(to.end(), text.begin(), text.end());
    to.push_back('\0');
}

}  // namespace

bool StartChildLauncher() {
    if (g_socket.load() >= 0) return true;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return false;
    }
    if (pid == 0) {
        ::close(pair[0]);
        RunLauncher(pair[1], parent);
    }
    ::close(pair[1]);
    g_launcher = pid;
    g_socket = pair[0];
    return true;
}

bool ChildLauncherRunning() { return g_socket.load() >= 0 && !g_gone.load(); }

int RequestLaunch(const LaunchRequest& request) {
    const int socket = g_socket.load();
    if (socket < 0 || g_gone.load()) return -1;
    const auto hasNul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (request.Program.empty() || hasNul(request.Program)) return -1;
    for (const std::string& s : request.Arguments)
        if (hasNul(s)) return -1;
    for (const std::string& s : request.Environment)
        if (hasNul(s)) return -1;

    RequestHead head;
    head.ArgumentCount = std::uint32_t(request.Arguments.size());
    head.EnvironmentCount = std::uint32_t(request.Environment.size());
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0) return -1;
    int fds[kMaxDescriptors] = {channel[1]};
    int fdCount = 1;
    const int streams[3] = {request.Input, request.Output, request.Error};
    for (int i = 0; i < 3; ++i)
        if (streams[i] >= 0) {
            head.Streams |= 1u << i;
            fds[fdCount++] = streams[i];
        }

    std::vector<char> data(sizeof head);
    std::memcpy(data.data(), &head, sizeof head);
    Append(data, request.Program);
    for (const std::string& s : request.Arguments) Append(data, s);
    for (const std::string& s : request.Environment) Append(data, s);

    iovec io{data.data(), data.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxDescriptors)] = {};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(sizeof(int) * fdCount);
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int) * fdCount);
    std::memcpy(CMSG_DATA(c), fds, sizeof(int) * fdCount);
    // Never waits: a launcher that does not take the request at once is passed by.
    const ssize_t sent = ::sendmsg(socket, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    const int error = errno;
    ::close(channel[1]);
    if (sent != ssize_t(data.size())) {
        ::close(channel[0]);
        if (sent < 0 && (error == EPIPE || error == ECONNRESET || error == ENOTCONN)) LauncherGone();
        return -1;
    }
    ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    return channel[0];
}

}  // namespace tidepost
