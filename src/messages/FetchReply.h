#pragma once
// Kept in messages, not link: the inbox transfer here and the EGC transfer (egc) read fetch
// replies, and messages is the lowest area both reach that knows what a fetched file is.
#include <QString>

namespace tidepost {

struct Foundation;
struct Link;

// A reply to a fetch command ("ty IN.nnn -b -k", "ty EGC.nnn -b"): the echo of the command, two
// further lines (the first names the file and gives its length, "File IN.001, 103 bytes"), the
// file's text, and the transceiver's prompt. Lines end with the link's EchoTerminator, which the
// transceiver may also put between the text and its prompt.
struct FetchReply {
    // The reply ends with the transceiver's prompt (not cut by the time-out or a lost link).
    bool EndsWithPrompt = false;
    // The echo and both further lines are there, each ended.
    bool Framed = false;
    // The text after the further lines, less the prompt; "" when the reply is not framed.
    QString Body;
    // Where Body begins in the reply; -1 when the reply is not framed.
    qsizetype BodyStart = -1;
    // The length a further line gives as "<n> bytes"; -1 when neither gives one.
    qint64 HeaderLength = -1;
    // The line end of the reply's lines (the link's EchoTerminator when it was read).
    QString LineEnd;

    // The length the text must have: the header's, else `listed` (the listing's size; negative
    // when unknown); -1 when neither is known.
    qint64 ExpectedLength(qint64 listed) const;
    // Header and listing give different lengths: no text can be as long as both.
    bool LengthsDisagree(qint64 listed) const;
    // Nothing of it is missing and nothing foreign is in it: prompt, frame, and a body exactly as
    // long as expected, or that followed by one line end before the prompt. A cut text padded by
    // other output (the unit's restart line, a notification) is not whole, however long. Only a
    // whole reply is stored, carried out (a remote-configuration packet) or deleted on the
    // transceiver. With no length known, a framed body ended by the prompt counts as whole.
    bool IsWhole(qint64 listed) const;
    // The file's text of a whole reply: Body without the line end the transceiver put before its
    // prompt.
    QString Text(qint64 listed) const;
};

FetchReply ReadFetchReply(const Link& link, const QString& reply);

// For the error log: the echo line of a reply, at most 40 characters.
QString EchoOfReply(const QString& reply);
// For the error log, why a reply is not whole: 'The reply to "<echo>" came short (<n> of <m>
// characters)', '... came too long (...)', '... came with <h> bytes in its header where the
// listing gives <l>', or '... came without its header lines' when it is not framed.
QString ShortReplyText(const QString& reply, const FetchReply& fetch, qint64 listed);

// The message body of a fetch reply: the text after the echoed command and the two lines that
// follow it (lines end with EchoTerminator), less CurrentPrompt at its end. A reply with fewer
// than three line ends is returned whole, less the prompt.
QString StripReplyFrame(const Link& link, const QString& reply);

// What to do with a fetched copy that came short, by the receive-error counter of the message
// (kind 2) or EGC (kind 1): up to ten repeated fetches right away; then the operator is told once
// and the counter stays at 11, so that each later download cycle fetches it once more (quietly)
// until a whole copy comes and clears it. A short copy is never stored nor deleted.
struct ShortFetchStep {
    enum Action {
        FetchAgain,  // counted; fetch it again at the front of the queue
        TellUser,    // the tenth repeat came short too: tell the user (Count is 10); no repeat
        Leave,       // told already: no repeat, nothing shown; the next cycle fetches it again
    };
    Action What = Leave;
    // The count before this copy; 0 for the first short copy since the last whole one.
    quint8 Count = 0;
};
ShortFetchStep CountShortFetch(Foundation& f, quint8 kind, qint16 number);
// A whole copy came: the count of the message or EGC goes (the store is written only when it has
// one).
void ClearShortFetchCount(Foundation& f, quint8 kind, qint16 number);

// A short copy is fetched again this many times before the user is told.
inline constexpr quint8 kShortFetchRetries = 10;

}  // namespace tidepost
