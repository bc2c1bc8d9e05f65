#pragma once

class QTimer;

namespace tidepost {

struct Link;
struct WindowTimers;

// Sets the window's timers on and off. A timer that is on but has nothing to do stops ticking and
// rests; Wake starts a resting timer again (at once, in the call that brought its work). Switch
// ends a rest either way. Once the program has ended timers only go off.
class TimerSwitches {
public:
    // The engine's tick while a reply is being received.
    static constexpr int kTimer1IntervalMs = 60;

    // `ended`: the window's mark that the program has ended.
    TimerSwitches(WindowTimers& timers, const Link& link, const bool& ended);

    // Sets a timer on or off.
    void Switch(QTimer* timer, bool on);
    // The same for a download watchdog, which switching on starts afresh.
    void SwitchWatchdog(QTimer* timer, bool on);
    void Rest(QTimer* timer);
    void Wake(QTimer* timer);

private:
    WindowTimers& m_timers;
    const Link& m_link;
    const bool& m_ended;
};

}  // namespace tidepost
