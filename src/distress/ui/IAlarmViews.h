#pragma once

class QWidget;

namespace tidepost {

// The views a confirmed alarm opens in the main window: the inbox after a message alarm, the EGC
// view after an EGC alarm. `keyboardTo` is the window the keyboard goes back to once no alarm is
// left (AlarmKeyboard::ReturnTarget), or null. The main window implements it; the alarms reach
// it while the main window exists.
class IAlarmViews {
public:
    virtual ~IAlarmViews() = default;
    virtual void ShowInboxAfterAlarm(QWidget* keyboardTo) = 0;
    virtual void ShowEgcAfterAlarm(QWidget* keyboardTo) = 0;
};

}  // namespace tidepost
