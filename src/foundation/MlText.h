#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// The string-table text of the id in the current language, or `english` while the table has none.
// The way to get any text the code shows; a caption that must keep its design text where the
// table has none goes through MlStrings::GetMlString (or Captions.h / CaptionedWindow.h) instead.
QString MlText(const Foundation& f, int stringId, const QString& english);

}  // namespace tidepost
