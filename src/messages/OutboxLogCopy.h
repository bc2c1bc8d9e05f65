#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "messages/IndexFileCopy.h"

namespace tidepost {

// The outbox log as the program last read or wrote it, so that a change of one line is written
// from memory instead of reading and cutting up the whole log again. Every write the program makes
// to the log goes through here or tells it; Current serves the copy only while the file is as it
// was (IndexFileCopy).
class OutboxLogCopy : public IndexFileCopy {
public:
    OutboxLogCopy();
    // The program has replaced the file at `path` by `bytes`.
    void Replaced(const QString& path, QByteArray bytes);
    // Rewrites the file at `path`, as Current gave it, with `edits` made to its lines (staged in
    // `stagingPath`): only the changed lines are written, the system copies the others, and the
    // copy is changed in place. A failure leaves the file as it was and drops the copy.
    FileError EditLines(const QString& path, const std::vector<IndexLines::Edit>& edits, const QString& stagingPath);
    // Appends `line` and CR LF to the file at `path` as every index append does (a torn last line
    // is ended first), keeping the copy in step.
    FileError AppendLine(const QString& path, const QByteArray& line);
};

}  // namespace tidepost
