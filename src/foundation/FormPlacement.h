#pragma once
#include <QRect>
#include <QString>

namespace tidepost {

struct Foundation;

// Twips per logical pixel: the stored placements count in twips, 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Stores the five values of a window's placement in the per-user settings of `appName`, section
// `section`: "Left", "Top", "Width", "Height" (`pixels`, in twips, as decimal text) and
// "WindowState" (0 normal, 1 minimised, 2 maximised), in that order.
void SavePlacementValues(Foundation& f, const QString& appName, const QString& section, const QRect& pixels,
                         int windowState);

}  // namespace tidepost
