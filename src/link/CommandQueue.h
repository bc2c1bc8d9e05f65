#pragma once
#include <QString>
#include <functional>

namespace tidepost {

struct Link;

// Adds a command line to link.Dialogue.CommandQueue: at the end as cmd + CR LF, or at the front as
// CR LF + cmd + CR LF (an empty line first, then cmd). Refused (False, nothing added) when
// IsCommandAllowed refuses cmd, when allowDuplicate is False and cmd already occurs anywhere in
// the queue (case-sensitive substring), and, at the end only, when cmd is empty.
bool QueueCommand(Link& link, const QString& cmd, bool allowDuplicate, bool atFront);

// Puts line and a single LF before everything queued, so it is the next line sent: the answer to
// a question the transceiver is asking now. Nothing is checked or refused.
void PutAnswerAtHead(Link& link, const QString& line);

// The admission gate: everything passes unless the program is closing down, when only the
// commands that carry a running EGC or message download to its end, and "se -q 0" that ends the
// distress buttons test, are admitted.
bool IsCommandAllowed(const Link& link, const QString& cmd);

// True when text occurs anywhere in the queue, letter case ignored.
bool IsCommandQueued(const Link& link, const QString& text);

// The two downloads and the commands that carry each to its end: its log ("st -r", "st -e"), its
// fetches ("ty IN.", "ty EGC.") and its deletes ("delete IN.", "delete EGC."), letter case
// ignored, anywhere in the line.
enum class Download { Messages, Egcs };
bool FinishesDownload(Download download, const QString& cmd);
// Such a command waits in the queue, or one has gone out and its reply is still to be handled: the
// transceiver's part of the download is not over.
bool DownloadCommandsPending(const Link& link, Download download);
// A text of the download was stored and its delete waits for the disk to hold it: the disk's part
// of the download is not over.
bool DownloadStoresPending(const Link& link, Download download);
// A stored EGC's (message's) delete waits for the disk to hold it: the download is not over.
bool EgcStoresPending(const Link& link);
bool InboxStoresPending(const Link& link);
// The start's look through the inbox and EGC folders for stores a crash broke off has not ended:
// no listing starts a download, since nothing may be stored in a folder being looked through.
bool StoreFoldersPending(const Link& link);

// Takes the first line out of the queue: everything up to and including the first LF. Returns ""
// and leaves the queue unchanged when the queue holds no LF.
QString TakeFirstCommandLine(Link& link);
// The same for the first line that may go now: a submission waiting for its note
// (SubmissionMayGo) stays where it is, and nothing behind it goes but a distress message's upload;
// a submission whose note is on the disk goes before every other line. `mayGo` is asked of each
// submission line in turn, until one may go or one waits.
QString TakeNextCommandLine(Link& link, const std::function<bool(const QString& line)>& mayGo);
// A line of the queue may go now (or text not yet ended by an LF waits there).
bool AnyCommandToSend(const Link& link);

// Takes every queued line for which `withdraw` (given the line without its line end) is true out
// of the queue, keeping the others in order; returns how many were taken.
int WithdrawCommands(Link& link, const std::function<bool(const QString& line)>& withdraw);

// The dialogue has work for Timer1: a line is queued that may go now, a reply is being received, completed or
// streamed, the idle step after a reply has not yet run, terminal mode was asked for or its window
// is shown, or the debug display runs.
// Without any of these Timer1 rests until DialogueWorkArrived starts it again (and while a reply
// is awaited quietly, see QuietReplyDeadline).
bool DialogueHasWork(const Link& link);
// Timer1's next step waits for nothing from the transceiver: a whole reply is to be handed on, or
// the dialogue is idle with a line to send (or its idle step after a reply to take). Such a step
// runs at once rather than a tick later; a reply being received still gets a tick's time for its
// next text, and a line still goes out only after the prompt that ended the reply before it.
bool DialogueStepDueNow(const Link& link);

// Tells the main window that the dialogue has work now (a line was queued by any writer, reply
// bytes arrived), so that Timer1 starts in the same call rather than on a later tick.
void DialogueWorkArrived(Link& link);

}  // namespace tidepost
