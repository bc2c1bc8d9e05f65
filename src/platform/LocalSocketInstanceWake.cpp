#include "platform/LocalSocketInstanceWake.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/DiskUse.h"
#include "platform/InstanceWakeRequest.h"

namespace tidepost {

namespace {

// The other end runs as this program's user (SO_PEERCRED gives what the kernel recorded when it
// connected).
bool PeerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
    return peer.uid == ::geteuid();
}

// How long a refused copy waits for the running one to take its request.
constexpr int kAskTime = 1000;

}  // namespace

LocalSocketInstanceWake::LocalSocketInstanceWake(int requestTime) : m_requestTime(requestTime) {}

LocalSocketInstanceWake::~LocalSocketInstanceWake() { Stop(); }

QString LocalSocketInstanceWake::SocketPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Tidepost.socket"));
}

bool LocalSocketInstanceWake::Listen(const QString& folder, std::function<void()> show) {
    Stop();
    if (folder.isEmpty()) return false;
    const QString path = SocketPath(folder);
    NoteDiskUse("InstanceWakeListen", path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(4);
    bool listening = server->listen(path);
    if (!listening && server->serverError() == QAbstractSocket::AddressInUseError) {
        // Only the holder of the lock listens here: what is there was left by a copy that died.
        QLocalServer::removeServer(path);
        listening = server->listen(path);
    }
    if (!listening) return false;
    // Whatever the system's file mask gave it, the socket is the user's alone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_show = std::move(show);
    m_server = std::move(server);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { Accept(); });
    return true;
}

void LocalSocketInstanceWake::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timer->start(m_requestTime);
        QPointer<QLocalSocket> guard(socket);
        const auto read = [this, guard] {
            if (!guard) return;
            QByteArray received = guard->property("tidepostReceived").toByteArray();
            // Never more than the request: a longer text is refused as soon as it is longer.
            received += guard->read(kShowRequest.size() + 1 - received.size());
            guard->setProperty("tidepostReceived", received);
            const WakeRequest request = ReadWakeRequest(received);
            if (request == WakeRequest::Incomplete) return;
            guard->abort();
            guard->deleteLater();
            if (request == WakeRequest::Show && m_show) m_show();
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
        if (socket->bytesAvailable() > 0) read();
    }
}

bool LocalSocketInstanceWake::AskToShow(const QString& folder) {
    if (folder.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(SocketPath(folder));
    if (!socket.waitForConnected(kAskTime)) return false;
    socket.write(kShowRequest.data(), kShowRequest.size());
    const bool sent = socket.waitForBytesWritten(kAskTime);
    socket.disconnectFromServer();
    return sent;
}

void LocalSocketInstanceWake::Stop() {
    m_show = nullptr;
    if (!m_server) return;
    // Closing removes the socket file.
    m_server->close();
    m_server.reset();
}

}  // namespace tidepost
