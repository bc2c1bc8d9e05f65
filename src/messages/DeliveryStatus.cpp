/*
 * Recognises the status texts of the outbox log, each alone or followed by a complete error code.
 */
#include "messages/DeliveryStatus.h"

namespace tidepost::DeliveryStatus {

bool IsKnown(QStringView status) {
    for (const QString* known : {&Initiated, &Sending, &Delivered, &ConfReq, &ConfOK, &ConfOk, &ConfOkAlert, &Failed,
                                 &Unknown, &PcCleared, &MesCleared}) {
        if (!status.startsWith(*known)) continue;
        const QStringView code = status.sliced(known->size());
        if (code.isEmpty()) return true;
        // For example, "Failed. Error code: '12'" passes, while "Failed. Error code: '" fails the
        // length check.
        if (code.size() > ErrorCodeOpening.size() && code.startsWith(ErrorCodeOpening) && code.endsWith(u'\''))
            return true;
    }
    return false;
}

}  // namespace tidepost::DeliveryStatus
