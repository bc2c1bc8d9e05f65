/*
 * Writes and reads egc.idx lines. EgcIndexLineText joins an EgcLogEntry's fields with ":".
 * EgcRowFromIndexLine splits a line back into twelve parts, the extra part coming from the colon
 * inside the time. It then fills the grid's columns, turning the service, priority and language
 * codes into text through ReadEgcCode.
 */
#include "egc/EgcIndexLine.h"

#include <cmath>
#include <limits>

#include "egc/EgcColumns.h"
#include "foundation/UsefullRoutines.h"
#include "messages/EgcCodes.h"

namespace tidepost {

namespace {

constexpr int kParts = kEgcIndexParts;

// A code that is out of range shows as "Unknown" and never reaches the converter.
QString CodeText(QStringView part, QString (*convert)(int)) {
    const std::optional<int> code = ReadEgcCode(part);
    return code ? convert(*code) : QStringLiteral("Unknown");
}

}  // namespace

QString EgcIndexLineText(const EgcLogEntry& e, const QString& diskFile) {
    QString les = QString::number(e.Les);
    const QString lesText = FormatThreeDigits(les);  // "Unk" for -1
    // An unknown date still ends in ":", so the line keeps twelve parts: "Unknown:" splits into
    // "Unknown" and an empty part, and the disk file stays the twelfth.
    const QString when = e.Date == QLatin1String("Unknown") ? QStringLiteral("Unknown:") : e.Date + u' ' + e.Time;
    return QStringList{e.FileName,
                       lesText,
                       QString::number(e.Service),
                       QString::number(e.Priority),
                       QString::number(e.Language),
                       when,
                       QString::number(e.Length),
                       QString::number(e.RefNo),
                       e.Routing,
                       QStringLiteral("No"),
                       diskFile}
        .join(u':');
}

std::optional<int> ReadEgcCode(QStringView part) {
    const QStringView text = TrimBlanks(part);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    double whole = 0;
    // Only ASCII digits count, because isDigit also accepts other scripts' digits. Reading stops
    // at the first other character: "12abc" gives 12, "abc" gives 0, "3.5" gives 4.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    double fraction = 0;
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10)
            fraction += (text[i].unicode() - u'0') * scale;
    }
    double value = std::nearbyint(whole + fraction);  // the default rounding mode: halves to even
    if (negative) value = -value;
    // The range is qint16's: "40000" gives nothing, which CodeText shows as "Unknown".
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<EgcGridRow> EgcRowFromIndexLine(QStringView line) {
    static const PriorityTexts english;
    return EgcRowFromIndexLine(line, english);
}

std::optional<EgcGridRow> EgcRowFromIndexLine(QStringView line, const PriorityTexts& priorities) {
    QStringView parts[kParts];
    int count = 0;
    qsizetype start = 0;
    // Takes at most twelve parts, and the twelfth ends at the next ":" if there is one. A line
    // with fewer colons puts its remainder in the last part taken.
    while (count < kParts) {
        const qsizetype colon = line.indexOf(u':', start);
        if (colon < 0) {
            parts[count++] = line.sliced(start);
            break;
        }
        parts[count++] = line.sliced(start, colon - start);
        start = colon + 1;
    }
    if (count < kParts) return std::nullopt;
    // The disk file name is the 12th part up to the next ":", if the line goes on.
    const QStringView date = parts[5];
    // Rejoins the split time: "2026-12-11 09" and "30" give "2026-12-11 09:30".
    const QString when = date == u"Unknown" ? date.toString() : date.toString() + u':' + parts[6].toString();

    EgcGridRow row;
    row.Cells = QStringList(kEgcColumnCount);
    row.Cells[kEgcColDiskFile] = parts[11].toString();
    row.Cells[kEgcColModemFile] = parts[0].toString();
    row.Cells[kEgcColLes] = parts[1].toString();
    row.Cells[kEgcColService] = CodeText(parts[2], ConvertEGCServiceNo);
    row.Cells[kEgcColPriority] = priorities(ReadEgcCode(parts[3]));
    row.Cells[kEgcColBits] = CodeText(parts[4], ConvertEGCLanguage);
    row.Cells[kEgcColDateTime] = when;
    row.Cells[kEgcColSize] = parts[7].toString();
    row.Cells[kEgcColRefNo] = parts[8].toString();
    row.Cells[kEgcColRouting] = parts[9].toString();
    const QStringView priority = TrimBlanks(parts[3]);
    // Urgent is decided on the trimmed text alone, which must be exactly "2" or "3".
    row.Urgent = priority == u"2" || priority == u"3";
    // Any "no" in the read field, in any letter case, marks the row unread: "No" does, "Yes" does
    // not.
    row.Unread = parts[10].contains(u"no", Qt::CaseInsensitive);
    return row;
}

}  // namespace tidepost
