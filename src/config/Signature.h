#pragma once
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// Stores the signature (its lines joined by CR LF) under "[Signature]" and writes the settings
// file at once; the failure of that write, if any.
FileError StoreSignature(Foundation& f, const QString& text);

}  // namespace tidepost
