/*
 * Decides which single control characters a transmit password field drops; the key code is ignored
 * and only the key's text counts.
 */
#include "config/PasswordKeys.h"

namespace tidepost {

bool IsDiscardedPasswordKey(int key, const QString& keyText) {
    (void)key;
    if (keyText.size() != 1) return false;
    const char16_t code = keyText.front().unicode();
    return code >= 1 && code <= 15 && code != 8 && code != 9 && code != 13;
}

}  // namespace tidepost
