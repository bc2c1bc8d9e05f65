#pragma once

class QWidget;

namespace tidepost {

// An alarm window is up from its raising, before it first shows, until it is acknowledged. While
// one is up the queued notices wait: shown now, a notice would come up under the alarm (which
// stays on top), unseen, and be closed or passed over by the time the alarm is acknowledged.
void MarkAlarmUp(QWidget& alarm, bool up);
// Some window of the program is marked as an alarm up.
bool AnAlarmIsUp();

}  // namespace tidepost
