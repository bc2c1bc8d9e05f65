#pragma once
#include <QtGlobal>

namespace tidepost {

struct Link;

// The transceiver no longer answers: the session and what it told are forgotten, the indicators
// turn red, and the dialogue goes back to idle. An upload whose submission has not gone out is
// given up (FailUpload) and reported; one whose submission went out unanswered may have been
// sent: its outbox-log line keeps waiting for the transceiver's reports, and the operator is told
// so. The links stay open; their own code notices when they are gone.
void ConnectionLost(Link& link);

// Closes both links and forgets that the transceiver answers.
void CloseConnection(Link& link);

// No EGC or message download is running.
bool IsDownloadIdle(const Link& link);

// The user has confirmed the exit: sets ClosingDown and ends a running distress buttons test;
// with no download running and no test to wait for closes the links and returns True (the window
// may close now); otherwise starts `CloseDownTimer` and returns False, so the exit waits. An exit
// that waits for a download only takes the polls out of the queue, so that the download's own
// commands run next.
bool BeginCloseDown(Link& link);

// One tick of `CloseDownTimer` (65 ms) while the exit waits for a download, or for the distress
// buttons test to end (ended again whenever the transceiver reports it running; waited for at
// most kDistressTestExitWaitMs, and not at all while the transceiver does not answer). Where
// nothing but stores on their way to the disk holds the downloads, the time waited counts against
// the end's one bound for the disk (Foundation::ExitWritesBound); once their share of it is over
// (StoresShareOfExitBound) the downloads are ended, their deletes unsent, and the program ends.
void CloseDownTimer_Timer(Link& link);
inline constexpr qint64 kDistressTestExitWaitMs = 30000;

// Hands the dialogue to the terminal window: it is shown once the command queue has run empty.
void EnterTerminalMode(Link& link);

}  // namespace tidepost
