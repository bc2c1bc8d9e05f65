#pragma once
#include <QTemporaryDir>

#include "FormsFixture.h"
#include "foundation/AppSettings.h"
#include "remote/FormsServer.h"

namespace tidepost::test {

// The forms server on the loopback, its forms folder holding an index page.
class FormsServerFixture : public FormsFixture {
protected:
    FormsServerFixture() {
        server.RuntimeFolder = runtime.path();
        server.Send = http.Send;
        SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", "0");
        Form("index.htm", "<%=REQUESTMOBILENO%>|<%=REQUESTSERVERPORT%>");
        f.gSession.SetMobileNumber(492012345);
    }
    void Start() {
        server.StartFormsServer();
        ASSERT_TRUE(server.IsListening());
        host = "127.0.0.1:" + QByteArray::number(server.BoundPort());
        origin = "http://" + host;
        cookie = "Cookie: TidepostForms=" + server.Cookie() + "\r\n";
    }
    // A request with these header lines (each ending CR LF) and body.
    QByteArray Request(const QByteArray& target, const QByteArray& headers, const QByteArray& body = {},
                       const QByteArray& method = "GET") {
        QByteArray head = method + " " + target + " HTTP/1.1\r\n" + headers;
        if (!body.isEmpty()) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        return head + "\r\n" + body;
    }
    int Status(const QByteArray& request) { return server.Answer(request).Status; }

    QTemporaryDir runtime;
    FormsServer server{f, m};
    QByteArray host, origin, cookie;
};

}  // namespace tidepost::test
