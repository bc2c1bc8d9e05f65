#pragma once
#include <QString>
#include <QStringView>

namespace tidepost {

// Text from outside (a transceiver reply, an SLP answer, a remote packet, an HTTP request, a
// file) may hold line breaks and other control characters. Written into a log as they stand they
// would start lines of their own, forged ones among them, or steer the terminal the log is read
// in; so every log line shows them instead (VisibleControls), and a field that must not hold them
// is refused (HasControlCharacter).

// A character of the control category (C0, DEL, C1) or a Unicode line or paragraph separator.
bool IsControlCharacter(QChar c);
bool HasControlCharacter(QStringView text);

// The text with every control character written out in angle brackets: the ASCII name for the
// C0 characters and DEL ("<CR>", "<LF>", "<HT>", "<NUL>", "<ESC>", "<DEL>"), and the Unicode
// number for the others ("<U+0085>", "<U+2028>"). Everything else stays as it is, "<" included;
// a text that itself reads "<CR>" therefore looks like a carriage return written out, but it can
// no longer end the line.
QString VisibleControls(const QString& text);

}  // namespace tidepost
