#pragma once
#include <optional>
#include <sys/types.h>

namespace tidepost {

// Who holds the other end of a TCP connection made on this computer. A browser hands its cookies
// to every server of a host, whatever the port, so a server for the user's own pages must not
// serve another user's program on loopback: that program may carry the user's cookie.
class IPeerOwner {
public:
    virtual ~IPeerOwner() = default;
    // The user id owning the peer's socket of the connected loopback socket `fd`; none when it
    // cannot be found (the peer has gone, or the system will not say).
    virtual std::optional<uid_t> PeerUid(int fd) = 0;
    // The user id the program's own sockets get.
    virtual uid_t OwnUid() const = 0;
};

}  // namespace tidepost
