/*
 * Reads DNID lines of a listing reply into items offered per ocean, and turns a chosen set-up into
 * the transceiver's "pg" commands. Lines are cut from the block at the echo's line end and read by
 * the DNID store's columns. The timing fields are forced into range and converted to units of 8.64
 * s.
 */
#include "reporting/DnidProgramSetup.h"


#include "foundation/UsefullRoutines.h"
#include "reporting/ProgramListReply.h"
#include "reporting/cDnid.h"

namespace tidepost {

namespace {

// A value of the line as the store reads it, without blanks, padded with "0" to width.
QString Digits(const QString& line, DnidLineColumns columns, int width) {
    QString text = RemoveSpaces(DnidLineText(line, columns).toString());
    return PadLeft(text, width, '0');
}

// A text's number kept when it lies in 0..max, else the text becomes "00".
int Repair(QString& text, int max) {
    const qint64 n = LeadingNumber(text);
    // A number that is negative or too large, such as hour 25, sets the field to "00" and counts
    // as 0.
    if (n < 0 || n > max) {
        text = "00";
        return 0;
    }
    return static_cast<int>(n);
}

bool GivesTime(const QString& text) { return !text.isEmpty() && text != QLatin1String("00"); }

}  // namespace

bool ReadDnidProgramLine(const QString& line, DnidProgramItem& item) {
    const QString provider = line.left(25).leftJustified(25, ' ');
    const QString les = Digits(line, kDnidLesColumns, 3);
    const QString dnid = Digits(line, kDnidNumberColumns, 5);
    const QString member = Digits(line, kDnidMemberColumns, 3);
    if (!IsAllDigits(les) || !IsAllDigits(dnid) || !IsAllDigits(member)) return false;
    const int number = les.toInt();
    if (number <= 0 || number >= 400) return false;
    // The LES's hundreds digit gives the ocean: 212 gives 2 (Pacific).
    item.Ocean = number / 100;
    item.Text = provider + ' ' + les + ' ' + dnid + ' ' + member;
    item.Entry = les + ',' + dnid + ',' + member;
    return true;
}

QStringList DnidProgramLines(const QString& block, const QString& echoTerminator) {
    if (echoTerminator.isEmpty()) return {};
    QStringList lines = block.split(echoTerminator);
    // With fewer than three pieces there is no line between the header and the trailer; the first
    // and last pieces are dropped.
    if (lines.size() < 3) return {};
    lines = lines.mid(1, lines.size() - 2);
    for (QString& line : lines) {
        line.remove('\r');
        line.remove('\n');
    }
    return lines;
}

int ReportTimeUnits(int hours, int minutes) {
    // seconds / 8.64 = seconds * 25 / 216, worked out exactly.
    const qint64 scaled = (static_cast<qint64>(hours) * 3600 + static_cast<qint64>(minutes) * 60) * 25;
    qint64 units = scaled / 216;
    const qint64 rest = scaled % 216;
    // The division is rounded to nearest, with halves going to even. For 1:00, scaled is 90000,
    // giving 416 units with a rest of 144; 288 > 216, so the result is 417 (3600 / 8.64 ≈ 416.7).
    if (rest * 2 > 216 || (rest * 2 == 216 && units % 2 != 0)) ++units;
    return static_cast<int>(units);
}

QStringList NewProgramCommands(NewProgramSetup& s) {
    if (s.Program < 0 || s.Program > 3) return {};
    QString list;
    for (int ocean = 0; ocean < 4; ++ocean) {
        if (s.Entries[ocean].isEmpty()) continue;
        list += s.Entries[ocean];
        if (ocean < 3) list += ' ';
    }
    if (list.isEmpty()) return {};
    QStringList commands{"pg -o \"" + list + '"'};
    const int startHour = Repair(s.StartHour, 23);
    const int startMinute = Repair(s.StartMinute, 59);
    const int intervalHour = Repair(s.IntervalHour, 23);
    const int intervalMinute = Repair(s.IntervalMinute, 59);
    const int start = ReportTimeUnits(startHour, startMinute);
    // An interval under 20 units (172.8 s) is raised to 20; a 0:00 interval gives 20.
    const int interval = qMax(20, ReportTimeUnits(intervalHour, intervalMinute));
    const QString n = QString::number(s.Program);
    // The repaired texts decide this. A start time is sent only when the program is not to start
    // now and an hour or minute is neither empty nor "00". Otherwise "pg -i" starts the program at
    // once.
    if (!s.Immediately && (GivesTime(s.StartHour) || GivesTime(s.StartMinute))) {
        commands << QString("pg -p %1,%2,%3").arg(n).arg(interval).arg(start);
    } else {
        commands << QString("pg -p %1,%2").arg(n).arg(interval);
        commands << QString("pg -i %1,P").arg(n);
    }
    return commands;
}

}  // namespace tidepost
