/*
 * Swaps the primary screen's size and scale for a test and gives them back afterwards. The
 * constructor saves the platform's own areas, applies the scale factor and then reports the new
 * size. The destructor reports the saved areas and then sets the factor back to 1.
 */
#include "support/ScreenSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

namespace tidepost::test {

namespace {
void Tell(const QRect& geometry, const QRect& available) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QWindowSystemInterface::handleScreenGeometryChange(screen, geometry, available);
    // Flushing delivers the change at once, so screens and windows see it before the call returns.
    QWindowSystemInterface::flushWindowSystemEvents();
}

void Scale(qreal factor) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) QHighDpiScaling::setScreenFactor(screen, factor);
}
}  // namespace

ScreenSize::ScreenSize(QSize size, qreal scale) : m_scale(scale) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // As the window system has it, in its own pixels.
        m_geometry = screen->handle()->geometry();
        m_available = screen->handle()->availableGeometry();
    }
    if (m_scale != 1) Scale(m_scale);
    // The whole screen is reported as available, so no strip is kept for panels.
    Tell(QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size));
}

ScreenSize::~ScreenSize() {
    // The saved areas are in window-system pixels, so they are told back unchanged.
    Tell(m_geometry, m_available);
    if (m_scale != 1) Scale(1);
}

}  // namespace tidepost::test
