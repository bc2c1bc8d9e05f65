#include "config/CommandLine.h"

namespace tidepost {

CommandLineCheck CheckCommandLine(const QString& text) {
    if (text.isEmpty()) return CommandLineCheck::Empty;
    for (const QChar ch : text)
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return CommandLineCheck::Refused;
    return CommandLineCheck::Send;
}

QString CommandLineToSend(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

}  // namespace tidepost
