#pragma once
#include <QString>

namespace tidepost {

struct Config;

// The reply to "status -n": while the LES name dialog is shown, the lines of its station are
// shown without STX and ETX; a station missing from the reply, or whose lines have no ending
// empty line, shows nothing.
void HandleLesServicesReply(Config& c, const QString& reply);

}  // namespace tidepost
