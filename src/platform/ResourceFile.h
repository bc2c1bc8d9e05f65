#pragma once
#include <QByteArray>
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

// The whole of a file the program carries inside itself (a path beginning ":/", read from memory,
// no disk asked) or, for any other path, of the file on the disk (ReadFileBytes). On failure the
// classic error, and `bytes` holds nothing.
FileError ReadFileOrResource(const QString& path, QByteArray& bytes);

}  // namespace tidepost
