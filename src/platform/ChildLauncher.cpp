#include "platform/ChildLauncher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tidepost {

namespace {

constexpr std::uint32_t kRequestMagic = 0x54504c32;
// A request's strings come with it up to this size; those of a larger one (a long argument list, a
// large environment) in an anonymous memory file sent with it, since a socket's message is bounded
// (and a queue of large ones fills its buffer soon).
constexpr std::size_t kInlineBytes = 32 * 1024;
// Beyond what any exec takes (a quarter of the stack's limit, at most 6 MiB): such a request is
// told E2BIG, as its exec would be.
constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

enum RequestKind : std::uint32_t { kStartChild = 1, kMakeLauncher = 2 };

// The head of a request. A start's strings follow it, each ended by a NUL: the program, the
// arguments, the environment; or they are the whole of a memory file (`BodyAside`). The child's
// channel and then the standard streams named in `Streams` (bit 0 input, 1 output, 2 error) come
// as descriptors with it, the memory file last. A launcher's making comes with the new launcher's
// end of its socket alone.
struct RequestHead {
    std::uint32_t Magic = kRequestMagic;
    std::uint32_t Kind = kStartChild;
    std::uint32_t Streams = 0;
    std::uint32_t ArgumentCount = 0;
    std::uint32_t EnvironmentCount = 0;
    std::uint32_t BodyAside = 0;
};

constexpr int kMaxDescriptors = 5;

// ---- the launcher's side ----

// Set by the handler of SIGTERM (also the first launcher's parent-death signal): the launcher ends.
volatile std::sig_atomic_t g_end = 0;

void OnEnd(int) { g_end = 1; }
// SIGCHLD only has to interrupt the wait; children are reaped in the loop.
void OnChild(int) {}

// Signals the launcher handles or ignores for itself; its children get them back as the program
// had them.
constexpr int kOwnSignals[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kOwnSignalCount = sizeof(kOwnSignals) / sizeof(kOwnSignals[0]);

// What every launcher keeps; one made by another starts with its maker's.
struct Launcher {
    struct sigaction Original[kOwnSignalCount] = {};
    sigset_t OriginalMask{};
    sigset_t WaitMask{};
    int DevNull = -1;
    // Readable once the program's process has ended; -1 where the system has none. A launcher
    // made by another has no parent-death signal of the program's: this, with the end of its
    // socket, ends it.
    int Program = -1;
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

// Closes every descriptor above the standard streams but those kept. Only sockets, pipes and
// /dev/null are open in a launcher, so no close here waits on a disk.
void CloseAllBut(std::vector<int> kept) {
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](int fd) { return fd < 3; }), kept.end());
    std::sort(kept.begin(), kept.end());
    rlimit limit{};
    const unsigned highest =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? unsigned(limit.rlim_cur) : 65536u;
    const auto closeRange = [&](unsigned first, unsigned last) {
        if (first > last) return;
        if (::close_range(first, last, 0) == 0) return;
        // A system without close_range: one by one, up to the highest a descriptor can be.
        for (unsigned fd = first; fd <= std::min(last, highest); ++fd) ::close(int(fd));
    };
    unsigned next = 3;
    for (const int fd : kept) {
        if (unsigned(fd) > next) closeRange(next, unsigned(fd) - 1);
        next = std::max(next, unsigned(fd) + 1);
    }
    closeRange(next, ~0u);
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

// Reads the strings of a request sent aside in a memory file; 0, or the error to tell.
int ReadBodyAside(int file, std::vector<char>& into) {
    struct stat facts{};
    if (::fstat(file, &facts) != 0) return errno;
    if (facts.st_size < 0 || std::size_t(facts.st_size) > kMaxBodyBytes) return E2BIG;
    into.resize(std::size_t(facts.st_size));
    std::size_t at = 0;
    while (at < into.size()) {
        const ssize_t n = ::pread(file, into.data() + at, into.size() - at, off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EINVAL;
        at += std::size_t(n);
    }
    return 0;
}

void StartChild(const Launcher& launcher, std::vector<Child>& children, const RequestHead& head, char* data,
                std::size_t size, const int* fds, int fdCount) {
    Child child;
    child.Channel = fds[0];
    int streams[3] = {-1, -1, -1};
    bool valid = head.Streams < 8 && head.ArgumentCount < 65536 && head.EnvironmentCount < 65536 &&
                 head.BodyAside <= 1;
    int next = 1;
    for (int i = 0; valid && i < 3; ++i)
        if (head.Streams & (1u << i)) {
            if (next >= fdCount) valid = false;
            else streams[i] = fds[next++];
        }
    int bodyFile = -1;
    if (valid && head.BodyAside) {
        if (next >= fdCount) valid = false;
        else bodyFile = fds[next++];
    }
    valid = valid && next == fdCount;
    std::vector<char> body;
    int refusal = valid ? 0 : EINVAL;
    if (valid && bodyFile >= 0) {
        refusal = size == 0 ? ReadBodyAside(bodyFile, body) : EINVAL;
        data = body.data();
        size = body.size();
    }
    std::vector<char*> strings;
    if (refusal == 0 &&
        !ParseStrings(data, size, 1 + std::size_t(head.ArgumentCount) + head.EnvironmentCount, strings))
        refusal = EINVAL;
    if (refusal != 0) {
        CloseAll(fds + 1, fdCount - 1);
        Tell(child, LaunchReport::CouldNotStart, refusal);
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

[[noreturn]] void Serve(Launcher launcher, int socket);

// A new launcher, a fork of this one serving `socket`: it keeps nothing of this one's children,
// and no parent-death signal, so it outlives its maker. Should it not be made, the end of
// `socket` tells the program so.
void MakeLauncher(const Launcher& launcher, int socket) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        CloseAllBut({socket, launcher.DevNull, launcher.Program});
        g_end = 0;
        Serve(launcher, socket);
    }
    ::close(socket);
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
    RequestHead head;
    const bool headWhole = std::size_t(n) >= sizeof head;
    if (headWhole) std::memcpy(&head, buffer.data(), sizeof head);
    const bool known = headWhole && head.Magic == kRequestMagic;
    if (known && head.Kind == kMakeLauncher && fdCount == 1 && std::size_t(n) == sizeof head &&
        !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
        MakeLauncher(launcher, fds[0]);
        return true;
    }
    if (fdCount == 0) return true;
    if (!known || head.Kind != kStartChild || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
        // Refused whole: the caller hears it on the channel.
        Child refused;
        refused.Channel = fds[0];
        Tell(refused, LaunchReport::CouldNotStart, known && head.Kind == kStartChild ? E2BIG : EINVAL);
        CloseAll(fds, fdCount);
        return true;
    }
    StartChild(launcher, children, head, buffer.data() + sizeof head, std::size_t(n) - sizeof head, fds, fdCount);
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
        // The launchers this one made are collected here too, and nothing is told of them.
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

[[noreturn]] void Serve(Launcher launcher, int socket) {
    std::vector<Child> children;
    std::vector<char> buffer(sizeof(RequestHead) + kInlineBytes);
    std::vector<pollfd> polled;
    bool running = true;
    while (running) {
        Reap(children);
        if (g_end) break;
        polled.clear();
        polled.push_back({socket, POLLIN, 0});
        // A negative descriptor is passed over by the wait.
        polled.push_back({launcher.Program, POLLIN, 0});
        for (const Child& child : children) {
            polled.push_back({child.ExecPipe, POLLIN, 0});
            polled.push_back({child.Channel, POLLIN, 0});
        }
        if (::ppoll(polled.data(), polled.size(), nullptr, &launcher.WaitMask) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[1].revents != 0) break;
        // The children's descriptors first: a request may add to the list.
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& child = children[i];
            const pollfd& exec = polled[2 + 2 * i];
            const pollfd& channel = polled[3 + 2 * i];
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
    launcher.Program = int(::syscall(SYS_pidfd_open, parent, 0));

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
    Serve(launcher, socket);
}

// ---- the program's side ----

// The program's ends of the launchers' sockets. Process-wide because every owner of a child (the
// sound player, the browser, the outside commands) shares them; any thread may ask for a start,
// so they are read and changed under the lock, and a socket is closed only under it: no
// descriptor opened meanwhile takes its number while another thread is about to send on it.
struct Launchers {
    std::mutex Lock;
    int Asked = -1;
    int Ready = -1;
    // The first launcher, forked here: once gone it is collected, not left a zombie of ours.
    pid_t Forked = -1;
    bool NoneLeftTold = false;
};
Launchers g_launchers;

// Who hears of the launchers (TellLauncherNews); its own lock, held while it is called, so that
// forgetting it waits for a call under way.
struct NewsListener {
    std::mutex Lock;
    const void* Owner = nullptr;
    LauncherNewsTold Told;
};
NewsListener g_news;

bool GoneError(int error) {
    return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ECONNREFUSED;
}

// Whether the launcher at the other end of `socket` has gone (its end closed), without waiting.
bool FoundGone(int socket) {
    pollfd look{socket, 0, 0};
    return ::poll(&look, 1, 0) > 0 && (look.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Sends one message with its descriptors, never waiting: 0 when it went whole, else the error.
int SendWith(int socket, const void* data, std::size_t size, const int* fds, int fdCount) {
    iovec io{const_cast<void*>(data), size};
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
    const ssize_t sent = ::sendmsg(socket, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent == ssize_t(size)) return 0;
    return sent < 0 ? errno : EMSGSIZE;
}

// Asks the launcher at `via` for a new one; our end of the new one's socket, or -1. Nothing waits
// for it to be made: what is sent on the socket meanwhile waits there for it.
int MakeLauncherVia(int via) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return -1;
    RequestHead head;
    head.Kind = kMakeLauncher;
    const int error = SendWith(via, &head, sizeof head, &pair[1], 1);
    ::close(pair[1]);
    if (error != 0) {
        ::close(pair[0]);
        return -1;
    }
    return pair[0];
}

// Under the lock: a launcher found gone is let go of.
void Drop(int& socket, int& lost) {
    ::close(socket);
    socket = -1;
    ++lost;
}

// Under the lock: the launchers found gone are let go of, the ready one takes over from the one
// asked, and a new one is made ready.
void Settle(Launchers& l, int& lost) {
    if (l.Asked >= 0 && FoundGone(l.Asked)) Drop(l.Asked, lost);
    if (l.Ready >= 0 && FoundGone(l.Ready)) Drop(l.Ready, lost);
    if (l.Asked < 0) std::swap(l.Asked, l.Ready);
    if (l.Asked >= 0 && l.Ready < 0) l.Ready = MakeLauncherVia(l.Asked);
    if (l.Forked > 0 && ::waitpid(l.Forked, nullptr, WNOHANG) == l.Forked) l.Forked = -1;
}

void TellNews(const std::vector<LauncherNews>& news) {
    if (news.empty()) return;
    const std::lock_guard lock(g_news.Lock);
    if (!g_news.Told) return;
    for (const LauncherNews n : news) g_news.Told(n);
}

void Append(std::vector<char>& to, const std::string& text) {
    to.insert(to.end(), text.begin(), text.end());
    to.push_back('\0');
}

// A memory file holding `bytes`, or -1 with errno set.
int MemoryFile(const std::vector<char>& bytes) {
    const int file = ::memfd_create("tidepost-launch", MFD_CLOEXEC);
    if (file < 0) return -1;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(file);
            errno = error;
            return -1;
        }
        at += std::size_t(n);
    }
    return file;
}

}  // namespace

bool StartChildLauncher() {
    Launchers& l = g_launchers;
    const std::lock_guard lock(l.Lock);
    if (l.Asked >= 0) return true;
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
    l.Forked = pid;
    l.Asked = pair[0];
    // The second, made by the first: it has nothing of ours either.
    l.Ready = MakeLauncherVia(l.Asked);
    return true;
}

bool ChildLauncherRunning() {
    Launchers& l = g_launchers;
    const std::lock_guard lock(l.Lock);
    return (l.Asked >= 0 && !FoundGone(l.Asked)) || (l.Ready >= 0 && !FoundGone(l.Ready));
}

LaunchHandOver RequestLaunch(const LaunchRequest& request) {
    const auto hasNul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (request.Program.empty() || hasNul(request.Program)) return {-1, EINVAL};
    for (const std::string& s : request.Arguments)
        if (hasNul(s)) return {-1, EINVAL};
    for (const std::string& s : request.Environment)
        if (hasNul(s)) return {-1, EINVAL};

    RequestHead head;
    head.ArgumentCount = std::uint32_t(request.Arguments.size());
    head.EnvironmentCount = std::uint32_t(request.Environment.size());
    std::vector<char> strings;
    Append(strings, request.Program);
    for (const std::string& s : request.Arguments) Append(strings, s);
    for (const std::string& s : request.Environment) Append(strings, s);
    int aside = -1;
    if (strings.size() > kInlineBytes) {
        if (strings.size() > kMaxBodyBytes) return {-1, E2BIG};
        aside = MemoryFile(strings);
        if (aside < 0) return {-1, errno};
        head.BodyAside = 1;
        strings.clear();
    }
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0) {
        const int error = errno;
        if (aside >= 0) ::close(aside);
        return {-1, error};
    }
    int fds[kMaxDescriptors] = {channel[1]};
    int fdCount = 1;
    const int streams[3] = {request.Input, request.Output, request.Error};
    for (int i = 0; i < 3; ++i)
        if (streams[i] >= 0) {
            head.Streams |= 1u << i;
            fds[fdCount++] = streams[i];
        }
    if (aside >= 0) fds[fdCount++] = aside;
    std::vector<char> data(sizeof head);
    std::memcpy(data.data(), &head, sizeof head);
    data.insert(data.end(), strings.begin(), strings.end());

    LaunchHandOver handOver;
    std::vector<LauncherNews> news;
    {
        Launchers& l = g_launchers;
        const std::lock_guard lock(l.Lock);
        int lost = 0;
        bool passedBusy = false;
        // Each round lets a launcher go or passes a busy one by once: a few at most.
        for (int round = 0; round < 6; ++round) {
            Settle(l, lost);
            if (l.Asked < 0) break;
            const int error = SendWith(l.Asked, data.data(), data.size(), fds, fdCount);
            if (error == 0) {
                handOver.Channel = channel[0];
                break;
            }
            if (GoneError(error)) {
                Drop(l.Asked, lost);
                continue;
            }
            // One that does not take a request at once is passed by, never waited for: the other
            // is asked from now on, while this one goes on with what it took.
            if ((error == EAGAIN || error == EWOULDBLOCK) && !passedBusy && l.Ready >= 0) {
                std::swap(l.Asked, l.Ready);
                passedBusy = true;
                continue;
            }
            handOver.Error = error;
            break;
        }
        if (l.Asked >= 0) {
            news.assign(std::size_t(lost), LauncherNews::Replaced);
        } else if (!l.NoneLeftTold) {
            l.NoneLeftTold = true;
            news.push_back(LauncherNews::NoneLeft);
        }
        // Six rounds with none taken: told as busy, not as a start of our own.
        if (handOver.Channel < 0 && handOver.Error == 0 && l.Asked >= 0) handOver.Error = EAGAIN;
    }
    ::close(channel[1]);
    if (aside >= 0) ::close(aside);
    if (handOver.Channel < 0) ::close(channel[0]);
    else ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    TellNews(news);
    return handOver;
}

void TellLauncherNews(const void* owner, LauncherNewsTold told) {
    const std::lock_guard lock(g_news.Lock);
    g_news.Owner = owner;
    g_news.Told = std::move(told);
}

void ForgetLauncherNews(const void* owner) {
    const std::lock_guard lock(g_news.Lock);
    if (g_news.Owner != owner) return;
    g_news.Owner = nullptr;
    g_news.Told = nullptr;
}

}  // namespace tidepost
