#include "messages/FetchReply.h"

#include <QRegularExpression>

#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/RxErrorCounters.h"

namespace tidepost {

namespace {

// Where the text after the echo and the two further lines begins; -1 when a line end is missing.
// `ends` receives the positions of the three line ends found.
qsizetype FrameEnd(const QString& reply, const QString& end, qsizetype ends[3]) {
    if (end.isEmpty()) return -1;
    qsizetype p = 0;
    for (int i = 0; i < 3; ++i) {
        p = reply.indexOf(end, i == 0 ? end.size() : p + end.size());
        if (p < 0) return -1;
        ends[i] = p;
    }
    return p + end.size();
}

// "<n> bytes" in one of the further lines; -1 when there is none.
qint64 LengthInHeader(const QString& header) {
    static const QRegularExpression pattern(QStringLiteral("(?:^|[^0-9A-Za-z])([0-9]{1,12}) bytes(?![0-9A-Za-z])"));
    const QRegularExpressionMatch match = pattern.match(header);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

}  // namespace

qint64 FetchReply::ExpectedLength(qint64 listed) const {
    if (HeaderLength >= 0) return HeaderLength;
    return listed >= 0 ? listed : -1;
}

bool FetchReply::LengthsDisagree(qint64 listed) const {
    return HeaderLength >= 0 && listed >= 0 && HeaderLength != listed;
}

bool FetchReply::IsWhole(qint64 listed) const {
    if (!EndsWithPrompt || !Framed || LengthsDisagree(listed)) return false;
    const qint64 expected = ExpectedLength(listed);
    if (expected < 0) return true;
    if (Body.size() == expected) return true;
    return !LineEnd.isEmpty() && Body.size() == expected + LineEnd.size() && Body.endsWith(LineEnd);
}

QString FetchReply::Text(qint64 listed) const {
    const qint64 expected = ExpectedLength(listed);
    return expected >= 0 && Body.size() > expected ? Body.left(expected) : Body;
}

FetchReply ReadFetchReply(const Link& link, const QString& reply) {
    FetchReply r;
    const QString prompt = TransceiverPromptAtEnd(reply);
    r.EndsWithPrompt = !prompt.isEmpty();
    // The prompt is no part of the text, nor of the frame: a prompt right after the echo must not
    // stand in for a further line.
    const QString text = r.EndsWithPrompt ? reply.chopped(prompt.size()) : reply;
    const QString& end = link.Dialogue.EchoTerminator;
    qsizetype ends[3] = {};
    const qsizetype start = FrameEnd(text, end, ends);
    if (start < 0) return r;
    r.Framed = true;
    r.LineEnd = end;
    r.BodyStart = start;
    r.Body = text.mid(start);
    const qsizetype first = ends[0] + end.size();
    r.HeaderLength = LengthInHeader(text.mid(first, ends[1] - first));
    if (r.HeaderLength < 0) {
        const qsizetype second = ends[1] + end.size();
        r.HeaderLength = LengthInHeader(text.mid(second, ends[2] - second));
    }
    return r;
}

QString EchoOfReply(const QString& reply) { return reply.section(QLatin1Char('\n'), 0, 0).left(40).trimmed(); }

QString ShortReplyText(const QString& reply, const FetchReply& fetch, qint64 listed) {
    QString what;
    if (!fetch.Framed) {
        what = QStringLiteral("without its header lines");
    } else if (fetch.LengthsDisagree(listed)) {
        what = "with " + QString::number(fetch.HeaderLength) + " bytes in its header where the listing gives " +
               QString::number(listed);
    } else {
        const qint64 expected = fetch.ExpectedLength(listed);
        what = QString(fetch.Body.size() < expected ? "short" : "too long") + " (" + QString::number(fetch.Body.size()) +
               " of " + QString::number(expected) + " characters)";
    }
    return "The reply to \"" + EchoOfReply(reply) + "\" came " + what;
}

QString StripReplyFrame(const Link& link, const QString& reply) {
    qsizetype ends[3] = {};
    const qsizetype start = FrameEnd(reply, link.Dialogue.EchoTerminator, ends);
    QString text = start < 0 ? reply : reply.mid(start);
    if (text.endsWith(link.Dialogue.CurrentPrompt)) text.chop(link.Dialogue.CurrentPrompt.size());
    return text;
}

ShortFetchStep CountShortFetch(Foundation& f, quint8 kind, qint16 number) {
    ShortFetchStep step;
    step.Count = GetRxErrorCount(f, kind, number);
    if (step.Count > kShortFetchRetries) return step;
    // A count that cannot be kept would let the repeats run on without end: nothing is repeated
    // then (the store has told its failure), and the next cycle fetches the copy again.
    if (!IncRxErrorCount(f, kind, number)) return step;
    step.What = step.Count < kShortFetchRetries ? ShortFetchStep::FetchAgain : ShortFetchStep::TellUser;
    return step;
}

void ClearShortFetchCount(Foundation& f, quint8 kind, qint16 number) {
    if (GetRxErrorCount(f, kind, number) > 0) RemoveRxErrorCount(f, kind, number);
}

}  // namespace tidepost
