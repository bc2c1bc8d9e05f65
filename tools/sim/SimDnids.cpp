/*
 * Formats a simulated DNID as one fixed-column listing line and parses the '|'-separated spec that
 * makes one. Number accepts only plain decimal digits up to a maximum, so a spec with a sign, an
 * inner blank or a letter in a numeric field fails.
 */
#include "sim/SimDnids.h"

namespace tidepost::sim {

namespace {

// Rejects "-1", "+3" and "1 2" outright; toInt reports a value too large for int as not ok. On
// failure `value` is left untouched.
bool Number(const QString& text, int max, int& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < '0' || c > '9') return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n > max) return false;
    value = n;
    return true;
}

}  // namespace

QString DnidListLine(const SimDnid& d) {
    // The provider is cut to 27 characters and padded with blanks to 58, leaving the number
    // columns blank.
    QString line = d.Provider.left(27).leftJustified(58);
    // Each number right-aligned in its columns (counted from 1).
    const auto put = [&line](int from, int to, int value) {
        // Columns count from 1, so put(35, 40, 123) writes "   123" over indexes 34 to 39.
        line.replace(from - 1, to - from + 1, QString::number(value).rightJustified(to - from + 1));
    };
    put(28, 29, d.Status);
    // Index 30 is column 31; an LES of 7 becomes "007" in columns 31 to 33.
    line.replace(30, 3, QString::number(d.Les).rightJustified(3, '0'));
    put(35, 40, d.Dnid);
    put(43, 45, d.Member);
    put(49, 49, d.SubAdr);
    put(55, 55, d.Channel);
    put(58, 58, d.Random);
    return line;
}

bool ParseSimDnid(const QString& spec, SimDnid& dnid) {
    const QStringList f = spec.split('|');
    // Exactly eight fields are needed, so an extra '|' fails the spec.
    if (f.size() != 8) return false;
    // Fields fill a local copy, so `dnid` keeps its old value when any field fails.
    SimDnid d;
    d.Provider = f.at(0).trimmed();
    if (d.Provider.isEmpty() || d.Provider.size() > 27) return false;
    if (!Number(f.at(1), 99, d.Status) || !Number(f.at(2), 999, d.Les) || !Number(f.at(3), 99999, d.Dnid) ||
        !Number(f.at(4), 999, d.Member) || !Number(f.at(5), 9, d.SubAdr) || !Number(f.at(6), 9, d.Channel) ||
        !Number(f.at(7), 9, d.Random))
        return false;
    dnid = d;
    return true;
}

}  // namespace tidepost::sim
