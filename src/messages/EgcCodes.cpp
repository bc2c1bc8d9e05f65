/*
 * Maps EGC service, priority and presentation codes, and record numbers, to the English texts the
 * grids show, with "Unknown" for any code not listed. PriorityTexts keeps five priority texts: it
 * starts from the English names and, given a Foundation, swaps each for the string table's text
 * through MlText. Lookups, the red list and the joined list all read those same five slots.
 */
#include "messages/EgcCodes.h"

#include "foundation/MlText.h"

namespace tidepost {

QString ConvertEGCServiceNo(int code) {
    switch (code) {
    case 0: return QStringLiteral("General Call");
    case 2: return QStringLiteral("Group Call");
    case 4: return QStringLiteral("NAV Warning");
    case 11: return QStringLiteral("System Call");
    case 13: return QStringLiteral("Coastal Warning/Forecast");
    case 14: return QStringLiteral("Distress Alert Relay");
    case 23: return QStringLiteral("EGC System");
    case 24: return QStringLiteral("MET Warning");
    case 31: return QStringLiteral("MET/NAV Warning/Forecast");
    case 33: return QStringLiteral("ENID load/delete");
    case 34:
    case 44: return QStringLiteral("SAR Coordination");
    case 72:
    case 73: return QStringLiteral("Chart Correction");
    default: return QStringLiteral("Unknown");
    }
}

QString ConvertEGCPriorityNo(int code) {
    switch (code) {
    case 0: return QStringLiteral("Routine");
    case 1: return QStringLiteral("Safety");
    case 2: return QStringLiteral("Urgent");
    case 3: return QStringLiteral("Distress");
    default: return QStringLiteral("Unknown");
    }
}

namespace {

// The string ids of the priorities 0 to 3 and of an unknown one.
constexpr int kPriorityTextIds[] = {4340, 4341, 4342, 4343, 4344};

}  // namespace

PriorityTexts::PriorityTexts() {
    // The loop also covers code 4, which ConvertEGCPriorityNo names "Unknown", so the last slot
    // holds the unknown text.
    for (int code = 0; code <= kUnknown; ++code) m_texts[code] = ConvertEGCPriorityNo(code);
}

PriorityTexts::PriorityTexts(const Foundation& f) : PriorityTexts() {
    // The delegating call fills the English first, so each MlText lookup falls back to it.
    for (int code = 0; code <= kUnknown; ++code) m_texts[code] = MlText(f, kPriorityTextIds[code], m_texts[code]);
}

const QString& PriorityTexts::operator()(std::optional<int> code) const {
    // An empty optional, a negative code or any code from 4 up reads slot 4; for example, 7 gives
    // the unknown text.
    return code && *code >= 0 && *code < kUnknown ? m_texts[*code] : m_texts[kUnknown];
}

QStringList PriorityTexts::Red() const { return {m_texts[3], m_texts[2]}; }

QString PriorityTexts::All() const {
    // The unknown slot is left out; in English this gives "Routine|Safety|Urgent|Distress".
    return QStringList{m_texts[0], m_texts[1], m_texts[2], m_texts[3]}.join(u'|');
}

QString ConvertEGCLanguage(int code) {
    switch (code) {
    case 0: return QStringLiteral("7 Bit IA5");
    case 6: return QStringLiteral("5 Bit TELEX");
    case 7: return QStringLiteral("8 Bit Data");
    default: return QStringLiteral("Unknown");
    }
}

// Only -1 maps to "Unknown"; any other negative, such as -5, gives its digits "-5".
QString ConvertEGCData(qint64 value) { return value == -1 ? QStringLiteral("Unknown") : QString::number(value); }

}  // namespace tidepost
