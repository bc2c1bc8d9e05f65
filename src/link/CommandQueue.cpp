#include "link/CommandQueue.h"

#include "link/ILinkStatusWindows.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "link/UploadChecks.h"
#include "foundation/Definitions.h"
#include "foundation/MlText.h"

namespace tidepost {

namespace {


// Keeps a read-modify-write of the queue whole. Everything runs on one thread and nothing here
// lets window events run, so the flag can never be found set; it marks the edit for any handler
// that might one day run inside it.
class QueueEdit {
public:
    explicit QueueEdit(Link& link) : m_link(link) {
        Q_ASSERT(!m_link.Dialogue.CommandQueueBusy);
        m_link.Dialogue.CommandQueueBusy = true;
    }
    ~QueueEdit() { m_link.Dialogue.CommandQueueBusy = false; }
    QueueEdit(const QueueEdit&) = delete;
    QueueEdit& operator=(const QueueEdit&) = delete;

private:
    Link& m_link;
};

bool ContainsAnyIgnoringCase(const QString& cmd, std::initializer_list<const char*> markers) {
    for (const char* m : markers)
        if (cmd.contains(QLatin1String(m), Qt::CaseInsensitive)) return true;
    return false;
}

void AnnounceStatusUpdate(Link& link) {
    ILinkStatusWindows* window = link.Windows.StatusWindows;
    if (!window || !window->IsTransceiverStatusVisible()) return;
    const QString caption = MlText(link.F, 2888, "Transceiver Status updating...");
    if (!caption.isEmpty()) window->SetTransceiverStatusCaption(caption);
}

}  // namespace

bool QueueCommand(Link& link, const QString& cmd, bool allowDuplicate, bool atFront) {
    if (!IsCommandAllowed(link, cmd)) return false;
    if (!allowDuplicate && link.Dialogue.CommandQueue.contains(cmd, Qt::CaseSensitive)) return false;

    bool added = false;
    if (atFront) {
        QueueEdit edit(link);
        link.Dialogue.CommandQueue = kCrLf + cmd + kCrLf + link.Dialogue.CommandQueue;
        added = true;
    } else if (!cmd.isEmpty()) {
        QueueEdit edit(link);
        link.Dialogue.CommandQueue += cmd + kCrLf;
        added = true;
    }
    if (cmd == QLatin1String("st -w")) AnnounceStatusUpdate(link);
    if (added) DialogueWorkArrived(link);
    return added;
}

void PutAnswerAtHead(Link& link, const QString& line) {
    // The edit does not wait for the busy flag: the transceiver's question must be answered
    // before any other line goes out.
    link.Dialogue.CommandQueue.prepend(line + QLatin1Char('\n'));
    DialogueWorkArrived(link);
}

bool IsCommandAllowed(const Link& link, const QString& cmd) {
    if (!link.Dialogue.ClosingDown) return true;
    // The exit ends a running distress buttons test first.
    if (cmd == QLatin1String("se -q 0")) return true;
    const CSession& session = link.F.gSession;
    if (session.ProcessingEgcs() && FinishesDownload(Download::Egcs, cmd)) return true;
    if (session.ProcessingMsgs() && FinishesDownload(Download::Messages, cmd)) return true;
    return false;
}

bool IsCommandQueued(const Link& link, const QString& text) {
    return link.Dialogue.CommandQueue.contains(text, Qt::CaseInsensitive);
}

bool FinishesDownload(Download download, const QString& cmd) {
    if (download == Download::Egcs) return ContainsAnyIgnoringCase(cmd, {"ty EGC.", "st -e", "delete EGC."});
    return ContainsAnyIgnoringCase(cmd, {"ty IN.", "st -r", "delete IN."});
}

bool EgcStoresPending(const Link& link) {
    const auto& pending = link.Dispatch.CEGC.StoresPending;
    return pending && pending();
}

bool InboxStoresPending(const Link& link) {
    const auto& pending = link.Dispatch.InboxStoresPending;
    return pending && pending();
}

bool StoreFoldersPending(const Link& link) {
    const auto& pending = link.Dispatch.StoreFoldersPending;
    return pending && pending();
}

bool DownloadCommandsPending(const Link& link, Download download) {
    const LinkDialogue& d = link.Dialogue;
    // The queue is one text: a marker found in it is in one of its lines.
    if (FinishesDownload(download, d.CommandQueue)) return true;
    return d.DialogueState != 0 && FinishesDownload(download, d.LastCommandSent);
}

bool DownloadStoresPending(const Link& link, Download download) {
    return download == Download::Egcs ? EgcStoresPending(link) : InboxStoresPending(link);
}

QString TakeFirstCommandLine(Link& link) {
    const qsizetype lf = link.Dialogue.CommandQueue.indexOf(QLatin1Char('\n'));
    if (lf < 0) return {};
    QueueEdit edit(link);
    QString line = link.Dialogue.CommandQueue.left(lf + 1);
    link.Dialogue.CommandQueue.remove(0, lf + 1);
    return line;
}

namespace {

bool IsSubmissionLine(QStringView line) { return line.startsWith(QLatin1String("tx ")); }

// The line without its line end.
QString Command(QStringView line) {
    while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
    return line.toString();
}

}  // namespace

namespace {

// Takes the line [at, lf] out of the queue.
QString TakeLine(Link& link, qsizetype at, qsizetype lf) {
    QueueEdit edit(link);
    QString taken = link.Dialogue.CommandQueue.mid(at, lf + 1 - at);
    link.Dialogue.CommandQueue.remove(at, lf + 1 - at);
    return taken;
}

// Where the first submission line of the queue stands, or -1; its end in `lf`.
qsizetype FirstSubmission(const QString& queue, qsizetype& lf) {
    for (qsizetype at = 0; at < queue.size();) {
        lf = queue.indexOf(QLatin1Char('\n'), at);
        if (lf < 0) return -1;
        if (IsSubmissionLine(QStringView(queue).mid(at, lf + 1 - at))) return at;
        at = lf + 1;
    }
    return -1;
}

}  // namespace

QString TakeNextCommandLine(Link& link, const std::function<bool(const QString& line)>& mayGo) {
    const QString& queue = link.Dialogue.CommandQueue;
    // A submission whose note has just reached the disk goes before anything else: a cut between
    // its note and its going would leave a line the transceiver never took counted as taken.
    qsizetype firstEnd = 0;
    if (const qsizetype first = FirstSubmission(queue, firstEnd); first >= 0) {
        const QString line = Command(QStringView(queue).mid(first, firstEnd + 1 - first));
        if (SubmissionNoted(link, line) && mayGo(line)) return TakeLine(link, first, firstEnd);
    }
    bool submissionWaits = false;
    for (qsizetype at = 0; at < queue.size();) {
        const qsizetype lf = queue.indexOf(QLatin1Char('\n'), at);
        if (lf < 0) return {};
        const QStringView line = QStringView(queue).mid(at, lf + 1 - at);
        if (!submissionWaits) {
            if (!IsSubmissionLine(line) || mayGo(Command(line))) return TakeLine(link, at, lf);
            // Nothing behind a submission that waits for its note goes, so that it goes the
            // moment its note is on the disk; but a distress message's upload never waits.
            submissionWaits = true;
        } else if (IsDistressUploadLine(link, Command(line)) && (!IsSubmissionLine(line) || mayGo(Command(line)))) {
            return TakeLine(link, at, lf);
        }
        at = lf + 1;
    }
    return {};
}

bool AnyCommandToSend(const Link& link) {
    const QString& queue = link.Dialogue.CommandQueue;
    if (queue.isEmpty()) return false;
    bool submissionWaits = false;
    for (qsizetype at = 0; at < queue.size();) {
        const qsizetype lf = queue.indexOf(QLatin1Char('\n'), at);
        // Text not yet ended by an LF counts as it always has.
        if (lf < 0) return true;
        const QStringView line = QStringView(queue).mid(at, lf + 1 - at);
        if (!submissionWaits) {
            if (!IsSubmissionLine(line) || !SubmissionWaitsForItsNote(link, Command(line))) return true;
            submissionWaits = true;
        } else if (IsDistressUploadLine(link, Command(line))) {
            return true;
        }
        at = lf + 1;
    }
    return false;
}

int WithdrawCommands(Link& link, const std::function<bool(const QString& line)>& withdraw) {
    const QString& queue = link.Dialogue.CommandQueue;
    QString kept;
    int taken = 0;
    qsizetype at = 0;
    while (at < queue.size()) {
        const qsizetype lf = queue.indexOf(QLatin1Char('\n'), at);
        const qsizetype end = lf < 0 ? queue.size() : lf + 1;
        const QString line = queue.mid(at, end - at);
        QString command = line;
        while (command.endsWith(QLatin1Char('\n')) || command.endsWith(QLatin1Char('\r'))) command.chop(1);
        // Text not yet ended by an LF is no line the engine would send; it stays.
        if (lf >= 0 && withdraw(command)) ++taken;
        else kept += line;
        at = end;
    }
    if (taken > 0) {
        QueueEdit edit(link);
        link.Dialogue.CommandQueue = kept;
    }
    return taken;
}

bool DialogueHasWork(const Link& link) {
    const LinkDialogue& d = link.Dialogue;
    // Back at rest after a reply, one idle step still has to arm the port's receive event (so that
    // text the transceiver sends on its own wakes the dialogue) and show the engine idle.
    const bool idleStepDue = d.DialogueState == 0 && d.ReceiveThreshold < 1;
    // A note awaited keeps the dialogue ticking, so that the wait's bound is seen when it passes.
    return AnyCommandToSend(link) || d.DialogueState != 0 || idleStepDue || d.TerminalModeRequested ||
           d.DebugMode != 0 || TerminalVisible(link) || NoteAwaited(link);
}

bool DialogueStepDueNow(const Link& link) {
    const LinkDialogue& d = link.Dialogue;
    if (d.DebugMode != 0) return false;
    if (d.DialogueState == 2) return true;
    return d.DialogueState == 0 && (AnyCommandToSend(link) || d.ReceiveThreshold < 1);
}

void DialogueWorkArrived(Link& link) {
    if (link.Windows.Window) link.Windows.Window->DialogueWorkArrived();
}

}  // namespace tidepost
