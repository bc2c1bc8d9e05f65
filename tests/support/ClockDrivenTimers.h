#pragma once
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <memory>
#include <vector>

#include "support/ManualClock.h"

namespace tidepost::test {

// Real QTimers kept to the test's manual clock: every start of a watched timer (a restart
// included) is noted on the clock, and AdvanceMs fires each active timer whose interval has run
// since then, in the order they fall due, as the event loop would had that time really passed.
// A repeating timer counts its next interval from its tick, unless the tick started it afresh.
// Timers without an interval are left to the event loop. AdvanceMs may be called again from a tick
// (while a box the tick shows is open). The event loop never fires a watched timer with an
// interval by itself: on a slow machine real time would pass its interval while the test spins
// the loop, and a tick would fall where the test's clock has none. The timers must outlive this.
class ClockDrivenTimers {
public:
    ClockDrivenTimers(ManualClock& clock, std::initializer_list<QTimer*> timers) : m_clock(clock) {
        for (QTimer* timer : timers) Watch(timer);
    }
    ~ClockDrivenTimers() {
        for (const auto& w : m_watched)
            if (w->Timer) w->Timer->removeEventFilter(&m_realTicks);
    }

    void Watch(QTimer* timer) {
        timer->installEventFilter(&m_realTicks);
        auto watched = std::make_unique<Watched>();
        Watched* w = watched.get();
        w->Timer = timer;
        w->StartedAt = m_clock.MonotonicMs();
        w->Notifier = timer->bindableActive().addNotifier([this, w] {
            if (w->Timer && w->Timer->isActive()) w->StartedAt = m_clock.MonotonicMs();
        });
        m_watched.push_back(std::move(watched));
    }

    void AdvanceMs(qint64 ms) {
        const qint64 until = m_clock.MonotonicMs() + ms;
        for (;;) {
            Watched* next = nullptr;
            for (const auto& w : m_watched)
                if (w->Timer && w->Timer->isActive() && w->Timer->interval() > 0 && (!next || Due(*w) < Due(*next)))
                    next = w.get();
            if (!next || Due(*next) > until) break;
            m_clock.AdvanceMs(Due(*next) - m_clock.MonotonicMs());
            next->StartedAt = m_clock.MonotonicMs();
            if (next->Timer->isSingleShot()) next->Timer->stop();
            QMetaObject::invokeMethod(next->Timer, "timeout");
        }
        // A tick may itself have moved the clock on (a test that lets time pass while a box it
        // shows is open): the clock never goes back.
        if (until > m_clock.MonotonicMs()) m_clock.AdvanceMs(until - m_clock.MonotonicMs());
    }

private:
    struct Watched {
        QPointer<QTimer> Timer;
        qint64 StartedAt = 0;
        QPropertyNotifier Notifier;
    };
    static qint64 Due(const Watched& w) { return w.StartedAt + w.Timer->interval(); }

    // Swallows the event loop's own ticks of the watched timers that have an interval.
    struct RealTicks : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            const auto* timer = qobject_cast<QTimer*>(watched);
            return event->type() == QEvent::Timer && timer && timer->interval() > 0 &&
                   static_cast<QTimerEvent*>(event)->timerId() == timer->timerId();
        }
    } m_realTicks;

    ManualClock& m_clock;
    std::vector<std::unique_ptr<Watched>> m_watched;
};

}  // namespace tidepost::test
