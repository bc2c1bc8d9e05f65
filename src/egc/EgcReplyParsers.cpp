#include "egc/EgcReplyParsers.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/ErrorHandling.h"
#include "foundation/cErrorLog.h"
#include "link/ReplyFields.h"
#include "messages/InboxReplyParsers.h"

namespace tidepost {

namespace {

// A whole number column: an optional sign and digits only, within the field's range.
template <typename Field>
std::optional<Field> Strict(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
        return std::nullopt;
    return static_cast<Field>(value);
}

// A record keeps every column that fits; the others are unknown, and the error log says which.
void LogUnknownColumns(Foundation& f, const QString& line, const QStringList& unknown) {
    ErrorLog(f).AddLine(ComposeErrorText(QStringLiteral("cEGC.DecodeEgcLog"), 13,
                                         "Type mismatch in the EGC log line \"" + line + "\" (" + unknown.join(", ") +
                                             "); the EGC is still fetched, with those columns unknown"));
}

// Each column is read on its own: one that does not fit its field (no number, a number beyond the
// field, a ":" that would split the index line) is unknown (-1, "Unknown"), and the others stand;
// above all the priority, which decides the alarm.
EgcLogEntry LogRecord(const QStringList& c, QStringList& unknown) {
    EgcLogEntry e;
    auto number16 = [&](const QString& text, const char* name) -> qint16 {
        if (const auto value = Strict<qint16>(text)) return *value;
        unknown.append(QLatin1String(name));
        return -1;
    };
    auto number32 = [&](const QString& text, const char* name) -> qint32 {
        if (const auto value = Strict<qint32>(text)) return *value;
        unknown.append(QLatin1String(name));
        return -1;
    };
    e.Les = number16(c[0], "LES");
    e.Service = number16(c[1], "service");
    e.Priority = number16(c[2], "priority");
    e.Language = number16(c[3], "language");
    // egc.idx keeps the date and time as one field separated by ":" from the others: only the time
    // may hold one, and exactly one. The two are known or unknown together.
    if (c[4].contains(u':') || c[5].count(u':') != 1) {
        unknown.append(QStringLiteral("date and time"));
        e.Date = e.Time = QStringLiteral("Unknown");
    } else {
        e.Date = c[4].size() == 8 ? WidenEgcYear(c[4]) : c[4];
        e.Time = c[5];
    }
    e.Length = number32(c[6], "length");
    e.RefNo = number32(c[7], "reference");
    e.Column9 = number16(c[8], "column 9");
    e.Column10 = number16(c[9], "column 10");
    if (c[10].contains(u':')) {
        unknown.append(QStringLiteral("routing"));
        e.Routing = QStringLiteral("Unknown");
    } else {
        e.Routing = c[10];
    }
    e.FileName = c[11];
    return e;
}

}  // namespace

QString WidenEgcYear(const QString& date) {
    return (LeadingNumber(date.left(2)) >= 70 ? QStringLiteral("19") : QStringLiteral("20")) + date;
}

bool IsEgcFileName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^EGC\\.[0-9]{3}$"));
    return pattern.match(name).hasMatch();
}

QList<EgcFileEntry> ParseEgcListing(Foundation& f, const QString& reply) {
    QList<EgcFileEntry> entries;
    for (const InboxListEntry& listed : ParseFileListing(f, reply, ListingKind::Egc)) {
        if (!listed.Date.isValid()) continue;  // the empty entry of a listing without data lines
        EgcFileEntry e;
        e.Name = listed.Extension.isEmpty() ? listed.Name : listed.Name + u'.' + listed.Extension;
        e.Number = static_cast<qint16>(std::clamp<qint64>(LeadingNumber(listed.Extension),
                                                          std::numeric_limits<qint16>::min(),
                                                          std::numeric_limits<qint16>::max()));
        e.Size = listed.Size;
        e.Date = listed.Date.toString(QStringLiteral("yyyy-MM-dd"));
        e.Time = listed.Date.toString(QStringLiteral("HH:mm"));
        entries.append(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const EgcFileEntry& a, const EgcFileEntry& b) {
        if (a.Date != b.Date) return a.Date < b.Date;  // yyyy-MM-dd orders as the calendar does
        if (a.Time != b.Time) return a.Time < b.Time;
        return a.Number < b.Number;
    });
    return entries;
}

QList<EgcLogEntry> ParseEgcLog(Foundation& f, const QString& reply, const QString& echoEnd) {
    QList<EgcLogEntry> entries;
    // Before the first "st -l" no line end is known: the lines are then taken at LF.
    const QString end = echoEnd.isEmpty() ? QStringLiteral("\n") : echoEnd;
    const QString echo = QStringLiteral("st -e") + end;
    const qsizetype at = reply.indexOf(echo, 0, Qt::CaseInsensitive);
    if (at < 0) return entries;
    qsizetype start = at + echo.size();
    for (;;) {
        const qsizetype next = reply.indexOf(end, start, Qt::CaseInsensitive);
        if (next < 0) break;  // the prompt
        const QString line = reply.mid(start, next - start).simplified();
        start = next + end.size();
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        if (columns.size() != 12 || !columns[11].startsWith(QLatin1String("EGC."))) continue;
        QStringList unknown;
        entries.append(LogRecord(columns, unknown));
        if (!unknown.isEmpty()) LogUnknownColumns(f, line, unknown);
    }
    return entries;
}

}  // namespace tidepost
