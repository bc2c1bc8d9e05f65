#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// The six vessel fields as stored in section "Settings", exactly as typed.
struct VesselData {
    QString Name;
    QString Type;
    QString Flag;
    QString Destination;
    QString Cargo;
    QString Comment;
};
VesselData ReadVesselData(Foundation& f);
// Writes all six keys, changed or not; false when any of them could not be stored.
bool StoreVesselData(Foundation& f, const VesselData& data);

}  // namespace tidepost
