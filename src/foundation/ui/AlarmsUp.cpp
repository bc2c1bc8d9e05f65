#include "foundation/ui/AlarmsUp.h"

#include <QApplication>
#include <QWidget>

namespace tidepost {

namespace {

constexpr const char* kAlarmUp = "tidepostAlarmUp";

}  // namespace

void MarkAlarmUp(QWidget& alarm, bool up) { alarm.setProperty(kAlarmUp, up); }

bool AnAlarmIsUp() {
    // Hidden windows too: a raised alarm shows itself only at its first blink.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->property(kAlarmUp).toBool()) return true;
    return false;
}

}  // namespace tidepost
