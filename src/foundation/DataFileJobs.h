#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/FileError.h"

class QObject;

namespace tidepost {

struct Foundation;

// The reads and whole-file writes of a small data file's owner (address.dat, isp.dat, the LES
// lists, the default messages, …), carried out on the data disk's writer (Foundation::Writes) so
// that the window thread never waits for the disk: the owner keeps the file's content in memory,
// reads it once through here and hands every change of it here. Each job finds the file's path
// itself (`name` inside `folder`, every step matched ignoring letter case), in the order the jobs
// of the writer were handed over, so a read follows the writes of its file handed over before it.
// `done` runs on the window thread while `receiver` lives (the writer when null).

// What a read found: the path as it stands on the disk (the name as written where none matches),
// the bytes, and an error where the file could not be read (53 a missing file, 76 a missing
// folder).
struct DataFileRead {
    QString Path;
    QByteArray Bytes;
    FileError Error;
};

void ReadDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                       std::function<void(const DataFileRead&)> done);

// Replaces the file by `content` atomically (WriteFileAtomic). `done` gets the path written and
// the outcome.
void WriteDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                        QByteArray content, std::function<void(const QString& path, const FileError&)> done);

// Removes the file; a file already missing is no error.
void RemoveDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                         std::function<void(const QString& path, const FileError&)> done);

// Any other change of the file: `work` runs on the writer with the file's path as found there, and
// must use no state the window thread changes meanwhile (it takes copies).
void ChangeDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                         std::function<FileError(const QString& path)> work,
                         std::function<void(const QString& path, const FileError&)> done);

// The path the jobs use to order themselves after the writes of the same file (any letter case).
QString DataFileJobPath(const QString& folder, const QString& name);

}  // namespace tidepost
