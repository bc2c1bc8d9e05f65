#pragma once

namespace tidepost {

struct Config;

// Registers the area's reply handlers ("status -n", "set -z", "ro", the PC clock's "ti -u").
void RegisterConfigHandlers(Config& c);

}  // namespace tidepost
