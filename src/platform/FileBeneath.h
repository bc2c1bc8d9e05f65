#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tidepost {

// What tells one state of a file from another: which file it is, its size and when its contents
// and its entry last changed. A file rewritten in place or replaced by another differs.
struct FileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = -1;
    qint64 ModifiedNs = 0;
    qint64 ChangedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path`, not following a link at its end; false when there
// is no such regular file.
bool IdentityOf(const QString& path, FileIdentity& identity);
// Now on the clock the system stamps file times with, in nanoseconds since 1970.
qint64 FileClockNowNs();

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
    QByteArray Bytes;
    // The file's path: the folder and each part as found.
    QString Path;
    // The file as it was when read.
    FileIdentity Identity;
};

// `folder` is a path without links of its own (resolved by the caller); `parts` are single names,
// none empty, "." or "..".
FileBeneath ReadFileBeneath(const QString& folder, const QStringList& parts);

}  // namespace tidepost
