#pragma once
#include <QString>

namespace tidepost {

// Re-flows message text for display in lines of at most width characters plus the blank that
// ends a full line. Lines that are too long are broken at blanks (only the blank separates
// words). A short line that follows a line broken for being full is what an earlier, wider
// wrapping left: it is joined to the next line, its break becoming one blank, unless the break
// ends a paragraph: an empty line, a line that ends with ".", the line before an empty one or
// before a list item, or a line with room left for the next line's first word (a signature, a
// name, a line of an address) and the line before such a one. So text wrapped earlier flows
// again while paragraph ends, signatures and lists keep their breaks. A CR, with the LF that
// directly follows it, is a line break and is kept as it came; a lone LF is an ordinary
// character. The result always ends with CR LF. A negative width counts as 0.
QString WordWrapText(const QString& text, int width);

}  // namespace tidepost
