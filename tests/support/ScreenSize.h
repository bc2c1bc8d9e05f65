#pragma once
#include <QRect>
#include <QSize>

namespace tidepost::test {

// The screen as large as a test needs, while the object lives; the offscreen platform's own is
// 800 by 600. Windows read it as the window system would tell them of a new monitor.
class ScreenSize {
public:
    explicit ScreenSize(QSize size);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    QRect m_geometry;
    QRect m_available;
};

}  // namespace tidepost::test
