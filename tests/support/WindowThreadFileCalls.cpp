/*
 * Replaces a set of C library file calls for the whole test program with versions that first
 * report the path and then forward to the next definition in lookup order. Note drops a report
 * unless a WindowThreadFileCalls is live and the calling thread is the one it recorded. Called
 * then makes the path absolute against the working folder, cleans it, and keeps it only when it
 * lies inside the watched folder. The constructor publishes the object and its thread in two
 * atomics, the destructor clears them, and only one may live at a time.
 */
#include "support/WindowThreadFileCalls.h"

#include <QDir>
#include <atomic>
#include <cstdarg>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/DiskUse.h"

namespace tidepost::test {

namespace {

// Only the window thread, which installs and removes the watch, ever reaches it; the others see
// that they are not that thread.
std::atomic<WindowThreadFileCalls*> g_watch{nullptr};
// A default-constructed id equals no running thread's id, so while no watch is installed every
// call is dropped here.
std::atomic<std::thread::id> g_windowThread{};

void Note(const char* call, const char* path) {
    if (path == nullptr || std::this_thread::get_id() != g_windowThread.load()) return;
    if (WindowThreadFileCalls* watch = g_watch.load()) watch->Called(call, path);
}

// The C library's own function of that name.
template <typename Function>
Function Real(const char* name) {
    // RTLD_NEXT skips this program's own definitions and finds the C library's, so forwarding
    // never recurses into these replacements.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The folder is cleaned so that it compares like for like with the cleaned paths in Called.
WindowThreadFileCalls::WindowThreadFileCalls(QString folder) : m_folder(QDir::cleanPath(std::move(folder))) {
    Q_ASSERT(g_watch.load() == nullptr);
    // The thread is stored before the watch is published and, in the destructor, cleared only
    // after the watch is withdrawn.
    g_windowThread = m_windowThread;
    g_watch = this;
}

WindowThreadFileCalls::~WindowThreadFileCalls() {
    g_watch = nullptr;
    g_windowThread = std::thread::id{};
}

QStringList WindowThreadFileCalls::Calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

void WindowThreadFileCalls::Called(const char* call, const char* path) {
    QString name = QString::fromLocal8Bit(path);
    // A relative name is joined to the working folder: "a.txt" in "/tmp/x" becomes "/tmp/x/a.txt".
    // If getcwd fails, for example on a longer path, the call is dropped.
    if (!name.startsWith(u'/')) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr) return;
        name = QString::fromLocal8Bit(cwd) + u'/' + name;
    }
    // cleanPath works on the text alone, turning "/d/a/../b" into "/d/b" without asking the disk,
    // so symbolic links are not followed.
    name = QDir::cleanPath(name);
    if (!IsPathInside(name, m_folder)) return;
    // The mutex guards m_calls against Calls running on another thread.
    const std::lock_guard lock(m_mutex);
    m_calls.append(QString::fromLatin1(call) + u' ' + name);
}

}  // namespace tidepost::test

// The calls, standing in for the C library's for the whole test program (and Qt in it): each is
// noted, then made as it would have been.
using tidepost::test::Note;
using tidepost::test::Real;

extern "C" {

int access(const char* name, int type) noexcept {
    Note("access", name);
    // The local static looks the real function up once, on the first call; C++ makes that first
    // initialisation thread-safe.
    static const auto real = Real<int (*)(const char*, int)>("access");
    return real(name, type);
}

int stat(const char* __restrict file, struct stat* __restrict buf) noexcept {
    Note("stat", file);
    static const auto real = Real<int (*)(const char*, struct stat*)>("stat");
    return real(file, buf);
}

int stat64(const char* __restrict file, struct stat64* __restrict buf) noexcept {
    // The 64-bit variants are noted under the plain names ("stat", "lstat", "statvfs", "open"), so
    // a test expects one name whichever variant the library used.
    Note("stat", file);
    static const auto real = Real<int (*)(const char*, struct stat64*)>("stat64");
    return real(file, buf);
}

int lstat64(const char* __restrict file, struct stat64* __restrict buf) noexcept {
    Note("lstat", file);
    static const auto real = Real<int (*)(const char*, struct stat64*)>("lstat64");
    return real(file, buf);
}

int statx(int dirfd, const char* __restrict path, int flags, unsigned int mask, struct statx* __restrict buf) noexcept {
    // Relative to a folder other than the working one: that folder was opened, and noted, first.
    if (dirfd == AT_FDCWD || path[0] == '/') Note("statx", path);
    static const auto real = Real<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    return real(dirfd, path, flags, mask, buf);
}

ssize_t readlink(const char* __restrict path, char* __restrict buf, size_t len) noexcept {
    Note("readlink", path);
    static const auto real = Real<ssize_t (*)(const char*, char*, size_t)>("readlink");
    return real(path, buf, len);
}

char* realpath(const char* __restrict name, char* __restrict resolved) noexcept {
    Note("realpath", name);
    static const auto real = Real<char* (*)(const char*, char*)>("realpath");
    return real(name, resolved);
}

int statvfs64(const char* __restrict file, struct statvfs64* __restrict buf) noexcept {
    Note("statvfs", file);
    static const auto real = Real<int (*)(const char*, struct statvfs64*)>("statvfs64");
    return real(file, buf);
}

int mkdir(const char* path, mode_t mode) noexcept {
    Note("mkdir", path);
    static const auto real = Real<int (*)(const char*, mode_t)>("mkdir");
    return real(path, mode);
}

int inotify_add_watch(int fd, const char* name, uint32_t mask) noexcept {
    Note("inotify_add_watch", name);
    static const auto real = Real<int (*)(int, const char*, uint32_t)>("inotify_add_watch");
    return real(fd, name, mask);
}

DIR* opendir(const char* name) {
    Note("opendir", name);
    static const auto real = Real<DIR* (*)(const char*)>("opendir");
    return real(name);
}

int open64(const char* file, int flags, ...) {
    Note("open", file);
    mode_t mode = 0;
    // A caller passes the third argument only with O_CREAT or O_TMPFILE. O_TMPFILE carries more
    // than one bit, so every one of them must be set. A mode_t passed through the variadic list
    // arrives promoted to int.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    static const auto real = Real<int (*)(const char*, int, ...)>("open64");
    // The mode is always forwarded; it stays 0 when no third argument was given.
    return real(file, flags, mode);
}

}  // extern "C"
