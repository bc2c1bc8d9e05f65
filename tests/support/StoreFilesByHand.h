#pragma once
#include <QByteArray>
#include <QString>

#include "foundation/Foundation.h"
#include "messages/MessageFileNames.h"
#include "platform/AnsiCodec.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"
#include "platform/IClock.h"

namespace tidepost::test {

// A store folder's files written as another program (or an older one) writes them, past the
// folder's owner: the tests lay out what the owner then finds on its first read.

// WriteNewMessageFile for the platform clock's today.
inline FileError WriteNewMessageFile(Foundation& f, MessageFileCounters& given, const QString& folder,
                                     const QString& ext, const QByteArray& content, QString& name) {
    return tidepost::WriteNewMessageFile(given, f.Os.Clock->Now().date(), folder, ext, content, name);
}

// Appends `line` and CR LF (ANSI text) to the file at `path`, creating the file when missing; an
// existing file of another letter case is the one appended to. A last line left without its line
// end is ended first, and a failed append leaves the file as it was.
inline FileError AppendToIndex(const AnsiCodec& codec, const QString& path, const QString& line) {
    return AppendLineToFile(ResolvePath(path), codec.Encode(line), "\r\n");
}

}  // namespace tidepost::test
