#pragma once
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "foundation/ui/WindowPlacement.h"

namespace tidepost::test {

// The small screens every window must fit: a netbook, and double scale on the commonest monitors.
struct SmallScreen {
    const char* name;
    QSize size;  // in the window system's pixels
    qreal scale;
};
inline constexpr SmallScreen kSmallScreens[] = {
    {"1024x600", {1024, 600}, 1},
    {"1920x1080 at double scale", {1920, 1080}, 2},
    {"1280x720 at double scale", {1280, 720}, 2},
};

// The languages whose texts make windows widest and highest.
struct ScreenLanguage {
    int id;
    const char* name;
};
inline constexpr ScreenLanguage kScreenLanguages[] = {{1033, "English"}, {1049, "Russian"}};

// Whether `control` is drawn where the operator can reach it: shown, within its window, and in no
// part of the window that scrolls (so it is never scrolled out of sight).
inline bool AlwaysInSight(const QWidget& control) {
    if (!control.isVisible()) return false;
    const QWidget* window = control.window();
    for (const QWidget* w = control.parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr) return false;
    const QRect inWindow(control.mapTo(window, QPoint(0, 0)), control.size());
    return window->rect().contains(inWindow);
}

// `window`, shown, lies with its frame (as the window system draws it, or as the program reckons
// it before) within the screen's available part, and each of `always` is in sight.
inline void ExpectFitsTheScreen(QWidget& window, std::initializer_list<const QWidget*> always) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isVisible()) << window.objectName().toStdString();
    const QRect area = AvailableScreenArea(window);
    const QRect frame = window.geometry().marginsAdded(WindowFrame(window));
    EXPECT_TRUE(area.contains(frame)) << window.objectName().toStdString() << ": frame " << frame.x() << ","
                                      << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " on a screen of " << area.width() << "x" << area.height();
    for (const QWidget* control : always) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(AlwaysInSight(*control))
            << window.objectName().toStdString() << ": " << control->objectName().toStdString() << " out of sight";
    }
}

// The control is scrolled into sight once it has the keyboard: within its window and within the
// part of the scrolling area that shows.
inline bool ScrolledIntoSight(const QWidget& control) {
    if (!control.isVisible()) return false;
    const QWidget* window = control.window();
    QRect shown = window->rect();
    for (const QWidget* w = control.parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            shown &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    return shown.contains(QRect(control.mapTo(window, QPoint(0, 0)), control.size()));
}

}  // namespace tidepost::test
