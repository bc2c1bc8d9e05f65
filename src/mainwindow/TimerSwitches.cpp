#include "mainwindow/TimerSwitches.h"

#include <QTimer>

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "mainwindow/WindowTimers.h"

namespace tidepost {

namespace {

// Sets a timer on or off. Switching on a running timer leaves its countdown alone, so that a
// period keeps its rhythm whoever switches it on again.
void Enable(QTimer* timer, bool on) {
    if (!on) timer->stop();
    else if (!timer->isActive()) timer->start();
}

}  // namespace

TimerSwitches::TimerSwitches(WindowTimers& timers, const Link& link, const bool& ended)
    : m_timers(timers), m_link(link), m_ended(ended) {}

void TimerSwitches::Switch(QTimer* timer, bool on) {
    m_timers.Resting.erase(timer);
    if (timer == m_timers.Timer1) m_timers.ReplyTimeOutTimer->stop();
    // An ended program starts nothing again, whatever a tick that was under way does last.
    Enable(timer, on && !m_ended);
}

// A watchdog is switched on when its download begins and counts from then: one already running
// (MessageTimer runs from start-up) starts afresh.
void TimerSwitches::SwitchWatchdog(QTimer* timer, bool on) {
    if (on && !m_ended) timer->stop();
    Switch(timer, on);
}

void TimerSwitches::Rest(QTimer* timer) {
    // A timer its own tick switched off stays off: resting is only for a timer that is on.
    if (!timer->isActive()) return;
    timer->stop();
    m_timers.Resting.insert(timer);
}

void TimerSwitches::Wake(QTimer* timer) {
    if (m_ended) return;
    if (timer == m_timers.Timer1 && timer->isActive() && timer->interval() != 0 && DialogueStepDueNow(m_link)) {
        // Running on its period, as from start-up until its first tick: a line to send at idle
        // goes at the next turn of the event loop, not at the end of a period begun before it.
        timer->setInterval(0);
        return;
    }
    if (timer->isActive() || m_timers.Resting.erase(timer) == 0) return;
    if (timer == m_timers.Timer1) {
        // Woken by a line to send or a reply's first text: that step needs no tick's wait.
        const LinkDialogue& d = m_link.Dialogue;
        const bool announced = d.DialogueState == 1 && d.ReplyBuffer.isEmpty() && d.DebugMode == 0;
        m_timers.Timer1->setInterval(announced || DialogueStepDueNow(m_link) ? 0 : kTimer1IntervalMs);
        m_timers.ReplyTimeOutTimer->stop();
    }
    timer->start();
}

}  // namespace tidepost
