// Requests to the local forms server as a browser or any other local program could send them:
// the framing takes a request whole or refuses it, never longer than its limits or its length;
// the handler answers every request, reads no file outside the forms folder, and sends at most
// one message per request. The server's own checks let nothing reach the handler without the
// cookie, and no answer gives the key away.
//
// Input: the bytes received on one connection. For the server's checks, "{host}", "{origin}",
// "{cookie}" and "{key}" stand for the running server's values, so inputs can get past them.
#include <QDir>

#include "FuzzWorld.h"
#include "foundation/AppSettings.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/LoopbackHttpServer.h"
#include "remote/FormsServer.h"
#include "remote/HttpServerProcessing.h"
#include "support/SettleWrites.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    constexpr int kHead = 512, kBody = 1024;  // small limits, so inputs reach them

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

    fuzz::FuzzWorld w;
    Link link{w.f};
    Messages m{w.f, link};
    QDir().mkpath(w.platform.DataFolder() + "/html");
    QDir().mkpath(w.platform.DataFolder() + "/Inbox");
    QDir().mkpath(w.platform.DataFolder() + "/sent items");
    w.f.gInboxDir = w.platform.DataFolder() + "/Inbox/";
    w.f.gOutboxDir = w.platform.DataFolder() + "/sent items/";
    w.platform.WriteDataFile("Tidepost.ini", "[Secret]\r\nSECRET-SETTING\r\n[End Of File]\r\n");
    w.platform.WriteDataFile("html/index.htm", "<%=REQUESTSHIPNAME%><%=REQUESTOUTBOX 5%><%=REQUESTINBOX%>");
    w.platform.WriteDataFile("sent items/OUT.IDX", "a.out;x;102;E;1;2;3;4;Delivered;0;0;0;0;0;0;0;0;A;;;S\r\n");
    cHttpServerProcessing http(w.f, m);
    int sends = 0;
    http.Send = [&](bool, const QString&, quint8, const QString&, QString&, QString& ref) -> qint16 {
        ++sends;
        ref = "26011501.out";
        return 1000;
    };
    QString answer = http.ProcessData(w.f.Os.Codec.Decode(bytes));
    // A message page comes once the writer has read its file.
    if (const auto later = http.Later) {
        later->Take([&answer](const cHttpServerProcessing::Body& body) { answer = body.Text; });
        test::SettleWrites(w.f.Writes);
        later->Take({});
    }
    if (answer.contains(QLatin1String("SECRET-SETTING"))) fuzz::Broken("a file outside the forms folder was served");
    if (sends > 1) fuzz::Broken("one request sent more than one message");
    if (answer.contains(QLatin1String("<script>")) && !answer.startsWith(QLatin1String("<script type=")))
        fuzz::Broken("request text became a script");

    FormsServer server(w.f, m);
    server.RuntimeFolder = w.platform.DataFolder();
    SaveAppSetting(w.f, w.f.gProductName, "ElectronicForms", "LocalPort", "0");
    int serverSends = 0;
    server.Send = [&](bool, const QString&, quint8, const QString&, QString&, QString& ref) -> qint16 {
        ++serverSends;
        ref = "26011501.out";
        return 1000;
    };
    server.StartFormsServer();
    if (!server.IsListening()) return 0;
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.BoundPort());
    QByteArray request = bytes;
    request.replace("{host}", host).replace("{origin}", "http://" + host);
    request.replace("{cookie}", server.Cookie()).replace("{key}", server.Key());
    const LoopbackHttpServer::Response response = server.Answer(request);
    if (server.Handler() && !request.contains(server.Cookie())) fuzz::Broken("a request without the cookie was handled");
    if (serverSends > 0 && !request.contains(server.Cookie())) fuzz::Broken("a send without the cookie");
    for (const QByteArray& line : response.Headers)
        if (line.contains(server.Key())) fuzz::Broken("a header line gives the key away");
    if (!request.contains(server.Key()) && response.Body.contains(server.Key())) fuzz::Broken("an answer gives the key away");
    return 0;
}
