#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <memory>
#include <vector>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/LinuxPeerOwner.h"

using namespace tidepost;

namespace {

// A connected TCP pair on a loopback address: the listener's accepted end is ours, the client's
// end is the peer. With `peerUid`, the client's socket is made under that file-system user id
// (root only), as another user's program would make it.
struct LoopbackPair {
    int Listener = -1, Client = -1, Accepted = -1;
    bool Ok = false;

    explicit LoopbackPair(int family, std::optional<uid_t> peerUid = std::nullopt) {
        sockaddr_storage address{};
        socklen_t length = 0;
        if (family == AF_INET) {
            auto& a = reinterpret_cast<sockaddr_in&>(address);
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof a;
        } else {
            auto& a = reinterpret_cast<sockaddr_in6&>(address);
            a.sin6_family = AF_INET6;
            a.sin6_addr = in6addr_loopback;
            length = sizeof a;
        }
        Listener = ::socket(family, SOCK_STREAM, 0);
        if (::bind(Listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(Listener, 4) != 0) return;
        if (::getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        if (peerUid) {
            const int before = ::setfsuid(*peerUid);
            Client = ::socket(family, SOCK_STREAM, 0);
            ::setfsuid(before);
        } else {
            Client = ::socket(family, SOCK_STREAM, 0);
        }
        if (::connect(Client, reinterpret_cast<sockaddr*>(&address), length) != 0) return;
        Accepted = ::accept(Listener, nullptr, nullptr);
        Ok = Accepted >= 0;
    }
    ~LoopbackPair() {
        for (int fd : {Accepted, Client, Listener})
            if (fd >= 0) ::close(fd);
    }
};

TcpEnds EndsOf(int fd) {
    TcpEnds ends;
    EXPECT_TRUE(LinuxPeerOwner::ReadEnds(fd, ends));
    return ends;
}

}  // namespace

// Both ways of asking find the user who made the client's socket; the server's own socket, whose
// ends are the same two reversed, is never taken for it.
TEST(LinuxPeerOwner, FindsTheOwnerOfARealLoopbackPeer) {
    LinuxPeerOwner owners;
    for (int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4" : "IPv6");
        LoopbackPair pair(family);
        if (family == AF_INET6 && !pair.Ok) continue;  // a machine without IPv6 loopback
        ASSERT_TRUE(pair.Ok);
        const TcpEnds ends = EndsOf(pair.Accepted);
        EXPECT_EQ(owners.ByNetlink(ends), ::geteuid());
        EXPECT_EQ(LinuxPeerOwner::ByProcNet(ends), ::geteuid());
        EXPECT_EQ(owners.PeerUid(pair.Accepted), owners.OwnUid());
    }
    if (::geteuid() != 0) GTEST_SKIP() << "a socket of another user needs root to make";
    for (int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4, another user" : "IPv6, another user");
        LoopbackPair pair(family, 65534);
        if (family == AF_INET6 && !pair.Ok) continue;
        ASSERT_TRUE(pair.Ok);
        const TcpEnds ends = EndsOf(pair.Accepted);
        EXPECT_EQ(owners.ByNetlink(ends), 65534u);
        EXPECT_EQ(LinuxPeerOwner::ByProcNet(ends), 65534u);
        EXPECT_EQ(owners.PeerUid(pair.Accepted), 65534u);
        // Asked about the client's end instead, the answer is the server's socket: ours.
        EXPECT_EQ(owners.PeerUid(pair.Client), ::geteuid());
    }
}

TEST(LinuxPeerOwner, NoOwnerWithoutAConnection) {
    LinuxPeerOwner owners;
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(owners.PeerUid(pair[0]), std::nullopt);
    ::close(pair[0]);
    ::close(pair[1]);
    const int unconnected = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(owners.PeerUid(unconnected), std::nullopt);
    ::close(unconnected);
    EXPECT_EQ(owners.PeerUid(-1), std::nullopt);

    // A peer that has gone leaves its end waiting out TIME_WAIT, listed under user 0: no owner,
    // even for a program running as root.
    TcpEnds ends;
    {
        LoopbackPair pair(AF_INET);
        ASSERT_TRUE(pair.Ok);
        ends = EndsOf(pair.Accepted);
        ::close(pair.Client);
        pair.Client = -1;
        char byte;
        ASSERT_EQ(::recv(pair.Accepted, &byte, 1, 0), 0);  // its end of the connection came
    }
    bool answered = false;
    EXPECT_EQ(owners.ByNetlink(ends, &answered), std::nullopt);
    EXPECT_TRUE(answered);
    EXPECT_EQ(LinuxPeerOwner::ByProcNet(ends), std::nullopt);
}

// Lines of /proc/net/tcp's form around one connection, 127.0.0.1:8080 (ours) and
// 127.0.0.1:50000 (the peer's).
TEST(LinuxPeerOwner, ReadsTheTableOfTheProcFileSystem) {
    TcpEnds ends;
    ends.Family = AF_INET;
    ends.Local = {127, 0, 0, 1};
    ends.Peer = {127, 0, 0, 1};
    ends.LocalPort = 8080;
    ends.PeerPort = 50000;
    const QByteArray head =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    const QByteArray ours = "   0: 0100007F:1F90 0100007F:C350 01 00000000:00000000 00:00000000 00000000  1000        0 1 1\n";
    const QByteArray listener = "   1: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 2 1\n";
    const QByteArray peer = "   2: 0100007F:C350 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  2000        0 3 1\n";
    const QByteArray waiting = "   3: 0100007F:C350 0100007F:1F90 06 00000000:00000000 00:00000000 00000000     0        0 0 3\n";
    const QByteArray otherPort = "   4: 0100007F:C351 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  3000        0 4 1\n";
    struct Case {
        const char* what;
        QByteArray table;
        std::optional<uid_t> owner;
    } cases[] = {
        {"the peer's line", head + ours + listener + peer, 2000},
        {"only our own line and the listener", head + ours + listener, std::nullopt},
        {"the peer gone, its end waiting", head + ours + waiting, std::nullopt},
        {"another port of the peer's address", head + otherPort, std::nullopt},
        {"an empty table", "", std::nullopt},
        {"a cut line", head + "   2: 0100007F:C350 0100007F:1F90 01\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinuxPeerOwner::FindInTable(c.table, ends, false), c.owner);
    }
    // The same in tcp6's form, for ::1.
    TcpEnds v6 = ends;
    v6.Family = AF_INET6;
    v6.Local = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    v6.Peer = v6.Local;
    const QByteArray line6 =
        "   0: 00000000000000000000000001000000:C350 00000000000000000000000001000000:1F90 01 00000000:00000000 "
        "00:00000000 00000000  2000        0 5 1\n";
    EXPECT_EQ(LinuxPeerOwner::FindInTable(head + line6, v6, true), 2000u);
}

// Several connections asked about together get, each in its place, what each alone would get:
// this user, another user, nobody (a peer gone), and an IPv4 peer of an IPv6 socket.
TEST(LinuxPeerOwner, ConnectionsAskedTogetherGetEachItsOwnAnswer) {
    LinuxPeerOwner owners;
    std::vector<std::unique_ptr<LoopbackPair>> pairs;
    std::vector<IPeerOwner::Question> questions;
    std::vector<std::optional<uid_t>> expected;
    const auto add = [&](std::unique_ptr<LoopbackPair> pair, std::optional<uid_t> owner) {
        ASSERT_TRUE(pair->Ok);
        questions.push_back({pair->Accepted, EndsOf(pair->Accepted)});
        expected.push_back(owner);
        pairs.push_back(std::move(pair));
    };
    for (int i = 0; i < 5; ++i) add(std::make_unique<LoopbackPair>(AF_INET), ::geteuid());
    if (::geteuid() == 0) add(std::make_unique<LoopbackPair>(AF_INET, 65534), 65534u);
    {
        // Both ends closed, the peer's first: its end waits out TIME_WAIT.
        TcpEnds ends;
        {
            LoopbackPair gone(AF_INET);
            ASSERT_TRUE(gone.Ok);
            ends = EndsOf(gone.Accepted);
            ::close(gone.Client);
            gone.Client = -1;
            char byte;
            ASSERT_EQ(::recv(gone.Accepted, &byte, 1, 0), 0);
        }
        questions.push_back({-1, ends});
        expected.push_back(std::nullopt);
    }
    add(std::make_unique<LoopbackPair>(AF_INET), ::geteuid());
    // As an IPv6 socket listening on every address sees an IPv4 client: a mapped address.
    {
        TcpEnds mapped = EndsOf(pairs.front()->Accepted);
        TcpEnds v6 = mapped;
        v6.Family = AF_INET6;
        for (auto [from, to] : {std::pair{&mapped.Local, &v6.Local}, std::pair{&mapped.Peer, &v6.Peer}}) {
            to->fill(0);
            (*to)[10] = (*to)[11] = 0xff;
            std::memcpy(to->data() + 12, from->data(), 4);
        }
        questions.push_back({pairs.front()->Accepted, v6});
        expected.push_back(::geteuid());
    }
    const std::vector<std::optional<uid_t>> got = owners.PeerUidsOfEnds(questions);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << "connection " << i;
        EXPECT_EQ(got[i], owners.PeerUidOfEnds(questions[i].Fd, questions[i].Ends)) << "connection " << i;
    }
    EXPECT_TRUE(owners.PeerUidsOfEnds({}).empty());
}
