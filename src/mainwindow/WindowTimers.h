#pragma once
#include <map>
#include <set>

class QTimer;

namespace tidepost {

// The main window's timers (children of the window, made by it) and what they remember between
// ticks.
struct WindowTimers {
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer60S = nullptr;
    QTimer* EventTimer = nullptr;
    QTimer* CloseDownTimer = nullptr;
    QTimer* EGCTimer = nullptr;
    QTimer* MessageTimer = nullptr;
    QTimer* WinsockTimer = nullptr;
    QTimer* MBoxTimer = nullptr;
    QTimer* GUITimer = nullptr;
    QTimer* ProgressTimer = nullptr;
    QTimer* ScreensaverTimer = nullptr;
    QTimer* DistressTestTimer = nullptr;
    QTimer* ReplyTimeOutTimer = nullptr;
    // One-shot: hides the splash a second after the start-up has returned.
    QTimer* SplashTimer = nullptr;
    // Per timer: its tick is running (a map, so a flag stays put while other timers are added).
    std::map<const QTimer*, bool> Ticking;
    // The timers that are on but rest until work arrives.
    std::set<const QTimer*> Resting;
    // What the dialogue looked like after Timer1's last tick.
    struct DialogueMark {
        bool Idle = true;
        bool Answering = false;
    };
    DialogueMark LastDialogue;
};

}  // namespace tidepost
