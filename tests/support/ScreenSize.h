#pragma once
#include <QRect>
#include <QSize>

namespace tidepost::test {

// The screen as large as a test needs, while the object lives; the offscreen platform's own is
// 800 by 600. Windows read it as the window system would tell them of a new monitor. At a
// `scale` of 2 the screen is shown at double scale, as QT_SCALE_FACTOR=2 does: windows see it
// half as wide and half as high, in pixels of twice the size.
class ScreenSize {
public:
    explicit ScreenSize(QSize size, qreal scale = 1);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    QRect m_geometry;
    QRect m_available;
    qreal m_scale = 1;
};

}  // namespace tidepost::test
