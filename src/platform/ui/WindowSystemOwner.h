#pragma once

class QWindow;

namespace tidepost {

// Tells the window system that `window`, already on the screen, now belongs to `owner` (none: to
// no window). Qt tells it only when it maps a window, so an owner changed later would stay unknown
// to the window manager, which would then let the window fall behind others. Nothing happens on a
// platform without such a notion (offscreen) or for a window not on the screen.
void TellWindowSystemOwner(QWindow& window, const QWindow* owner);

}  // namespace tidepost
