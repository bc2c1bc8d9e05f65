#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/FileError.h"

class QObject;

namespace tidepost {

struct Foundation;

// What a read handed to the foundation's writer found.
struct FileRead {
    // The file's path, its name matched ignoring case.
    QString Path;
    // A file (not a folder) was there.
    bool Exists = false;
    // Why the file that was there could not be read.
    FileError Error;
    // Why the name could not be looked at (a folder on its way unreadable, a name too long): no
    // file was found then, though one may be there.
    FileError LookError;
    QByteArray Bytes;
};

// Reads the whole file at `path` on the foundation's writer (Foundation::Writes), after every write
// handed to it before, so that the window thread never waits for the disk: a folder that does not
// answer holds the read, never the window. `done` gets what was found on the window thread, while
// `receiver` lives.
void ReadFileSoon(Foundation& f, const QString& path, QObject* receiver, std::function<void(const FileRead&)> done);

}  // namespace tidepost
