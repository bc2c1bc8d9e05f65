#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "platform/IWebBrowser.h"
#include "platform/ProgramSearch.h"

namespace tidepost {

// The desktop's opener (xdg-open), run without waiting for it: its exit code says whether a
// browser took the address, which QDesktopServices never tells (it only knows the opener started).
// Without an opener, Qt's own search for a browser. The opener is looked for when this is made (at
// the program's start), and again only when PATH changes.
class QtWebBrowser : public IWebBrowser {
public:
    QtWebBrowser() { m_programs.Prepare({Opener}); }
    void OpenUrl(const QUrl& url, std::function<void()> failed) override;

    // The opener program; tests name a stand-in.
    QString Opener = QStringLiteral("xdg-open");
    // Where no desktop service takes the address, the opener runs the browser itself and ends only
    // when the browser does: an end this long after the start speaks of the browser's run, not of
    // its start, and is not told.
    int StartLimitMs = 30'000;
    // Whether the opener is started by the launcher; tests try the other road with it off.
    bool UseLauncher = true;

private:
    ProgramSearch m_programs;
    // Gone with the adapter: no answer reaches it afterwards.
    QObject m_context;
};

}  // namespace tidepost
