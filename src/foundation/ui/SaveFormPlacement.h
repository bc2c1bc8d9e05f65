#pragma once
#include <QString>

class QWidget;

namespace tidepost {

struct Foundation;

// Stores a window's placement as SavePlacementValues (FormPlacement.h) does, section = the
// window's objectName: its frame and its state. The values are taken as they are, also for a
// minimised or maximised window.
void SaveFormPlacement(Foundation& f, const QString& appName, const QWidget& window);

}  // namespace tidepost
