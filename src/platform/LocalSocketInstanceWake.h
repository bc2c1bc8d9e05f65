#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "platform/IInstanceWake.h"

class QLocalServer;

namespace tidepost {

// The request travels over a local socket "Tidepost.socket" beside the lock file, which only the
// user can open: the socket file is made readable and writable by its owner alone, and a
// connection from a process of another user is closed unread. The running copy holds the lock, so
// a socket file it finds there was left by a copy that died and is replaced. A connection that
// does not send the request whole within `requestTime` milliseconds is closed.
class LocalSocketInstanceWake : public IInstanceWake {
public:
    explicit LocalSocketInstanceWake(int requestTime = 2000);
    ~LocalSocketInstanceWake() override;
    LocalSocketInstanceWake(const LocalSocketInstanceWake&) = delete;
    LocalSocketInstanceWake& operator=(const LocalSocketInstanceWake&) = delete;

    bool Listen(const QString& folder, std::function<void()> show) override;
    bool AskToShow(const QString& folder) override;
    // Hears no more requests and removes the socket file.
    void Stop();

    static QString SocketPath(const QString& folder);

private:
    void Accept();

    int m_requestTime;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_show;
};

}  // namespace tidepost
