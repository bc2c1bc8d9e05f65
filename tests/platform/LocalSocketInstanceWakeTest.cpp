/*
 * Tests the single-copy wake channel. A running copy listens on a Unix socket in a runtime folder
 * and calls its callback each time a later copy sends the exact request. Wrong bytes, a slow
 * sender, another user and a stale socket file must all leave it unshown. The fixture keeps one
 * listening copy and counts its calls in `shown`, while `Send` plays a later copy and waits for
 * the running copy to hang up. The last test checks the parser alone: Incomplete for a prefix of
 * the request, Show for it whole, Refused otherwise.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/InstanceWakeRequest.h"
#include "platform/LocalSocketInstanceWake.h"

using namespace tidepost;

namespace {

struct InstanceWake : ::testing::Test {
    QTemporaryDir runtime;
    LocalSocketInstanceWake running;
    int shown = 0;

    // The path comes from the class's own function, so the test and the listener agree on the
    // file.
    QString Path() const { return LocalSocketInstanceWake::SocketPath(runtime.path()); }
    bool Listen() {
        return running.Listen(runtime.path(), [this] { ++shown; });
    }
    // Sends the bytes as a later copy would, then waits until the running copy has closed the
    // connection.
    void Send(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(Path());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        // An empty payload writes nothing, so waiting for bytes written would fail; the wait is
        // skipped then.
        ASSERT_TRUE(bytes.isEmpty() || socket.waitForBytesWritten(1000));
        // Waiting for the hang-up means the running copy has judged the bytes before any check of
        // `shown`.
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }))
            << "the running copy closes the connection";
    }
};

TEST_F(InstanceWake, ALaterCopysRequestShowsTheRunningOne) {
    ASSERT_TRUE(Listen());
    LocalSocketInstanceWake later;
    EXPECT_TRUE(later.AskToShow(runtime.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));
    EXPECT_TRUE(later.AskToShow(runtime.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 2; }));
}

// Only the user reaches the socket: the file is readable and writable by its owner alone.
TEST_F(InstanceWake, TheSocketIsTheUsersAlone) {
    ASSERT_TRUE(Listen());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Only the owner's read and write bits may be set; no group or other bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    running.Stop();
    EXPECT_FALSE(QFileInfo::exists(Path())) << "gone when the copy stops";
}

// A process of another user cannot connect, even where the folder lets it look in.
TEST_F(InstanceWake, AnotherUserCannotConnect) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_TRUE(Listen());
    // The folder lets others list and enter it, so a refused connect can come only from the socket
    // file's own mode.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                           QFileDevice::ExeOther));
    const QByteArray path = QFile::encodeName(Path());
    const pid_t child = ::fork();
    if (child == 0) {
        // nobody
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying at most one byte less than sun_path leaves its last byte zero from the zeroed
        // address, so the path stays terminated.
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // `_exit` ends the forked child without running the parent's exit handlers.
        if (connected) (void)!::write(fd, "show\n", 5);
        ::_exit(connected ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user connected";
    // Lets any pending connection be handled before `shown` is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
}

// Nothing but the request, whole and alone, shows the running copy.
TEST_F(InstanceWake, AnythingElseIsRefused) {
    ASSERT_TRUE(Listen());
    for (const QByteArray& bytes : {QByteArray("hello\n"), QByteArray("SHOW\n"), QByteArray("show\nshow\n"),
                                   QByteArray("show \n"), QByteArray("show\n\0", 6), QByteArray(4096, 's')}) {
        SCOPED_TRACE(bytes.left(16).toStdString());
        Send(bytes);
    }
    EXPECT_EQ(shown, 0);
    // `Send` returns only after the hang-up, so the call is already counted here.
    Send("show\n");
    EXPECT_EQ(shown, 1);
}

// A connection that never sends the request whole is closed after the request's time.
TEST(InstanceWakeTime, ARequestNotSentWholeInTimeIsDropped) {
    QTemporaryDir runtime;
    LocalSocketInstanceWake running(0);
    int shown = 0;
    ASSERT_TRUE(running.Listen(runtime.path(), [&shown] { ++shown; }));
    QLocalSocket socket;
    socket.connectToServer(LocalSocketInstanceWake::SocketPath(runtime.path()));
    ASSERT_TRUE(socket.waitForConnected(1000));
    // A prefix of the request counts as Incomplete, so only the time limit can close this
    // connection.
    socket.write("sho");
    ASSERT_TRUE(socket.waitForBytesWritten(1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(shown, 0);
}

// A copy that died left its socket file: the next copy to hold the lock listens there all the same.
TEST_F(InstanceWake, ASocketLeftByADeadCopyIsReplaced) {
    const QByteArray path = QFile::encodeName(Path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    // Binding creates the socket file. Closing the descriptor leaves the file with nobody
    // listening, as a copy that died would.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(Path()));
    LocalSocketInstanceWake later;
    EXPECT_FALSE(later.AskToShow(runtime.path())) << "nobody listens on a dead copy's socket";

    // Listening must take over the stale file rather than fail on it.
    ASSERT_TRUE(Listen());
    EXPECT_TRUE(later.AskToShow(runtime.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));
}

// Asking where no copy listens fails at once; a folder that does not exist cannot be listened in.
TEST_F(InstanceWake, NoRunningCopyNoFolder) {
    LocalSocketInstanceWake later;
    EXPECT_FALSE(later.AskToShow(runtime.path()));
    EXPECT_FALSE(later.AskToShow({}));
    EXPECT_FALSE(running.Listen(runtime.path() + "/missing", [] {}));
    EXPECT_FALSE(running.Listen({}, [] {}));
}

TEST(InstanceWakeRequest, OnlyTheWholeRequestShows) {
    const struct {
        QByteArray received;
        WakeRequest expected;
    } cases[] = {
        {"", WakeRequest::Incomplete},       {"s", WakeRequest::Incomplete},
        {"show", WakeRequest::Incomplete},   {"show\n", WakeRequest::Show},
        {"show\nx", WakeRequest::Refused},   {"shoe", WakeRequest::Refused},
        {"Show\n", WakeRequest::Refused},    {"\n", WakeRequest::Refused},
        {"show\r\n", WakeRequest::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadWakeRequest(c.received), c.expected) << c.received.toStdString();
}

}  // namespace
