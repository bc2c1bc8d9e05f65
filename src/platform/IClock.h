#pragma once
#include <QDateTime>

namespace tidepost {

// Wall clock and monotonic clock. Every time-out, watchdog and time stamp reads one of these,
// so tests can drive time by hand.
class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() const = 0;        // local date and time
    virtual QDateTime NowUtc() const = 0;
    virtual qint64 MonotonicMs() const = 0;   // milliseconds since an arbitrary start
    // The local date and time for a time stamp's text: the wall time Now() shows, read without
    // consulting the time-zone rules on every call. Its zone is a fixed offset from UTC, so it is
    // for showing, not for reckoning across a change of summer time.
    virtual QDateTime NowForStamp() const { return Now(); }
};

}  // namespace tidepost
