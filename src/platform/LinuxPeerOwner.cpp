#include "platform/LinuxPeerOwner.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <arpa/inet.h>
#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tidepost {

namespace {

// The kernel's TCP states that hold no connection of a live program's socket.
constexpr std::uint8_t kTcpTimeWait = 6;
constexpr std::uint8_t kTcpClose = 7;
constexpr std::uint8_t kTcpListen = 10;
constexpr std::uint8_t kTcpNewSynRecv = 12;

bool LiveState(unsigned state) {
    return state != kTcpTimeWait && state != kTcpClose && state != kTcpListen && state != kTcpNewSynRecv;
}

const std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

bool IsMapped(const std::array<std::uint8_t, 16>& a) { return std::memcmp(a.data(), kMappedPrefix, 12) == 0; }

// The same two ends in the other family: IPv4 ones as IPv4-mapped IPv6, mapped ones as IPv4.
// False when they have no such form.
bool OtherFamily(const TcpEnds& ends, TcpEnds& other) {
    other = ends;
    if (ends.Family == AF_INET) {
        other.Family = AF_INET6;
        for (auto* a : {&other.Local, &other.Peer}) {
            std::array<std::uint8_t, 16> mapped{};
            std::memcpy(mapped.data(), kMappedPrefix, 12);
            std::memcpy(mapped.data() + 12, a->data(), 4);
            *a = mapped;
        }
        return true;
    }
    if (!IsMapped(ends.Local) || !IsMapped(ends.Peer)) return false;
    other.Family = AF_INET;
    for (auto* a : {&other.Local, &other.Peer}) {
        std::array<std::uint8_t, 16> plain{};
        std::memcpy(plain.data(), a->data() + 12, 4);
        *a = plain;
    }
    return true;
}

bool ReadAddress(const sockaddr_storage& s, int& family, std::array<std::uint8_t, 16>& address, std::uint16_t& port) {
    address.fill(0);
    if (s.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(s);
        std::memcpy(address.data(), &a.sin_addr, 4);
        port = ntohs(a.sin_port);
    } else if (s.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(s);
        std::memcpy(address.data(), &a.sin6_addr, 16);
        port = ntohs(a.sin6_port);
    } else {
        return false;
    }
    family = s.ss_family;
    return true;
}

// An address as /proc/net/tcp writes it: each 32-bit word of the network-order address as the
// machine holds it, in upper-case hex, then ":" and the port.
QByteArray ProcEnd(const std::array<std::uint8_t, 16>& address, std::uint16_t port, bool v6) {
    QByteArray text;
    for (int word = 0; word < (v6 ? 4 : 1); ++word) {
        std::uint32_t value = 0;
        std::memcpy(&value, address.data() + 4 * word, 4);
        text += QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
    }
    return text + ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
}

int OpenNetlink() {
    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (nl < 0) return -1;
    // The kernel answers at once; a limit keeps an odd system from holding the server.
    timeval limit{1, 0};
    ::setsockopt(nl, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return nl;
}

// One question to the kernel: the one socket whose own end is the peer's and whose far end is ours.
struct DiagQuestion {
    nlmsghdr Header;
    inet_diag_req_v2 Request;
};

DiagQuestion QuestionFor(std::uint32_t seq, const TcpEnds& ends) {
    DiagQuestion message{};
    message.Header.nlmsg_len = sizeof message;
    message.Header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.Header.nlmsg_flags = NLM_F_REQUEST;
    message.Header.nlmsg_seq = seq;
    message.Request.sdiag_family = static_cast<std::uint8_t>(ends.Family);
    message.Request.sdiag_protocol = IPPROTO_TCP;
    message.Request.idiag_states = ~0u;
    inet_diag_sockid& id = message.Request.id;
    id.idiag_sport = htons(ends.PeerPort);
    id.idiag_dport = htons(ends.LocalPort);
    const size_t length = ends.Family == AF_INET ? 4 : 16;
    std::memcpy(id.idiag_src, ends.Peer.data(), length);
    std::memcpy(id.idiag_dst, ends.Local.data(), length);
    id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return message;
}

// The owner an answer names when it is about the socket asked for and that socket is live.
void ReadAnswer(const nlmsghdr* h, const DiagQuestion& asked, std::optional<uid_t>& owner) {
    if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) return;
    const auto* answer = reinterpret_cast<const inet_diag_msg*>(reinterpret_cast<const char*>(h) + NLMSG_HDRLEN);
    // Only the socket asked for counts, whatever else a lookup might fall back on.
    const inet_diag_sockid& id = asked.Request.id;
    const inet_diag_sockid& got = answer->id;
    const size_t length = asked.Request.sdiag_family == AF_INET ? 4 : 16;
    if (answer->idiag_family != asked.Request.sdiag_family || got.idiag_sport != id.idiag_sport ||
        got.idiag_dport != id.idiag_dport || std::memcmp(got.idiag_src, id.idiag_src, length) != 0 ||
        std::memcmp(got.idiag_dst, id.idiag_dst, length) != 0 || !LiveState(answer->idiag_state))
        return;
    owner = answer->idiag_uid;
}

// Asks the kernel about every one of `ends` in one message, numbered from `firstSeq`, and reads
// the answers together. `answered[i]`: the kernel took question i (its answer may still be that
// no such socket exists). False when the questions could not be put or the answers not all read
// (the socket is then no use).
bool AskNetlink(int nl, std::uint32_t firstSeq, const std::vector<TcpEnds>& ends,
                std::vector<std::optional<uid_t>>& owners, std::vector<bool>& answered) {
    const size_t count = ends.size();
    owners.assign(count, std::nullopt);
    answered.assign(count, false);
    if (count == 0) return true;
    std::vector<DiagQuestion> questions;
    questions.reserve(count);
    for (size_t i = 0; i < count; ++i) questions.push_back(QuestionFor(firstSeq + std::uint32_t(i), ends[i]));
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    const ssize_t size = static_cast<ssize_t>(count * sizeof(DiagQuestion));
    if (::sendto(nl, questions.data(), size_t(size), 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) != size)
        return false;
    // The kernel has answered every question when sending returns: one call takes the answers
    // waiting, each its own datagram. Answers to earlier questions (given up on) are passed over.
    constexpr size_t kSlot = 2048;  // an answer about one socket takes a few hundred bytes
    constexpr size_t kMostAtOnce = 32;
    // Allocated memory is aligned for any message header.
    std::vector<char> buffer(std::min(count, kMostAtOnce) * kSlot);
    char* room = buffer.data();
    size_t left = count;
    while (left > 0) {
        const size_t want = std::min(left, kMostAtOnce);
        std::vector<iovec> parts(want);
        std::vector<mmsghdr> received(want);
        for (size_t i = 0; i < want; ++i) {
            parts[i] = iovec{room + i * kSlot, kSlot};
            received[i] = {};
            received[i].msg_hdr.msg_iov = &parts[i];
            received[i].msg_hdr.msg_iovlen = 1;
        }
        const int got = ::recvmmsg(nl, received.data(), unsigned(want), MSG_WAITFORONE, nullptr);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        for (int r = 0; r < got; ++r) {
            // A cut answer cannot be read: the question goes unanswered.
            if (received[r].msg_hdr.msg_flags & MSG_TRUNC) continue;
            const size_t n = received[r].msg_len;
            const char* start = room + size_t(r) * kSlot;
            // The messages of the answer one after another, each at its aligned length.
            for (size_t at = 0; at + sizeof(nlmsghdr) <= n;) {
                const auto* h = reinterpret_cast<const nlmsghdr*>(start + at);
                if (h->nlmsg_len < sizeof(nlmsghdr) || at + h->nlmsg_len > n) break;
                at += NLMSG_ALIGN(h->nlmsg_len);
                const std::uint32_t index = h->nlmsg_seq - firstSeq;
                if (index >= count) continue;
                if (!answered[index]) --left;
                answered[index] = true;
                ReadAnswer(h, questions[index], owners[index]);
            }
        }
    }
    return true;
}

QByteArray ReadProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

}  // namespace

LinuxPeerOwner::~LinuxPeerOwner() {
    if (m_netlink >= 0) ::close(m_netlink);
}

std::vector<std::optional<uid_t>> LinuxPeerOwner::AskKernel(const std::vector<TcpEnds>& ends, std::vector<bool>& answered) {
    std::vector<std::optional<uid_t>> owners(ends.size());
    answered.assign(ends.size(), false);
    // One socket for every question: opening one costs about as much as asking.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_netlink < 0) m_netlink = OpenNetlink();
        if (m_netlink < 0) break;
        const std::uint32_t first = m_seq + 1;
        m_seq += std::uint32_t(ends.size());
        if (AskNetlink(m_netlink, first, ends, owners, answered)) return owners;
        ::close(m_netlink);
        m_netlink = -1;
    }
    answered.assign(ends.size(), false);
    return std::vector<std::optional<uid_t>>(ends.size());
}

bool LinuxPeerOwner::ReadEnds(int fd, TcpEnds& ends) {
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) return false;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return false;
    int localFamily = 0, peerFamily = 0;
    if (!ReadAddress(local, localFamily, ends.Local, ends.LocalPort)) return false;
    if (!ReadAddress(peer, peerFamily, ends.Peer, ends.PeerPort)) return false;
    if (localFamily != peerFamily) return false;
    ends.Family = localFamily;
    return true;
}

std::optional<uid_t> LinuxPeerOwner::ByNetlink(const TcpEnds& ends, bool* answered) {
    std::vector<bool> said;
    std::optional<uid_t> owner = AskKernel({ends}, said).front();
    bool anySaid = said.front();
    // An IPv4 peer of an IPv6 socket, or the other way round, is listed in the other family.
    TcpEnds other;
    if (!owner && OtherFamily(ends, other)) {
        owner = AskKernel({other}, said).front();
        anySaid = anySaid || said.front();
    }
    if (answered) *answered = anySaid;
    return owner;
}

std::optional<uid_t> LinuxPeerOwner::FindInTable(QByteArrayView table, const TcpEnds& ends, bool v6) {
    const QByteArray peer = ProcEnd(ends.Peer, ends.PeerPort, v6);
    const QByteArray local = ProcEnd(ends.Local, ends.LocalPort, v6);
    std::optional<uid_t> owner;
    const QList<QByteArray> lines = table.toByteArray().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // sl, own end, far end, state, queues, timer, retransmits, uid, ...
        if (fields.size() < 8 || fields[1] != peer || fields[2] != local) continue;
        bool stateOk = false, uidOk = false;
        const unsigned state = fields[3].toUInt(&stateOk, 16);
        const qulonglong uid = fields[7].toULongLong(&uidOk, 10);
        if (!stateOk || !uidOk || !LiveState(state) || uid > static_cast<uid_t>(-1)) continue;
        owner = static_cast<uid_t>(uid);
    }
    return owner;
}

std::optional<uid_t> LinuxPeerOwner::ByProcNet(const TcpEnds& ends) {
    TcpEnds v4 = ends, v6 = ends;
    const bool hasV4 = ends.Family == AF_INET || OtherFamily(ends, v4);
    const bool hasV6 = ends.Family == AF_INET6 || OtherFamily(ends, v6);
    if (hasV4)
        if (std::optional<uid_t> owner = FindInTable(ReadProcFile("/proc/net/tcp"), v4, false)) return owner;
    if (hasV6)
        if (std::optional<uid_t> owner = FindInTable(ReadProcFile("/proc/net/tcp6"), v6, true)) return owner;
    return std::nullopt;
}

std::optional<uid_t> LinuxPeerOwner::PeerUid(int fd) {
    TcpEnds ends;
    if (!ReadEnds(fd, ends)) return std::nullopt;
    return PeerUidOfEnds(fd, ends);
}

std::optional<uid_t> LinuxPeerOwner::PeerUidOfEnds(int fd, const TcpEnds& ends) {
    (void)fd;
    // Both read the same table of the kernel: the slow file is only for a kernel that will not
    // answer the question.
    bool answered = false;
    const std::optional<uid_t> owner = ByNetlink(ends, &answered);
    return answered ? owner : ByProcNet(ends);
}

std::vector<std::optional<uid_t>> LinuxPeerOwner::PeerUidsOfEnds(const std::vector<Question>& questions) {
    std::vector<TcpEnds> ends;
    ends.reserve(questions.size());
    for (const Question& q : questions) ends.push_back(q.Ends);
    std::vector<bool> answered;
    std::vector<std::optional<uid_t>> owners = AskKernel(ends, answered);
    // A socket not found as asked may be listed in the other family, or the kernel may not have
    // taken the question: it is asked again on its own, each way.
    for (size_t i = 0; i < questions.size(); ++i)
        if (!owners[i]) owners[i] = PeerUidOfEnds(questions[i].Fd, questions[i].Ends);
    return owners;
}

uid_t LinuxPeerOwner::OwnUid() const { return m_ownUid; }

}  // namespace tidepost
