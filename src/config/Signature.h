#pragma once
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// Stores the signature (its lines joined by CR LF) under "[Signature]" and hands the settings file
// to its writer; the refusal, if the file may not be written (WriteIniFileChecked). A write that
// fails on the disk is told once it is known.
FileError StoreSignature(Foundation& f, const QString& text);

}  // namespace tidepost
