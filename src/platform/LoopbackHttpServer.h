#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <sys/socket.h>

#include "platform/IPeerOwner.h"

class QSocketNotifier;
class QTimer;

namespace tidepost {

class IClock;

// A small HTTP/1.x server for pages of this computer's user: one request a connection, answered,
// then closed. Only the programs of the user the server runs as are served: a connection whose
// far end belongs to another user, or whose owner cannot be found, is closed before anything is
// read from it and takes no place. A request is read up to its empty line (at most HeaderLimit
// bytes, else 431), then the body its Content-Length names (at most BodyLimit bytes, else 413);
// chunked bodies get 400. On the monotonic clock, a connection whose head is not whole within
// HeadDeadlineMs, or whose request is not whole within DeadlineMs, gets 408; one whose answer the
// handler gives later (AnswerLater) and that has not come within LaterDeadlineMs gets Overdue.
// With MaxConnections open, a new connection takes the place of the oldest one still sending its
// head (or else its body, or else waiting for its later answer, which then gets Overdue), so
// neither a few slow clients nor requests waiting on a silent disk can shut the user out; only
// when every place is answering is the newcomer closed at once. A request already whole when it
// is accepted is answered at once; only one still arriving waits on a notifier. The server
// accepts by itself (listen() and close() stand in for QTcpServer's): accepting hands over the
// peer's address and a non-blocking socket at once, so a request costs the system no more calls
// than it must.
class LoopbackHttpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Response {
        int Status = 200;
        QByteArray Reason = "OK";
        QByteArray ContentType;       // none: no Content-Type line
        QList<QByteArray> Headers;    // further lines, each "Name: value"
        QByteArray Body;
    };
    // The whole request: its head with the empty line, and the body.
    using Handler = std::function<Response(const QByteArray& request)>;
    // What happened on the server, for a debug log.
    enum class Event {
        ConnectionRequest,
        ConnectionAccepted,
        DataReceived,
        ResponseSent,
        SendComplete,
        PeerClosed,
        Refused,      // every place is answering: the newcomer was closed
        ForeignPeer,  // another user's program, or one whose owner is unknown: closed unread
        Evicted,      // an unfinished request, or one awaiting its later answer, gave its place to a newcomer
    };
    using EventHandler = std::function<void(Event event, int openConnections)>;

    // Without `peers` nobody can be told from another user, and every connection is refused.
    LoopbackHttpServer(IClock& clock, IPeerOwner* peers, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    // As QTcpServer's, and then connections are taken by this server's own accepting.
    bool listen(const QHostAddress& address = QHostAddress::Any, quint16 port = 0);
    // Stops listening (open connections stay; CloseAll closes them too).
    void close();

    int HeaderLimit = 16 * 1024;
    int BodyLimit = 64 * 1024;
    qint64 HeadDeadlineMs = 2'000;
    qint64 DeadlineMs = 10'000;
    // From the moment the request was whole.
    qint64 LaterDeadlineMs = 10'000;
    int MaxConnections = 32;
    Handler OnRequest;
    EventHandler OnEvent;
    // What a request whose later answer did not come in time, or whose place went to a
    // newcomer, is answered.
    Response Overdue;
    // Called inside OnRequest: the request is answered by the function given back, and whatever
    // OnRequest returns is dropped. An answer given before OnRequest returns goes out as soon as
    // it has; until one comes the connection takes its place and reads nothing, and past
    // LaterDeadlineMs (or when its place goes to a newcomer) it is answered Overdue. An answer
    // that comes after that, or after the server closed, is dropped. Outside OnRequest: an empty
    // function.
    std::function<void(const Response&)> AnswerLater();

    // How far the bytes received so far make a request: still incomplete, whole (its first
    // `Length` bytes), or refused with a status (400, 413, 431). `HeadLength` is the head's with
    // its empty line once the head is whole and within its limit, else 0.
    struct Framing {
        enum Kind { Incomplete, Whole, Refused } Result = Incomplete;
        qsizetype Length = 0;
        qsizetype HeadLength = 0;
        int Status = 0;
        QByteArray Reason;
    };
    static Framing Frame(QByteArrayView received, int headerLimit, int bodyLimit);

    // The response as sent: status line, Content-Type, Content-Length, Connection: close,
    // X-Content-Type-Options: nosniff, Cache-Control: no-store, the further lines, the body.
    static QByteArray Format(const Response& response);

    // The requests are answered in rounds: every request answered under one number was whole
    // before the first answer of that round was made. A handler that looks at what it serves from
    // once a round has therefore looked after each of the round's requests arrived.
    quint64 ReadRound() const { return m_readRound; }

    // Connections accepted and not yet closed.
    int OpenConnections() const { return static_cast<int>(m_connections.size()); }
    // Answers 408 to every connection past its deadline (Overdue to one waiting for its later
    // answer); the server's own timer runs it twice a second, tests call it after moving the clock.
    void CheckDeadlines();
    // Closes every connection; the server goes on listening.
    void DropConnections();
    // Closes every connection and stops listening.
    void CloseAll();

private:
    struct Connection;
    struct Accepted {
        int Fd = -1;
        sockaddr_storage Peer{};  // the far end as accepting named it
    };
    // At most this many connections are taken before they are served.
    static constexpr size_t kAcceptBatch = 32;
    // Takes every connection waiting on the listening socket.
    void AcceptWaiting();
    // Who holds the far end of each connection; none where nobody can tell.
    std::vector<std::optional<uid_t>> Owners(const std::vector<Accepted>& batch);
    // A connection just accepted, whose far end `owner` holds; its request is read and, once
    // whole, added to `whole` for answering.
    void Incoming(int fd, std::optional<uid_t> owner, std::vector<int>& whole);
    // The deadline timer runs while a connection waits for more of its request or for its
    // answer to drain, or while accepting rests; a request answered at once needs none.
    void UpdateTimer();
    // Reads what waits on the connection and answers once the request is whole or wrong.
    void Pump(int fd);
    // What reading a connection left: nothing to answer any more (answered or closed), more to
    // wait for, or a whole request.
    enum class ReadState { Done, Waiting, Whole };
    // Reads what waits on the connection; a wrong request is answered at once.
    ReadState Read(int fd);
    // Answers the whole requests of `whole` as one round, and empties it.
    void AnswerRound(std::vector<int>& whole);
    // Answers the connection's whole request.
    void Serve(int fd);
    // Writes what remains of the answer; closes the connection once all is written.
    void Flush(int fd);
    void Answer(Connection& c, const Response& response);
    void Drop(int fd);
    // Gives the place of the oldest connection still sending its request (heads first) or, where
    // none is, of the oldest waiting for its later answer (answered Overdue); false when every
    // place is answering.
    bool Evict();

    IClock& m_clock;
    IPeerOwner* m_peers;
    quint64 m_accepted = 0;
    quint64 m_readRound = 0;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    QTimer* m_deadlineTimer;
    std::unique_ptr<QSocketNotifier> m_acceptor;
    // Accepting rests after the system ran out of descriptors; the deadline timer resumes it.
    bool m_acceptResting = false;
    // The connection whose request OnRequest is answering now, whether it asked to answer later,
    // and the answer given before OnRequest returned.
    Connection* m_serving = nullptr;
    bool m_answerLater = false;
    std::optional<Response> m_givenWhileServing;
    // This end of every connection: the address and port listened on, unless that address is a
    // wildcard (then each connection's own is asked for).
    TcpEnds m_ownEnd;
    bool m_ownEndKnown = false;
};

}  // namespace tidepost
