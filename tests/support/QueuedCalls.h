#pragma once
#include <QObject>
#include <QTest>
#include <QTimer>

namespace tidepost::test {

// Runs every call already queued on the event loop (posted events and zero-time timers): one more
// is queued behind them and waited for, so whatever they were to do has been done when this
// returns true. Timers with a time of their own are not waited for.
inline bool RunQueuedCalls(int timeoutMs = 5000) {
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, timeoutMs);
}

}  // namespace tidepost::test
