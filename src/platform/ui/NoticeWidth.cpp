/*
 * Sizes message boxes in pixels: the width a title bar needs, the width the text should take, and
 * the cap a screen puts on a box.
 */
#include "platform/ui/NoticeWidth.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace tidepost {

namespace {
// The title bar's buttons and icon, and a window manager's bolder title font.
constexpr int kTitleBarRoom = 160;
}  // namespace

int TitleBarWidth(const QFontMetrics& title, const QString& caption) {
    // A fifth is added for a bolder font. A caption 200 px wide needs 240 + 160 = 400.
    return caption.isEmpty() ? 0 : title.horizontalAdvance(caption) * 6 / 5 + kTitleBarRoom;
}

int NoticeTextWidth(const QFontMetrics& text, const QString& body, const QFontMetrics& title, const QString& caption,
                    int limitPx) {
    int widest = 0;
    for (QString line : body.split(u'\n')) {
        line.remove(u'\r');
        widest = std::max(widest, text.horizontalAdvance(line));
    }
    widest = std::max(widest, TitleBarWidth(title, caption));
    return std::clamp(widest, 0, std::max(limitPx, 0));
}

int MessageBoxWidthLimit(int screenWidthPx) {
    if (screenWidthPx <= 1024) return std::max(screenWidthPx, 0);
    // A 1280-pixel screen gives 800; from 1480 up, the cap is 1000.
    return std::min(screenWidthPx - 480, 1000);
}

}  // namespace tidepost
