#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace tidepost {

// The two ends of a connected TCP socket as the system names them: addresses in network byte
// order (4 bytes used for IPv4), ports in host order.
struct TcpEnds {
    int Family = 0;  // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> Local{};
    std::array<std::uint8_t, 16> Peer{};
    std::uint16_t LocalPort = 0;
    std::uint16_t PeerPort = 0;
};

// Who holds the other end of a TCP connection made on this computer. A browser hands its cookies
// to every server of a host, whatever the port, so a server for the user's own pages must not
// serve another user's program on loopback: that program may carry the user's cookie.
class IPeerOwner {
public:
    virtual ~IPeerOwner() = default;
    // The user id owning the peer's socket of the connected loopback socket `fd`; none when it
    // cannot be found (the peer has gone, or the system will not say).
    virtual std::optional<uid_t> PeerUid(int fd) = 0;
    // The same for a connection whose ends the caller knows already (the peer's from accepting
    // it, its own from what it listens on), so the system need not be asked for them again.
    virtual std::optional<uid_t> PeerUidOfEnds(int fd, const TcpEnds& ends) {
        (void)ends;
        return PeerUid(fd);
    }
    // One connection asked about: its socket and its ends, as PeerUidOfEnds takes them.
    struct Question {
        int Fd = -1;
        TcpEnds Ends;
    };
    // The owners of several connections, in their order, each as PeerUidOfEnds would give it; a
    // system that takes the questions together is asked once for all of them.
    virtual std::vector<std::optional<uid_t>> PeerUidsOfEnds(const std::vector<Question>& questions) {
        std::vector<std::optional<uid_t>> owners;
        owners.reserve(questions.size());
        for (const Question& q : questions) owners.push_back(PeerUidOfEnds(q.Fd, q.Ends));
        return owners;
    }
    // The user id the program's own sockets get.
    virtual uid_t OwnUid() const = 0;
};

}  // namespace tidepost
