#pragma once
#include <QString>

namespace tidepost {

// True when the text can stand as one field of a "|"-separated data file line: no "|" and no
// control character (a line break would split the line, a "|" shift every later field).
bool IsFileFieldText(const QString& text);

}  // namespace tidepost
