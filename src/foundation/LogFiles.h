#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// "yyyy-mm-dd hh:nn:ss" and two blanks: the time part of the general log lines.
QString LogTimeStamp(const QDateTime& time);

// The path of a file in the data folder (name looked up ignoring case); "" without a data folder.
// It looks at the disk: never on the window thread for a running program.
QString DataFilePath(const Foundation& f, const QString& fileName);

// The size past which an append-only log keeps only its newest half.
inline constexpr qint64 kMaxLogBytes = 4 * 1024 * 1024;

// What follows runs on the log writer's thread (LogWriter.h), and uses no foundation.

// The path of the log `fileName` in the folder `dataPath` (name looked up ignoring case); "" without
// a data folder.
QString DataLogPath(const QString& dataPath, const QString& fileName);

// Appends `bytes` to an append-only log of the folder `dataPath`, creating it when missing. With a
// `lineEnd` the bytes are one line: a last line that a crash or a full disk left unended is ended
// first, and `lineEnd` follows. A log that has grown past kMaxLogBytes is then rewritten atomically
// with its newest half, from the first line that starts there, so no log grows without end and
// every line kept is whole.
FileError AppendToDataLog(const QString& dataPath, const QString& fileName, const QByteArray& bytes,
                          const QByteArray& lineEnd = {});

}  // namespace tidepost
