#include "remote/FormsServer.h"

#include <algorithm>
#include <QVarLengthArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <cstring>
#include <exception>

#include "foundation/AppSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/cErrorLog.h"
#include "messages/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/PathNames.h"
#include "platform/RuntimeFolder.h"
#include "remote/HttpServerProcessing.h"

namespace tidepost {

namespace {

// The head of a request: its target and its header lines, as views into the request (which
// outlives it). A name is matched ignoring case; the first line of a name counts.
struct RequestHead {
    QByteArrayView Target;
    QVarLengthArray<std::pair<QByteArrayView, QByteArrayView>, 16> Lines;
    const QByteArrayView* Find(const char* name) const {
        for (const auto& [n, value] : Lines)
            if (n.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0) return &value;
        return nullptr;
    }
    QByteArray Header(const char* name) const {
        const QByteArrayView* value = Find(name);
        return value ? value->toByteArray() : QByteArray();
    }
    bool Has(const char* name) const { return Find(name) != nullptr; }
};

RequestHead ParseHead(const QByteArray& request) {
    RequestHead head;
    qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) end = request.size();
    const QByteArrayView all = QByteArrayView(request).first(end);
    qsizetype at = 0;
    bool first = true;
    while (at <= all.size()) {
        qsizetype lineEnd = all.indexOf('\n', at);
        if (lineEnd < 0) lineEnd = all.size();
        const QByteArrayView line = all.sliced(at, lineEnd - at);
        at = lineEnd + 1;
        if (first) {
            // The target is the second word of the request line.
            first = false;
            const QByteArrayView words = line.trimmed();
            const qsizetype space = words.indexOf(' ');
            if (space < 0) continue;
            const qsizetype next = words.indexOf(' ', space + 1);
            head.Target = words.sliced(space + 1, (next < 0 ? words.size() : next) - space - 1);
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        head.Lines.append({line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()});
    }
    return head;
}

// Compares without giving away through its time how much of the key was right.
bool SameKey(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size() || a.isEmpty()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray CookieValue(const QByteArray& cookies, const QByteArray& name) {
    for (const QByteArray& part : cookies.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.startsWith(name + '=')) return item.mid(name.size() + 1);
    }
    return QByteArray();
}

QByteArray ContentTypeOf(const QString& file, const QByteArray& charset) {
    const QString ext = SuffixOf(file).toLower();
    if (file.isEmpty() || ext == u"htm" || ext == u"html") return "text/html; charset=" + charset;
    if (ext == u"js") return "text/javascript; charset=" + charset;
    if (ext == u"css") return "text/css; charset=" + charset;
    if (ext == u"txt") return "text/plain; charset=" + charset;
    if (ext == u"png") return "image/png";
    if (ext == u"gif") return "image/gif";
    if (ext == u"jpg" || ext == u"jpeg") return "image/jpeg";
    if (ext == u"svg") return "image/svg+xml";
    if (ext == u"ico") return "image/x-icon";
    return "application/octet-stream";
}

// The path of a form as a browser address: each piece percent-encoded.
QString EncodedPath(const QString& name) {
    QStringList pieces;
    for (const QString& piece : QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        pieces.append(QString::fromLatin1(QUrl::toPercentEncoding(piece)));
    return pieces.join(u'/');
}

}  // namespace

QString WinsockStateName(int state) {
    static const char* names[] = {"Closed",        "Open",       "Listening", "Connection pending",
                                  "Resolving host", "Host resolved", "Connecting", "Connected",
                                  "Closing",        "Error"};
    return state >= 0 && state <= 9 ? QString::fromLatin1(names[state]) : QStringLiteral("Unknown");
}

FormsServer::FormsServer(Foundation& f, Messages& m) : m_f(f), m_m(m) {}

FormsServer::~FormsServer() { ShutDown(); }

int FormsServer::State() const { return m_server && m_server->isListening() ? 2 : 0; }

QString FormsServer::BoundAddress() const {
    if (!m_server) return QString();
    const QHostAddress a = m_server->serverAddress();
    return a.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + a.toString() + u']' : a.toString();
}

quint16 FormsServer::BoundPort() const { return m_server ? m_server->serverPort() : 0; }

QString FormsServer::Origin() const {
    QString origin = QStringLiteral("http://") + BoundAddress();
    if (BoundPort() != 80) origin += u':' + QString::number(BoundPort());
    return origin;
}

QString FormsServer::FormAddress(const QString& fileName) const { return Origin() + u'/' + EncodedPath(fileName); }

QUrl FormsServer::BrowserAddress(const QString& fileName) const {
    QUrl url = QUrl::fromLocalFile(m_redirectFile);
    url.setFragment(EncodedPath(fileName), QUrl::StrictMode);
    return url;
}

void FormsServer::DebugLine(const QString& text) { m_f.Windows.DebugLog.AddLine(text); }

int FormsServer::LocalPortValue(const QString& text, bool* store80) {
    if (store80) *store80 = false;
    bool numeric = false;
    const qint64 value = text.trimmed().toLongLong(&numeric);
    if (!numeric) {
        // Very long digit runs are numbers too, only out of range.
        const QString t = text.trimmed();
        numeric = !t.isEmpty() && std::all_of(t.begin() + (t.startsWith(u'-') ? 1 : 0), t.end(),
                                              [](QChar c) { return c.isDigit(); }) && t != u"-";
        if (!numeric) return 0;
        if (store80) *store80 = true;
        return 80;
    }
    if (value < 0 || value > 65535) {
        if (store80) *store80 = true;
        return 80;
    }
    return static_cast<int>(value);
}

void FormsServer::StartFormsServer() {
    // Connections left from before are dropped; a listening server stays as it is.
    if (m_server) m_server->DropConnections();
    FormsConnectionCount = 0;
    if (IsListening()) return;

    Foundation& f = m_f;
    const QString portText = GetAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", "80");
    bool store80 = false;
    const int port = LocalPortValue(portText, &store80);
    if (store80) SaveAppSettingOrTellOnce(f, "StartFormsServer", f.gProductName, "ElectronicForms", "LocalPort", "80");

    const QString ipText = GetAppSetting(f, f.gProductName, "ElectronicForms", "LocalIP", "127.0.0.1");
    QHostAddress address;
    if (ipText.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        address = QHostAddress(QHostAddress::LocalHost);
    else
        address = QHostAddress(ipText.trimmed());
    if (address.isNull() || !address.isLoopback()) {
        // Anyone on the network could otherwise send messages at the ship's cost.
        ErrorLog(f).AddLine(QStringLiteral("(FormsServer) The forms server listens on 127.0.0.1, not on '") + ipText +
                            QStringLiteral("': only this computer may use it."));
        address = QHostAddress(QHostAddress::LocalHost);
    }

    if (!m_server) {
        m_server = std::make_unique<LoopbackHttpServer>(*f.Os.Clock, f.Os.PeerOwner);
        m_server->OnRequest = [this](const QByteArray& request) { return Answer(request); };
        m_server->OnEvent = [this](LoopbackHttpServer::Event event, int open) { OnEvent(event, open); };
        // A page or a send waits on the data disk; one that does not answer in time gives the
        // connection back, and the operator learns why (a send may still go).
        m_server->Overdue.ContentType = "text/plain; charset=us-ascii";
        m_server->Overdue.Body =
            "503 Service Unavailable: the data disk did not answer in time. A message sent from a form may still "
            "go: its entry in Sent items tells.";
    }
    m_ownHosts.clear();
    if (!m_server->listen(address, static_cast<quint16>(port))) {
        const QAbstractSocket::SocketError error = m_server->serverError();
        if (error == QAbstractSocket::AddressInUseError) {
            const QString text = FormatMlString(
                MlText(f, 3865,
                       QStringLiteral("Electronic forms in the Forms menu cannot be used: another program on this "
                                      "computer\r\nhas blocked access to IP address '%0' port '%1'.\r\nThe forms can "
                                      "be used once the program blocking access is closed.")),
                {ipText, QString::number(port)});
            QueueMessageBox(f, text, QStringLiteral("Error '10048'"), 3);
            return;
        }
        if (error != QAbstractSocket::SocketAccessError || port == 0) {
            DebugLine(QStringLiteral("Winsock error ") + QString::number(static_cast<int>(error)) + QStringLiteral(", ") +
                      m_server->errorString());
            return;
        }
        DebugLine(QStringLiteral("Winsock error: port ") + QString::number(port) +
                  QStringLiteral(" refused (no permission); the system chooses the port"));
        if (!m_server->listen(address, 0)) return;
    }
    if (m_key.isEmpty()) {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        m_key = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
        // The cookie travels with every request and may leak where the key file cannot; it is
        // made from the key and gives nothing of it away.
        m_cookie = QMessageAuthenticationCode::hash(QByteArrayLiteral("Tidepost forms cookie"), m_key,
                                                    QCryptographicHash::Sha256)
                       .toHex();
    }
    if (m_handler) {
        m_handler->ServerIP = BoundAddress();
        m_handler->ServerPort = QString::number(BoundPort());
    }
    WriteRedirectFile();
}

void FormsServer::WriteRedirectFile() {
    // Beside the single-copy lock, in a folder no other user can write: there nobody can take the
    // file's name first, or swap the file for one of their own.
    QString folder = RuntimeFolder;
    if (folder.isEmpty()) folder = UserRuntimeFolder();
    if (folder.isEmpty()) {
        TellRedirectFileUnwritten(QString::fromLatin1(kRedirectFileName),
                                  {kErrPathNotFound, QStringLiteral("Path not found")});
        return;
    }
    const QString path = folder + u'/' + QString::fromLatin1(kRedirectFileName);
    const QString keyed = Origin() + QString::fromLatin1(kKeyPath) + QString::fromLatin1(m_key);
    const QByteArray page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tidepost forms</title>\n"
        "<meta name=\"referrer\" content=\"no-referrer\">\n<script>\nlocation.replace(\"" +
        keyed.toLatin1() +
        "?form=\" + encodeURIComponent(decodeURIComponent(location.hash.substring(1))));\n</script>\n"
        "</head><body><a href=\"" + keyed.toLatin1() + "\">Tidepost forms</a></body></html>\n";
    // Written under its final mode from the start: the key must never be readable by others.
    if (const FileError err = WritePrivateFileAtomic(path, page)) {
        TellRedirectFileUnwritten(path, err);
        return;
    }
    m_redirectFile = path;
}

// Without the file no form opens in the browser; a menu item that did nothing would leave the
// operator guessing. Queued: the server may start inside a reply handler (a packet wrote a form).
void FormsServer::TellRedirectFileUnwritten(const QString& path, const FileError& error) {
    Foundation& f = m_f;
    DebugLine(QStringLiteral("Cannot write ") + path);
    const QString text =
        MlText(f, 4190,
               QStringLiteral("Electronic forms cannot be opened in the web browser: the key file '%0' could not be "
                              "written.\r\nIt belongs in a folder of this user's alone "
                              "($XDG_RUNTIME_DIR, mode 0700)."));
    QueueMessageBox(f,
                    ComposeErrorText(QStringLiteral("FormsServer.StartFormsServer"), error.number, error.description) +
                        "\r\n" + FormatMlString(text, {path}),
                    ErrorTitle(error.number));
}

void FormsServer::RemoveRedirectFile() {
    if (!m_redirectFile.isEmpty()) (void)RemoveFile(m_redirectFile);
    m_redirectFile.clear();
}

void FormsServer::OnEvent(LoopbackHttpServer::Event event, int open) {
    using E = LoopbackHttpServer::Event;
    switch (event) {
        case E::ConnectionRequest:
            if (m_f.Windows.DebugLog.Wanted()) {
                DebugLine(QStringLiteral("Winsock connection request..."));
                DebugLine(QStringLiteral("Winsock state: ") + WinsockStateName(State()));
            }
            break;
        case E::ConnectionAccepted: DebugLine(QStringLiteral("Winsock connection accepted")); break;
        case E::DataReceived: DebugLine(QStringLiteral("Winsock data received...")); break;
        case E::ResponseSent: DebugLine(QStringLiteral("Winsock response sent")); break;
        case E::SendComplete: DebugLine(QStringLiteral("Winsock send complete and connection closed")); break;
        case E::PeerClosed: DebugLine(QStringLiteral("Winsock connection closed")); break;
        case E::Refused: DebugLine(QStringLiteral("Winsock connection refused: too many open connections")); break;
        case E::ForeignPeer:
            DebugLine(QStringLiteral("Winsock connection refused: not a program of this user"));
            break;
        case E::Evicted:
            DebugLine(QStringLiteral("Winsock connection closed: its request or its answer was too slow"));
            break;
    }
    FormsConnectionCount = static_cast<qint16>(open);
}

LoopbackHttpServer::Response FormsServer::Forbidden() const {
    LoopbackHttpServer::Response r;
    r.Status = 403;
    r.Reason = "Forbidden";
    r.ContentType = "text/plain; charset=us-ascii";
    r.Body = "403 Forbidden";
    return r;
}

LoopbackHttpServer::Response FormsServer::Answer(const QByteArray& request,
                                                 std::function<void(const LoopbackHttpServer::Response&)> later) {
    const RequestHead head = ParseHead(request);

    // Only addresses of this server: a foreign name that resolves here (DNS rebinding) is refused.
    if (m_ownHostsPort != BoundPort() || m_ownHosts.isEmpty()) {
        m_ownHostsPort = BoundPort();
        m_ownHosts.clear();
        m_origins.clear();
        const QByteArray port = QByteArray::number(BoundPort());
        for (const QByteArray& h : {BoundAddress().toLatin1().toLower(), QByteArray("localhost")}) {
            m_ownHosts.append(h + ':' + port);
            if (BoundPort() == 80) m_ownHosts.append(h);
        }
        for (const QByteArray& h : m_ownHosts) m_origins.append("http://" + h);
    }
    const QList<QByteArray>& origins = m_origins;
    if (!m_ownHosts.contains(head.Header("host").toLower())) return Forbidden();

    const QByteArray target = head.Target.toByteArray();
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (path.startsWith(kKeyPath)) {
        if (!SameKey(path.mid(qsizetype(strlen(kKeyPath))), m_key)) return Forbidden();
        // The form to open; its pieces are encoded again, so the page can only lead to this server.
        const QByteArray query = target.mid(path.size() + 1);
        QString form;
        for (const QByteArray& item : query.split('&'))
            if (item.startsWith("form=")) form = QString::fromUtf8(QByteArray::fromPercentEncoding(item.mid(5)));
        const QString target = u'/' + EncodedPath(form);
        LoopbackHttpServer::Response r;
        r.ContentType = "text/html; charset=utf-8";
        r.Headers.append(QByteArray("Set-Cookie: ") + kCookieName + '=' + m_cookie +
                         "; Path=/; HttpOnly; SameSite=Strict");
        // The page itself moves on: a new navigation from this origin carries the strict cookie,
        // where a redirect of the browser's first request (from a file) would not.
        const QByteArray escaped = target.toHtmlEscaped().toUtf8();
        r.Body = "<!DOCTYPE html><html><head><meta http-equiv=\"refresh\" content=\"0;url=" + escaped +
                 "\"></head><body><a href=\"" + escaped + "\">Continue</a></body></html>";
        return r;
    }

    if (head.Has("origin") && !origins.contains(head.Header("origin").toLower())) return Forbidden();
    const QByteArray site = head.Header("sec-fetch-site").toLower();
    if (site == "cross-site" || site == "same-site") return Forbidden();
    if (!SameKey(CookieValue(head.Header("cookie"), kCookieName), m_cookie)) return Forbidden();
    // The path as the handler will read it, so no odd request line slips a send past this check.
    const QString decoded = m_f.Os.Codec.Decode(request);
    const QString handlerPath = cHttpServerProcessing::GetRequestPath(decoded);
    if (handlerPath.contains(QLatin1String("/TXMESSAGE"), Qt::CaseInsensitive) && !head.Has("origin")) {
        // A send needs to show where it comes from: its own page.
        const QByteArray referer = head.Header("referer").toLower();
        bool own = false;
        for (const QByteArray& o : origins) own = own || referer.startsWith(o + '/');
        if (!own) return Forbidden();
    }

    if (!m_handler) {
        m_handler = std::make_unique<cHttpServerProcessing>(m_f, m_m);
        m_handler->Send = Send;
        m_handler->ServerIP = BoundAddress();
        m_handler->ServerPort = QString::number(BoundPort());
    }
    QString body;
    m_handler->ReadRound = m_server ? m_server->ReadRound() : 0;
    m_handler->Folder = Folder;
    try {
        body = m_handler->ProcessData(decoded);
    } catch (const std::exception& e) {
        DebugLine(QStringLiteral("Request failed: ") + QString::fromUtf8(e.what()));
        body = QStringLiteral("Unknown error");
        m_handler->ServedFile.clear();
        m_handler->ServedBytes.clear();
        m_handler->Later.reset();
    } catch (...) {
        DebugLine(QStringLiteral("Request failed"));
        body = QStringLiteral("Unknown error");
        m_handler->ServedFile.clear();
        m_handler->ServedBytes.clear();
        m_handler->Later.reset();
    }
    const QByteArray charset = m_f.Os.Codec.CodePage().toLatin1();
    if (m_handler->Later) {
        // A file is answered once the writer has read it, a send once it is on the disk; the
        // connection waits for it, the window not.
        if (!later && m_server) later = m_server->AnswerLater();
        m_handler->Later->Take([respond = std::move(later), charset,
                                codec = m_f.Os.Codec](const cHttpServerProcessing::Body& body) {
            LoopbackHttpServer::Response r;
            r.ContentType = ContentTypeOf(body.ServedFile, charset);
            r.Body = body.ServedBytes.isEmpty()
                         ? codec.Encode(body.Text.isEmpty() ? QStringLiteral("No data in file") : body.Text)
                         : body.ServedBytes;
            if (respond) respond(r);
        });
        return {};
    }
    const QByteArray contentType = ContentTypeOf(m_handler->ServedFile, charset);
    if (body.isEmpty()) body = QStringLiteral("No data in file");
    LoopbackHttpServer::Response r;
    r.ContentType = contentType;
    r.Body = m_handler->ServedBytes.isEmpty() ? m_f.Os.Codec.Encode(body) : m_handler->ServedBytes;
    return r;
}

void FormsServer::ShutDown() {
    if (m_server) m_server->CloseAll();
    m_server.reset();
    m_ownHosts.clear();
    RemoveRedirectFile();
    m_handler.reset();
    m_m.InboxInstance.reset();
}

}  // namespace tidepost
