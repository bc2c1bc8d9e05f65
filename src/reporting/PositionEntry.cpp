/*
 * Checks the position dialog's typed texts and turns them into the "se -p" command, and splits a
 * fix time for display. CheckTypedPosition runs three kinds of check in turn: each box against its
 * row of kChecks (CheckedText gives the text for the same index), then the hemispheres, then
 * whole-coordinate limits that no single box can catch. The first failure comes back as a refusal
 * naming the box and its message. PositionSetCommand checks nothing itself; it joins the texts as
 * they stand.
 */
#include "reporting/PositionEntry.h"

#include <array>

#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

namespace {

// The order of rows must match the pointer order in CheckedText, because CheckTypedPosition
// indexes both with the same i. Each row carries the box to refuse, its maximum, and the pieces of
// its message.
constexpr std::array<PositionFieldCheck, 8> kChecks = {{
    {"LatDegText", 90, 2615, "Error: Latitude degrees field must contain a value between ", 2610, " and "},
    {"LatMinText", 60, 2616, "Error: Latitude minutes field must contain a value between ", 2610, " and "},
    {"LatHundText", 99, 2617, "Error: Latitude minutes/100 field must contain a value between ", 2610, " and "},
    {"LonDegText", 180, 2618, "Error: Longitude degrees field must contain a value between ", 2610, " and "},
    {"LonMinText", 60, 2619, "Error: Longitude minutes field must contain a value between ", 2610, " and "},
    {"LonHundText", 99, 2620, "Error: Longitude minutes/100 field must contain a value between ", 2610, " and "},
    {"SpeedText", 200, 2611, "Error: Speed field must contain a value between ", 2610, " and "},
    {"CourseText", 360, 2903, "Error: Course field must contain a value between ", 2610, " and "},
}};

// check must be 0 to 7 and is not bounds-checked. The order runs from LatDeg to Course, with Speed
// before Course as in kChecks.
const QString& CheckedText(const PositionTexts& t, int check) {
    const QString* texts[] = {&t.LatDeg, &t.LatMin, &t.LatHund, &t.LonDeg, &t.LonMin, &t.LonHund, &t.Speed, &t.Course};
    return *texts[check];
}

// Hundredths of a minute follow a decimal point: 5 is ".05".
QString Hundredths(const QString& text) { return text.size() < 2 ? text.rightJustified(2, u'0') : text; }

// The refusal of a coordinate's minutes: they, the hundredths and the hemisphere, then the range.
QString MinutesMessage(const Foundation& f, int id, const char* message, const QString& minutes, const QString& hundredths,
                       const QString& hemisphere) {
    // Example: minutes "61", hundredths "5" and hemisphere "N" give the message, then "61.05' N",
    // then CR LF and the range line.
    return MlText(f, id, message) + minutes + "." + Hundredths(hundredths) + "' " + hemisphere + "\r\n" +
           MlText(f, 2627, "It must be between 0 and 60 minutes");
}

// An empty box is sent as "0", so no numeric field of the command is left blank.
QString NumberOrZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

}  // namespace

// Only the leading run of digits counts. "12a" gives 12, "a12" gives 0 and "" gives 0. A very long
// run becomes a large double that fails its maximum.
double PositionFieldValue(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text.at(end) >= u'0' && text.at(end) <= u'9') ++end;
    return end == 0 ? 0.0 : text.left(end).toDouble();
}

std::optional<PositionRefusal> CheckTypedPosition(const Foundation& f, const PositionTexts& t) {
    for (int i = 0; i < int(kChecks.size()); ++i) {
        // The whole text goes into the command: anything but digits (a text set from outside the
        // keyboard, which the box's validator never sees) could add fields or a second command.
        const QString& text = CheckedText(t, i);
        const double value = PositionFieldValue(text);
        // A text with anything but digits is refused even when its leading value is in range:
        // "12,3" reads as 12 but is still refused.
        if ((!text.isEmpty() && !IsAllDigits(text)) || value < 0 || value > kChecks[i].maximum)
            return PositionRefusal{kChecks[i].box, FieldCheckMessage(f, kChecks[i]), true};
    }
    // Without its hemisphere a coordinate names no place; the transceiver would store whatever it
    // makes of an empty field, and distress alerts carry that position.
    const bool northSouth = t.NS == QLatin1String("N") || t.NS == QLatin1String("S");
    const bool eastWest = t.EW == QLatin1String("E") || t.EW == QLatin1String("W");
    // When both hemispheres are missing, the refusal names "NSHem", because the choice depends
    // only on northSouth.
    if (!northSouth || !eastWest)
        return PositionRefusal{northSouth ? "EWHem" : "NSHem",
                               MlText(f, 3562, "Choose the hemispheres of the position: N or S, and E or W."), false};
    const double latDeg = PositionFieldValue(t.LatDeg), latMin = PositionFieldValue(t.LatMin),
                 latHund = PositionFieldValue(t.LatHund);
    const double lonDeg = PositionFieldValue(t.LonDeg), lonMin = PositionFieldValue(t.LonMin),
                 lonHund = PositionFieldValue(t.LonHund);
    // Each box can pass on its own while the sum fails. 90° 0' 01 gives 90 + 1/6000 > 90 and is
    // refused, while 89° 60' 00 gives exactly 90 and passes.
    if (latDeg + latMin / 60 + latHund / 6000 > 90)
        return PositionRefusal{"LatDegText",
                               CoordinateMessage(f, 2624, "Error: Latitude is ", t.LatDeg, t.LatMin, Hundredths(t.LatHund),
                                                 t.NS, 2625, "It must be between 0 and 90 degrees"),
                               false};
    // 60' with hundredths 5 gives 60.05 and is refused; 59' 99 gives 59.99 and passes.
    if (latMin + latHund / 100 > 60)
        return PositionRefusal{"LatMinText",
                               MinutesMessage(f, 2626, "Error: Latitude minutes are ", t.LatMin, t.LatHund, t.NS),
                               false};
    // The same sum as for latitude, with 180 as the limit: 180° 0' 01 is refused.
    if (lonDeg + lonMin / 60 + lonHund / 6000 > 180)
        return PositionRefusal{"LonDegText",
                               CoordinateMessage(f, 2628, "Error: Longitude is ", t.LonDeg, t.LonMin, Hundredths(t.LonHund),
                                                 t.EW, 2629, "It must be between 0 and 180 degrees"),
                               false};
    if (lonMin + lonHund / 100 > 60)
        return PositionRefusal{"LonMinText",
                               MinutesMessage(f, 2630, "Error: Longitude minutes are ", t.LonMin, t.LonHund, t.EW),
                               false};
    return std::nullopt;
}

// The command sends course before speed, the reverse of the check order. Hundredths go as typed,
// not padded. Example: 12,30,5,N,4,15,"",E,"",10 gives "se -p 12,30,5,N,4,15,0,E,0,10".
QString PositionSetCommand(const PositionTexts& t) {
    const QString values[] = {NumberOrZero(t.LatDeg), NumberOrZero(t.LatMin), NumberOrZero(t.LatHund), t.NS,
                              NumberOrZero(t.LonDeg), NumberOrZero(t.LonMin), NumberOrZero(t.LonHund), t.EW,
                              NumberOrZero(t.Course), NumberOrZero(t.Speed)};
    QString command = QStringLiteral("se -p ");
    for (int i = 0; i < 10; ++i) command += (i ? QStringLiteral(",") : QString()) + values[i];
    return command;
}

// Example: "12:34:56 UTC" gives Time "12:34" and Zone "UTC". A blank at the start or at the very
// end is not taken as the separator, so the whole text is read as the time. "12:34", with one
// colon, leaves Time empty.
FixTimeText SplitFixTime(const QString& updated) {
    FixTimeText out;
    QString time = updated;
    const qsizetype blank = updated.indexOf(u' ');
    if (blank > 0 && blank < updated.size() - 1) {
        out.Zone = updated.mid(blank + 1);
        time = updated.left(blank);
    }
    const qsizetype first = time.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : time.indexOf(u':', first + 1);
    if (second > 0) out.Time = time.left(first) + ':' + time.mid(first + 1, second - first - 1);
    return out;
}

}  // namespace tidepost
