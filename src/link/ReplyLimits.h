#pragma once
#include <QString>

namespace tidepost {

struct Link;

// The most of a reply that is kept: far beyond any listing, status or message the shell sends, so
// only a line that never stops talking (noise at a wrong speed, a device streaming on the wrong
// port) or a transceiver that answers with something broken reaches it.
inline constexpr qsizetype kMaxReplyChars = qsizetype(1) << 20;

// How long a reply may run, from its first character, on the line in use: twice the time
// kMaxReplyChars take at the line's speed (10 bits a character), and never under a minute. A
// legitimate reply is far smaller and arrives at the line's speed, so it never gets there; a line
// that trickles text without a prompt does, long before it fills the reply.
qint64 ReplyDeadlineMs(const Link& link);

// How long `characters` take on the line in use (10 bits a character).
qint64 LineTimeMs(const Link& link, qint64 characters);

// A reply has begun: starts its deadline on the monotonic clock.
void StartReplyClock(Link& link);

// Adds a chunk read to the reply being received. A reply to the command sent (it begins with
// that command's echo) that runs past kMaxReplyChars is the transceiver's answer all the same:
// what came within the limit is kept, and the rest is read and dropped until the reply ends, so
// that the next command does not go out into it. The drop is written to the error log. The
// reply is then handed on cut short, without its prompt, so nothing of it is stored or deleted.
void AppendToReply(Link& link, const QString& chunk);

// The text whose last characters tell whether the reply has ended: the reply itself, or, past its
// limit, the last characters read.
const QString& ReplyEnd(const Link& link);

// Forgets a reply that ran past its limit (a new reply begins, or the reply is handed on).
void ClearOverLimit(Link& link);

// When the reply being received has run past its deadline, or text that answers no command has
// grown past kMaxReplyChars: drops it, writes one line in the error pattern to the error log for
// each outage, and treats the link as lost (not while the terminal window is in use, where the
// user reads the line). The engine is idle afterwards. True when it did.
bool DropRunawayReply(Link& link);

}  // namespace tidepost
