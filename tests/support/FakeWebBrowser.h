#pragma once
#include <QList>
#include <QUrl>
#include <functional>

#include "platform/IWebBrowser.h"

namespace tidepost::test {

// Records the addresses opened; `Starts` says whether a browser "started". A failure is told when
// the test calls TellFailures, as the real browser tells it later from the event loop.
class FakeWebBrowser : public IWebBrowser {
public:
    void OpenUrl(const QUrl& url, std::function<void()> failed) override {
        Opened.append(url);
        if (!Starts) m_failures.append(std::move(failed));
    }
    // Tells the failures of the addresses opened so far; returns how many.
    int TellFailures() {
        const QList<std::function<void()>> failures = std::move(m_failures);
        m_failures.clear();
        for (const auto& failed : failures)
            if (failed) failed();
        return static_cast<int>(failures.size());
    }
    bool Starts = true;
    QList<QUrl> Opened;

private:
    QList<std::function<void()>> m_failures;
};

}  // namespace tidepost::test
