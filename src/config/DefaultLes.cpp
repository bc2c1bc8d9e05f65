/*
 * Stores the four oceans' default LES texts, each cut to three characters, into the settings file
 * and the configuration.
 */
#include "config/DefaultLes.h"

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"

namespace tidepost {

namespace {

constexpr const char* kKeys[4] = {"[Default LES West]", "[Default LES East]", "[Default LES Pacific]",
                                  "[Default LES Indian]"};

}  // namespace

void StoreDefaultLes(Foundation& f, const std::array<QString, 4>& texts) {
    // Only ocean 3 passes true, so the file is written once.
    for (int ocean = 0; ocean < 4; ++ocean) SetIniValue(f, kKeys[ocean], texts[ocean].left(3), ocean == 3);
    for (int ocean = 0; ocean < 4; ++ocean) f.gConfiguration.SetDefaultLes(OceanIndex(ocean), texts[ocean].left(3));
}

}  // namespace tidepost
