/*
 * Stores the signature under its settings key and returns whatever the settings file writer
 * reports.
 */
#include "config/Signature.h"

#include "foundation/IniFile.h"

namespace tidepost {

FileError StoreSignature(Foundation& f, const QString& text) {
    SetIniValue(f, "[Signature]", text, false);
    return WriteIniFileChecked(f);
}

}  // namespace tidepost
