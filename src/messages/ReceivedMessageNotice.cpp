/*
 * Announces a received message: priority 2 or 3 raises the distress form's alarm, and any other
 * priority shows the tray icon and, when the notify setting is nonzero, queues an info box.
 */
#include "messages/ReceivedMessageNotice.h"

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "link/ReplyFields.h"
#include "messages/IDistressMessageForm.h"
#include "messages/Messages.h"

namespace tidepost {

// Returns true for priority 2 or 3 even when no distress form exists, so the ordinary notice is
// still skipped.
bool RaisePriorityAlarm(Messages& m, qint16 priority) {
    if (priority != 2 && priority != 3) return false;
    if (IDistressMessageForm* form = m.DistressMessageForm) form->Raise(priority);
    return true;
}

void AnnounceReceivedMessage(Messages& m, qint16 priority) {
    if (RaisePriorityAlarm(m, priority)) return;
    Foundation& f = m.F;
    ShowNewMessageTrayIcon(f);
    if (SettingValue(f, kNewMessageNotify) != 0)
        QueueMessageBox(f, MlText(f, 2953, "New message received"), QStringLiteral("Info"));
}

}  // namespace tidepost
