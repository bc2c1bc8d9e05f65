#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// The two values of an "st -a" reply, as shown (translated, or as the transceiver wrote them).
struct LatestDistressValues {
    QString Alert;
    QString Test;
};
LatestDistressValues ReadLatestDistressReply(const Foundation& f, const QString& reply);

// "Latest distress info" as the reply handler reaches it. The desktop side provides it and plugs
// it into the distress area when it is made; without it the reply is read and nothing is shown.
class ILatestDistressWindow {
public:
    virtual ~ILatestDistressWindow() = default;
    // Loads the one window when it is not loaded, shows the values in it and brings it up.
    virtual void ShowLatestDistress(const LatestDistressValues& values) = 0;
};

}  // namespace tidepost
