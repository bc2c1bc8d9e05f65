#pragma once
#include <QString>

namespace tidepost {

// What the command line makes of a typed text.
enum class CommandLineCheck {
    Empty,    // nothing typed: nothing is sent
    Refused,  // a line break or another control character would split or garble the command
    Send,     // one shell line
};
CommandLineCheck CheckCommandLine(const QString& text);

// The shell line that goes out for a typed text: without its leading and trailing blanks.
QString CommandLineToSend(const QString& text);

}  // namespace tidepost
