#pragma once
#include <QString>

namespace tidepost {

// A text shown inside an HTML page as it stands: "&", "<", ">" and '"' escaped, so that text from
// outside cannot become markup or script, then every CR LF made "<br>". A lone CR or LF stays.
QString TextToHtml(const QString& text);

// The text an HTML page shows for a run of characters without markup (a page's title): each
// character reference ("&amp;", "&#233;", "&#xE9;") becomes its character. A reference the page
// cannot mean (an unknown name, a number beyond Unicode, a surrogate or 0) stays as written.
QString HtmlReferencesToText(const QString& html);

}  // namespace tidepost
