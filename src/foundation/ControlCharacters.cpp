/*
 * Makes control characters in a text visible by writing each one as a name in angle brackets.
 * IsControlCharacter decides which characters count, and NameOf picks either the ASCII name or the
 * Unicode number.
 */
#include "foundation/ControlCharacters.h"

#include <algorithm>

namespace tidepost {

namespace {

constexpr const char* kAsciiNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                         "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                         "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                         "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

QString NameOf(QChar c) {
    const char16_t u = c.unicode();
    // Below 32 the code indexes the 32 C0 names directly, so 13 gives "CR".
    if (u < 32) return QLatin1String(kAsciiNames[u]);
    if (u == 0x7F) return QStringLiteral("DEL");
    // Every other control character becomes its four-digit hex number, upper-cased: 0x85 gives
    // "U+0085".
    return QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

bool IsControlCharacter(QChar c) {
    // The line and paragraph separators are not in the control category, so they are added by
    // hand.
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool HasControlCharacter(QStringView text) { return std::any_of(text.begin(), text.end(), IsControlCharacter); }

QString VisibleControls(const QString& text) {
    // Most lines hold none: they are kept as they are, without a copy.
    if (!HasControlCharacter(text)) return text;
    QString out;
    // The extra 16 leaves room for a few "<XX>" expansions before the string must grow.
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (!IsControlCharacter(c)) {
            out += c;
            continue;
        }
        out += u'<';
        out += NameOf(c);
        out += u'>';
    }
    return out;
}

}  // namespace tidepost
