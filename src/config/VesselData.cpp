#include "config/VesselData.h"

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"

namespace tidepost {

namespace {

QString Get(Foundation& f, const char* key) { return GetAppSetting(f, f.gProductName, "Settings", key, QString()); }
bool Put(Foundation& f, const char* key, const QString& value) {
    return SaveAppSetting(f, f.gProductName, "Settings", key, value);
}

}  // namespace

VesselData ReadVesselData(Foundation& f) {
    return {Get(f, "VesselName"), Get(f, "VesselType"),  Get(f, "VesselFlag"),
            Get(f, "VesselDestination"), Get(f, "VesselCargo"), Get(f, "VesselComment")};
}

bool StoreVesselData(Foundation& f, const VesselData& d) {
    bool stored = true;
    stored = Put(f, "VesselName", d.Name) && stored;
    stored = Put(f, "VesselComment", d.Comment) && stored;
    stored = Put(f, "VesselType", d.Type) && stored;
    stored = Put(f, "VesselFlag", d.Flag) && stored;
    stored = Put(f, "VesselDestination", d.Destination) && stored;
    stored = Put(f, "VesselCargo", d.Cargo) && stored;
    return stored;
}

}  // namespace tidepost
