/*
 * Stores a window's frame geometry and state under its object name.
 */
#include "foundation/ui/SaveFormPlacement.h"

#include <QWidget>

#include "foundation/FormPlacement.h"

namespace tidepost {

void SaveFormPlacement(Foundation& f, const QString& appName, const QWidget& window) {
    // Minimised is checked first, so it gives 1, maximised 2, and anything else 0.
    const int state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    SavePlacementValues(f, appName, window.objectName(), window.frameGeometry(), state);
}

}  // namespace tidepost
