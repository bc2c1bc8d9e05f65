#include "platform/ui/QtWebBrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QProcess>
#include <memory>

namespace tidepost {

void QtWebBrowser::OpenUrl(const QUrl& url, std::function<void()> failed) {
    auto tell = [this, failed = std::move(failed)] {
        if (failed) QMetaObject::invokeMethod(&m_context, failed, Qt::QueuedConnection);
    };
    // Owned by the application, so that an opener still running (a browser run from it) is neither
    // waited for nor stopped when the window that asked goes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    // A browser run from the opener inherits these: nothing of ours may close under it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::finished, &m_context,
                     [this, started, tell](int exitCode, QProcess::ExitStatus status) {
                         const bool ok = status == QProcess::NormalExit && exitCode == 0;
                         if (!ok && started->elapsed() < StartLimitMs) tell();
                     });
    QObject::connect(process, &QProcess::errorOccurred, &m_context, [url, tell](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        // No opener on this desktop: Qt looks for a browser itself ($BROWSER, a known one).
        if (!QDesktopServices::openUrl(url)) tell();
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) process->deleteLater();
    });
    process->start(Opener, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tidepost
