#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/FileError.h"
#include "platform/FileStamp.h"

namespace tidepost {

// A file named by outside input, read from inside one folder only. Each part of the name is
// opened relative to the part before it and no symbolic link is followed, so neither "..", nor a
// link, nor a folder swapped for a link while the name is walked leads out. A part missing as
// written is matched among its folder's entries without regard to case.
struct FileBeneath {
    enum Kind {
        Read,        // Bytes holds the file
        Missing,     // no such regular file inside the folder (a link, a folder and a device count as none)
        Unreadable,  // it is there but could not be read
    };
    Kind Result = Missing;
    // The file's bytes, or its first ones where the reader asked for no more.
    QByteArray Bytes;
    // The file's path: the folder and each part as found.
    QString Path;
    // The file as it was when read.
    FileStamp Stamp;
    // Why an Unreadable file could not be read.
    FileError Error;
};

// `folder` is a path without links of its own (resolved by the caller); `parts` are single names,
// none empty, "." or "..". At most `most` bytes are read where it is not negative (the stamp still
// gives the file's whole size).
FileBeneath ReadFileBeneath(const QString& folder, const QStringList& parts, qint64 most = -1);

}  // namespace tidepost
