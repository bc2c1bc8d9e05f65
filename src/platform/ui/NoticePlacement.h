#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tidepost {

// Where the text the operator is typing lies on the screen: the control that has the keyboard,
// the part of it its text takes (from its left edge to the end of its longest line shown), and
// the caret.
struct TypingArea {
    QRect control;
    QRect text;
    QRect caret;
};

// The typing area of the control that has the keyboard; a control that is not a text shows as
// all text.
TypingArea TypingAreaOf(const QWidget& control);

// Where a notice whose frame is `notice` big goes so that it hides no text being typed, within
// `screen`: beside the control, level with the caret, where the screen has room; else beside the
// control's text, over the part the text leaves empty and clear of the caret's line (which grows
// as the operator types) and the lines next to it; else below or above the control; else over
// the text but clear of the caret's lines. `fallback` where even that does not fit.
QPoint NoticeBesideTyping(QSize notice, const TypingArea& area, const QRect& screen, QPoint fallback);

}  // namespace tidepost
