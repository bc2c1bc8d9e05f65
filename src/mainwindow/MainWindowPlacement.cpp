/*
 * Saves and restores the main window's place, size and state as settings in twips, and sets the
 * window's size limits. Saving stores the frame's top-left corner and the client area's size, and
 * restoring moves and resizes with those two, so a frame of any thickness comes back at the same
 * spot. Restoring falls back to a centred default size when nothing usable is stored, then keeps a
 * normal window on the screen.
 */
#include "mainwindow/MainWindowPlacement.h"

#include <QWidget>
#include <cmath>

#include "foundation/AppSettings.h"
#include "foundation/FormPlacement.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

// Rounds to the nearest pixel; for example 1500 twips at 15 twips per pixel gives 100.
int ToPixels(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace

void ResetWindowToDefaultSize(QWidget& window) {
    // Back to normal first, so the resize and move act on the normal geometry.
    if (window.isMinimized() || window.isMaximized()) window.showNormal();
    // No larger than the screen leaves for it with its frame.
    const QRect area = AvailableScreenArea(window);
    const QSize size = QSize(821, 655).boundedTo(RoomForClientArea(window));
    const QSize frame = size.grownBy(WindowFrame(window));
    // Centres the frame, clamped so it never begins left of or above the area; a 1920-pixel area
    // and an 837-pixel frame give a left of 541.
    const int left = area.left() + qMax(0, (area.width() - frame.width()) / 2);
    const int top = area.top() + qMax(0, (area.height() - frame.height()) / 2);
    window.resize(size);
    window.move(left, top);
}

QRect MainWindowPlacement(const QRect& clientArea, const QMargins& frame) {
    // Client at (108, 131) with a left margin of 8 and a top margin of 31 gives a frame corner at
    // (100, 100), with the client area's size kept.
    return {clientArea.left() - frame.left(), clientArea.top() - frame.top(), clientArea.width(), clientArea.height()};
}

QRect PlacedClientArea(const QRect& placement, const QMargins& frame) {
    return {placement.left() + frame.left(), placement.top() + frame.top(), placement.width(), placement.height()};
}

void SaveMainWindowPlacement(Foundation& f, const QString& appName, const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // QRect's right() and bottom() are inclusive on both rectangles, so these differences are the
    // true frame thicknesses.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const int state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    SavePlacementValues(f, appName, window.objectName(), MainWindowPlacement(client, margins), state);
}

namespace {

void PlaceAsStored(Foundation& f, const QString& appName, QWidget& window) {
    const QString section = window.objectName();
    // No stored Height counts as nothing stored at all.
    if (LeadingNumber(GetAppSetting(f, appName, section, "Height", "-1")) == -1) {
        ResetWindowToDefaultSize(window);
        return;
    }
    const Qt::WindowStates before = window.windowState();
    // Normal first, so the defaults below are the normal geometry and not a minimised or maximised
    // one.
    if (window.isMinimized() || window.isMaximized()) window.showNormal();
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const auto read = [&](const char* key, int currentPixels, bool& ok) {
        // A missing key defaults to the current value, converted to twips, so only the stored keys
        // change anything.
        const QString text = GetAppSetting(f, appName, section, key, QString::number(currentPixels * kTwipsPerPixel));
        bool isNumber = false;
        const float twips = text.trimmed().toFloat(&isNumber);
        if (!isNumber || !std::isfinite(twips)) ok = false;
        return isNumber ? ToPixels(twips) : 0;
    };
    bool ok = true;
    const int left = read("Left", frame.left(), ok);
    const int top = read("Top", frame.top(), ok);
    const int width = read("Width", client.width(), ok);
    const int height = read("Height", client.height(), ok);
    bool stateOk = false;
    const QString stateText = GetAppSetting(f, appName, section, "WindowState", QString());
    int state = stateText.trimmed().toInt(&stateOk);
    // With no stored state, the state the window had before is kept.
    if (stateText.isEmpty()) {
        stateOk = true;
        state = before.testFlag(Qt::WindowMinimized) ? 1 : before.testFlag(Qt::WindowMaximized) ? 2 : 0;
    }
    // A value that is not a number, or a window that would have no size, falls back to the default.
    if (!ok || !stateOk || width <= 0 || height <= 0) {
        ResetWindowToDefaultSize(window);
        return;
    }
    // The frame's corner and the client area's size, as stored.
    window.move(left, top);
    window.resize(width, height);
    // Minimised (1) comes back as normal.
    if (state == 2) window.setWindowState(Qt::WindowMaximized);
}

}  // namespace

void RestoreMainWindowPlacement(Foundation& f, const QString& appName, QWidget& window, bool minimised) {
    PlaceAsStored(f, appName, window);
    // Stored on another screen, or on this one at another scale: the frame comes back on this one.
    if (!window.isMaximized()) KeepOnScreen(window);
    if (minimised) window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

bool StartMinimisedAsked(const QStringList& arguments) {
    // Searching from index 1 skips the program name at index 0, so only a later argument counts.
    return arguments.indexOf(QStringLiteral("-minimized"), 1) > 0;
}

void HookMainWindow(QWidget& window) {
    const QSize room = RoomForClientArea(window);
    // The least size shrinks to the room on screens too small for 640 x 480.
    window.setMinimumSize(QSize(640, 480).boundedTo(room));
    window.setMaximumSize(room);
}

void UnhookWindow(QWidget& window) {
    window.setMinimumSize(0, 0);
    // QWIDGETSIZE_MAX is Qt's largest widget size, which removes the upper limit.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace tidepost
