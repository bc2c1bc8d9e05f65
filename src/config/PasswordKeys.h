#pragma once
#include <QString>

namespace tidepost {

// Whether a key typed into a transmit password field is a control character (codes 1 to 15) that
// the field discards: Backspace, Tab and Enter keep their roles.
bool IsDiscardedPasswordKey(int key, const QString& keyText);

}  // namespace tidepost
