/*
 * Drives the forms server through its request checks and its life on the loopback. It covers which
 * browser requests are answered, how the keyed address trades the key for a cookie, and where the
 * key file goes and with what mode. It also covers how port settings and a blocked port are
 * handled, and how answers wait on the data disk. Most cases call the fixture's Start, which binds
 * and then derives host, origin and cookie from the bound port. Answered and Status run a request
 * inside the process, while HttpClient goes over a real socket so that connection counts,
 * deadlines and held disk work can be watched.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FormsServerFixture.h"
#include "foundation/AppSettings.h"
#include "platform/FlockInstanceLock.h"
#include "remote/FormsServer.h"
#include "foundation/Definitions.h"
#include "foundation/IspRecord.h"
#include "support/HeldFlushes.h"
#include "support/FakeLinkWindow.h"
#include "support/HttpClient.h"
#include "support/HungFolder.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/PeriodicPolls.h"

using namespace tidepost;
using test::HttpClient;

namespace {

using FormsServerTest = test::FormsServerFixture;

}  // namespace

TEST(WinsockStateNames, Table) {
    const char* names[] = {"Closed",  "Open",      "Listening", "Connection pending", "Resolving host", "Host resolved",
                           "Connecting", "Connected", "Closing",   "Error"};
    // The ten states 0 to 9 have names in this order; 10 and -1, just outside the range on each
    // side, both give Unknown.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(WinsockStateName(i), names[i]);
    EXPECT_EQ(WinsockStateName(10), "Unknown");
    EXPECT_EQ(WinsockStateName(-1), "Unknown");
}

TEST_F(FormsServerTest, OnlyTheUsersOwnBrowserIsAnswered) {
    Start();
    // These fields would make a message if a send got through, so a refused send shows as an empty
    // sends list.
    const QByteArray txBody = "MSGADDRESS=ops%40ship.example&MSGSUBJECT=Catch&name=Smith&MSGTEXT=ok";
    const QByteArray localhost = "localhost:" + QByteArray::number(server.BoundPort());
    // The host must carry the bound port, and the cookie must be the HMAC, not the key itself. An
    // Origin or Sec-Fetch-Site header, where present, must name this server: only same-origin or
    // none pass, not same-site. A send also needs its Origin, or a Referer whose origin is
    // followed by a slash, so a prefix such as origin.evil.example fails.
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    } cases[] = {
        {"own host and cookie", Request("/", "Host: " + host + "\r\n" + cookie), 200},
        {"localhost", Request("/", "Host: " + localhost + "\r\n" + cookie), 200},
        {"no cookie", Request("/", "Host: " + host + "\r\n"), 403},
        {"a wrong cookie", Request("/", "Host: " + host + "\r\nCookie: TidepostForms=00\r\n"), 403},
        {"the key as the cookie", Request("/", "Host: " + host + "\r\nCookie: TidepostForms=" + server.Key() + "\r\n"), 403},
        {"no host", Request("/", cookie), 403},
        {"a foreign host", Request("/", "Host: evil.example:" + QByteArray::number(server.BoundPort()) + "\r\n" + cookie), 403},
        {"our host without its port", Request("/", "Host: 127.0.0.1\r\n" + cookie), 403},
        {"another port", Request("/", "Host: 127.0.0.1:1\r\n" + cookie), 403},
        {"a foreign origin", Request("/", "Host: " + host + "\r\nOrigin: http://evil.example\r\n" + cookie), 403},
        {"the null origin", Request("/", "Host: " + host + "\r\nOrigin: null\r\n" + cookie), 403},
        {"own origin", Request("/", "Host: " + host + "\r\nOrigin: " + origin + "\r\n" + cookie), 200},
        {"cross-site fetch", Request("/", "Host: " + host + "\r\nSec-Fetch-Site: cross-site\r\n" + cookie), 403},
        {"same-site fetch", Request("/", "Host: " + host + "\r\nSec-Fetch-Site: same-site\r\n" + cookie), 403},
        {"same-origin fetch", Request("/", "Host: " + host + "\r\nSec-Fetch-Site: same-origin\r\n" + cookie), 200},
        {"typed by the user", Request("/", "Host: " + host + "\r\nSec-Fetch-Site: none\r\n" + cookie), 200},
        {"a send with its origin",
         Request("/TXMESSAGE", "Host: " + host + "\r\nOrigin: " + origin + "\r\n" + cookie, txBody, "POST"), 200},
        {"a send with a same-origin referer",
         Request("/TXMESSAGE", "Host: " + host + "\r\nReferer: " + origin + "/order.htm\r\n" + cookie, txBody, "POST"), 200},
        {"a send with neither", Request("/TXMESSAGE", "Host: " + host + "\r\n" + cookie, txBody, "POST"), 403},
        {"a send with a foreign referer",
         Request("/TXMESSAGE", "Host: " + host + "\r\nReferer: http://evil.example/\r\n" + cookie, txBody, "POST"), 403},
        {"a send whose referer only starts like ours",
         Request("/TXMESSAGE", "Host: " + host + "\r\nReferer: " + origin + ".evil.example/\r\n" + cookie, txBody, "POST"), 403},
        {"a send behind an odd request line", "GETX\r\nZ /TXMESSAGE\r\nHost: " + host + "\r\n" + cookie + "\r\n" + txBody, 403},
        {"a send from a foreign origin",
         Request("/TXMESSAGE", "Host: " + host + "\r\nOrigin: http://evil.example\r\n" + cookie, txBody, "POST"), 403},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a 403 proves that this very request reached no send, not only
        // that its status was refused.
        sends.clear();
        EXPECT_EQ(Status(c.request), c.status) << c.what;
        if (c.status == 403) {
            EXPECT_TRUE(sends.isEmpty()) << c.what;
        }
    }
}

TEST_F(FormsServerTest, TheKeyedAddressHandsOutTheCookie) {
    Start();
    // A wrong key is refused, and no cookie is needed to be refused.
    const LoopbackHttpServer::Response wrong =
        server.Answer(Request(QByteArray(FormsServer::kKeyPath) + "0123", "Host: " + host + "\r\n"));
    EXPECT_EQ(wrong.Status, 403);
    // The right key needs no cookie and is answered even on a cross-site fetch: this is the one
    // address that gives the browser its cookie.
    const LoopbackHttpServer::Response r = server.Answer(
        Request(QByteArray(FormsServer::kKeyPath) + server.Key() + "?form=forms%2Fmy%20order.htm", "Host: " + host +
                "\r\nSec-Fetch-Site: cross-site\r\n"));
    EXPECT_EQ(r.Status, 200);
    // HttpOnly keeps the cookie from page scripts, and SameSite=Strict keeps it off requests
    // started by other sites.
    EXPECT_TRUE(r.Headers.contains("Set-Cookie: TidepostForms=" + server.Cookie() + "; Path=/; HttpOnly; SameSite=Strict"));
    // A cookie passed on tells nothing of the key: it is an HMAC of the key.
    EXPECT_EQ(server.Cookie(), QMessageAuthenticationCode::hash("Tidepost forms cookie", server.Key(),
                                                                QCryptographicHash::Sha256).toHex());
    EXPECT_FALSE(server.Cookie().contains(server.Key()));
    // Neither any header line nor the redirect body may hold the key, so it cannot leak from this
    // answer.
    for (const QByteArray& line : r.Headers) EXPECT_FALSE(line.contains(server.Key())) << line.toStdString();
    EXPECT_FALSE(r.Body.contains(server.Key()));
    // The form name is decoded from the query and written back percent-encoded after one leading
    // slash: forms%2Fmy%20order.htm gives url=/forms/my%20order.htm.
    EXPECT_TRUE(r.Body.contains("url=/forms/my%20order.htm\"")) << r.Body.toStdString();
    // A form name cannot lead the page elsewhere.
    const LoopbackHttpServer::Response away = server.Answer(
        Request(QByteArray(FormsServer::kKeyPath) + server.Key() + "?form=%2F%2Fevil.example%2F%22%3E", "Host: " + host + "\r\n"));
    // //evil.example/"> comes out as /evil.example/%22%3E. The leading slashes collapse into one,
    // so the refresh stays on this host, and the quote and angle bracket stay encoded so the
    // attribute cannot be closed.
    EXPECT_TRUE(away.Body.contains("url=/evil.example/%22%3E\"")) << away.Body.toStdString();
}

TEST_F(FormsServerTest, AnswersCarryTypesAndTheBoundPort) {
    Start();
    Form("style.css", "p{}");
    // index.htm holds the mobile-number and server-port tags the fixture wrote; the port filled in
    // is the bound one, not the setting of 0.
    const LoopbackHttpServer::Response page = Answered(Request("/", "Host: " + host + "\r\n" + cookie));
    EXPECT_EQ(page.Status, 200);
    EXPECT_EQ(page.Reason, "OK");
    // Files get their type from the extension and command answers are HTML, all with the
    // windows-1252 charset.
    EXPECT_EQ(page.ContentType, "text/html; charset=windows-1252");
    EXPECT_EQ(page.Body, "492012345|" + QByteArray::number(server.BoundPort()));
    EXPECT_EQ(Answered(Request("/style.css", "Host: " + host + "\r\n" + cookie)).ContentType,
              "text/css; charset=windows-1252");
    EXPECT_EQ(Answered(Request("/REQUESTMSGSTATUS", "Host: " + host + "\r\n" + cookie)).ContentType,
              "text/html; charset=windows-1252");
    // An empty file answers "No data in file".
    Form("empty.htm", "");
    EXPECT_EQ(Answered(Request("/empty.htm", "Host: " + host + "\r\n" + cookie)).Body, "No data in file");
}

TEST_F(FormsServerTest, ItListensOnLoopbackOnlyAndTheRedirectFileIsTheUsersAlone) {
    // A request to bind all interfaces is not obeyed: the server still binds the loopback and
    // writes the refused address to the error log.
    SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalIP", "0.0.0.0");
    Start();
    EXPECT_EQ(server.BoundAddress(), "127.0.0.1");
    EXPECT_TRUE(platform.ReadDataFile("ErrorLog.txt").contains("'0.0.0.0'"));
    EXPECT_EQ(server.Key().size(), 32);
    const QString file = runtime.path() + "/Tidepost-forms.html";
    ASSERT_EQ(server.RedirectFile(), file);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // Mode 0600, so no other user can read the key from the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile redirect(file);
    ASSERT_TRUE(redirect.open(QIODevice::ReadOnly));
    // The file leads the browser to origin, key path and key, the keyed address that hands out the
    // cookie.
    EXPECT_TRUE(redirect.readAll().contains(origin + FormsServer::kKeyPath + server.Key()));
    // BrowserAddress points at the local file and carries the form as its percent-encoded
    // fragment, so a space becomes %20 and the key never appears in the address given to the
    // browser.
    const QUrl url = server.BrowserAddress("forms/my order.htm");
    EXPECT_EQ(url.toLocalFile(), file);
    EXPECT_EQ(url.fragment(QUrl::FullyEncoded), "forms/my%20order.htm");
    EXPECT_FALSE(url.toString().contains(server.Key())) << "the key stays off the command line";
    // FormAddress is the http address on the bound origin, with the same encoding of the name.
    EXPECT_EQ(server.FormAddress("forms/my order.htm"), origin + "/forms/my%20order.htm");
    // Shutting down removes the key file as well as closing the listener.
    server.ShutDown();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(server.IsListening());
}

namespace {

// The runtime folders a start may meet: $XDG_RUNTIME_DIR names `xdg` (made with `xdgMode`), and
// the user's stand-in that Qt makes lies in a temporary folder of the test's own.
struct RuntimeEnvironment {
    QTemporaryDir temp;
    // The prior values are kept, a null one meaning the variable was unset, so the destructor puts
    // back exactly what was there.
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray oldTemp = qgetenv("TMPDIR");
    QString xdg = temp.path() + "/xdg";
    QString standIn = temp.path() + "/runtime-" + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);

    explicit RuntimeEnvironment(mode_t xdgMode) {
        EXPECT_TRUE(QDir().mkpath(xdg));
        // chmod after mkpath gives the exact mode a case wants, which mkpath alone would leave to
        // the umask.
        EXPECT_EQ(::chmod(QFile::encodeName(xdg).constData(), xdgMode), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    ~RuntimeEnvironment() {
        if (oldRuntime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldTemp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTemp);
    }
    // A file of another user (nobody's, where the test may give it away) under `name` in `folder`.
    static void Plant(const QString& folder, const QString& name) {
        // The chown below has its result ignored: where the test may not give the file away it
        // stays the test's own, and the case still checks that its content and owner are left as
        // they were.
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("planted");
        file.close();
        (void)!::chown(QFile::encodeName(file.fileName()).constData(), 65534, 65534);
    }
};

}  // namespace

// The key file goes beside the single-copy lock, into a runtime folder that only the user can
// write: a shared $XDG_RUNTIME_DIR (whose file name another user may have taken first) is passed
// over. Where the file cannot be written at all, the operator is told, with its name.
TEST_F(FormsServerTest, TheKeyFileGoesToTheUsersOwnRuntimeFolderOrIsToldUnwritten) {
    // The key file's name, shared by every case and by the planted files.
    const QString name = FormsServer::kRedirectFileName;
    struct Case {
        const char* what;
        mode_t xdgMode;
        std::function<void(RuntimeEnvironment&)> before;
        QString RuntimeEnvironment::*folder;  // where the key file goes; null: nowhere
        QString toldFile;                     // where it goes nowhere: the file the box names
    };
    const Case cases[] = {
        {"$XDG_RUNTIME_DIR is the user's own", 0700, nullptr, &RuntimeEnvironment::xdg, {}},
        {"a shared $XDG_RUNTIME_DIR whose name another user took", 01777,
         [&](RuntimeEnvironment& env) { RuntimeEnvironment::Plant(env.xdg, name); }, &RuntimeEnvironment::standIn, {}},
        {"a shared $XDG_RUNTIME_DIR, its name free", 0777, nullptr, &RuntimeEnvironment::standIn, {}},
        {"no runtime folder of the user's own", 01777,
         [](RuntimeEnvironment& env) { RuntimeEnvironment::Plant(env.temp.path(), QFileInfo(env.standIn).fileName()); },
         nullptr, name},
        {"its name taken by a folder", 0700,
         [&](RuntimeEnvironment& env) { ASSERT_TRUE(QDir().mkpath(env.xdg + "/" + name + "/inside")); }, nullptr,
         "xdg/" + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeEnvironment env(c.xdgMode);
        if (c.before) c.before(env);
        // A failed ASSERT inside a before step only leaves the lambda, so the test is stopped
        // here.
        if (HasFatalFailure()) return;
        QFile xdgFile(env.xdg + "/" + name);
        // Taken before the start, so the planted file's content and owner can be compared after
        // it.
        const bool wasPlanted = xdgFile.exists() && QFileInfo(xdgFile).isFile();
        const uint plantedOwner = QFileInfo(xdgFile).ownerId();

        // A server of its own, without the RuntimeFolder the fixture sets, so it picks its folder
        // from the environment made above.
        FormsServer own{f, m};
        own.StartFormsServer();
        // The server listens whether or not the key file could be written.
        ASSERT_TRUE(own.IsListening());
        const QStringList told = QueuedTexts();
        if (c.folder) {
            const QString file = env.*c.folder + "/" + name;
            EXPECT_EQ(own.RedirectFile(), file);
            QFile redirect(file);
            EXPECT_TRUE(redirect.open(QIODevice::ReadOnly) &&
                        redirect.readAll().contains(FormsServer::kKeyPath + own.Key()));
            struct stat st {};
            EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            // The file belongs to the user, not to the owner of a planted file.
            EXPECT_EQ(st.st_uid, ::geteuid());
            EXPECT_TRUE(told.isEmpty()) << told.join("|").toStdString();
            // The single-copy lock is found in the same folder.
            FlockInstanceLock lock;
            // A single-copy lock claimed now lands in the folder the key file chose.
            EXPECT_EQ(lock.Claim({}).outcome, InstanceClaim::Claimed);
            EXPECT_EQ(QFileInfo(lock.FilePath()).absolutePath(), env.*c.folder);
        } else {
            EXPECT_TRUE(own.RedirectFile().isEmpty());
            // A told name with a slash is relative to the temporary folder; a bare name is told as
            // it is.
            const QString path = c.toldFile.contains('/') ? env.temp.path() + "/" + c.toldFile : c.toldFile;
            const QString text = told.value(0);
            EXPECT_EQ(told.size(), 1);
            // Exactly one notice, naming the file that could not be written and opened with the
            // failing method's name.
            EXPECT_TRUE(text.contains("the key file '" + path + "' could not be written")) << text.toStdString();
            EXPECT_TRUE(text.startsWith("(FormsServer.StartFormsServer) Error '")) << text.toStdString();
        }
        // Where another's file was there before, the start neither rewrote it nor took it over.
        if (wasPlanted) {
            EXPECT_TRUE(xdgFile.open(QIODevice::ReadOnly) && xdgFile.readAll() == "planted")
                << "another user's file is left alone";
            EXPECT_EQ(QFileInfo(xdgFile).ownerId(), plantedOwner);
        }
        own.ShutDown();
        // Only a written key file has anything to remove at shutdown.
        if (c.folder) {
            EXPECT_FALSE(QFileInfo::exists(env.*c.folder + "/" + name));
        }
    }
}

TEST_F(FormsServerTest, PortSettings) {
    struct Case {
        QString setting;
        bool boundAnywhere;  // a port the system chose
        QString stored;
    } cases[] = {{"0", true, "0"}, {"not a number", true, "not a number"}, {"-5", false, "80"}, {"70000", false, "80"}};
    // A setting of 0 and an unreadable setting both let the system pick the port and leave the
    // setting as it was. A number outside the port range, such as -5 or 70000, falls back to 80
    // and asks for 80 to be stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // A null flag pointer is accepted where the caller does not want the setting stored.
        EXPECT_EQ(FormsServer::LocalPortValue(c.setting, nullptr) == 0, c.boundAnywhere);
        bool store80 = false;
        const int port = FormsServer::LocalPortValue(c.setting, &store80);
        // The flag is raised only for out-of-range settings, so only they end up stored as 80.
        EXPECT_EQ(store80 ? QString("80") : c.setting, c.stored);
        if (!c.boundAnywhere) {
            EXPECT_EQ(port, 80);
        }
    }
    // A valid port is used as written.
    EXPECT_EQ(FormsServer::LocalPortValue("8080", nullptr), 8080);
}

TEST_F(FormsServerTest, APortInUseQueuesTheBlockedPortText) {
    QTcpServer other;
    // Port 0 lets the system give the other listener a free port; the setting then names that
    // port, so the start finds it in use.
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", QString::number(other.serverPort()));
    server.StartFormsServer();
    // The failed start leaves the server not listening and queues exactly one notice with the
    // address and port.
    EXPECT_FALSE(server.IsListening());
    const QString port = QString::number(other.serverPort());
    EXPECT_EQ(QueuedTexts(), QStringList{
        "Electronic forms in the Forms menu cannot be used: another program on this computer\r\nhas blocked access "
        "to IP address '127.0.0.1' port '" + port + "'.\r\nThe forms can be used once the program blocking access is "
        "closed."});
    // In Russian the notice is Russian, with the same address and port.
    f.Strings.CurrentLanguageId = 1049;
    server.StartFormsServer();
    // Set back straight after the start: the notice takes the language current while the start
    // ran.
    f.Strings.CurrentLanguageId = 1033;
    const QStringList russian = QueuedTexts();
    ASSERT_EQ(russian.size(), 1);
    EXPECT_TRUE(russian.front().startsWith(QString::fromUtf8("Электронные формы"))) << russian.front().toStdString();
    EXPECT_TRUE(russian.front().contains(QString::fromUtf8("'127.0.0.1', порт '") + port + "'"));
    other.close();
    // Once the port is free a later start succeeds, so a failed start can be retried.
    server.StartFormsServer();
    EXPECT_TRUE(server.IsListening());
}

TEST_F(FormsServerTest, TheDoneWhenSendAndItsRefusals) {
    Start();
    const QByteArray body = "MSGADDRESS=ops%40ship.example&MSGSUBJECT=Catch&name=Smith&MSGTEXT=ok";
    HttpClient client(server.BoundPort());
    // Headers only: Content-Length announces a body that has not come yet.
    client.Send("POST /TXMESSAGE HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin + "\r\n" + cookie +
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\n\r\n");
    // Wait until the server has taken the connection and let it work, before checking that the
    // headers alone made no send.
    ASSERT_TRUE(HttpClient::Until([&] { return server.FormsConnectionCount == 1; }));
    HttpClient::Settle();
    EXPECT_TRUE(sends.isEmpty());
    client.Send(body);
    const QByteArray answer = client.ReadToEnd();
    // The answer comes once the whole body is read; the message is built from its fields, with the
    // plain ones joined by commas.
    EXPECT_TRUE(answer.endsWith("<HTML><BODY>Your request is being processed...<br>Ref:26011501.out</BODY></HTML>"));
    ASSERT_EQ(sends.size(), 1);
    EXPECT_EQ(sends[0].to, "ops@ship.example");
    EXPECT_EQ(sends[0].text, "Smith,ok");
}

// A send from a form is answered "being processed" only once its sent item's file and log line
// are on the disk: the connection waits for the flushes, the program does not, and the message
// is queued for the transceiver only then.
TEST_F(FormsServerTest, ASendIsAnsweredOnceItIsOnTheDisk) {
    // The fixture's Send is cleared and a connection, ocean, default LES, ISP and sent items are
    // set up, so the send can be made and its sent item written.
    server.Send = {};
    f.gSession.SetMesConnected(true);
    f.gConfiguration.SetLastOcean(kOceanAorW);
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
    f.gIniEntries.Items.append(KeyValuePair{"[Default ISP]", "Shore Mail"});
    IspRecord isp;
    isp.Name = "Shore Mail";
    isp.AddressType = "Direct";
    isp.Address = "5678";
    isp.ToPrefix = "To: ";
    f.gIspList = {isp};
    InitDestinationTypeNames(f);
    LoadSentItems();
    Start();
    // Disk flushes are held inside this scope until Release.
    test::HeldFlushes disk;
    const QByteArray body = "MSGADDRESS=ops%40ship.example&MSGSUBJECT=Catch&MSGTEXT=ok";
    HttpClient client(server.BoundPort());
    client.Send("POST /TXMESSAGE HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin + "\r\n" + cookie +
                "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // A flush being asked shows the sent item is being written.
    ASSERT_TRUE(HttpClient::Until([&] { return disk.Asked().size() >= 1; }));
    // While the flush is held, the short read brings nothing, nothing is queued for the
    // transceiver, and the connection stays open.
    EXPECT_EQ(client.ReadToEnd(200), "") << "no answer before the sent item is on the disk";
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(server.Server()->OpenConnections(), 1);
    disk.Release();
    const QByteArray answer = client.ReadToEnd();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
    EXPECT_TRUE(answer.endsWith("<HTML><BODY>Your request is being processed...<br>Ref:12070301.out</BODY></HTML>"))
        << answer.constData();
    // Only after the flush is the tx command for the same reference queued.
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("tx 12070301.out ")) << link.Dialogue.CommandQueue.toStdString();
    // No held flush was asked from the window thread, so the window never waited on the disk.
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
}

// A form and a message page are read on the data disk's writer: while the data folder does not
// answer the browser waits for its page, and the window goes on (the link's poll goes out); the
// page comes once the folder answers.
TEST_F(FormsServerTest, APageWaitsForTheFolderNotTheWindow) {
    test::FakeLinkWindow window;
    // The fake window lets the link's timers run, and the open serial port takes their writes.
    link.Windows.Window = &window;
    platform.Serial.Open();
    platform.WriteDataFile("Inbox/26011501.in", "Hello\r\nthere");
    platform.WriteDataFile("sent items/26011502.out", "Sent <b>");
    // The message files are listed in their indexes, as the message pages serve only listed names.
    platform.WriteDataFile("Inbox/in.idx", "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:26011501.in\r\n");
    platform.WriteDataFile("sent items/OUT.IDX", "26011502.out;a@b;102;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.1;"
                                                 "Delivered;0;0;0;0;03;07;09;05;A;;;S\r\n");
    Start();
    const struct {
        QByteArray target;
        QByteArray page;
    } cases[] = {
        {"/", "492012345|" + QByteArray::number(server.BoundPort())},
        {"/REQUESTRXMSG?ID=26011501.in", "Hello<br>there"},
        {"/REQUESTTXMSG?ID=26011502.out",
         "<script type=\"text/javascript\"></script><html><body onload='MainDecode()'>Sent &lt;b&gt;</body></html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.constData());
        HttpClient client(server.BoundPort());
        QByteArray answer;
        {
            // The data folder stops answering inside this scope.
            test::HungFolder hung(platform.DataFolder());
            client.Send(Request(c.target, "Host: " + host + "\r\n" + cookie));
            // Wait until a read for the page is held on the silent folder.
            ASSERT_TRUE(HttpClient::Until([&] { return hung.Held() > 0; }));
            EXPECT_EQ(client.ReadToEnd(200), "") << "no page before the folder answers";
            // The queue, state and writes are cleared so the timers start a fresh poll; seeing st
            // -l on the serial line proves the window goes on while the page waits.
            link.Dialogue.CommandQueue.clear();
            link.Dialogue.DialogueState = 0;
            platform.Serial.Writes.clear();
            Timer2_Timer(link);
            Timer1_Timer(link);
            EXPECT_TRUE(platform.Serial.Written().startsWith("st -l")) << platform.Serial.Written().constData();
            // None of the held folder accesses came from the window thread.
            EXPECT_EQ(hung.OnWindowThread(), QStringList());
            // The folder answers, and the page follows on the same connection.
            hung.Answer();
            answer = client.ReadToEnd();
        }
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
        EXPECT_TRUE(answer.contains("Content-Type: text/html")) << answer.constData();
        EXPECT_TRUE(answer.endsWith("\r\n\r\n" + c.page)) << answer.constData();
    }
    // The window is a local, so the link must not keep pointing at it.
    link.Windows.Window = nullptr;
}

TEST_F(FormsServerTest, AKeptPageIsAnsweredWithTheBytesOfItsFile) {
    Start();
    // The request percent-encodes the UTF-8 file name; the content's high bytes must come back
    // unchanged.
    Form("caf\xC3\xA9.htm", "caf\xE9 \x80 page");
    const QByteArray request = Request("/caf%C3%A9.htm", "Host: " + host + "\r\n" + cookie);
    const LoopbackHttpServer::Response read = Answered(request);
    ASSERT_NE(server.Handler(), nullptr);
    // The second answer keeps the page's bytes, so the third is served from them rather than from
    // the file.
    Answered(request);  // kept now
    const LoopbackHttpServer::Response kept = Answered(request);
    EXPECT_FALSE(server.Handler()->ServedBytes.isEmpty());
    // The answer read from the file and the kept answer both hold the file's own bytes, with the
    // same content type.
    EXPECT_EQ(read.Body, "caf\xE9 \x80 page");
    EXPECT_EQ(kept.Body, read.Body);
    EXPECT_EQ(kept.ContentType, read.ContentType);
}

// Names the server refuses (leading out of the forms folder, or no name a file can have) are
// answered at once through the real server, and give their places back: forty in a row leave no
// connection open, and the forms are served after them. Nothing outside the folder is served.
TEST_F(FormsServerTest, RefusedNamesAreAnsweredAndGiveTheirPlacesBack) {
    // A settings file at the data folder's root, outside the forms folder, which no refused name
    // may reveal.
    platform.WriteDataFile("Tidepost.ini", "SECRET-SETTING");
    Start();
    // Dot-dot steps, plain and encoded, a NUL and a CR LF in the path. Message ids of dot,
    // dot-dot, a path through dot-dot, an absolute path or a NUL.
    const QByteArray refused[] = {
        "/%2e%2e/Tidepost.ini",
        "/sub/../../Tidepost.ini",
        "/..%2fTidepost.ini",
        "/%00",
        "/a%0d%0ab.htm",
        "/REQUESTRXMSG?ID=..%2fTidepost.ini",
        "/REQUESTRXMSG?ID=..",
        "/REQUESTRXMSG?ID=.",
        "/REQUESTRXMSG?ID=%2fetc%2fpasswd",
        "/REQUESTTXMSG?ID=%00",
    };
    // Forty connections cycle four times through the ten names, so places that were not given back
    // would add up.
    for (int i = 0; i < 40; ++i) {
        const QByteArray& target = refused[i % std::size(refused)];
        SCOPED_TRACE(target.constData());
        HttpClient client(server.BoundPort());
        client.Send(Request(target, "Host: " + host + "\r\n" + cookie));
        const QByteArray answer = client.ReadToEnd();
        // Refusals still get a 200 status line; the refusal itself is in the body.
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.constData();
        EXPECT_FALSE(answer.contains("SECRET-SETTING"));
        // Each connection is closed by the time its answer has been read.
        EXPECT_EQ(server.Server()->OpenConnections(), 0);
    }
    // The forms are still served after the run of refusals.
    HttpClient client(server.BoundPort());
    client.Send(Request("/index.htm", "Host: " + host + "\r\n" + cookie));
    EXPECT_TRUE(client.ReadToEnd().endsWith("\r\n\r\n492012345|" + QByteArray::number(server.BoundPort())));
}

// A page that waits on a data folder that does not answer has an outer deadline: then the
// browser is told why (503) and the connection's place is given back; the page that comes after
// that finds its connection gone.
TEST_F(FormsServerTest, APageWaitingOnASilentFolderIsAnswered503AtItsDeadline) {
    Start();
    // The loopback server behind the forms server, whose deadline and open connections are
    // checked.
    LoopbackHttpServer& loopback = *server.Server();
    HttpClient client(server.BoundPort());
    {
        test::HungFolder hung(platform.DataFolder());
        client.Send(Request("/index.htm", "Host: " + host + "\r\n" + cookie));
        ASSERT_TRUE(HttpClient::Until([&] { return hung.Held() > 0; }));
        // One millisecond short of the deadline the connection still waits; the next millisecond
        // reaches it and brings the 503.
        platform.Clock.AdvanceMs(loopback.LaterDeadlineMs - 1);
        loopback.CheckDeadlines();
        EXPECT_EQ(loopback.OpenConnections(), 1);
        platform.Clock.AdvanceMs(1);
        loopback.CheckDeadlines();
        const QByteArray answer = client.ReadToEnd();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 503 Service Unavailable\r\n")) << answer.constData();
        // The body tells the user that a message sent from a form may still go out.
        EXPECT_TRUE(answer.endsWith("A message sent from a form may still go: its entry in Sent items tells."))
            << answer.constData();
        // The 503 gives the connection's place back at once.
        EXPECT_EQ(loopback.OpenConnections(), 0);
    }
    // Once the folder answers again, the held read finishes, and its late page reopens no
    // connection.
    test::SettleWrites(f.Writes);
    EXPECT_EQ(loopback.OpenConnections(), 0);
}
