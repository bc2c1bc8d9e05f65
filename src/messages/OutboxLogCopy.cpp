/*
 * Keeps the program's copy of the outbox log and turns each change into an OutboxLogWrite, which
 * CarryOut later applies on the writer's thread. Each method records the length the copy had
 * before it changed as SizeBefore, so CarryOut can refuse a file of another length. In every
 * branch, the tail of lines appended meanwhile stays after those known bytes.
 */
#include "messages/OutboxLogCopy.h"

#include <unistd.h>

#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

FileError OutboxLogWrite::CarryOut(OutboxLogTail& tail) const {
    const PathFacts log = FactsOf(Path);
    const bool exists = log.Exists;
    const qint64 expected = SizeBefore + tail.Size();
    // A missing log passes only if nothing was known or appended; e.g. SizeBefore 100 and a
    // 40-byte tail with LeadingEnd need exactly 142 bytes.
    if (exists ? log.Size != expected : expected != 0)
        return {kErrPathFileAccess, QStringLiteral("Path/File access error")};
    FileError err;
    if (Line && tail.IsEmpty()) {
        err = AppendLineToFile(Path, *Line, kLineEnd);
        if (!err) err = FlushPath(Path);
        // A log the line created has its name kept by the folder too.
        if (!err && !exists) err = FlushFolderOf(Path);
    } else if (Line) {
        // Before the lines of the new sent items still on their way to the copy, as the copy will
        // hold them: the CR LF that ended a torn last line then ends this line.
        const QByteArray bytes = Torn ? kLineEnd + *Line : *Line + kLineEnd;
        int fd = -1;
        if (const FileError opened = OpenFileToRead(Path, fd)) return opened;
        // Inserting at SizeBefore puts the line ahead of the tail, whose bytes the system copies
        // unchanged.
        err = SpliceFileAtomic(fd, Path, {FileSplice{SizeBefore, 0, bytes}}, Staging);
        ::close(fd);
        // The tail's leading CR LF now ends the inserted line, so it no longer counts toward the
        // tail's size.
        if (!err) tail.LeadingEnd = false;
    } else if (Whole) {
        err = WriteFileAtomic(Path, *Whole + tail.Lines, Staging);
        if (!err) tail.LeadingEnd = false;
    } else {
        int fd = -1;
        if (const FileError opened = OpenFileToRead(Path, fd)) return opened;
        err = SpliceFileAtomic(fd, Path, Splices, Staging);
        ::close(fd);
    }
    return err;
}

void OutboxLogCopy::Take(const QString& path, QByteArray bytes) {
    m_path = path;
    m_lines = IndexLines(std::move(bytes));
    m_held = true;
}

void OutboxLogCopy::Drop() {
    m_held = false;
    m_lines = IndexLines();
}

OutboxLogWrite OutboxLogCopy::EditLines(const std::vector<IndexLines::Edit>& edits, const QString& stagingPath) {
    OutboxLogWrite write{m_path, stagingPath, m_lines.Bytes().size(), {}, {}, {}, false};
    write.Splices.reserve(edits.size());
    for (const IndexLines::Edit& e : edits) {
        const qsizetype start = m_lines.Start(e.Line);
        // With a text, only the line's text is replaced and its end kept; without one, the line is
        // removed with its end, up to the next line's start.
        write.Splices.push_back(e.Text ? FileSplice{start, m_lines.Text(e.Line).size(), *e.Text}
                                       : FileSplice{start, m_lines.Next(e.Line) - start, {}});
    }
    // Done after the splices are built, because their offsets must describe the file as it still
    // is.
    m_lines.EditInPlace(edits);
    return write;
}

OutboxLogWrite OutboxLogCopy::Replace(QByteArray bytes, const QString& stagingPath) {
    OutboxLogWrite write{m_path, stagingPath, m_lines.Bytes().size(), {}, bytes, {}, false};
    m_lines = IndexLines(std::move(bytes));
    return write;
}

bool OutboxLogCopy::Torn() const { return m_lines.Count() > 0 && m_lines.End(m_lines.Count() - 1).isEmpty(); }

void OutboxLogCopy::Absorb(const QByteArray& line) { m_lines.AppendLines(line + kLineEnd, kLineEnd); }

OutboxLogWrite OutboxLogCopy::AppendLine(const QByteArray& line, int& index) {
    // Torn is read before the line joins the copy; no staging is set because an append rewrites
    // nothing.
    OutboxLogWrite write{m_path, {}, m_lines.Bytes().size(), {}, {}, line, Torn()};
    m_lines.AppendLines(line + kLineEnd, kLineEnd);
    index = m_lines.Count() - 1;
    return write;
}

}  // namespace tidepost
