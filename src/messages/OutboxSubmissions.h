#pragma once
#include "messages/cOutBox.h"

namespace tidepost {

struct Messages;

// Which outbox-log lines still waiting for their reference ("<None>", "Initiated") the
// transceiver has had. Submissions go out one by one in the order of their lines, and the
// transceiver names them in that order, so a report that names no line of its own belongs to the
// first waiting line it has had; a line whose "tx" still waits in the command queue is none of
// them, and a report never moves onto it.

// A waiting line whose submission has gone out (answered or not).
cOutBox::LineMatch WaitingForItsReport(const Messages& m);
// The same within one LES (its numeric value, as UpdateOutBox compares it); any LES when empty.
cOutBox::LineMatch WaitingForItsReport(const Messages& m, const QString& les);
// A waiting line whose submission has not gone out: its "tx" still waits in the command queue.
cOutBox::LineMatch NotYetSubmitted(const Messages& m);
// At start-up, before anything is queued: a waiting line that the previous run never submitted,
// one behind the line of the last submission that went out (its note beside the log). When the
// log holds no line of that submission, which lines went out is not known, and every waiting line
// counts. A message to the rescue services never counts: it went out without waiting for a disk.
// The rule follows the lines in their order, so it serves one pass over the log (with no quick
// test that would pass lines by).
cOutBox::LineMatch LeftUnsubmitted(Messages& m);

}  // namespace tidepost
