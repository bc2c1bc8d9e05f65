/*
 * Returns Acceptable when IsFileFieldText accepts the text and Invalid otherwise, so refused text
 * is blocked outright and never held as Intermediate.
 */
#include "config/ui/FileFieldValidator.h"

namespace tidepost {

QValidator::State FileFieldValidator::validate(QString& input, int&) const {
    return IsFileFieldText(input) ? Acceptable : Invalid;
}

}  // namespace tidepost
