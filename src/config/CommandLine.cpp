/*
 * Checks a typed shell command and trims it for sending: empty text sends nothing, and any control
 * character refuses the line.
 */
#include "config/CommandLine.h"

#include "foundation/ControlCharacters.h"

namespace tidepost {

CommandLineCheck CheckCommandLine(const QString& text) {
    if (text.isEmpty()) return CommandLineCheck::Empty;
    if (HasControlCharacter(text)) return CommandLineCheck::Refused;
    return CommandLineCheck::Send;
}

QString CommandLineToSend(const QString& text) {
    // Only spaces are trimmed, so an all-space text comes back empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

}  // namespace tidepost
