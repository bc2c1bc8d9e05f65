#pragma once
#include <limits>
#include <mutex>

#include "platform/IClock.h"

namespace tidepost {

// The system's wall clock and its monotonic clock.
class SystemClock : public IClock {
public:
    QDateTime Now() const override;
    QDateTime NowUtc() const override;
    qint64 MonotonicMs() const override;
    // The zone's offset is looked up once a minute: a zone changes its offset only at a whole
    // minute, and the look-up reads the zone file's state on every call.
    QDateTime NowForStamp() const override;

private:
    mutable std::mutex m_offsetMutex;
    mutable qint64 m_offsetMinute = std::numeric_limits<qint64>::min();
    mutable int m_offsetSeconds = 0;
};

}  // namespace tidepost
