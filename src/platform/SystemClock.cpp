/*
 * Reads the wall clock in local time and in UTC, and a monotonic millisecond count. NowForStamp
 * shares one zone-offset look-up per whole minute among all callers, guarded by a mutex.
 */
#include "platform/SystemClock.h"

#include <QElapsedTimer>

namespace tidepost {

QDateTime SystemClock::Now() const { return QDateTime::currentDateTime(); }
QDateTime SystemClock::NowUtc() const { return QDateTime::currentDateTimeUtc(); }

QDateTime SystemClock::NowForStamp() const {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Floor division, so a negative time falls in the minute below it: -1 ms gives minute -1, not
    // 0.
    const qint64 minute = ms >= 0 ? ms / 60'000 : (ms - 59'999) / 60'000;
    int offset = 0;
    {
        const std::lock_guard<std::mutex> lock(m_offsetMutex);
        if (minute != m_offsetMinute) {
            m_offsetSeconds = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc();
            m_offsetMinute = minute;
        }
        offset = m_offsetSeconds;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
}

qint64 SystemClock::MonotonicMs() const {
    static const QElapsedTimer start = [] { QElapsedTimer t; t.start(); return t; }();
    return start.elapsed();
}

}  // namespace tidepost
