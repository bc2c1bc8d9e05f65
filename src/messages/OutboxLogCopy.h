#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "messages/IndexFileCopy.h"
#include "platform/AtomicFile.h"

namespace tidepost {

// A write of the outbox log made from the program's copy of it, carried out on a background
// writer's thread. It brings the file to what the copy became, and refuses a file that is not the
// one the copy was made from (another length): a write made from it would undo or cut another's.
struct OutboxLogWrite {
    QString Path;
    QString Staging;         // where a rewrite is staged (OUT.BAK)
    qint64 SizeBefore = 0;   // the file's length as the copy knew it before
    std::vector<FileSplice> Splices;  // the changed lines, the rest copied by the system; or
    std::optional<QByteArray> Whole;  // the whole new log; or
    std::optional<QByteArray> Line;   // one line appended (with CR LF)

    // Every step on the disk, the folder too where a name changed; `after` receives the file's
    // stamp once written.
    FileError CarryOut(FileStamp& after) const;
};

// The outbox log as the program last read or wrote it, so that a change of one line is written
// from memory instead of reading and cutting up the whole log again. Every write the program makes
// to the log is made here from the copy, which goes ahead of the file at once (a report that
// follows finds the line as the one before left it), and handed to a background writer by the
// caller; Current serves the copy only while the file is as it was (IndexFileCopy), or while the
// copy's writes are on their way (WriteStarted is counted for each write made here: the caller
// calls WriteDone when its outcome comes).
class OutboxLogCopy : public IndexFileCopy {
public:
    OutboxLogCopy();
    // The copy, as Current gave it for `path`, with `edits` made to its lines in place; the write
    // of only the changed lines (staged in `stagingPath`), the system copying the others.
    OutboxLogWrite EditLines(const QString& path, const std::vector<IndexLines::Edit>& edits, const QString& stagingPath);
    // The copy becomes `bytes`, written whole (staged in `stagingPath`).
    OutboxLogWrite Replace(const QString& path, QByteArray bytes, const QString& stagingPath);
    // `line` and CR LF after the copy's last line, as every index append does (a torn last line
    // is ended first). Where no copy is held, it is made from the file first (a missing file is an
    // empty log); a file that cannot be read gives its error and no write.
    FileError AppendLine(const QString& path, const QByteArray& line, OutboxLogWrite& write);
};

}  // namespace tidepost
