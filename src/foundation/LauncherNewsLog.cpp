/*
 * Turns the launcher news reported through TellLauncherNews into error-log lines, each written by
 * a queued call on the window thread.
 */
#include "foundation/LauncherNewsLog.h"

#include "foundation/Foundation.h"
#include "foundation/cErrorLog.h"
#include "platform/ChildLauncher.h"

namespace tidepost {

namespace {

// The log text of each kind of news; a value outside the two kinds gives an empty line.
QString NewsText(LauncherNews news) {
    switch (news) {
    case LauncherNews::Replaced:
        return QStringLiteral("The helper process that starts the program's children (the alarm's sound, the "
                              "browser, printing) had ended; another one has taken over.");
    case LauncherNews::NoneLeft:
        return QStringLiteral("No helper process is left to start the program's children (the alarm's sound, the "
                              "browser, printing): they are started from the program itself, and may wait while "
                              "the data folder does not answer.");
    }
    return {};
}

}  // namespace

LauncherNewsLog::LauncherNewsLog(Foundation& f) : m_f(f) {
    // Registers under this object's address, the same key the destructor hands to
    // ForgetLauncherNews.
    TellLauncherNews(this, [this](LauncherNews news) {
        // Never while a child's start runs, nor on another thread: the log is the window thread's.
        QMetaObject::invokeMethod(&m_context, [this, news] { ErrorLog(m_f).AddLine(NewsText(news)); },
                                  Qt::QueuedConnection);
    });
}

LauncherNewsLog::~LauncherNewsLog() { ForgetLauncherNews(this); }

}  // namespace tidepost
