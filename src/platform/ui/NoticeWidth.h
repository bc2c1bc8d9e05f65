#pragma once
#include <QString>

class QFontMetrics;

namespace tidepost {

// How wide a window must be for its title bar to show `caption` whole, with room for the title
// bar's buttons and icon and a window manager's bolder title font.
int TitleBarWidth(const QFontMetrics& title, const QString& caption);

// How wide a message box's text may lie so that no line the text breaks itself is wrapped again
// and the title bar shows its whole title: the widest of the text's lines, at least the title's
// width (with room for the title bar's buttons), at most `limitPx`, the room the box really
// gives its text; a longer line wraps there.
int NoticeTextWidth(const QFontMetrics& text, const QString& body, const QFontMetrics& title,
                    const QString& caption, int limitPx);

// The widest the toolkit lets a message box grow on a screen `screenWidthPx` wide: the whole of
// a small screen, else the screen less 480 pixels, and never more than 1000. A text given more
// than the box's room is cut at the box's edge.
int MessageBoxWidthLimit(int screenWidthPx);

}  // namespace tidepost
