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
// Lines on either side of the caret's line kept clear wherever the notice stands over the control.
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

// The first of `candidates` that lies within `room` and clear of each of `keepClear`.
std::optional<QPoint> FirstFitting(std::initializer_list<QPoint> candidates, QSize notice, const QRect& room,
                                   std::initializer_list<QRect> keepClear) {
    for (const QPoint p : candidates) {
        const QRect r = At(p, notice);
        if (room.contains(r) &&
            std::none_of(keepClear.begin(), keepClear.end(), [&r](const QRect& k) { return r.intersects(k); }))
            return p;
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
    const QRect& c = area.control;
    const QRect& t = area.text;
    // The caret's line grows to the right as the operator types, and the lines next to it are read
    // meanwhile: they are kept clear across the whole control.
    const int line = std::max(area.caret.height(), 1);
    const QRect band(c.left(), area.caret.top() - kLinesKeptClear * line, c.width(), (2 * kLinesKeptClear + 1) * line);
    // Beside the control: level with the caret where it can be, so the eye finds it beside the
    // line being typed.
    const int level =
        Clamp(area.caret.center().y() - notice.height() / 2, screen.top(), screen.bottom() - notice.height() + 1);
    if (auto p = FirstFitting({QPoint(c.right() + 1 + kGap, level), QPoint(c.left() - kGap - notice.width(), level)},
                              notice, screen, {c}))
        return *p;
    // Beside the text, over the part of the control its lines leave empty, above or below the
    // caret's lines.
    const int above = band.top() - kGap - notice.height();
    const int below = band.bottom() + 1 + kGap;
    const int right = t.right() + 1 + kGap;
    const int left = t.left() - kGap - notice.width();
    if (auto p = FirstFitting({QPoint(right, above), QPoint(right, below), QPoint(left, above), QPoint(left, below)},
                              notice, screen & c, {t, band}))
        return *p;
    // Below or above the control.
    const int under = Clamp(c.left(), screen.left(), screen.right() - notice.width() + 1);
    if (auto p = FirstFitting({QPoint(under, c.bottom() + 1 + kGap), QPoint(under, c.top() - kGap - notice.height())},
                              notice, screen, {c}))
        return *p;
    // Over the text itself, clear of the caret's lines, at the right; the side with more room first.
    const int atRight = std::min(c.right(), screen.right()) - notice.width() + 1;
    const bool moreBelow = screen.bottom() - band.bottom() >= band.top() - screen.top();
    const QPoint first(atRight, moreBelow ? below : above);
    const QPoint second(atRight, moreBelow ? above : below);
    if (auto p = FirstFitting({first, second}, notice, screen, {band})) return *p;
    return fallback;
}

}  // namespace tidepost
