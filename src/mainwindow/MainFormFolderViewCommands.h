#pragma once

class QWidget;

namespace tidepost {

// Puts a view's widget where the layout placed a stand-in of the same object name, or at the end
// of the work area.
void PlaceViewWidget(QWidget* area, QWidget* widget);

}  // namespace tidepost
