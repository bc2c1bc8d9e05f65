#include "platform/LoopbackHttpServer.h"

#include <QPointer>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <exception>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/IClock.h"

namespace tidepost {

struct LoopbackHttpServer::Connection {
    int Fd = -1;
    quint64 Order = 0;  // of acceptance: the lowest is the oldest
    qint64 Started = 0;
    bool HeadWhole = false;
    QByteArray In;
    bool Answering = false;
    // The handler answers later (AnswerLater): nothing is read meanwhile, and Started is when
    // the wait began.
    bool Awaiting = false;
    // Whether the client may have sent more than was read: all but a whole request with nothing
    // after it. Such a connection is read dry before it is closed.
    bool MayHaveMore = true;
    QByteArray Out;
    qsizetype Sent = 0;
    std::unique_ptr<QSocketNotifier> Reader;
    std::unique_ptr<QSocketNotifier> Writer;
};

namespace {

LoopbackHttpServer::Response Plain(int status, const QByteArray& reason) {
    LoopbackHttpServer::Response r;
    r.Status = status;
    r.Reason = reason;
    r.ContentType = "text/plain; charset=us-ascii";
    r.Body = QByteArray::number(status) + " " + reason;
    return r;
}

// The framing of the head: the body's length, or the refusal it deserves.
struct HeadCheck {
    bool Ok = true;
    int Status = 0;
    QByteArray Reason;
    qint64 BodyLength = 0;
};

HeadCheck CheckHead(QByteArrayView head, qint64 bodyLimit) {
    HeadCheck check;
    bool lengthSeen = false;
    qsizetype start = head.indexOf("\r\n");
    while (start >= 0 && start + 2 < head.size()) {
        const qsizetype lineStart = start + 2;
        qsizetype end = head.indexOf("\r\n", lineStart);
        if (end < 0) end = head.size();
        const QByteArrayView line = head.sliced(lineStart, end - lineStart);
        start = end;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        if (name == "transfer-encoding") return {false, 400, "Bad Request", 0};
        if (name != "content-length") continue;
        bool digits = !value.isEmpty() && value.size() <= 18;
        for (char c : value) digits = digits && c >= '0' && c <= '9';
        if (!digits) {
            // A length too long to hold is a body too large, not a malformed one.
            bool allDigits = !value.isEmpty();
            for (char c : value) allDigits = allDigits && c >= '0' && c <= '9';
            if (allDigits) return {false, 413, "Content Too Large", 0};
            return {false, 400, "Bad Request", 0};
        }
        const qint64 length = value.toLongLong();
        if (lengthSeen && length != check.BodyLength) return {false, 400, "Bad Request", 0};
        lengthSeen = true;
        check.BodyLength = length;
    }
    if (check.BodyLength > bodyLimit) return {false, 413, "Content Too Large", 0};
    return check;
}

// The far end as accepting named it, into `ends` (whose own end is filled); false when it is
// not of the same family.
bool PutPeer(const sockaddr_storage& peer, TcpEnds& ends) {
    if (peer.ss_family != ends.Family) return false;
    if (peer.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(peer);
        ends.Peer.fill(0);
        std::memcpy(ends.Peer.data(), &a.sin_addr, 4);
        ends.PeerPort = ntohs(a.sin_port);
        return true;
    }
    if (peer.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(peer);
        std::memcpy(ends.Peer.data(), &a.sin6_addr, 16);
        ends.PeerPort = ntohs(a.sin6_port);
        return true;
    }
    return false;
}

}  // namespace

LoopbackHttpServer::Framing LoopbackHttpServer::Frame(QByteArrayView received, int headerLimit, int bodyLimit) {
    Framing f;
    const qsizetype end = received.indexOf(QByteArrayView("\r\n\r\n"));
    if (end < 0) {
        if (received.size() > headerLimit) f = {Framing::Refused, 0, 0, 431, "Request Header Fields Too Large"};
        return f;
    }
    if (end + 4 > headerLimit) return {Framing::Refused, 0, 0, 431, "Request Header Fields Too Large"};
    const HeadCheck check = CheckHead(received.first(end), bodyLimit);
    if (!check.Ok) return {Framing::Refused, 0, 0, check.Status, check.Reason};
    f.HeadLength = end + 4;
    if (received.size() < end + 4 + check.BodyLength) return f;
    return {Framing::Whole, end + 4 + check.BodyLength, end + 4, 0, {}};
}

LoopbackHttpServer::LoopbackHttpServer(IClock& clock, IPeerOwner* peers, QObject* parent)
    : QTcpServer(parent), m_clock(clock), m_peers(peers), m_deadlineTimer(new QTimer(this)) {
    m_deadlineTimer->setInterval(500);
    Overdue = Plain(503, "Service Unavailable");
    connect(m_deadlineTimer, &QTimer::timeout, this, &LoopbackHttpServer::CheckDeadlines);
}

LoopbackHttpServer::~LoopbackHttpServer() { CloseAll(); }

bool LoopbackHttpServer::listen(const QHostAddress& address, quint16 port) {
    close();
    if (!QTcpServer::listen(address, port)) return false;
    pauseAccepting();
    // Connections inherit the cork: an answer waits in the system until the connection is
    // closed, and then leaves with the closing in one segment, so the browser is woken once and
    // no separate closing segment (and its acknowledgement) crosses. Nothing waits on it: every
    // answer is followed at once by its close.
    const int cork = 1;
    ::setsockopt(static_cast<int>(socketDescriptor()), IPPROTO_TCP, TCP_CORK, &cork, sizeof cork);
    const QHostAddress bound = serverAddress();
    m_ownEnd = TcpEnds{};
    m_ownEnd.LocalPort = serverPort();
    if (bound.protocol() == QAbstractSocket::IPv4Protocol) {
        m_ownEnd.Family = AF_INET;
        const quint32 v4 = htonl(bound.toIPv4Address());
        std::memcpy(m_ownEnd.Local.data(), &v4, 4);
        m_ownEndKnown = v4 != 0;
    } else if (bound.protocol() == QAbstractSocket::IPv6Protocol) {
        m_ownEnd.Family = AF_INET6;
        const Q_IPV6ADDR v6 = bound.toIPv6Address();
        std::memcpy(m_ownEnd.Local.data(), v6.c, 16);
        m_ownEndKnown = bound != QHostAddress(QHostAddress::AnyIPv6);
    }
    m_acceptor = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_acceptor.get(), &QSocketNotifier::activated, this, &LoopbackHttpServer::AcceptWaiting);
    return true;
}

void LoopbackHttpServer::close() {
    m_acceptor.reset();
    m_acceptResting = false;
    m_ownEndKnown = false;
    QTcpServer::close();
    UpdateTimer();
}

QByteArray LoopbackHttpServer::Format(const Response& response) {
    static constexpr QByteArrayView kFixed =
        "Connection: close\r\nX-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\n";
    qsizetype size = 64 + response.Reason.size() + response.ContentType.size() + kFixed.size() + response.Body.size();
    for (const QByteArray& line : response.Headers) size += line.size() + 2;
    // One allocation for the whole answer.
    QByteArray out;
    out.reserve(size);
    out.append("HTTP/1.1 ").append(QByteArray::number(response.Status)).append(' ').append(response.Reason).append("\r\n");
    if (!response.ContentType.isEmpty()) out.append("Content-Type: ").append(response.ContentType).append("\r\n");
    out.append("Content-Length: ").append(QByteArray::number(response.Body.size())).append("\r\n");
    out.append(kFixed);
    for (const QByteArray& line : response.Headers) out.append(line).append("\r\n");
    out.append("\r\n").append(response.Body);
    return out;
}

void LoopbackHttpServer::AcceptWaiting() {
    if (!m_acceptor) return;
    const int listener = static_cast<int>(socketDescriptor());
    for (;;) {
        // What waits is taken together, and who holds the far ends is asked once for all of them.
        std::vector<Accepted> batch;
        bool drained = false;
        while (batch.size() < kAcceptBatch) {
            Accepted a;
            socklen_t length = sizeof a.Peer;
            a.Fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&a.Peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (a.Fd >= 0) {
                batch.push_back(a);
                continue;
            }
            // A connection that gave up before it was taken leaves the others waiting.
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The listening socket stays readable: asking again at once would spin.
                m_acceptor->setEnabled(false);
                m_acceptResting = true;
                UpdateTimer();
            }
            drained = true;
            break;
        }
        const std::vector<std::optional<uid_t>> owners = Owners(batch);
        // The requests that came with them are read first and answered together, as one round.
        std::vector<int> whole;
        for (size_t i = 0; i < batch.size(); ++i) {
            // The handler may have closed the server meanwhile: the rest are closed unread.
            if (!m_acceptor) {
                ::close(batch[i].Fd);
                continue;
            }
            // A full house answers what it has read before it makes room by closing anything.
            if (OpenConnections() >= MaxConnections) AnswerRound(whole);
            Incoming(batch[i].Fd, owners[i], whole);
        }
        AnswerRound(whole);
        if (drained || !m_acceptor) return;
    }
}

std::vector<std::optional<uid_t>> LoopbackHttpServer::Owners(const std::vector<Accepted>& batch) {
    std::vector<std::optional<uid_t>> owners(batch.size());
    if (!m_peers) return owners;
    std::vector<IPeerOwner::Question> questions;
    std::vector<size_t> asked;
    for (size_t i = 0; i < batch.size(); ++i) {
        TcpEnds ends = m_ownEnd;
        if (m_ownEndKnown && PutPeer(batch[i].Peer, ends)) {
            questions.push_back({batch[i].Fd, ends});
            asked.push_back(i);
        } else {
            owners[i] = m_peers->PeerUid(batch[i].Fd);
        }
    }
    if (questions.empty()) return owners;
    const std::vector<std::optional<uid_t>> found = m_peers->PeerUidsOfEnds(questions);
    for (size_t q = 0; q < asked.size() && q < found.size(); ++q) owners[asked[q]] = found[q];
    return owners;
}

void LoopbackHttpServer::Incoming(int fd, std::optional<uid_t> owner, std::vector<int>& whole) {
    if (OnEvent) OnEvent(Event::ConnectionRequest, OpenConnections());
    // A browser hands the user's cookies to any server on this host, whatever its port: another
    // user's program could pass them on. It gets nothing, not even a place.
    if (!m_peers || !owner || *owner != m_peers->OwnUid()) {
        ::close(fd);
        if (OnEvent) OnEvent(Event::ForeignPeer, OpenConnections());
        return;
    }
    if (OpenConnections() >= MaxConnections && !Evict()) {
        ::close(fd);
        if (OnEvent) OnEvent(Event::Refused, OpenConnections());
        return;
    }
    auto c = std::make_unique<Connection>();
    c->Fd = fd;
    c->Order = ++m_accepted;
    c->Started = m_clock.MonotonicMs();
    m_connections[fd] = std::move(c);
    if (OnEvent) OnEvent(Event::ConnectionAccepted, OpenConnections());
    if (Read(fd) == ReadState::Whole) whole.push_back(fd);
    UpdateTimer();
}

void LoopbackHttpServer::UpdateTimer() {
    if (!m_connections.empty() || m_acceptResting) {
        if (!m_deadlineTimer->isActive()) m_deadlineTimer->start();
    } else if (m_deadlineTimer->isActive()) {
        m_deadlineTimer->stop();
    }
}

void LoopbackHttpServer::Pump(int fd) {
    if (Read(fd) != ReadState::Whole) return;
    std::vector<int> whole{fd};
    AnswerRound(whole);
}

void LoopbackHttpServer::AnswerRound(std::vector<int>& whole) {
    if (whole.empty()) return;
    ++m_readRound;
    for (const int fd : whole) Serve(fd);
    whole.clear();
}

LoopbackHttpServer::ReadState LoopbackHttpServer::Read(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) return ReadState::Done;
    Connection& c = *it->second;
    if (c.Answering || c.Awaiting) return ReadState::Done;
    // Enough to hold the largest request allowed and to see that a larger one is one.
    const qsizetype most = static_cast<qsizetype>(HeaderLimit) + BodyLimit + 1;
    char buffer[16384];
    for (;;) {
        if (c.In.size() >= most) break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.In.append(buffer, n);
            // A short read took all that was waiting; asking again would only say so. Whatever
            // comes later wakes the notifier.
            if (static_cast<size_t>(n) < sizeof buffer) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The peer closed (or the connection broke) before its request was whole.
        Drop(fd);
        if (OnEvent) OnEvent(Event::PeerClosed, OpenConnections());
        return ReadState::Done;
    }

    const Framing framing = Frame(c.In, HeaderLimit, BodyLimit);
    c.HeadWhole = framing.HeadLength > 0;
    if (framing.Result == Framing::Refused) {
        Answer(c, Plain(framing.Status, framing.Reason));
        return ReadState::Done;
    }
    if (framing.Result == Framing::Whole) {
        c.MayHaveMore = c.In.size() > framing.Length;
        c.In.truncate(framing.Length);
        // Nothing more is read from it: its answer comes with its round.
        c.Reader.reset();
        if (OnEvent) OnEvent(Event::DataReceived, OpenConnections());
        return ReadState::Whole;
    }
    if (!c.Reader) {
        c.Reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(c.Reader.get(), &QSocketNotifier::activated, this, [this, fd] { Pump(fd); });
    }
    return ReadState::Waiting;
}

void LoopbackHttpServer::Serve(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) return;
    Connection& c = *it->second;
    if (c.Answering || c.Awaiting) return;
    Response response;
    m_serving = &c;
    m_answerLater = false;
    m_givenWhileServing.reset();
    try {
        response = OnRequest ? OnRequest(c.In) : Plain(404, "Not Found");
    } catch (const std::exception&) {
        response = Plain(500, "Internal Server Error");
        m_answerLater = false;
    }
    m_serving = nullptr;
    std::optional<Response> given = std::move(m_givenWhileServing);
    m_givenWhileServing.reset();
    // The handler may have closed the server meanwhile.
    if (m_connections.find(fd) == m_connections.end()) return;
    if (m_answerLater && !given) {
        c.Awaiting = true;
        c.Started = m_clock.MonotonicMs();
        c.Reader.reset();
        UpdateTimer();
        return;
    }
    // A later answer that came before the handler returned (a refusal, a page held in memory).
    Answer(c, m_answerLater ? *given : response);
}

std::function<void(const LoopbackHttpServer::Response&)> LoopbackHttpServer::AnswerLater() {
    if (!m_serving) return {};
    m_answerLater = true;
    return [server = QPointer<LoopbackHttpServer>(this), fd = m_serving->Fd, order = m_serving->Order](
               const Response& response) {
        if (!server) return;
        const auto it = server->m_connections.find(fd);
        // The connection may have gone (the server closed); its descriptor may serve another.
        if (it == server->m_connections.end() || it->second->Order != order) return;
        Connection& c = *it->second;
        if (server->m_serving == &c) {
            // Still inside the handler: Serve sends it once the handler has returned.
            if (!server->m_givenWhileServing) server->m_givenWhileServing = response;
            return;
        }
        // Answered already (or overdue).
        if (!c.Awaiting) return;
        c.Awaiting = false;
        c.Started = server->m_clock.MonotonicMs();
        server->Answer(c, response);
    };
}

void LoopbackHttpServer::Answer(Connection& c, const Response& response) {
    c.Answering = true;
    c.Reader.reset();
    c.Out = Format(response);
    c.Sent = 0;
    Flush(c.Fd);
}

void LoopbackHttpServer::Flush(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) return;
    Connection& c = *it->second;
    while (c.Sent < c.Out.size()) {
        const ssize_t n = ::send(fd, c.Out.constData() + c.Sent, static_cast<size_t>(c.Out.size() - c.Sent), MSG_NOSIGNAL);
        if (n > 0) {
            c.Sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!c.Writer) {
                c.Writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
                connect(c.Writer.get(), &QSocketNotifier::activated, this, [this, fd] { Flush(fd); });
            }
            return;
        }
        Drop(fd);
        if (OnEvent) OnEvent(Event::PeerClosed, OpenConnections());
        return;
    }
    if (OnEvent) OnEvent(Event::ResponseSent, OpenConnections());
    // What the client sent beyond its request is read away first: closing over unread data
    // resets the connection, and the client could lose the answer. A client whose whole request
    // came with nothing after it waits for its answer: asking would only cost a call.
    if (c.MayHaveMore) {
        char buffer[4096];
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
    }
    Drop(fd);
    if (OnEvent) OnEvent(Event::SendComplete, OpenConnections());
}

void LoopbackHttpServer::Drop(int fd) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) return;
    it->second->Reader.reset();
    it->second->Writer.reset();
    ::close(fd);
    m_connections.erase(it);
    UpdateTimer();
}

bool LoopbackHttpServer::Evict() {
    // A head still coming goes before a body still coming, and that before an answer waited for;
    // among equals the older goes.
    const auto rank = [](const Connection& c) { return c.Awaiting ? 2 : c.HeadWhole ? 1 : 0; };
    Connection* oldest = nullptr;
    for (const auto& [fd, c] : m_connections) {
        if (c->Answering) continue;
        if (!oldest || rank(*c) < rank(*oldest) || (rank(*c) == rank(*oldest) && c->Order < oldest->Order))
            oldest = c.get();
    }
    if (!oldest) return false;
    const int fd = oldest->Fd;
    if (oldest->Awaiting) {
        // Its answer may be long in coming (a disk that does not answer): it is told so, and its
        // later answer is dropped.
        oldest->Awaiting = false;
        Answer(*oldest, Overdue);
        // Its place is given now, whatever is left unsent.
        if (m_connections.count(fd)) Drop(fd);
    } else {
        Drop(fd);
    }
    if (OnEvent) OnEvent(Event::Evicted, OpenConnections());
    return true;
}

void LoopbackHttpServer::CheckDeadlines() {
    if (m_acceptResting && m_acceptor) {
        m_acceptResting = false;
        m_acceptor->setEnabled(true);
        UpdateTimer();
    }
    const qint64 now = m_clock.MonotonicMs();
    QList<int> late;
    for (const auto& [fd, c] : m_connections) {
        const qint64 deadline = c->Awaiting ? LaterDeadlineMs : c->Answering || c->HeadWhole ? DeadlineMs : HeadDeadlineMs;
        if (now - c->Started >= deadline) late.append(fd);
    }
    for (int fd : late) {
        auto it = m_connections.find(fd);
        if (it == m_connections.end()) continue;
        Connection& c = *it->second;
        if (c.Awaiting) {
            c.Awaiting = false;
            c.Started = now;
            Answer(c, Overdue);
            continue;
        }
        if (c.Answering) {
            // It does not read its answer either.
            if (now - c.Started >= 2 * DeadlineMs) Drop(fd);
            continue;
        }
        Answer(c, Plain(408, "Request Timeout"));
    }
}

void LoopbackHttpServer::DropConnections() {
    while (!m_connections.empty()) Drop(m_connections.begin()->first);
}

void LoopbackHttpServer::CloseAll() {
    DropConnections();
    close();
}

}  // namespace tidepost
