#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <pwd.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/LinuxOsFacts.h"
#include "platform/FlockInstanceLock.h"
#include "platform/TermSignals.h"

using namespace tidepost;

namespace {
InstanceClaim::Outcome ClaimIn(FlockInstanceLock& lock, const QString& fallback = {}) {
    return lock.Claim([fallback] { return fallback; }).outcome;
}

// The environment of a start without a runtime folder: no $XDG_RUNTIME_DIR, and the stand-in Qt
// makes under the temporary folder is taken by a file, so Qt has none to give.
struct NoRuntimeFolder {
    QTemporaryDir temp;
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray oldTemp = qgetenv("TMPDIR");
    NoRuntimeFolder() {
        QFile taken(temp.path() + "/runtime-" + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
        EXPECT_TRUE(taken.open(QIODevice::WriteOnly));
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    ~NoRuntimeFolder() {
        if (oldRuntime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldTemp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTemp);
    }
};
}  // namespace

// Two copies of the program for one user: the second is refused while the first runs, and may run
// once the first has ended.
TEST(FlockInstanceLock, OneCopyAtATime) {
    QTemporaryDir runtime;
    auto first = std::make_unique<FlockInstanceLock>(runtime.path());
    EXPECT_EQ(ClaimIn(*first), InstanceClaim::Claimed);
    EXPECT_EQ(ClaimIn(*first), InstanceClaim::Claimed) << "the holder may ask again";
    EXPECT_EQ(first->FilePath(), runtime.path() + "/Tidepost.lock");
    EXPECT_TRUE(QFile::exists(first->FilePath()));

    FlockInstanceLock second(runtime.path());
    EXPECT_EQ(ClaimIn(second), InstanceClaim::HeldByAnother);
    first.reset();
    EXPECT_EQ(ClaimIn(second), InstanceClaim::Claimed);
}

// The lock of a copy that died is taken over: a file left behind holds nothing, and a copy that is
// killed lets go of its lock with its process.
TEST(FlockInstanceLock, ALockLeftByADeadCopyIsTakenOver) {
    QTemporaryDir runtime;
    const QString path = runtime.path() + "/Tidepost.lock";
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("2147483646\ntidepost\n");
    }
    auto left = std::make_unique<FlockInstanceLock>(runtime.path());
    EXPECT_EQ(ClaimIn(*left), InstanceClaim::Claimed);
    left.reset();

    // Another process holds it (as a running copy would), then dies.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        const char said = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(said, 'y');
    FlockInstanceLock lock(runtime.path());
    EXPECT_EQ(ClaimIn(lock), InstanceClaim::HeldByAnother);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(ClaimIn(lock), InstanceClaim::Claimed);
}

// Without a runtime folder the lock goes into the fallback (the data folder), never into the
// folder the program was started from, and the second copy is still refused.
TEST(FlockInstanceLock, WithoutARuntimeFolderTheLockIsInTheFallbackFolder) {
    const NoRuntimeFolder env;
    QTemporaryDir data;
    const QString startedIn = QDir::currentPath();
    FlockInstanceLock first;
    EXPECT_EQ(ClaimIn(first, data.path()), InstanceClaim::Claimed);
    EXPECT_EQ(first.FilePath(), data.path() + "/Tidepost.lock");
    EXPECT_FALSE(QFile::exists(startedIn + "/Tidepost.lock"));
    FlockInstanceLock second;
    EXPECT_EQ(ClaimIn(second, data.path()), InstanceClaim::HeldByAnother);
}

// A lock that cannot be made at all is a failure with its reason, not a permission to run.
TEST(FlockInstanceLock, ALockThatCannotBeMadeFails) {
    FlockInstanceLock missing("/proc/no-such-folder");
    const InstanceClaim claim = missing.Claim({});
    EXPECT_EQ(claim.outcome, InstanceClaim::Failed);
    EXPECT_EQ(claim.error.number, kErrPathNotFound);
    EXPECT_EQ(claim.path, "/proc/no-such-folder/Tidepost.lock");

    const NoRuntimeFolder env;
    FlockInstanceLock noFolderAtAll;
    EXPECT_EQ(ClaimIn(noFolderAtAll, {}), InstanceClaim::Failed);
    FlockInstanceLock unusableFallback;
    EXPECT_EQ(ClaimIn(unusableFallback, "/proc/no-such-folder"), InstanceClaim::Failed);
}

namespace {
// What a process of another account finds when it claims the lock file at `path`: 'h' held, 'c'
// claimed, 'o' not opened. Run as root, the child becomes "nobody" first; as another user, it stays
// that user.
char ClaimedByAnotherAccount(const QString& path) {
    // Made before the fork: the child of a process with threads calls nothing that allocates.
    const QByteArray name = QFile::encodeName(path);
    int said[2];
    if (::pipe(said) != 0) return 0;
    const pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        const char outcome = fd < 0 ? 'o' : ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'c' : 'h';
        (void)!::write(said[1], &outcome, 1);
        ::_exit(0);
    }
    ::close(said[1]);
    char outcome = 0;
    if (::read(said[0], &outcome, 1) != 1) outcome = 0;
    ::close(said[0]);
    ::waitpid(child, nullptr, 0);
    return outcome;
}
}  // namespace

// One copy per data folder, whatever runtime folder each has (one per account): the data folder's
// own lock refuses the second while the first runs, also where the user's lock has fallen back to
// the data folder, and is free once the first has ended. Nothing is written into it.
TEST(FlockDataFolderLock, OneCopyPerDataFolderWhateverTheRuntimeFolder) {
    QTemporaryDir data, runtimeA, runtimeB;
    FlockInstanceLock userA(runtimeA.path()), userB(runtimeB.path());
    EXPECT_EQ(ClaimIn(userA), InstanceClaim::Claimed);
    EXPECT_EQ(ClaimIn(userB), InstanceClaim::Claimed);
    auto first = std::make_unique<FlockDataFolderLock>();
    const InstanceClaim claim = first->Claim(data.path());
    EXPECT_EQ(claim.outcome, InstanceClaim::Claimed);
    EXPECT_EQ(claim.path, data.path() + "/Tidepost-data.lock");
    EXPECT_EQ(first->Claim(data.path()).outcome, InstanceClaim::Claimed) << "the holder may ask again";
    EXPECT_EQ(QFileInfo(claim.path).size(), 0);
    FlockDataFolderLock second;
    EXPECT_EQ(second.Claim(data.path()).outcome, InstanceClaim::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.Claim(data.path()).outcome, InstanceClaim::Claimed);

    const NoRuntimeFolder env;
    QTemporaryDir shared;
    FlockInstanceLock user;
    EXPECT_EQ(ClaimIn(user, shared.path()), InstanceClaim::Claimed);
    FlockDataFolderLock folder;
    EXPECT_EQ(folder.Claim(shared.path()).outcome, InstanceClaim::Claimed);
}

// Another account opens the lock to learn whether a copy runs: made under a umask that shuts the
// others out, it is still readable by all, and a copy of another account finds it held. A lock
// kept by the process (the application's) is held until the process ends.
TEST(FlockDataFolderLock, AnotherAccountFindsTheLockHeld) {
    QTemporaryDir data;
    ASSERT_TRUE(QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                        QFile::ExeOther));
    const mode_t oldMask = ::umask(077);
    auto lock = std::make_unique<FlockDataFolderLock>();
    const InstanceClaim claim = lock->Claim(data.path());
    ::umask(oldMask);
    ASSERT_EQ(claim.outcome, InstanceClaim::Claimed);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(claim.path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0444, 0444u);
    EXPECT_EQ(ClaimedByAnotherAccount(claim.path), 'h');
    lock.reset();
    EXPECT_EQ(ClaimedByAnotherAccount(claim.path), 'c');

    {
        FlockDataFolderLock kept(true);
        EXPECT_EQ(kept.Claim(data.path()).outcome, InstanceClaim::Claimed);
    }
    EXPECT_EQ(ClaimedByAnotherAccount(claim.path), 'h') << "still this process's";
}

// A lock that cannot be made or opened as a lock file is a failure, never a wait and never a
// permission to run: a missing folder, a pipe or a link in the lock file's place.
TEST(FlockDataFolderLock, ALockThatCannotBeMadeFails) {
    FlockDataFolderLock missing;
    const InstanceClaim claim = missing.Claim("/proc/no-such-folder");
    EXPECT_EQ(claim.outcome, InstanceClaim::Failed);
    EXPECT_EQ(claim.error.number, kErrPathNotFound);
    EXPECT_EQ(claim.path, "/proc/no-such-folder/Tidepost-data.lock");
    FlockDataFolderLock none;
    EXPECT_EQ(none.Claim({}).outcome, InstanceClaim::Failed);

    QTemporaryDir pipeFolder, linkFolder;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeFolder.path() + "/Tidepost-data.lock").constData(), 0644), 0);
    FlockDataFolderLock pipe;
    EXPECT_EQ(pipe.Claim(pipeFolder.path()).outcome, InstanceClaim::Failed);
    ASSERT_TRUE(QFile::link(pipeFolder.path() + "/elsewhere", linkFolder.path() + "/Tidepost-data.lock"));
    FlockDataFolderLock link;
    EXPECT_EQ(link.Claim(linkFolder.path()).outcome, InstanceClaim::Failed);
}

TEST(TermSignals, EachSignalArrivesOnTheEventLoopAndDefaultsComeBackAfterwards) {
    QList<int> received;
    {
        TermSignals termSignals;
        QObject::connect(&termSignals, &TermSignals::Received, [&](int number) { received << number; });
        for (int number : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(::raise(number), 0);
        QElapsedTimer waited;
        waited.start();
        while (received.size() < 3 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
    struct sigaction now = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(LinuxOsFacts, TheVersionRecordIsTheKernelsAndNamesNoWindowsRelease) {
    const OsVersionRecord r = LinuxOsFacts().GetOsVersion();
    EXPECT_FALSE(r.Windows);
    EXPECT_GT(r.MajorVersion, 0);
    EXPECT_EQ(r.SuiteMask, 0);
}
