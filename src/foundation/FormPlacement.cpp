/*
 * Turns a window's pixel rectangle into four twip values plus its state as decimal text, and
 * stores the five through the per-user settings store in a fixed order. For example, a rectangle
 * at left 100 stores "Left" as "1500".
 */
#include "foundation/FormPlacement.h"

#include <utility>

#include "foundation/AppSettings.h"

namespace tidepost {

namespace {
// The product is taken as float before it is turned into text, so the stored text is the float's
// decimal form, e.g. 100 pixels gives "1500".
QString InTwips(int pixels) { return QString::number(static_cast<float>(pixels) * kTwipsPerPixel); }
}  // namespace

void SavePlacementValues(Foundation& f, const QString& appName, const QString& section, const QRect& pixels,
                         int windowState) {
    const std::pair<const char*, QString> values[] = {{"Left", InTwips(pixels.left())},
                                                      {"Top", InTwips(pixels.top())},
                                                      {"Width", InTwips(pixels.width())},
                                                      {"Height", InTwips(pixels.height())},
                                                      {"WindowState", QString::number(windowState)}};
    // Stops at the first value not stored, which is told once in the run.
    for (const auto& [key, value] : values)
        if (!SaveAppSettingOrTellOnce(f, section + ".Form_Unload", appName, section, key, value)) return;
}

}  // namespace tidepost
