#pragma once
#include <QUrl>
#include <functional>

namespace tidepost {

// The user's web browser: opens an address in it without waiting for the browser.
class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    // Hands the address to the desktop. `failed` is told at most once, when no browser could be
    // started for it; from the event loop, never while the call runs, and never when one started.
    virtual void OpenUrl(const QUrl& url, std::function<void()> failed) = 0;
};

}  // namespace tidepost
