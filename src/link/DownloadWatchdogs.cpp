#include "link/DownloadWatchdogs.h"

#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "link/TickGuard.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

constexpr qint64 kWatchdogMs = 60'000;
// The main window's timers may tick a little early (coarse timers keep to 5 % of their interval).
constexpr qint64 kEarlyTickMs = kWatchdogMs / 20;

qint64 Now(const Link& link) { return link.F.Os.Clock ? link.F.Os.Clock->MonotonicMs() : 0; }

// The download that began at `since` has had its minute (one whose start is not known has).
bool Due(const Link& link, qint64 since) { return since < 0 || Now(link) - since >= kWatchdogMs - kEarlyTickMs; }

// While the exit waits for it, a download that still has commands to send, or a reply to come,
// or a stored text whose delete waits for the disk, ends with the last of them (a delete's
// reply), not by the clock: ended now, it would let the program end with its deletes unsent, and
// the stored items would be fetched again at the next start. Its commands run out (a transceiver
// that stops answering is a lost link, which ends the download too), and the wait for its stores
// ends with the end's bound for the disk (CloseDownTimer_Timer), so the exit is not held for ever.
bool FinishingForTheExit(const Link& link, Download download) {
    return link.Dialogue.ClosingDown &&
           (DownloadCommandsPending(link, download) || DownloadStoresPending(link, download));
}

void EndDownload(Link& link, Download download) {
    if (download == Download::Egcs) {
        link.F.gSession.SetProcessingEgcs(false);
        if (link.Windows.Window) link.Windows.Window->SetEGCTimerEnabled(false);
    } else {
        link.F.gSession.SetProcessingMsgs(false);
        if (link.Windows.Window) link.Windows.Window->SetMessageTimerEnabled(false);
    }
}

}  // namespace

void StartEgcWatchdog(Link& link) {
    link.Polls.EgcDownloadSince = Now(link);
    if (link.Windows.Window) link.Windows.Window->SetEGCTimerEnabled(true);
}

void StartMessageWatchdog(Link& link) {
    link.Polls.MessageDownloadSince = Now(link);
    if (link.Windows.Window) link.Windows.Window->SetMessageTimerEnabled(true);
}

void EGCTimer_Timer(Link& link) {
    RunGuarded(link.F, "MainForm.EGCTimer_Timer", [&] {
        if (link.F.gSession.ProcessingEgcs() && !Due(link, link.Polls.EgcDownloadSince)) return;
        if (link.F.gSession.ProcessingEgcs() && FinishingForTheExit(link, Download::Egcs)) return;
        EndDownload(link, Download::Egcs);
    });
}

void MessageTimer_Timer(Link& link) {
    RunGuarded(link.F, "MainForm.MessageTimer_Timer", [&] {
        if (link.F.gSession.ProcessingMsgs() && !Due(link, link.Polls.MessageDownloadSince)) return;
        if (link.F.gSession.ProcessingMsgs() && FinishingForTheExit(link, Download::Messages)) return;
        EndDownload(link, Download::Messages);
    });
}

void EndDownloadsHeldByTheDisk(Link& link) {
    const CSession& session = link.F.gSession;
    for (const Download download : {Download::Messages, Download::Egcs}) {
        const bool running = download == Download::Egcs ? session.ProcessingEgcs() : session.ProcessingMsgs();
        if (running && !DownloadCommandsPending(link, download) && !DownloadStoresPending(link, download))
            EndDownload(link, download);
    }
}

}  // namespace tidepost
