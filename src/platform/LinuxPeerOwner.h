#pragma once
#include <QByteArrayView>
#include <array>
#include <cstdint>

#include "platform/IPeerOwner.h"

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

// The peer's owner from the kernel's socket table: the socket whose own end is our peer's and
// whose far end is ours, asked for exactly through NETLINK_SOCK_DIAG (inet_diag), or, where the
// kernel does not take that question, found in /proc/net/tcp and /proc/net/tcp6.
class LinuxPeerOwner : public IPeerOwner {
public:
    LinuxPeerOwner() = default;
    ~LinuxPeerOwner() override;
    LinuxPeerOwner(const LinuxPeerOwner&) = delete;
    LinuxPeerOwner& operator=(const LinuxPeerOwner&) = delete;

    std::optional<uid_t> PeerUid(int fd) override;
    uid_t OwnUid() const override;

    // The ends of a connected socket; false when it has none (or is no TCP/IP socket).
    static bool ReadEnds(int fd, TcpEnds& ends);
    // Each way alone, so that both can be tried. `answered`: the kernel took the question (its
    // answer may still be that no such socket exists).
    std::optional<uid_t> ByNetlink(const TcpEnds& ends, bool* answered = nullptr);
    static std::optional<uid_t> ByProcNet(const TcpEnds& ends);
    // The owner of the peer's socket in a table of /proc/net/tcp's form (tcp6's when `v6`).
    static std::optional<uid_t> FindInTable(QByteArrayView table, const TcpEnds& ends, bool v6);

private:
    std::optional<uid_t> AskKernel(const TcpEnds& ends, bool& answered);

    int m_netlink = -1;
    std::uint32_t m_seq = 0;
};

}  // namespace tidepost
