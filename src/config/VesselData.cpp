/*
 * Reads and stores the six vessel fields, one setting key per field.
 */
#include "config/VesselData.h"

#include "foundation/Foundation.h"
#include "foundation/SettingKeys.h"

namespace tidepost {

VesselData ReadVesselData(Foundation& f) {
    return {ReadSetting(f, kVesselName), ReadSetting(f, kVesselType),  ReadSetting(f, kVesselFlag),
            ReadSetting(f, kVesselDestination), ReadSetting(f, kVesselCargo), ReadSetting(f, kVesselComment)};
}

bool StoreVesselData(Foundation& f, const VesselData& d) {
    bool stored = true;
    // Each store runs before `&& stored`, so a key that fails does not skip the keys after it; the
    // result is false if any one of the six failed.
    stored = StoreSetting(f, kVesselName, d.Name) && stored;
    stored = StoreSetting(f, kVesselComment, d.Comment) && stored;
    stored = StoreSetting(f, kVesselType, d.Type) && stored;
    stored = StoreSetting(f, kVesselFlag, d.Flag) && stored;
    stored = StoreSetting(f, kVesselDestination, d.Destination) && stored;
    stored = StoreSetting(f, kVesselCargo, d.Cargo) && stored;
    return stored;
}

}  // namespace tidepost
