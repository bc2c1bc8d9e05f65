#include "support/ScreenSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

namespace tidepost::test {

namespace {
void Tell(const QRect& geometry, const QRect& available) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QWindowSystemInterface::handleScreenGeometryChange(screen, geometry, available);
    QWindowSystemInterface::flushWindowSystemEvents();
}
}  // namespace

ScreenSize::ScreenSize(QSize size) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_geometry = screen->geometry();
        m_available = screen->availableGeometry();
    }
    Tell(QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size));
}

ScreenSize::~ScreenSize() { Tell(m_geometry, m_available); }

}  // namespace tidepost::test
