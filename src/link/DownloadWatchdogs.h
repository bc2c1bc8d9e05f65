#pragma once

namespace tidepost {

struct Link;

// The download watchdogs `EGCTimer` and `MessageTimer`: a download that has run a minute counts
// as ended, so the next status poll lists the store again and an exit that waits for it goes on.

// A download has begun: its watchdog starts afresh, counting from now, whatever count a timer
// already running had (MessageTimer runs from start-up).
void StartEgcWatchdog(Link& link);
void StartMessageWatchdog(Link& link);

// Ticks of the watchdogs: the download counts as ended and the timer stops. A tick that comes
// before the running download has had its minute belongs to an earlier count and leaves the
// download alone; so does a tick while the exit waits for a download whose commands are still
// queued or under way: it ends with them.
void EGCTimer_Timer(Link& link);
void MessageTimer_Timer(Link& link);

// The stores of a download wait for a data folder that does not answer (their stores no longer
// count as pending): each download whose commands have all run ends now, not a minute on, so that
// the transceiver is listed again and new texts are fetched, and alarmed, while the held ones wait.
void EndDownloadsHeldByTheDisk(Link& link);

}  // namespace tidepost
