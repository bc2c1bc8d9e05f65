#include "platform/ui/NoticePlacement.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace tidepost {

namespace {

// Room left between the notice and the text it stands beside.
constexpr int kGap = 8;
// Lines round the caret kept clear where the notice must stand over the text itself.
constexpr int kLinesKeptClear = 2;

template <typename Edit>
TypingArea TextAreaOf(const Edit& edit) {
    const QWidget* viewport = edit.viewport();
    const QRect shown = viewport->rect();
    int right = edit.cursorRect().right();
    // The lines shown, from the first at the top of the view down to the last that shows.
    for (QTextBlock block = edit.cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        QTextCursor start(block);
        const QRect first = edit.cursorRect(start);
        if (first.top() > shown.bottom()) break;
        if (const QTextLayout* layout = block.layout()) {
            for (int i = 0; i < layout->lineCount(); ++i)
                right = std::max(right, first.left() + int(layout->lineAt(i).naturalTextWidth() + 0.5));
        }
    }
    right = std::min(right + kGap, shown.right());
    TypingArea area;
    area.control = QRect(edit.mapToGlobal(QPoint(0, 0)), edit.size());
    area.text = QRect(viewport->mapToGlobal(shown.topLeft()), viewport->mapToGlobal(QPoint(right, shown.bottom())));
    area.caret = QRect(viewport->mapToGlobal(edit.cursorRect().topLeft()), edit.cursorRect().size());
    return area;
}

QRect At(QPoint topLeft, QSize size) { return QRect(topLeft, size); }

// The first of `candidates` that lies on the screen and clear of `keepClear`.
std::optional<QPoint> FirstFitting(std::initializer_list<QPoint> candidates, QSize notice, const QRect& screen,
                                   const QRect& keepClear) {
    for (const QPoint p : candidates) {
        const QRect r = At(p, notice);
        if (screen.contains(r) && !r.intersects(keepClear)) return p;
    }
    return std::nullopt;
}

int Clamp(int value, int low, int high) { return high < low ? low : std::clamp(value, low, high); }

}  // namespace

TypingArea TypingAreaOf(const QWidget& control) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control)) return TextAreaOf(*plain);
    if (const auto* rich = qobject_cast<const QTextEdit*>(&control)) return TextAreaOf(*rich);
    TypingArea area;
    area.control = QRect(control.mapToGlobal(QPoint(0, 0)), control.size());
    area.text = area.control;
    area.caret = area.control;
    return area;
}

QPoint NoticeBesideTyping(QSize notice, const TypingArea& area, const QRect& screen, QPoint fallback) {
    // Level with the caret where it can be, so the eye finds it beside the line being typed.
    const int level =
        Clamp(area.caret.center().y() - notice.height() / 2, screen.top(), screen.bottom() - notice.height() + 1);
    const QRect& c = area.control;
    const QRect& t = area.text;
    if (auto p = FirstFitting({QPoint(c.right() + 1 + kGap, level), QPoint(c.left() - kGap - notice.width(), level)},
                              notice, screen, c))
        return *p;
    if (auto p = FirstFitting({QPoint(t.right() + 1 + kGap, level), QPoint(t.left() - kGap - notice.width(), level)},
                              notice, screen, t))
        return *p;
    const int under = Clamp(c.left(), screen.left(), screen.right() - notice.width() + 1);
    if (auto p = FirstFitting({QPoint(under, c.bottom() + 1 + kGap), QPoint(under, c.top() - kGap - notice.height())},
                              notice, screen, c))
        return *p;
    // Over the text itself: clear of the caret's line and those next to it, at the right.
    const int line = std::max(area.caret.height(), 1);
    const QRect band(c.left(), area.caret.top() - kLinesKeptClear * line, c.width(), (2 * kLinesKeptClear + 1) * line);
    const int right = std::min(c.right(), screen.right()) - notice.width() + 1;
    const QPoint below(right, band.bottom() + 1 + kGap);
    const QPoint above(right, band.top() - kGap - notice.height());
    // The side with more room first.
    const bool moreBelow = screen.bottom() - band.bottom() >= band.top() - screen.top();
    if (auto p = FirstFitting({moreBelow ? below : above, moreBelow ? above : below}, notice, screen, band)) return *p;
    return fallback;
}

}  // namespace tidepost
