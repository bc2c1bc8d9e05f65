#pragma once

class QWidget;

namespace tidepost {

class MlStrings;

// Gives every control of the form the character set of the current language. Qt chooses the
// glyphs of each script through font fallback, so fonts are left as they are; the set is recorded
// in the property MlStrings::CharsetProperty. A null form is ignored.
void ApplyLanguageCharset(const MlStrings& strings, QWidget* form);

}  // namespace tidepost
