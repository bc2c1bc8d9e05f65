#include "link/LinkLoss.h"

#include <algorithm>

#include "foundation/ExitWrites.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/cErrorLog.h"
#include "link/CommandQueue.h"
#include "link/IDistressTest.h"
#include "link/ILinkWindow.h"
#include "link/ITerminalWindow.h"
#include "link/Link.h"
#include "link/PeriodicPolls.h"
#include "link/TickGuard.h"
#include "link/UploadChecks.h"
#include "platform/IClock.h"
#include "platform/ISerialControl.h"
#include "platform/ISocketControl.h"
#include "platform/ITrayIcon.h"

namespace tidepost {

namespace {
constexpr int kRed = 255;
constexpr int kMobileNotConnected = 0;
}  // namespace

void ConnectionLost(Link& link) {
    Foundation& f = link.F;
    ILinkWindow* window = link.Windows.Window;
    LinkTransceiver& told = link.Transceiver;
    LinkRequests& requests = link.Requests;
    f.gSession.Reset();
    if (window) window->UpdateMenu(false);
    told.TransceiverSerialNumber.clear();
    told.MesPrinterConfigured = false;
    if (window) {
        window->SetMobileStatus(kMobileNotConnected);
        window->SetAntenneBarValue(0);
        window->SetPCConnBarColor(kRed);
    }
    told.DistressTestModeActive = 0;
    told.MenuUpdateBusy = false;
    if (IDistressTest* distress = link.DistressTest; distress && distress->IsVisible())
        distress->LinkLost();
    if (SentFileCheckPending(link)) {
        const QList<SentFileCheck> uploads = requests.SentFileChecks;
        // What became of an upload on its way is unknown: none may be submitted cut, so each whose
        // submission has not gone out is withdrawn and marked failed, and the operator is told.
        if (std::any_of(uploads.cbegin(), uploads.cend(),
                        [](const SentFileCheck& u) { return !u.Submitted && !u.CalledOff; }))
            QueueMessageBox(f,
                            MlText(f, 2835,
                                   "The PC has lost connection to the mobile. Due to this the "
                                   "message might not have been sent."),
                            MlText(f, 12, "Info"));
        for (const SentFileCheck& upload : uploads) {
            // A send called off was told when it was; its delete waits in the queue.
            if (upload.CalledOff) {
                EndSentFileCheck(link, upload.SentFileName);
                continue;
            }
            if (!upload.Submitted) {
                FailUpload(link, upload.SentFileName);
                continue;
            }
            // Its submission went out unanswered: the transceiver may have taken it. Its line keeps
            // waiting where the transceiver's reports of it find it.
            EndSentFileCheck(link, upload.SentFileName);
            QueueMessageBox(f,
                            FormatMlString(MlText(f, 4171,
                                                  "The PC lost the connection to the mobile before the mobile "
                                                  "answered the submission of the message '%0'. The message may "
                                                  "have been sent: Sent Items shows what the mobile reports of it. "
                                                  "Look there before sending it again."),
                                           {upload.SentFileName}),
                            MlText(f, 12, "Info"));
        }
    }
    link.Dialogue.DialogueState = 0;
}

void CloseConnection(Link& link) {
    Foundation& f = link.F;
    if (f.Os.Serial && f.Os.Serial->PortOpen()) f.Os.Serial->Close();
    if (f.gSession.LanConnected) {
        if (link.Windows.Window) link.Windows.Window->SetWinsockTimerEnabled(false);
        if (f.Os.Socket && f.Os.Socket->SocketState() != ISocketControl::Closed) f.Os.Socket->Close();
    }
    f.gSession.SetMesConnected(false);
    if (f.Os.Tray) f.Os.Tray->RemoveIcon();
    f.Windows.TrayIconShown = false;
}

bool IsDownloadIdle(const Link& link) {
    return !link.F.gSession.ProcessingEgcs() && !link.F.gSession.ProcessingMsgs();
}

namespace {

constexpr int kTestIdle = 0;
constexpr int kTestInitiating = 1;
constexpr int kTestUnderTest = 2;

// The exit must wait for the distress buttons test: a test left running would keep the
// transceiver's distress buttons from sending a real alert.
bool DistressTestHoldsExit(const Link& link) {
    const IDistressTest* test = link.DistressTest;
    return test && !link.Dialogue.DistressTestWaitOver && test->GetState() != kTestIdle &&
           link.F.gSession.MesConnected();
}

qint64 Monotonic(const Link& link) { return link.F.Os.Clock ? link.F.Os.Clock->MonotonicMs() : 0; }

// Nothing but stores holds the downloads still running: the transceiver has had its say, and
// the exit waits for the disk alone.
bool OnlyStoresHoldTheDownloads(const Link& link) {
    bool stores = false;
    for (const Download download : {Download::Egcs, Download::Messages}) {
        const CSession& session = link.F.gSession;
        if (!(download == Download::Egcs ? session.ProcessingEgcs() : session.ProcessingMsgs())) continue;
        if (DownloadCommandsPending(link, download)) return false;
        stores = stores || DownloadStoresPending(link, download);
    }
    return stores;
}

// The disk has not taken the downloaded texts within the end's bound: the program ends without
// them. Their deletes never went out, so the transceiver keeps them for the next start, and the
// end names the files their writes did not reach.
void EndDownloadsForTheExit(Link& link) {
    ILinkWindow* window = link.Windows.Window;
    link.F.gSession.SetProcessingEgcs(false);
    link.F.gSession.SetProcessingMsgs(false);
    if (window) {
        window->SetEGCTimerEnabled(false);
        window->SetMessageTimerEnabled(false);
    }
}

}  // namespace

bool BeginCloseDown(Link& link) {
    link.Dialogue.ClosingDown = true;
    link.Dialogue.ClosingDownSince = Monotonic(link);
    link.Dialogue.DistressTestWaitOver = false;
    link.Dialogue.ClosingDownStoresWaitMs = 0;
    link.Dialogue.ClosingDownLastTick = link.Dialogue.ClosingDownSince;
    if (DistressTestHoldsExit(link)) link.DistressTest->EndTest();
    if (IsDownloadIdle(link) && !DistressTestHoldsExit(link)) {
        CloseConnection(link);
        return true;
    }
    // Polls queued before the exit would go out ahead of the download's deletes, and on a slow
    // line hold them back for minutes; the download's own commands are all that is to run now.
    // Should the exit be cancelled, the next poll queues them again.
    if (!DistressTestHoldsExit(link)) WithdrawStatusPolls(link);
    if (link.Windows.Window) link.Windows.Window->SetCloseDownTimerEnabled(true);
    return false;
}

void CloseDownTimer_Timer(Link& link) {
    RunGuarded(link.F, "MainForm.CloseDownTimer_Timer", [&] {
        ILinkWindow* window = link.Windows.Window;
        if (!link.Dialogue.ClosingDown) {
            // The user closed the busy window: the exit is cancelled.
            if (window) window->SetCloseDownTimerEnabled(false);
            return;
        }
        if (window && !window->IsPleaseWaitVisible()) {
            QString caption = MlText(link.F, 2737, "Closing Tidepost...");
            if (link.F.gSession.ProcessingEgcs()) caption += MlText(link.F, 2738, "(Downloading EGC's)");
            else if (link.F.gSession.ProcessingMsgs()) caption += MlText(link.F, 2739, "(Downloading Messages)");
            window->ShowPleaseWait(caption);
        }
        if (DistressTestHoldsExit(link)) {
            if (Monotonic(link) - link.Dialogue.ClosingDownSince >= kDistressTestExitWaitMs) {
                link.Dialogue.DistressTestWaitOver = true;
                ErrorLog(link.F).AddLine(
                    "(MainForm.CloseDownTimer_Timer) The transceiver did not confirm the end of the distress "
                    "buttons test; the program ends without that confirmation.");
            } else {
                const int state = link.DistressTest->GetState();
                // The transceiver reported the test running again: it is ended again.
                if (state == kTestUnderTest || state == kTestInitiating) link.DistressTest->EndTest();
            }
        }
        const qint64 now = Monotonic(link);
        LinkDialogue& dialogue = link.Dialogue;
        if (OnlyStoresHoldTheDownloads(link))
            dialogue.ClosingDownStoresWaitMs += std::max<qint64>(0, now - dialogue.ClosingDownLastTick);
        dialogue.ClosingDownLastTick = now;
        if (!IsDownloadIdle(link) &&
            dialogue.ClosingDownStoresWaitMs >= qint64(StoresShareOfExitBound(link.F.ExitWritesBound).count()))
            EndDownloadsForTheExit(link);
        if (IsDownloadIdle(link) && !DistressTestHoldsExit(link)) {
            CloseConnection(link);
            if (window) window->UnloadMainForm();
        }
    });
}

void EnterTerminalMode(Link& link) {
    link.Dialogue.TerminalModeRequested = true;
    if (link.Windows.TerminalModeForm) link.Windows.TerminalModeForm->MoveCaretToEnd();
    DialogueWorkArrived(link);
    if (link.Windows.Window) link.Windows.Window->SetTimer2Enabled(false);
}

}  // namespace tidepost
