/*
 * Fixture and sample "ti -u" replies for the PC clock tests: a time, no time, and a refused
 * command, each ending at the prompt.
 */
#pragma once
#include <QCoreApplication>
#include <QDateTime>

#include "config/ConfigCore.h"

namespace tidepost::test {

inline const QString kReply = "ti -u\r\n12-03-02 23:30:17 UTC\r\ncan0:/$ ";
inline const QString kDateless = "ti -u\r\nUTC time not available\r\ncan0:/$ ";
inline const QString kRefused = "ti -u\r\nERROR 120: Command not available\r\ncan0:/$ ";

// The PC two hours east of UTC, a PC clock request pending.
struct PcClockCore : ConfigCore {
    PcClockCore() {
        // Noon at two hours east of UTC.
        platform.Clock.Set(QDateTime(QDate(2012, 3, 2), QTime(12, 0), Qt::OffsetFromUTC, 7200));
        link.Requests.SetPcClockRequested = true;
    }
    QStringList LogLines() {
        // Data waits for the handed-over writes, so the log holds every line written so far.
        const QString text = QString::fromLatin1(Data("ErrorLog.txt"));
        return text.split("\r\n", Qt::SkipEmptyParts);
    }
    QList<QDateTime>& Asked() { return platform.ClockSetter.Asked; }
    // Runs the deferred deletions that are still waiting.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace tidepost::test
