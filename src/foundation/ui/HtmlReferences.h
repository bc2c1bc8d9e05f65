#pragma once
#include <QString>

namespace tidepost {

// The text an HTML page shows for a run of characters without markup (a page's title): each
// character reference ("&amp;", "&#233;", "&#xE9;") becomes its character. A reference the page
// cannot mean (an unknown name, a number beyond Unicode, a surrogate or 0) stays as written.
// Named references are read by Qt's rich-text engine, which knows the names HTML gives.
QString HtmlReferencesToText(const QString& html);

}  // namespace tidepost
