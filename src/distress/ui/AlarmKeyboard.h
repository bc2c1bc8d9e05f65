#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "foundation/ui/KeyboardPlace.h"

namespace tidepost {

struct Foundation;

// An alarm window as AlarmKeyboard moves it and hands it the keyboard: a window with a control,
// out of sight, that keeps the keyboard, and a sound that starts once the alarm comes to hold it.
class KeyboardAlarm : public QWidget {
public:
    using QWidget::QWidget;
    // The control out of sight where the alarm keeps the keyboard.
    virtual QWidget* FocusHolder() const = 0;
    // The alarm has come to hold the keyboard: its sound starts one beat from now.
    virtual void StartSounding() = 0;
};

// Decides which of the alarms that are up holds the keyboard, so two alarms never fight over it:
// the one raised first, until it is acknowledged; then the next, which takes the keyboard at
// once. The others stay on top and blink, placed where they do not cover the holder, but never
// take the keyboard; only the holder sounds, so two alarm sounds never overlap. After the last
// alarm, however many there were, the keyboard goes back to the window that had it before the
// first took it (a modal dialog open now comes first).
class AlarmKeyboard {
public:
    explicit AlarmKeyboard(Foundation& f) : m_f(f) {}
    AlarmKeyboard(const AlarmKeyboard&) = delete;
    AlarmKeyboard& operator=(const AlarmKeyboard&) = delete;

    // The alarm has been raised: it queues behind the alarms already up (once).
    void Join(KeyboardAlarm& form);
    bool Holds(const KeyboardAlarm& form) const { return Holder() == &form; }
    // The alarm that holds the keyboard, or null when none is up.
    KeyboardAlarm* Holder() const;
    // Before an alarm is first shown: moves it off the alarms already shown.
    void PlaceApart(KeyboardAlarm& form);
    // Every blink: the alarm comes to the top, the holder above the others; the holder takes the
    // keyboard back from any window that has it.
    void KeepInFront(KeyboardAlarm& form);
    // The alarm has been acknowledged: it leaves the queue, and when it held the keyboard (or had
    // it), the alarm holding it now takes it. Returns that alarm, or null when none is left.
    KeyboardAlarm* Leave(KeyboardAlarm& form);
    // With no alarm left, gives the keyboard back to ReturnTarget(), and to the control in it that
    // had it before the first alarm took it.
    void ReturnKeyboard();
    // Where the keyboard goes when the alarms are over: the modal dialog open now, else the window
    // that had it before the first alarm took it, else the main window; never a window that a
    // dialog has disabled (its dialog instead). Null when there is none to take it.
    QWidget* ReturnTarget() const;

    // The alarm takes the keyboard now, on its hidden option button, so that a key already on
    // its way (the one that acknowledged the alarm before) cannot acknowledge it unseen.
    void TakeKeyboard(KeyboardAlarm& form);

private:
    bool IsAlarm(const QWidget* window) const;
    // Where the keyboard was before the first alarm took it (never an alarm).
    KeyboardPlace ReturnPlace() const;

    Foundation& m_f;
    QList<QPointer<KeyboardAlarm>> m_alarms;
    // The alarms have the keyboard: a window active meanwhile (one the window system activated
    // as an alarm went) is not the one the operator was in.
    bool m_keyboardTaken = false;
    KeyboardPlace m_returnTo;
};

}  // namespace tidepost
