#include "foundation/AccessKeys.h"

namespace tidepost {

namespace {

// Where the access-key marker stands, or -1.
qsizetype MarkerAt(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].isLetterOrNumber() ? i : -1;
    }
    return -1;
}

bool OfScript(QChar c, QChar::Script script) {
    return c.isLetter() && (script == QChar::Script_Unknown || c.script() == script);
}

}  // namespace

QChar AccessKeyOf(const QString& caption) {
    const qsizetype at = MarkerAt(caption);
    return at < 0 ? QChar() : caption[at + 1].toUpper();
}

QString WithoutAccessKey(const QString& caption) {
    const qsizetype at = MarkerAt(caption);
    if (at < 0) return caption;
    QString s = caption;
    s.remove(at, 1);
    return s;
}

QString WithLastAccessKeyOnly(const QString& caption) {
    QList<qsizetype> markers;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (caption[i + 1].isLetterOrNumber()) markers.append(i);
    }
    QString s = caption;
    for (qsizetype k = markers.size() - 2; k >= 0; --k) s.remove(markers[k], 1);
    return s;
}

QChar::Script AccessKeyScript(int languageId) {
    return languageId == 1049 ? QChar::Script_Cyrillic : QChar::Script_Latin;
}

QString WithAccessKey(const QString& caption, QSet<QChar>& taken, QChar::Script script) {
    const QChar own = AccessKeyOf(caption);
    if (!own.isNull() && !taken.contains(own) && OfScript(own, script)) {
        taken.insert(own);
        return caption;
    }
    const QString plain = WithoutAccessKey(caption);
    qsizetype chosen = -1;
    // A letter that begins a word first, then any letter; "&&" stays a plain ampersand.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            if (plain[i] == u'&') {
                ++i;
                continue;
            }
            if (!OfScript(plain[i], script) || taken.contains(plain[i].toUpper())) continue;
            const bool wordStart = i == 0 || !plain[i - 1].isLetterOrNumber();
            if (pass == 0 && !wordStart) continue;
            chosen = i;
            break;
        }
    }
    // A caption with no free letter of the script (a name such as "EGC" in Russian) still gets a
    // key of another script rather than none: buttons and menu titles take it on any layout.
    if (chosen < 0 && script != QChar::Script_Unknown) return WithAccessKey(caption, taken, QChar::Script_Unknown);
    if (chosen < 0) return plain;
    taken.insert(plain[chosen].toUpper());
    QString s = plain;
    s.insert(chosen, u'&');
    return s;
}

}  // namespace tidepost
