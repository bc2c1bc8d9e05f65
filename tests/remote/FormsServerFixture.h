#pragma once
#include <QTemporaryDir>
#include <memory>
#include <optional>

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
    // The answer to `request`, also one that comes once the writer has read what it needs.
    LoopbackHttpServer::Response Answered(const QByteArray& request) {
        const std::shared_ptr<cHttpServerProcessing::LaterAnswer> before =
            server.Handler() ? server.Handler()->Later : nullptr;
        std::optional<LoopbackHttpServer::Response> later;
        const LoopbackHttpServer::Response now =
            server.Answer(request, [&later](const LoopbackHttpServer::Response& r) { later = r; });
        const std::shared_ptr<cHttpServerProcessing::LaterAnswer> taken =
            server.Handler() ? server.Handler()->Later : nullptr;
        if (!taken || taken == before) return now;
        SettleWrites(f.Writes);
        EXPECT_TRUE(later.has_value()) << "no answer came";
        // The answer's place goes before the test's locals do.
        taken->Take({});
        return later.value_or(now);
    }
    int Status(const QByteArray& request) { return Answered(request).Status; }

    QTemporaryDir runtime;
    FormsServer server{f, m};
    QByteArray host, origin, cookie;
};

}  // namespace tidepost::test
