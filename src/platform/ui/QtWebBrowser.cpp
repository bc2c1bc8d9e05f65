#include "platform/ui/QtWebBrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <memory>

#include "platform/ChildProgram.h"

namespace tidepost {

void QtWebBrowser::OpenUrl(const QUrl& url, std::function<void()> failed) {
    auto tell = [this, failed = std::move(failed)] {
        if (failed) QMetaObject::invokeMethod(&m_context, failed, Qt::QueuedConnection);
    };
    // Owned by the application, so that an opener still running (a browser run from it) is neither
    // waited for nor stopped when the window that asked goes. Started as every child is, so a
    // browser run from it holds no descriptor of the program's files; its standard streams are
    // /dev/null, which nothing of ours closes under it.
    auto* opener = new ChildProgram(QCoreApplication::instance());
    opener->UseLauncher = UseLauncher;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(opener, &ChildProgram::Ended, &m_context, [this, started, tell](int exitCode, bool crashed) {
        const bool ok = !crashed && exitCode == 0;
        if (!ok && started->elapsed() < StartLimitMs) tell();
    });
    QObject::connect(opener, &ChildProgram::CouldNotStart, &m_context, [url, tell] {
        // No opener on this desktop: Qt looks for a browser itself ($BROWSER, a known one).
        if (!QDesktopServices::openUrl(url)) tell();
    });
    QObject::connect(opener, &ChildProgram::Ended, opener, &QObject::deleteLater);
    QObject::connect(opener, &ChildProgram::CouldNotStart, opener, &QObject::deleteLater);
    opener->Start(m_programs.FindOrName(Opener), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tidepost
