#include "foundation/ui/HtmlReferences.h"

#include <QTextDocumentFragment>

namespace tidepost {

namespace {

// The longest name of an HTML named reference is 31 characters; a run without ";" by then is
// plain text.
constexpr qsizetype kLongestReference = 40;

// The character a reference's inside ("amp", "#233", "#xE9") stands for, or "" when none.
QString Referenced(QStringView inside) {
    if (inside.startsWith(u'#')) {
        const bool hex = inside.size() > 1 && (inside[1] == u'x' || inside[1] == u'X');
        const QStringView digits = inside.mid(hex ? 2 : 1);
        if (digits.isEmpty()) return {};
        for (QChar c : digits)
            if (!(hex ? c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') : c.isDigit())) return {};
        bool ok = false;
        const qulonglong code = digits.size() > 8 ? 0 : digits.toULongLong(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
        const char32_t point = static_cast<char32_t>(code);
        return QString::fromUcs4(&point, 1);
    }
    for (QChar c : inside)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80)) return {};
    if (inside.isEmpty() || !inside.front().isLetter()) return {};
    // Qt knows the names HTML gives; a name it does not know comes back as written.
    const QString written = u'&' + inside.toString() + u';';
    const QString shown = QTextDocumentFragment::fromHtml(written).toPlainText();
    return shown == written || shown.isEmpty() ? QString() : shown;
}

}  // namespace

QString HtmlReferencesToText(const QString& html) {
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype amp = html.indexOf(u'&', i);
        if (amp < 0) break;
        text += QStringView(html).mid(i, amp - i);
        const qsizetype end = html.indexOf(u';', amp + 1);
        const QString character =
            end > amp && end - amp <= kLongestReference ? Referenced(QStringView(html).mid(amp + 1, end - amp - 1)) : QString();
        if (character.isEmpty()) {
            text += u'&';
            i = amp + 1;
        } else {
            text += character;
            i = end + 1;
        }
    }
    text += QStringView(html).mid(i);
    return text;
}

}  // namespace tidepost
