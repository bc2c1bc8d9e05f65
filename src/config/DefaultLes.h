#pragma once
#include <QString>
#include <array>

namespace tidepost {

struct Foundation;

// The default LES of each ocean from the texts of the four choices (West, East, Pacific,
// Indian): the first three characters of each go into the settings file, written once after
// all four are set, and into the configuration.
void StoreDefaultLes(Foundation& f, const std::array<QString, 4>& texts);

}  // namespace tidepost
