/*
 * Takes the foundation from the area's state; Views starts null.
 */
#include "distress/ui/DistressUiContext.h"

#include "distress/Distress.h"

namespace tidepost {

DistressUiContext::DistressUiContext(Distress& d, IDistressWindows& windows)
    : D(d), F(d.F), Windows(windows), Alarms(d.F) {}

}  // namespace tidepost
