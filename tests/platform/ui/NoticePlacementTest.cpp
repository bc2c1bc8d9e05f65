#include <gtest/gtest.h>

#include "platform/ui/NoticePlacement.h"

using namespace tidepost;

namespace {

enum class Side { Right, Left, Below, Above, Fallback };

// A notice that comes while the operator types stands beside the text being typed: beside the
// control where the screen has room, else beside the control's text over its empty part, else
// below or above the control, else clear of the lines round the caret; never off the screen.
TEST(NoticePlacement, ANoticeStandsBesideTheTextBeingTyped) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize notice(300, 120);
    const QPoint fallback(-1, -1);
    const struct Case {
        const char* what;
        QRect control;
        QRect text;  // empty: all of the control
        QRect caret;
        QRect screen;
        Side side;
        QRect clear;  // what the notice must not cover
    } cases[] = {
        {"room right of the editor", {100, 100, 600, 500}, {}, {110, 300, 1, 16}, screen, Side::Right, {100, 100, 600, 500}},
        {"room on the left only", {600, 100, 600, 500}, {}, {610, 300, 1, 16}, screen, Side::Left, {600, 100, 600, 500}},
        {"a wide editor with short lines", {0, 0, 1280, 500}, {0, 0, 700, 500}, {10, 20, 1, 16}, screen, Side::Right,
         {0, 0, 700, 500}},
        {"a wide editor full of text, room below", {0, 0, 1280, 500}, {}, {10, 20, 1, 16}, screen, Side::Below,
         {0, 0, 1280, 500}},
        {"a wide line low down", {0, 900, 1280, 24}, {}, {10, 904, 1, 16}, screen, Side::Above, {0, 900, 1280, 24}},
        {"the editor fills the screen, short lines", screen, {0, 0, 560, 1024}, {300, 400, 1, 16}, screen, Side::Right,
         {0, 0, 560, 1024}},
        {"long lines, the caret low", screen, screen, {300, 900, 1, 16}, screen, Side::Above, {0, 868, 1280, 80}},
        {"long lines, the caret high", screen, screen, {300, 100, 1, 16}, screen, Side::Below, {0, 68, 1280, 80}},
        {"a screen too small", {0, 0, 200, 100}, {}, {10, 10, 1, 16}, {0, 0, 250, 110}, Side::Fallback, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TypingArea area{c.control, c.text.isEmpty() ? c.control : c.text, c.caret};
        const QPoint at = NoticeBesideTyping(notice, area, c.screen, fallback);
        if (c.side == Side::Fallback) {
            EXPECT_EQ(at, fallback);
            continue;
        }
        const QRect r(at, notice);
        EXPECT_TRUE(c.screen.contains(r)) << r.x() << "," << r.y();
        EXPECT_FALSE(r.intersects(c.clear)) << r.x() << "," << r.y();
        switch (c.side) {
        case Side::Right: EXPECT_GT(r.left(), c.clear.right()); break;
        case Side::Left: EXPECT_LT(r.right(), c.clear.left()); break;
        case Side::Below: EXPECT_GT(r.top(), c.clear.bottom()); break;
        case Side::Above: EXPECT_LT(r.bottom(), c.clear.top()); break;
        case Side::Fallback: break;
        }
        if (c.side == Side::Right || c.side == Side::Left)
            EXPECT_TRUE(r.top() <= c.caret.top() && r.bottom() >= c.caret.bottom()) << "level with the caret";
    }
}

}  // namespace
