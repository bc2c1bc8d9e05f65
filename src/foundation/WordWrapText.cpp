#include "foundation/Definitions.h"
#include "foundation/WordWrapText.h"

#include "foundation/UsefullRoutines.h"

namespace tidepost {

namespace {

// The next CR at or after `from`; -1 when there is none. (A lone LF is an ordinary character.)
qsizetype NextBreak(const QString& text, qsizetype from) { return text.indexOf(QLatin1Char('\r'), from); }

// The length of the line break at the CR `at`: CR LF or a lone CR.
qsizetype BreakLength(const QString& text, qsizetype at) {
    return at + 1 < text.size() && text[at + 1] == QLatin1Char('\n') ? 2 : 1;
}

// The input line that begins at `from` (up to its break or the end of the text).
QStringView LineAt(const QString& text, qsizetype from) {
    const qsizetype end = NextBreak(text, from);
    return QStringView(text).mid(from, (end < 0 ? text.size() : end) - from);
}

// Where the line after the one that begins at `from` begins; -1 when that line is the last.
qsizetype NextLineStart(const QString& text, qsizetype from) {
    const qsizetype end = NextBreak(text, from);
    return end < 0 ? -1 : end + BreakLength(text, end);
}

// The input line that ends at the CR `at`, from its own start (not only what is left of it after
// a wrap of ours).
QStringView LineEndingAt(const QString& text, qsizetype at) {
    const qsizetype cr = at > 0 ? text.lastIndexOf(QLatin1Char('\r'), at - 1) : -1;
    const qsizetype begin = cr < 0 ? 0 : cr + BreakLength(text, cr);
    return QStringView(text).mid(begin, at - begin);
}

QStringView TrimRight(QStringView s) {
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

QStringView FirstWord(QStringView line) {
    line = TrimBlanks(line);
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.left(blank);
}

// "-", "*", "1.", "2)", "a)" and the like open an item of a list.
bool BeginsListItem(QStringView line) {
    const QStringView word = FirstWord(line);
    if (word.size() == 1) return QStringLiteral("-*+\u2022\u2013").contains(word[0]);
    if (word.size() < 2 || word.size() > 4) return false;
    const QChar close = word.back();
    if (close != QLatin1Char('.') && close != QLatin1Char(')')) return false;
    const QStringView mark = word.chopped(1);
    bool digits = true;
    for (QChar c : mark) digits = digits && c.isDigit();
    return digits || (mark.size() == 1 && close == QLatin1Char(')') && mark[0].isLetter());
}

// The next line's first word would have fitted on this line: whoever wrote it ended it there on
// purpose (it is not a leftover of a wrapping at our width or wider).
bool RoomForNextWord(QStringView line, QStringView next, qsizetype width) {
    return TrimRight(line).size() + 1 + FirstWord(next).size() <= width;
}

// Whether the line break at `at` ends a paragraph and so is kept, where a re-flow would otherwise
// join the lines. Only what the text itself shows is used, and the rules lean towards keeping a
// break: a wrongly kept break costs a ragged line, a wrongly joined one runs a signature, an
// address or a list into the text before it.
bool EndsParagraph(const QString& text, qsizetype at, qsizetype width) {
    const QStringView line = LineEndingAt(text, at);
    // An empty line; a sentence's end.
    if (TrimBlanks(line).isEmpty() || TrimBlanks(line).endsWith(QLatin1Char('.'))) return true;
    const qsizetype nextStart = at + BreakLength(text, at);
    const QStringView next = LineAt(text, nextStart);
    // The line before an empty one, or before an item of a list.
    if (TrimBlanks(next).isEmpty() || BeginsListItem(next)) return true;
    // A short line: the next word would have fitted on it.
    if (RoomForNextWord(line, next, width)) return true;
    // The next line is short in the same way and closes no sentence: it stands on its own (a
    // signature, a name, a line of an address), so the break before it stays too. (The short last
    // line of a paragraph that ends with "." still flows back.)
    const qsizetype afterNext = NextLineStart(text, nextStart);
    if (afterNext < 0 || TrimBlanks(next).endsWith(QLatin1Char('.'))) return false;
    const QStringView following = LineAt(text, afterNext);
    return !TrimBlanks(following).isEmpty() && RoomForNextWord(next, following, width);
}

}  // namespace

QString WordWrapText(const QString& text, int width) {
    const qsizetype textWidth = width < 0 ? 0 : width;
    // A full line may end with the blank of its last word, hence one more than the width.
    const qsizetype lineLength = textWidth + 1;
    const QString trimmed = TrimBlanks(text).toString();
    // What is not yet consumed is trimmed from `start` on; the next break is searched again only
    // once it has been consumed, so long texts are not scanned over and over.
    qsizetype start = 0;
    qsizetype nextBreak = NextBreak(trimmed, 0);
    QString out;
    QString gathered;
    bool wrapped = false;

    for (;;) {
        const QStringView rest = QStringView(trimmed).mid(start);
        if (nextBreak >= 0 && nextBreak < start) nextBreak = NextBreak(trimmed, start);
        // Positions in rest count from 1; 0 means "none".
        const qsizetype gatheredLength = gathered.size();
        const qsizetype sp = rest.indexOf(QLatin1Char(' ')) + 1;
        const qsizetype cr = nextBreak < 0 ? 0 : nextBreak - start + 1;

        if (cr > 0 && gatheredLength + cr <= lineLength) {
            const qsizetype breakLength = BreakLength(trimmed, nextBreak);
            const QStringView line = rest.left(cr - 1);
            const QStringView lineWithBreak = rest.left(cr - 1 + breakLength);
            // A short line after one we ended for being full is what is left of a line wrapped
            // earlier: it flows on into the next, unless its break ends a paragraph.
            const bool join = wrapped && gatheredLength + cr < lineLength - 10 &&
                              !EndsParagraph(trimmed, nextBreak, textWidth);
            if (join) {
                gathered += line;
                // The joined break becomes one blank between the two words it parted.
                const QStringView after = rest.mid(cr - 1 + breakLength);
                if (!gathered.isEmpty() && !gathered.endsWith(QLatin1Char(' ')) &&
                    !after.startsWith(QLatin1Char(' ')))
                    gathered += QLatin1Char(' ');
            } else {
                out += gathered;
                out += lineWithBreak;
                gathered.clear();
                wrapped = false;
            }
            start += cr - 1 + breakLength;
            continue;
        }

        if (sp == 0) {
            if (gatheredLength == 0)
                out += rest;
            else if (rest.size() + gatheredLength > lineLength)
                out += gathered + kCrLf + rest.toString();
            else
                out += gathered + rest.toString();
            out += kCrLf;
            return out;
        }

        if (gatheredLength + sp <= lineLength) {
            gathered += rest.left(sp);
            start += sp;
            continue;
        }

        if (sp <= lineLength) {
            out += gathered + kCrLf;
            gathered.clear();
            wrapped = true;
            continue;
        }

        // A word longer than a line: its first part goes out whole, after the gathered words.
        out += gathered;
        gathered.clear();
        if (!(cr > 0 && cr < sp)) {
            out += kCrLf;
            wrapped = true;
        }
        out += rest.left(lineLength);
        start += qMin(lineLength, rest.size());
    }
}

}  // namespace tidepost
