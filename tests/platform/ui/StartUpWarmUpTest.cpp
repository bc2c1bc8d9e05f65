#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/ui/StartUpWarmUp.h"

using namespace tidepost;

namespace {

// The window thread measures text while the font list may still be read on the warm-up's
// thread: it gets the same answers as once the warm-up is gone, which waits for its threads.
TEST(StartUpWarmUp, WindowsMeasureTextWhileItWorks) {
    const QFont font(QStringLiteral("Sans Serif"), 10);
    int during = 0;
    {
        StartUpWarmUp warmUp;
        during = QFontMetrics(font).horizontalAdvance(QStringLiteral("st -l"));
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
    EXPECT_GT(during, 0);
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QStringLiteral("st -l")), during);
}

}  // namespace
