#pragma once
#include <QObject>

class QPushButton;
class QTimer;
class QWidget;

namespace tidepost {

struct Foundation;
class HotListCommandTable;
struct HotListHooks;
struct Reporting;

// The in-harbour signal as the main window offers it: the button "Harbour", hot-list entry 1914
// and F11 press it; the output goes up for 5000 ms from the latest press.
class HarbourPulse : public QObject {
public:
    // Puts the press on `button` and on hot-list command 1914 of `commands`; the timer belongs to
    // `window`. `ended`: the program has ended, and no press counts. Presses are counted in `hotList`.
    HarbourPulse(Foundation& f, QWidget& window, const bool& ended, const HotListHooks& hotList,
                 HotListCommandTable& commands, QPushButton& button);

    // The button and hot-list entry 1914: the press while "[InHarbourButton]" is exactly "1",
    // counted in the hot list.
    void Click();
    // The press (also F11, under the same guard): the output goes up and the press is reported,
    // then the timer runs 5000 ms from now, a press during a pulse starting it again.
    void Press();
    // The timer's end: it fires once and lowers the output.
    void Timer_Timer();
    void Release();
    // The end of the program: a running pulse ends and the output is let go.
    void Free();
    QTimer* Timer() const { return m_timer; }
    // The reporting area that raises the output and reports the press, lowers it, and lets it go
    // at the exit (InHarbourSignal.h); set by the application. Null: nothing is written.
    Reporting* Output = nullptr;

private:
    Foundation& m_f;
    const bool& m_ended;
    const HotListHooks& m_hotList;
    QTimer* m_timer;
};

}  // namespace tidepost
