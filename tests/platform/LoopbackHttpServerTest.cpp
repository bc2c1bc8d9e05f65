#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <sys/fsuid.h>
#include <vector>

#include "platform/LinuxPeerOwner.h"
#include "platform/LoopbackHttpServer.h"
#include "support/FakePeerOwner.h"
#include "support/HttpClient.h"
#include "support/ManualClock.h"

using namespace tidepost;
using test::HttpClient;

namespace {

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    LoopbackHttpServerTest() {
        server.OnRequest = [this](const QByteArray& request) {
            requests.append(request);
            LoopbackHttpServer::Response r;
            r.ContentType = "text/plain";
            r.Body = "seen " + QByteArray::number(request.size());
            return r;
        };
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }
    QByteArray Exchange(const QByteArray& request) {
        HttpClient client(server.serverPort());
        EXPECT_TRUE(client.Connected());
        client.Send(request);
        return client.ReadToEnd();
    }

    test::ManualClock clock;
    test::FakePeerOwner peers;
    LoopbackHttpServer server{clock, &peers};
    QList<QByteArray> requests;
};

}  // namespace

TEST_F(LoopbackHttpServerTest, AnswersWithItsHeadersAndCloses) {
    const QByteArray answer = Exchange("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(answer,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\nConnection: close\r\n"
              "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\n\r\nseen 27");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(server.OpenConnections(), 0);
}

TEST_F(LoopbackHttpServerTest, ABodyInALaterSegmentIsWaitedFor) {
    HttpClient client(server.serverPort());
    client.Send("POST /TXMESSAGE HTTP/1.1\r\nHost: x\r\nContent-Length: 11\r\n\r\n");
    ASSERT_TRUE(HttpClient::Until([&] { return server.OpenConnections() == 1; }));
    HttpClient::Settle();
    EXPECT_TRUE(requests.isEmpty()) << "answered before the body came";
    client.Send("MSGTEXT=ok&");
    const QByteArray answer = client.ReadToEnd();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].endsWith("\r\n\r\nMSGTEXT=ok&"));
}

TEST_F(LoopbackHttpServerTest, BytesBeyondTheLengthAreNotPartOfTheRequest) {
    Exchange("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nabcdef");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].endsWith("\r\n\r\nab"));
}

TEST_F(LoopbackHttpServerTest, FramingLimits) {
    struct Case {
        const char* what;
        QByteArray request;
        QByteArray status;  // empty: answered by the handler
    } cases[] = {
        {"a head of 16 KiB", "GET / HTTP/1.1\r\nX: " + QByteArray(16 * 1024 - 25, 'a') + "\r\n\r\n", ""},
        {"a head beyond 16 KiB", "GET / HTTP/1.1\r\nX: " + QByteArray(16 * 1024, 'a') + "\r\n\r\n", "431"},
        {"no end of the head within 16 KiB", "GET / HTTP/1.1\r\nX: " + QByteArray(20 * 1024, 'a'), "431"},
        {"a body of 64 KiB", "POST / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + QByteArray(65536, 'b'), ""},
        {"a body beyond 64 KiB", "POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", "413"},
        {"a length no number can hold", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", "413"},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", "400"},
        {"two lengths that differ", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400"},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", "400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        requests.clear();
        const QByteArray answer = Exchange(c.request);
        if (c.status.isEmpty()) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.left(40).toStdString();
            EXPECT_EQ(requests.size(), 1);
        } else {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status + " ")) << answer.left(40).toStdString();
            EXPECT_TRUE(requests.isEmpty());
        }
    }
}

// A head must be whole within 2 s, the rest of the request within 10 s.
TEST_F(LoopbackHttpServerTest, ASlowClientGets408) {
    struct Case {
        const char* what;
        QByteArray sent;
        qint64 deadlineMs;
    } cases[] = {
        {"a slow head", "GET / HTTP/1.1\r\nHost:", 2000},
        {"a slow body", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient slow(server.serverPort());
        slow.Send(c.sent);
        ASSERT_TRUE(HttpClient::Until([&] { return server.OpenConnections() == 1; }));
        HttpClient::Settle();
        clock.AdvanceMs(c.deadlineMs - 1);
        server.CheckDeadlines();
        EXPECT_EQ(server.OpenConnections(), 1);
        clock.AdvanceMs(1);
        server.CheckDeadlines();
        EXPECT_TRUE(slow.ReadToEnd().startsWith("HTTP/1.1 408 "));
        EXPECT_EQ(server.OpenConnections(), 0);
        EXPECT_TRUE(requests.isEmpty());
    }
}

// A handler that answers later (a send answered once it is on the disk) holds its connection
// open until the later answer's deadline, whatever the request's own; the answer goes out when it
// comes, and an answer that comes after the connection went is dropped.
TEST_F(LoopbackHttpServerTest, AnAnswerGivenLaterReachesTheClientWithinItsDeadline) {
    std::function<void(const LoopbackHttpServer::Response&)> later;
    server.OnRequest = [&](const QByteArray&) {
        later = server.AnswerLater();
        LoopbackHttpServer::Response dropped;
        dropped.Body = "not this";
        return dropped;
    };
    HttpClient client(server.serverPort());
    client.Send("POST /TXMESSAGE HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nok");
    ASSERT_TRUE(HttpClient::Until([&] { return bool(later); }));
    clock.AdvanceMs(server.LaterDeadlineMs - 1);
    server.CheckDeadlines();
    EXPECT_EQ(server.OpenConnections(), 1) << "no 408 while the program's answer is on its way";
    LoopbackHttpServer::Response answer;
    answer.ContentType = "text/html";
    answer.Body = "being processed";
    later(answer);
    const QByteArray got = client.ReadToEnd();
    EXPECT_TRUE(got.startsWith("HTTP/1.1 200 OK\r\n")) << got.constData();
    EXPECT_TRUE(got.endsWith("\r\n\r\nbeing processed")) << got.constData();
    EXPECT_EQ(server.OpenConnections(), 0);
    later(answer);  // the connection is gone: nothing happens

    // Outside a request there is nothing to answer later.
    EXPECT_FALSE(server.AnswerLater());
    // A server closed meanwhile drops the answer.
    later = nullptr;
    HttpClient second(server.serverPort());
    second.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(HttpClient::Until([&] { return bool(later); }));
    server.CloseAll();
    later(answer);
    EXPECT_EQ(second.ReadToEnd(), "");
}

// A later answer given before the handler has returned (a refusal found at once, a page held in
// memory) goes out at once. Refused forty times in a row, the server still has every place.
TEST_F(LoopbackHttpServerTest, ALaterAnswerGivenInsideTheHandlerGoesOutAtOnce) {
    server.OnRequest = [&](const QByteArray& request) {
        requests.append(request);
        const auto later = server.AnswerLater();
        LoopbackHttpServer::Response r;
        if (request.startsWith("GET /refused")) {
            r.Status = 404;
            r.Reason = "Not Found";
            r.Body = "refused";
        } else {
            r.Body = "page";
        }
        later(r);
        later(LoopbackHttpServer::Response{});  // a second answer is dropped
        LoopbackHttpServer::Response dropped;
        dropped.Body = "not this";
        return dropped;
    };
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const QByteArray got = Exchange("GET /refused/" + QByteArray::number(i) + " HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(got.startsWith("HTTP/1.1 404 Not Found\r\n")) << got.constData();
        EXPECT_TRUE(got.endsWith("\r\n\r\nrefused")) << got.constData();
        EXPECT_EQ(server.OpenConnections(), 0);
    }
    const QByteArray page = Exchange("GET /index.htm HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200 OK\r\n")) << page.constData();
    EXPECT_TRUE(page.endsWith("\r\n\r\npage")) << page.constData();
    EXPECT_EQ(requests.size(), 41);
}

// Answers that wait on a disk that does not answer neither hold their connections for good nor
// keep the places from requests that need no disk: past its deadline a connection is answered
// 503 and gives its place back, and with every place waiting a newcomer takes the place of the
// oldest. An answer that comes after that is dropped.
TEST_F(LoopbackHttpServerTest, AnAnswerWaitedForHasAnOuterDeadlineAndGivesItsPlace) {
    std::map<QByteArray, std::function<void(const LoopbackHttpServer::Response&)>> waiting;
    server.OnRequest = [&](const QByteArray& request) {
        requests.append(request);
        LoopbackHttpServer::Response r;
        r.Body = "at once";
        if (request.startsWith("GET /disk/")) waiting[request.mid(10, request.indexOf(' ', 10) - 10)] = server.AnswerLater();
        return r;
    };
    LoopbackHttpServer::Response late;
    late.Body = "too late";

    HttpClient first(server.serverPort());
    first.Send("GET /disk/first HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(HttpClient::Until([&] { return waiting.count("first") == 1; }));
    clock.AdvanceMs(server.LaterDeadlineMs - 1);
    server.CheckDeadlines();
    EXPECT_EQ(server.OpenConnections(), 1);
    clock.AdvanceMs(1);
    server.CheckDeadlines();
    const QByteArray overdue = first.ReadToEnd();
    EXPECT_TRUE(overdue.startsWith("HTTP/1.1 503 Service Unavailable\r\n")) << overdue.constData();
    EXPECT_EQ(server.OpenConnections(), 0);
    waiting["first"](late);  // nothing happens

    std::vector<std::unique_ptr<HttpClient>> held;
    for (int i = 0; i < server.MaxConnections; ++i) {
        held.push_back(std::make_unique<HttpClient>(server.serverPort()));
        held.back()->Send("GET /disk/" + QByteArray::number(i) + " HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(HttpClient::Until([&] { return waiting.count(QByteArray::number(i)) == 1; })) << i;
        clock.AdvanceMs(1);
    }
    EXPECT_EQ(server.OpenConnections(), server.MaxConnections);
    const QByteArray page = Exchange("GET /index.htm HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(page.endsWith("\r\n\r\nat once")) << page.constData();
    EXPECT_TRUE(held[0]->ReadToEnd().startsWith("HTTP/1.1 503 ")) << "the oldest gave its place";
    EXPECT_EQ(server.OpenConnections(), server.MaxConnections - 1);
    waiting["0"](late);
    waiting["1"](late);
    EXPECT_TRUE(held[1]->ReadToEnd().endsWith("\r\n\r\ntoo late")) << "the others still get theirs";
    EXPECT_EQ(server.OpenConnections(), server.MaxConnections - 2);
    // The rest, past their deadline, go; nothing is held.
    clock.AdvanceMs(server.LaterDeadlineMs);
    server.CheckDeadlines();
    EXPECT_EQ(server.OpenConnections(), 0);
    for (int i = 2; i < server.MaxConnections; ++i) EXPECT_TRUE(held[i]->ReadToEnd().startsWith("HTTP/1.1 503 ")) << i;
}

// With every place taken, a newcomer takes the place of the oldest connection still sending its
// head; one sending its body is older but goes only after the heads.
TEST_F(LoopbackHttpServerTest, BeyondThirtyTwoOpenConnectionsTheOldestUnfinishedHeadMakesRoom) {
    std::vector<std::unique_ptr<HttpClient>> idle;
    for (int i = 0; i < 32; ++i) idle.push_back(std::make_unique<HttpClient>(server.serverPort()));
    idle[0]->Send("POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nab");
    ASSERT_TRUE(HttpClient::Until([&] { return server.OpenConnections() == 32; }));
    HttpClient::Settle();
    EXPECT_TRUE(Exchange("GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK"));
    EXPECT_EQ(server.OpenConnections(), 31);
    EXPECT_FALSE(idle[0]->ClosedByPeer()) << "its head was whole";
    EXPECT_TRUE(idle[1]->ClosedByPeer());
    for (int i = 2; i < 32; ++i) EXPECT_FALSE(idle[i]->ClosedByPeer()) << i;
}

// Only a connection whose answer is still going out keeps its place from a newcomer.
TEST_F(LoopbackHttpServerTest, WithEveryPlaceAnsweringANewConnectionIsClosedAtOnce) {
    server.MaxConnections = 2;
    const QByteArray big(8 * 1024 * 1024, 'x');
    server.OnRequest = [&](const QByteArray& request) {
        requests.append(request);
        LoopbackHttpServer::Response r;
        r.Body = big;
        return r;
    };
    std::vector<std::unique_ptr<HttpClient>> unread;
    for (int i = 0; i < 2; ++i) {
        unread.push_back(std::make_unique<HttpClient>(server.serverPort(), "127.0.0.1", 4096));
        unread.back()->Send("GET / HTTP/1.1\r\n\r\n");
    }
    ASSERT_TRUE(HttpClient::Until([&] { return requests.size() == 2; }));
    HttpClient extra(server.serverPort());
    extra.Send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(extra.ReadToEnd(), "");
    EXPECT_EQ(server.OpenConnections(), 2);
    EXPECT_EQ(requests.size(), 2);
}

// Forty clients of the user's own that send a byte now and then (a stuck page, a crawler) would
// fill every place for seconds; the user's requests are served all the same, each in the place
// of the oldest trickler.
TEST_F(LoopbackHttpServerTest, TricklingClientsCannotShutTheUserOut) {
    int accepted = 0, evicted = 0;
    server.OnEvent = [&](LoopbackHttpServer::Event e, int) {
        if (e == LoopbackHttpServer::Event::ConnectionAccepted) ++accepted;
        if (e == LoopbackHttpServer::Event::Evicted) ++evicted;
    };
    std::vector<std::unique_ptr<HttpClient>> trickling;
    for (int i = 0; i < 40; ++i) {
        trickling.push_back(std::make_unique<HttpClient>(server.serverPort()));
        trickling.back()->Send("G");
    }
    ASSERT_TRUE(HttpClient::Until([&] { return accepted == 40; }));
    EXPECT_EQ(server.OpenConnections(), 32);
    EXPECT_EQ(evicted, 8);
    for (int round = 0; round < 10; ++round) {
        // Another one comes each time (the first while every place is taken, later into the place
        // the user's last request left).
        trickling.push_back(std::make_unique<HttpClient>(server.serverPort()));
        ASSERT_TRUE(HttpClient::Until([&] { return accepted == 41 + 2 * round; }));
        for (auto& c : trickling) c->Send("E");
        EXPECT_TRUE(Exchange("GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 OK")) << round;
    }
    EXPECT_EQ(requests.size(), 10);
    EXPECT_EQ(evicted, 19);
    HttpClient::Settle();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(trickling[i]->ClosedByPeer(), i < 19) << i;
}

// Another user's program, or one whose owner cannot be found, is closed before a byte of its
// request is read, and never takes a place.
TEST_F(LoopbackHttpServerTest, OnlyTheUsersOwnProgramsAreServed) {
    using Answer = test::FakePeerOwner::Answer;
    struct Case {
        const char* what;
        Answer says;
        bool served;
    } cases[] = {{"own", Answer::Own, true}, {"another user", Answer::Other, false}, {"owner unknown", Answer::Unknown, false}};
    const QByteArray request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peers.Says = c.says;
        peers.WaitingWhenAsked.clear();
        requests.clear();
        QList<LoopbackHttpServer::Event> events;
        int mostOpen = 0;
        server.OnEvent = [&](LoopbackHttpServer::Event e, int open) {
            events.append(e);
            mostOpen = std::max(mostOpen, open);
        };
        HttpClient client(server.serverPort());
        client.Send(request);  // before the server accepts: it is all waiting when the owner is asked
        const QByteArray answer = client.ReadToEnd();
        EXPECT_EQ(peers.WaitingWhenAsked, QList<int>{int(request.size())});
        using E = LoopbackHttpServer::Event;
        if (c.served) {
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK"));
            EXPECT_EQ(requests.size(), 1);
            EXPECT_EQ(mostOpen, 1);
        } else {
            EXPECT_EQ(answer, "");
            EXPECT_TRUE(requests.isEmpty());
            EXPECT_EQ(events, (QList<E>{E::ConnectionRequest, E::ForeignPeer}));
            EXPECT_EQ(mostOpen, 0);
        }
        EXPECT_EQ(server.OpenConnections(), 0);
    }
}

// Connections that wait together are taken together; each is still judged by its own owner.
TEST_F(LoopbackHttpServerTest, ConnectionsWaitingTogetherAreEachJudgedByTheirOwner) {
    using Answer = test::FakePeerOwner::Answer;
    peers.InTurn = {Answer::Own, Answer::Other, Answer::Unknown, Answer::Own};
    const QByteArray request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<std::unique_ptr<HttpClient>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<HttpClient>(server.serverPort()));
        ASSERT_TRUE(clients.back()->Send(request));  // all waiting before the server looks
    }
    const bool served[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        const QByteArray answer = clients[size_t(i)]->ReadToEnd();
        EXPECT_EQ(answer.startsWith("HTTP/1.1 200 OK"), served[i]) << "client " << i;
        if (!served[i]) {
            EXPECT_EQ(answer, "") << "client " << i;
        }
    }
    EXPECT_EQ(requests.size(), 2);
    EXPECT_EQ(peers.WaitingWhenAsked.size(), 4);
    EXPECT_EQ(server.OpenConnections(), 0);
}

// The requests of connections taken together are all read before the first is answered, and are
// answered under one round; a request that is whole only later is answered in a round of its own.
TEST_F(LoopbackHttpServerTest, RequestsTakenTogetherAreAnsweredAsOneRound) {
    QList<quint64> rounds;
    QList<int> readBeforeAnswer;
    server.OnEvent = [&](LoopbackHttpServer::Event e, int) {
        if (e == LoopbackHttpServer::Event::DataReceived) readBeforeAnswer.append(int(rounds.size()));
    };
    server.OnRequest = [&](const QByteArray&) {
        rounds.append(server.ReadRound());
        return LoopbackHttpServer::Response{};
    };
    std::vector<std::unique_ptr<HttpClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<HttpClient>(server.serverPort()));
        ASSERT_TRUE(clients.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));  // all waiting first
    }
    for (auto& client : clients) EXPECT_TRUE(client->ReadToEnd().startsWith("HTTP/1.1 200 OK"));
    ASSERT_EQ(rounds.size(), 3);
    EXPECT_EQ(rounds, (QList<quint64>{rounds[0], rounds[0], rounds[0]}));
    EXPECT_EQ(readBeforeAnswer, (QList<int>{0, 0, 0}));

    HttpClient late(server.serverPort());
    late.Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n");
    ASSERT_TRUE(HttpClient::Until([&] { return server.OpenConnections() == 1; }));
    late.Send("ok");
    EXPECT_TRUE(late.ReadToEnd().startsWith("HTTP/1.1 200 OK"));
    ASSERT_EQ(rounds.size(), 4);
    EXPECT_GT(rounds[3], rounds[0]);
}

// A handler that closes the server leaves the connections taken with its own unanswered and
// closed.
TEST_F(LoopbackHttpServerTest, ConnectionsTakenWithOneThatClosesTheServerAreClosed) {
    server.OnRequest = [this](const QByteArray&) {
        server.CloseAll();
        return LoopbackHttpServer::Response{};
    };
    const quint16 port = server.serverPort();
    std::vector<std::unique_ptr<HttpClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<HttpClient>(port));
        ASSERT_TRUE(clients.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    ASSERT_TRUE(HttpClient::Until([&] { return !server.isListening(); }));
    for (int i = 1; i < 3; ++i) EXPECT_EQ(clients[size_t(i)]->ReadToEnd(), "") << "client " << i;
    EXPECT_EQ(server.OpenConnections(), 0);
}

TEST_F(LoopbackHttpServerTest, WithoutAnAdapterForOwnersNobodyIsServed) {
    LoopbackHttpServer blind(clock, nullptr);
    ASSERT_TRUE(blind.listen(QHostAddress::LocalHost, 0));
    bool asked = false;
    blind.OnRequest = [&](const QByteArray&) {
        asked = true;
        return LoopbackHttpServer::Response{};
    };
    HttpClient client(blind.serverPort());
    client.Send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(client.ReadToEnd(), "");
    EXPECT_FALSE(asked);
}

TEST_F(LoopbackHttpServerTest, AHandlerThatThrowsGets500AndTheServerGoesOn) {
    server.OnRequest = [](const QByteArray&) -> LoopbackHttpServer::Response { throw std::runtime_error("boom"); };
    EXPECT_TRUE(Exchange("GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 500 "));
    EXPECT_TRUE(server.isListening());
}

TEST_F(LoopbackHttpServerTest, EventsInTheirOrder) {
    QList<LoopbackHttpServer::Event> events;
    server.OnEvent = [&](LoopbackHttpServer::Event e, int) { events.append(e); };
    Exchange("GET / HTTP/1.1\r\n\r\n");
    using E = LoopbackHttpServer::Event;
    EXPECT_EQ(events, (QList<E>{E::ConnectionRequest, E::ConnectionAccepted, E::DataReceived, E::ResponseSent,
                                E::SendComplete}));
}

// A client that has sent its whole request and then said it sends no more still gets its answer.
TEST_F(LoopbackHttpServerTest, AClientThatStoppedSendingAfterItsRequestIsAnswered) {
    HttpClient client(server.serverPort());
    client.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    client.StopSending();
    EXPECT_TRUE(client.ReadToEnd().startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(server.OpenConnections(), 0);
}

namespace {

// One request over loopback in `family`, its socket made under the file-system user `uid` when
// given (root only), as another user's program would make it; everything the server sent back.
QByteArray ExchangeAs(int family, quint16 port, const QByteArray& request, std::optional<uid_t> uid = std::nullopt) {
    const int before = uid ? ::setfsuid(*uid) : 0;
    const int fd = ::socket(family, SOCK_STREAM, 0);
    if (uid) ::setfsuid(before);
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto& a = reinterpret_cast<sockaddr_in&>(address);
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof a;
    } else {
        auto& a = reinterpret_cast<sockaddr_in6&>(address);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        a.sin6_addr = in6addr_loopback;
        length = sizeof a;
    }
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size()) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            QCoreApplication::processEvents();
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            answer.append(buffer, n);
        }
    }
    ::close(fd);
    return answer;
}

}  // namespace

// With the system telling who holds the far end: the ends taken from accepting name the peer's
// socket rightly on IPv4 and IPv6 alike, so the user's own program is served and a socket made
// under another user is turned away unread.
TEST(LoopbackHttpServerOwners, TheSystemsAnswerOnBothFamilies) {
    test::ManualClock clock;
    LinuxPeerOwner owners;
    const QByteArray request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4" : "IPv6");
        LoopbackHttpServer server(clock, &owners);
        int served = 0;
        server.OnRequest = [&](const QByteArray&) {
            ++served;
            LoopbackHttpServer::Response r;
            r.Body = "page";
            return r;
        };
        if (!server.listen(family == AF_INET ? QHostAddress(QHostAddress::LocalHost)
                                             : QHostAddress(QHostAddress::LocalHostIPv6),
                           0)) {
            ASSERT_EQ(family, AF_INET6) << "no IPv4 loopback";
            continue;  // a machine without IPv6 loopback
        }
        EXPECT_TRUE(ExchangeAs(family, server.serverPort(), request).endsWith("\r\n\r\npage"));
        EXPECT_EQ(served, 1);
        if (::geteuid() != 0) continue;
        EXPECT_EQ(ExchangeAs(family, server.serverPort(), request, 65534), "");
        EXPECT_EQ(served, 1);
        EXPECT_EQ(server.OpenConnections(), 0);
    }
}
