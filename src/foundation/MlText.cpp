/*
 * Gives the current language's table text, or the caller's English when that text is empty.
 */
#include "foundation/MlText.h"

#include "foundation/Foundation.h"

namespace tidepost {

QString MlText(const Foundation& f, int stringId, const QString& english) {
    const QString text = f.Strings.GetMlString(stringId);
    return text.isEmpty() ? english : text;
}

}  // namespace tidepost
