/*
 * Builds time-stamped lines for the error log and appends them through the foundation's logs. The
 * foundation holds one shared log object, which is made on first request.
 */
#include "foundation/cErrorLog.h"

#include "foundation/Foundation.h"
#include "platform/IClock.h"

namespace tidepost {

QString ErrorLogLine(const Foundation& f, const QString& text) {
    const QDateTime now = f.Os.Clock->Now();
    const QDate d = now.date();
    const QTime t = now.time();
    // Fields are not zero-padded: 3 July 2012 at 09:05:00 gives "2012-7-3 9:5:0 ".
    const QString stamp = QString::number(d.year()) + "-" + QString::number(d.month()) + "-" +
                          QString::number(d.day()) + " " + QString::number(t.hour()) + ":" +
                          QString::number(t.minute()) + ":" + QString::number(t.second()) + " ";
    return stamp + text;
}

void cErrorLog::AddLine(const QString& strLine) const {
    // Nobody is told when the error log itself cannot be written.
    (void)m_f.Logs.AppendLine(QStringLiteral("ErrorLog.txt"), ErrorLogLine(m_f, strLine));
}

cErrorLog& ErrorLog(Foundation& f) {
    // The object is made once and kept in the foundation; every later call returns that same
    // object.
    if (!f.gErrorLog) f.gErrorLog = std::make_unique<cErrorLog>(f);
    return *f.gErrorLog;
}

}  // namespace tidepost
