/*
 * Shows the transceiver's lines for the station the LES name dialog displays, taken from the
 * "status -n" reply.
 */
#include "config/LesServices.h"

#include <optional>

#include "config/Config.h"
#include "config/IConfigWindows.h"
#include "foundation/LesLists.h"
#include "foundation/UsefullRoutines.h"
#include "link/Link.h"

namespace tidepost {

void HandleLesServicesReply(Config& c, const QString& reply) {
    if (!c.Windows) return;
    const std::optional<QString> shown = c.Windows->ShownLesNumber();
    if (!shown) return;
    const qint64 number = LeadingNumber(*shown);
    // The shown number is clamped to -99..99999 before it is narrowed to int, so an oversized
    // number cannot overflow.
    const QString block = ListedLesBlock(reply, int(qBound(qint64(-99), number, qint64(99999))));
    if (block.isNull()) return;
    QString text = RemoveStxEtx(block);
    text.remove('\r');
    UnloadWaitForm(c.L);
    c.Windows->ShowLesServices(text);
}

}  // namespace tidepost
