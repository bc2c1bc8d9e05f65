#include "foundation/FormPlacement.h"

#include <QWidget>
#include <utility>

#include "foundation/AppSettings.h"

namespace tidepost {

namespace {
QString InTwips(int pixels) { return QString::number(static_cast<float>(pixels) * kTwipsPerPixel); }
}  // namespace

void SaveFormPlacement(Foundation& f, const QString& appName, const QWidget& window) {
    const QString section = window.objectName();
    const QRect frame = window.frameGeometry();
    const int state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    const std::pair<const char*, QString> values[] = {{"Left", InTwips(frame.left())},
                                                      {"Top", InTwips(frame.top())},
                                                      {"Width", InTwips(frame.width())},
                                                      {"Height", InTwips(frame.height())},
                                                      {"WindowState", QString::number(state)}};
    // Stops at the first value not stored, which is told once in the run.
    for (const auto& [key, value] : values)
        if (!SaveAppSettingOrTellOnce(f, section + ".Form_Unload", appName, section, key, value)) return;
}

}  // namespace tidepost
