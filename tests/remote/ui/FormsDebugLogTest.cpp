#include <QDir>
#include <gtest/gtest.h>

#include "foundation/ui/DebugLogWindow.h"
#include "foundation/ui/FoundationUi.h"
#include "remote/FormsServerFixture.h"
#include "support/HttpClient.h"

using namespace tidepost;
using test::HttpClient;

// The forms server's lines in the debug log window, as the operator reads them there.

namespace {

struct FormsServerTest : test::FormsServerFixture {
    FoundationUi ui{f};
};

struct Requests : test::FormsFixture {
    FoundationUi ui{f};
};

}  // namespace

TEST_F(FormsServerTest, OverTheLoopbackWithTheDebugLog) {
    Start();
    ui.DebugLog.get();  // open, so its lines are kept
    HttpClient client(server.BoundPort());
    client.Send("GET / HTTP/1.1\r\nHost: " + host + "\r\n" + cookie + "\r\n");
    const QByteArray answer = client.ReadToEnd();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=windows-1252\r\n"));
    EXPECT_TRUE(answer.endsWith("\r\n\r\n492012345|" + QByteArray::number(server.BoundPort())));
    EXPECT_EQ(server.FormsConnectionCount, 0);
    QStringList lines;
    for (const QString& line : ui.DebugLog.get().Text().split('\n', Qt::SkipEmptyParts)) lines << line.mid(21);
    EXPECT_EQ(lines, (QStringList{"Winsock connection request...", "Winsock state: Listening", "Winsock connection accepted",
                                  "Winsock data received...", "/", "Winsock response sent",
                                  "Winsock send complete and connection closed"}));
    // Starting again while it listens keeps the port.
    const quint16 port = server.BoundPort();
    server.StartFormsServer();
    EXPECT_EQ(server.BoundPort(), port);
}

// Another user's program may hold the user's cookie (the browser hands it to any server on this
// host): with it and the right origin, its send is still turned away before anything is read.
TEST_F(FormsServerTest, AnotherUsersProgramGetsNothing) {
    Start();
    const QByteArray body = "MSGADDRESS=ops%40ship.example&MSGSUBJECT=Catch&MSGTEXT=ok";
    const QByteArray send = "POST /TXMESSAGE HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin + "\r\n" + cookie +
                            "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const auto debugLines = [this] {
        QStringList lines;
        for (const QString& line : ui.DebugLog.get().Text().split('\n', Qt::SkipEmptyParts)) lines << line.mid(21);
        return lines;
    };
    using Answer = test::FakePeerOwner::Answer;
    for (Answer says : {Answer::Other, Answer::Unknown}) {
        SCOPED_TRACE(says == Answer::Other ? "another user" : "owner unknown");
        platform.PeerOwner.Says = says;
        const qsizetype before = debugLines().size();
        HttpClient client(server.BoundPort());
        client.Send(send);
        EXPECT_EQ(client.ReadToEnd(), "");
        EXPECT_TRUE(sends.isEmpty());
        EXPECT_EQ(server.FormsConnectionCount, 0);
        EXPECT_EQ(debugLines().mid(before), (QStringList{"Winsock connection request...", "Winsock state: Listening",
                                                         "Winsock connection refused: not a program of this user"}));
    }
    platform.PeerOwner.Says = Answer::Own;
    HttpClient own(server.BoundPort());
    own.Send(send);
    EXPECT_TRUE(own.ReadToEnd().startsWith("HTTP/1.1 200 OK"));
    EXPECT_EQ(sends.size(), 1);
}

TEST_F(Requests, AFailureInsideACommandAnswersUnknownError) {
    ui.DebugLog.get();  // open, so its lines are kept
    // An outbox log that cannot be read.
    ASSERT_TRUE(QDir().mkpath(platform.DataFolder() + "/sent items/OUT.IDX"));
    LoadSentItems();
    EXPECT_EQ(Get("/REQUESTMSGSTATUS?REF=x"), "Unknown error");
    EXPECT_TRUE(ui.DebugLog.get().Text().contains("Request failed"));
}
