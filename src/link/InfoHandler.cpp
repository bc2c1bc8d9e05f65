/*
 * Gives notification texts the one-line form the info log shows.
 */
#include "link/InfoHandler.h"

#include "foundation/ControlCharacters.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

// Flattening runs first; VisibleControls then handles what remains.
QString CleanInfoText(const QString& text) { return VisibleControls(FlattenText(text)); }

}  // namespace tidepost
