#pragma once
#include <QString>

#include "link/ReplyDispatch.h"

namespace tidepost {

struct Messages;

// Handles the reply of a fetch command "ty IN.nnn" (dispatch row 33). A remote-configuration
// packet is handed to the remote configuration: one that ran is deleted unstored, one that waits
// for the transceiver's time is left alone, any other is stored as an ordinary message. The
// message, when listed and in the message log, is stored as a new file of the inbox folder with
// its line in "in.idx", shown in the inbox view, deleted on the transceiver, announced (icon and
// notice, or the urgency or distress alarm) and printed when the settings ask. Only a whole reply
// (FetchReply.h: the prompt, the frame, and exactly as many characters as its header and the
// listing give) is carried out, stored or deleted; a short or padded one is fetched again
// (ShortFetchStep). A message already in the index is only deleted. Every path ends with the
// end-of-download rule except a queued retry. Failures are queued as boxes.
void Transfer_IN_To_PC(Messages& m, const QString& reply);

// Where the message's text stands in the reply of a fetch command "ty IN.nnn", when it came
// whole (as Transfer_IN_To_PC judges it); none otherwise.
ReplySpan FetchedInboxText(const Messages& m, const QString& reply);

// "IN." and three printable characters without blanks: the only names a delete or a repeated
// fetch is built from.
bool IsInboxFileName(const QString& name);

}  // namespace tidepost
