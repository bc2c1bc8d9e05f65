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
QString DataFilePath(const Foundation& f, const QString& fileName);

// The size past which an append-only log keeps only its newest half.
inline constexpr qint64 kMaxLogBytes = 4 * 1024 * 1024;

// Appends `text` as it stands (ANSI code page) to an append-only log of the data folder, creating
// it when missing. A log that has grown past kMaxLogBytes is then rewritten atomically with its
// newest half, from the first line that starts there, so no log grows without end and every line
// kept is whole. Every append-only log writes through here.
FileError AppendToLog(const Foundation& f, const QString& fileName, const QString& text);

// Appends `line` and CR LF to a log of the data folder (AppendToLog). The line's own line breaks
// and control characters are written out (VisibleControls), so one call makes one line whatever
// the text holds.
FileError AppendLogLine(const Foundation& f, const QString& fileName, const QString& line);

// AppendLogLine in two halves, for a line appended off the window thread: the first takes what the
// append needs of the foundation, so the second uses none of it and may run on any thread.
struct PreparedLogLine {
    QString DataPath;  // "" without a data folder
    QString FileName;
    QByteArray Bytes;  // the line as written, without its line end
};
PreparedLogLine PrepareLogLine(const Foundation& f, const QString& fileName, const QString& line);
FileError AppendPreparedLogLine(const PreparedLogLine& line);

}  // namespace tidepost
