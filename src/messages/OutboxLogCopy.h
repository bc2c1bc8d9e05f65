#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "foundation/IndexLines.h"
#include "platform/AtomicFile.h"

namespace tidepost {

// A write of the outbox log made from the program's copy of it, carried out on a background
// writer's thread. It brings the file to what the copy became, and refuses a file that is not the
// one the copy was made from (another length): a write made from it would undo or cut another's.
struct OutboxLogWrite {
    QString Path;
    QString Staging;         // where a rewrite is staged (the folder's staging file)
    qint64 SizeBefore = 0;   // the file's length as the copy knew it before
    std::vector<FileSplice> Splices;  // the changed lines, the rest copied by the system; or
    std::optional<QByteArray> Whole;  // the whole new log; or
    std::optional<QByteArray> Line;   // one line appended (with CR LF)
    bool Torn = false;                // the copy's last line had no line end before the line came

    // Every step on the disk, the folder too where a name changed. `tail`: what new sent items
    // appended after the bytes the copy knew (OutboxLogTail), which the write keeps after them.
    FileError CarryOut(struct OutboxLogTail& tail) const;
};

// The lines new sent items appended at the end of the log that a write made from the copy does not
// know yet: a new sent item's line joins the copy only once its write's outcome says its file and
// line are on the disk, and a write made meanwhile keeps them after the bytes it knows. A line
// appended to a log whose last line was torn first ended it (`LeadingEnd`).
struct OutboxLogTail {
    QByteArray Lines;         // the lines, each with its CR LF
    bool LeadingEnd = false;  // the CR LF that ended the copy's torn last line comes first
    qint64 Size() const { return Lines.size() + (LeadingEnd ? 2 : 0); }
    bool IsEmpty() const { return Lines.isEmpty(); }
};

// The outbox log as the program holds it: read once from the disk on the writer (Take), then kept
// by the program's own changes, each of which goes ahead of the file at once (a report that
// follows finds the line as the one before left it) and hands back the write that brings the file
// to it. Nothing here touches the disk: readers on the window thread use the copy, never the file.
class OutboxLogCopy {
public:
    // The log at `path` (its name as the folder spells it) holds `bytes`.
    void Take(const QString& path, QByteArray bytes);
    // Nothing is held any more: the log is to be read again.
    void Drop();
    bool Held() const { return m_held; }
    const QString& Path() const { return m_path; }
    const IndexLines& Lines() const { return m_lines; }

    // The copy with `edits` made to its lines in place; the write of only the changed lines
    // (staged in `stagingPath`), the system copying the others.
    OutboxLogWrite EditLines(const std::vector<IndexLines::Edit>& edits, const QString& stagingPath);
    // The copy becomes `bytes`, written whole (staged in `stagingPath`).
    OutboxLogWrite Replace(QByteArray bytes, const QString& stagingPath);
    // `line` and CR LF after the copy's last line, as every index append does (a torn last line is
    // ended first); the number of the new line in `index`.
    OutboxLogWrite AppendLine(const QByteArray& line, int& index);
    // `line` appended as AppendLine does, once the disk holds it (no write follows).
    void Absorb(const QByteArray& line);
    // The copy's last line has no line end.
    bool Torn() const;

    // Room kept behind the bytes read for the lines that grow when they change, so that a change
    // costs no second copy of the log.
    static constexpr qsizetype kSpare = 64 * 1024;

private:
    QString m_path;
    IndexLines m_lines;
    bool m_held = false;
};

}  // namespace tidepost
