#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/IInstanceWake.h"

namespace tidepost::test {

// Keeps what the running copy would run for a request (Request() plays one arriving) and records
// the folders the refused copies asked in. CanListen false: the requests cannot be heard.
class FakeInstanceWake : public IInstanceWake {
public:
    bool Listen(const QString& folder, std::function<void()> show) override {
        ListeningIn = folder;
        if (!CanListen) return false;
        m_show = std::move(show);
        return true;
    }
    bool AskToShow(const QString& folder) override {
        AskedIn << folder;
        return Heard;
    }
    bool Listening() const { return static_cast<bool>(m_show); }
    // A later copy's request arrives.
    void Request() const {
        if (m_show) m_show();
    }

    bool CanListen = true;
    bool Heard = true;
    QString ListeningIn;
    QStringList AskedIn;

private:
    std::function<void()> m_show;
};

}  // namespace tidepost::test
