#include <gtest/gtest.h>

#include <QList>

#include "platform/ui/NoticePlacement.h"

using namespace tidepost;

namespace {

enum class Side { Right, Left, Below, Above, Fallback };

// A notice that comes while the operator types stands beside the text being typed: beside the
// control where the screen has room; else beside the control's text over its empty part, clear
// of the caret's line (which grows as the operator types) and its neighbours; else below or above
// the control; else clear of the caret's lines; never off the screen.
TEST(NoticePlacement, ANoticeStandsBesideTheTextBeingTyped) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize notice(300, 120);
    const QPoint fallback(-1, -1);
    // The caret's line and two on either side, across a control: 16 pixels a line.
    const auto band = [](const QRect& control, int caretTop) {
        return QRect(control.left(), caretTop - 32, control.width(), 80);
    };
    const QRect full = screen;
    const QRect wide(0, 0, 1280, 500);
    const struct Case {
        const char* what;
        QRect control;
        QRect text;  // empty: all of the control
        QRect caret;
        QRect screen;
        Side side;
        QRect beside;         // what the notice stands beside, on `side`
        QList<QRect> clear;   // what it must not cover
    } cases[] = {
        {"room right of the editor", {100, 100, 600, 500}, {}, {110, 300, 1, 16}, screen, Side::Right,
         {100, 100, 600, 500}, {{100, 100, 600, 500}}},
        {"room on the left only", {600, 100, 600, 500}, {}, {610, 300, 1, 16}, screen, Side::Left,
         {600, 100, 600, 500}, {{600, 100, 600, 500}}},
        {"a wide editor with short lines", wide, {0, 0, 700, 500}, {10, 20, 1, 16}, screen, Side::Right,
         {0, 0, 700, 500}, {{0, 0, 700, 500}, band(wide, 20)}},
        {"the editor fills the screen, short lines", full, {0, 0, 560, 1024}, {300, 400, 1, 16}, screen, Side::Right,
         {0, 0, 560, 1024}, {{0, 0, 560, 1024}, band(full, 400)}},
        {"a wide editor full of text, room below", wide, {}, {10, 20, 1, 16}, screen, Side::Below, wide, {wide}},
        {"a wide line low down", {0, 900, 1280, 24}, {}, {10, 904, 1, 16}, screen, Side::Above, {0, 900, 1280, 24},
         {{0, 900, 1280, 24}}},
        {"long lines, the caret low", full, full, {300, 900, 1, 16}, screen, Side::Above, band(full, 900),
         {band(full, 900)}},
        {"long lines, the caret high", full, full, {300, 100, 1, 16}, screen, Side::Below, band(full, 100),
         {band(full, 100)}},
        {"a screen too small", {0, 0, 200, 100}, {}, {10, 10, 1, 16}, {0, 0, 250, 110}, Side::Fallback, {}, {}},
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
        for (const QRect& kept : c.clear) EXPECT_FALSE(r.intersects(kept)) << r.x() << "," << r.y();
        switch (c.side) {
        case Side::Right: EXPECT_GT(r.left(), c.beside.right()); break;
        case Side::Left: EXPECT_LT(r.right(), c.beside.left()); break;
        case Side::Below: EXPECT_GT(r.top(), c.beside.bottom()); break;
        case Side::Above: EXPECT_LT(r.bottom(), c.beside.top()); break;
        case Side::Fallback: break;
        }
        if (c.beside == c.control && (c.side == Side::Right || c.side == Side::Left))
            EXPECT_TRUE(r.top() <= c.caret.top() && r.bottom() >= c.caret.bottom()) << "level with the caret";
    }
}

}  // namespace
