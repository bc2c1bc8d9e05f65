/*
 * Connects the EGC area's CEGC to the link's reply dispatch, and supplies helpers that raise the
 * EGC alarm and end an EGC download. The dispatch slots capture the CEGC by reference, so the Egc
 * must outlive the dispatch. EndEgcDownload clears the processing flag and stops the EGC timer.
 */
#include "egc/Egc.h"

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "messages/IEgcAlarm.h"

namespace tidepost {

void RegisterEgcHandlers(Egc& e) {
    auto& d = e.L.Dispatch.CEGC;
    CEGC& egc = e.gEGC;
    d.DecodeEGCs = [&egc](const QString& reply) { return egc.DecodeEGCs(reply); };
    d.UpdateEgcLog = [&egc] { return egc.UpdateEgcLog(); };
    d.DecodeEgcLog = [&egc](const QString& reply) { egc.DecodeEgcLog(reply); };
    d.RepairEgcLog = [&egc] { egc.RepairEgcLog(); };
    d.HandleEGCLog = [&egc](const QString& reply) { egc.HandleEGCLog(reply); };
    d.Transfer = [&egc](const QString& reply) { egc.Transfer(reply); };
    d.EgcText = [&egc](const QString& reply) { return egc.FetchedText(reply); };
    d.StoresPending = [&egc] { return egc.Storing(); };
    RegisterEgcSetupHandlers(e);
}

void RaiseEgcAlarm(Egc& e) {
    if (e.EgcAlarm) e.EgcAlarm->RaiseEgcAlarm();
}

void EndEgcDownload(Link& link) {
    link.F.gSession.SetProcessingEgcs(false);
    // The timer is left alone when no link window is registered.
    if (link.Windows.Window) link.Windows.Window->SetEGCTimerEnabled(false);
}

bool EndEgcDownloadWhenDone(Link& link) {
    // A queued fetch, a queued delete or a store still being written each keeps the download open;
    // a later call ends it.
    if (IsCommandQueued(link, QStringLiteral("ty EGC.")) || IsCommandQueued(link, QStringLiteral("delete EGC.")) ||
        EgcStoresPending(link))
        return false;
    EndEgcDownload(link);
    return true;
}

}  // namespace tidepost
