/*
 * Checks that a text can stand as one field of a "|"-separated line.
 */
#include "config/FileFieldText.h"

#include "foundation/ControlCharacters.h"

namespace tidepost {

bool IsFileFieldText(const QString& text) {
    return !text.contains(u'|') && !HasControlCharacter(text);
}

}  // namespace tidepost
