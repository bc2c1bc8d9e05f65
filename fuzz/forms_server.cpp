// Requests to the local forms server as a browser or any other local program could send them:
// the framing takes a request whole or refuses it, never longer than its limits or its length;
// the handler answers every request, reads no file outside the forms folder, and sends at most
// one message per request. Over a real loopback connection the server answers every request it
// takes, whether the answer comes at once (a refusal, a page held in memory) or later (a page or
// a message read on the data disk's writer), or at the latest its deadline, and gives the
// connection's place back. The server's own checks let nothing reach the handler without the
// cookie, and no answer gives the key away.
//
// Input: the bytes received on one connection. For the server's checks, "{host}", "{origin}",
// "{cookie}" and "{key}" stand for the running server's values, so inputs can get past them.
#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FuzzWorld.h"
#include "foundation/AppSettings.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/LoopbackHttpServer.h"
#include "remote/FormsFolderCopy.h"
#include "remote/FormsServer.h"
#include "remote/HttpServerProcessing.h"
#include "support/SettleWrites.h"

TIDEPOST_FUZZ_START_QT

namespace {

using namespace tidepost;

constexpr int kHead = 512, kBody = 1024;  // small limits, so inputs reach them

void CheckFraming(const QByteArray& bytes) {
    using Framing = LoopbackHttpServer::Framing;
    const Framing framing = LoopbackHttpServer::Frame(bytes, kHead, kBody);
    if (framing.Result == Framing::Whole) {
        if (framing.Length > bytes.size() || framing.Length > kHead + kBody) fuzz::Broken("a request beyond its bytes or limits");
        const Framing again = LoopbackHttpServer::Frame(QByteArrayView(bytes).first(framing.Length), kHead, kBody);
        if (again.Result != Framing::Whole || again.Length != framing.Length) fuzz::Broken("a whole request is not whole alone");
        if (framing.Length > 0 &&
            LoopbackHttpServer::Frame(QByteArrayView(bytes).first(framing.Length - 1), kHead, kBody).Result == Framing::Whole)
            fuzz::Broken("a request was whole before its last byte");
    } else if (framing.Result == Framing::Refused) {
        if (framing.Status != 400 && framing.Status != 413 && framing.Status != 431) fuzz::Broken("an unknown refusal");
    } else if (bytes.size() > kHead + kBody + 4 && bytes.indexOf("\r\n\r\n") < 0) {
        fuzz::Broken("an endless head is waited for");
    }
    if (framing.HeadLength > 0 && (framing.HeadLength > kHead || bytes.left(framing.HeadLength).indexOf("\r\n\r\n") !=
                                                                    framing.HeadLength - 4))
        fuzz::Broken("a head ends elsewhere than at its first empty line");
}

// A client of the server in this process: it sends the request as far as the connection takes
// it, and gathers the answer until the server closes.
class Client {
public:
    explicit Client(quint16 port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The listening socket takes it before the server accepts.
        m_connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    bool Connected() const { return m_connected; }
    bool Closed() const { return m_closed; }
    const QByteArray& Answer() const { return m_answer; }
    // Sends what the connection takes of the rest, and reads what came; never waits.
    void Step(const QByteArray& request) {
        while (!m_closed && m_sent < request.size()) {
            const ssize_t n = ::send(m_fd, request.constData() + m_sent, size_t(request.size() - m_sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            m_sent += n;
        }
        char buffer[8192];
        while (!m_closed) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                m_answer.append(buffer, n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
            m_closed = true;
        }
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    qsizetype m_sent = 0;
    QByteArray m_answer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckFraming(bytes);

    fuzz::FuzzWorld w;
    Link link{w.f};
    Messages m{w.f, link};
    QDir().mkpath(w.platform.DataFolder() + "/html/forms");
    QDir().mkpath(w.platform.DataFolder() + "/Inbox");
    QDir().mkpath(w.platform.DataFolder() + "/sent items");
    w.f.gInboxDir = w.platform.DataFolder() + "/Inbox/";
    w.f.gOutboxDir = w.platform.DataFolder() + "/sent items/";
    w.platform.WriteDataFile("Tidepost.ini", "[Secret]\r\nSECRET-SETTING\r\n[End Of File]\r\n");
    w.platform.WriteDataFile("html/index.htm", "<%=REQUESTSHIPNAME%><%=REQUESTOUTBOX 5%><%=REQUESTINBOX%>");
    w.platform.WriteDataFile("html/plain.htm", "<html>plain</html>");
    w.platform.WriteDataFile("html/forms/order.htm", "<html>order</html>");
    w.platform.WriteDataFile("Inbox/26011501.in", "Hello");
    w.platform.WriteDataFile("sent items/OUT.IDX", "a.out;x;102;E;1;2;3;4;Delivered;0;0;0;0;0;0;0;0;A;;;S\r\n");
    // The forms folder's pages held in memory, as the Forms menu hands them to the server.
    FormsFolderCopy copy(w.f, 64);
    copy.ReadAgain(w.platform.DataFolder() + "/html");
    test::SettleWrites(w.f.Writes);

    // The request handler on its own, without the server's checks.
    cHttpServerProcessing http(w.f, m);
    http.Folder = &copy;
    int sends = 0;
    http.Send = [&](bool, const QString&, quint8, const QString&, QString&, QString& ref) -> qint16 {
        ++sends;
        ref = "26011501.out";
        return 1000;
    };
    QString answer = http.ProcessData(w.f.Os.Codec.Decode(bytes));
    // A page not held and a message page come once the writer has read their files.
    if (const auto later = http.Later) {
        later->Take([&answer](const cHttpServerProcessing::Body& body) { answer = body.Text; });
        test::SettleWrites(w.f.Writes);
        later->Take({});
    }
    if (answer.contains(QLatin1String("SECRET-SETTING"))) fuzz::Broken("a file outside the forms folder was served");
    if (sends > 1) fuzz::Broken("one request sent more than one message");
    if (answer.contains(QLatin1String("<script>")) && !answer.startsWith(QLatin1String("<script type=")))
        fuzz::Broken("request text became a script");

    // The real server: the request over a loopback connection, framed, checked and answered.
    FormsServer server(w.f, m);
    server.RuntimeFolder = w.platform.DataFolder();
    server.Folder = &copy;
    SaveAppSetting(w.f, w.f.gProductName, "ElectronicForms", "LocalPort", "0");
    int serverSends = 0;
    server.Send = [&](bool, const QString&, quint8, const QString&, QString&, QString& ref) -> qint16 {
        ++serverSends;
        ref = "26011501.out";
        return 1000;
    };
    server.StartFormsServer();
    if (!server.IsListening()) return 0;
    LoopbackHttpServer& loopback = *server.Server();
    loopback.HeaderLimit = kHead;
    loopback.BodyLimit = kBody;
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.BoundPort());
    QByteArray request = bytes;
    request.replace("{host}", host).replace("{origin}", "http://" + host);
    request.replace("{cookie}", server.Cookie()).replace("{key}", server.Key());

    Client client(server.BoundPort());
    if (!client.Connected()) return 0;
    const auto pump = [&] {
        for (int round = 0; round < 6 && !client.Closed(); ++round) {
            client.Step(request);
            QCoreApplication::processEvents();
            test::SettleWrites(w.f.Writes);
            client.Step(request);
        }
    };
    pump();
    // A request still coming, or an answer still awaited, meets its deadline on the server's clock.
    for (const qint64 step : {loopback.HeadDeadlineMs, loopback.DeadlineMs, loopback.LaterDeadlineMs, 2 * loopback.DeadlineMs}) {
        if (client.Closed()) break;
        w.platform.Clock.AdvanceMs(step);
        loopback.CheckDeadlines();
        pump();
    }
    if (!client.Closed()) fuzz::Broken("a request was neither answered nor closed");
    if (!client.Answer().startsWith("HTTP/1.1 ")) fuzz::Broken("a request was closed without an answer");
    if (loopback.OpenConnections() != 0) fuzz::Broken("a connection answered kept its place");

    const QByteArray& response = client.Answer();
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    const QByteArray head = response.left(headEnd < 0 ? response.size() : headEnd);
    if (response.contains("SECRET-SETTING")) fuzz::Broken("the server served a file outside the forms folder");
    if (server.Handler() && !request.contains(server.Cookie())) fuzz::Broken("a request without the cookie was handled");
    if (serverSends > 0 && !request.contains(server.Cookie())) fuzz::Broken("a send without the cookie");
    if (serverSends > 1) fuzz::Broken("one request sent more than one message through the server");
    if (head.contains(server.Key())) fuzz::Broken("a header line gives the key away");
    if (!request.contains(server.Key()) && response.contains(server.Key())) fuzz::Broken("an answer gives the key away");
    return 0;
}
