#pragma once
#include <QByteArrayView>
#include <unistd.h>

#include "platform/IPeerOwner.h"

namespace tidepost {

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
    std::optional<uid_t> PeerUidOfEnds(int fd, const TcpEnds& ends) override;
    std::vector<std::optional<uid_t>> PeerUidsOfEnds(const std::vector<Question>& questions) override;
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
    // The owners of every one of `ends`, asked in one message; `answered[i]`: the kernel took
    // question i.
    std::vector<std::optional<uid_t>> AskKernel(const std::vector<TcpEnds>& ends, std::vector<bool>& answered);

    // The program's user does not change while it runs: asked once, not per connection.
    const uid_t m_ownUid = ::geteuid();
    int m_netlink = -1;
    std::uint32_t m_seq = 0;
};

}  // namespace tidepost
