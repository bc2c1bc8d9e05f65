#include "messages/OutboxLogCopy.h"

#include "foundation/DataFileText.h"
#include "platform/AtomicFile.h"

namespace tidepost {

namespace {
constexpr char kLineEnd[] = "\r\n";
// Room kept behind a copy's bytes for the lines that grow when they change, so that a change costs
// no second copy of the log.
constexpr qsizetype kSpare = 64 * 1024;
}  // namespace

OutboxLogCopy::OutboxLogCopy() : IndexFileCopy(kSpare) {}

FileError OutboxLogCopy::EditLines(const QString& path, const std::vector<IndexLines::Edit>& edits,
                                  const QString& stagingPath) {
    std::vector<FileSplice> splices;
    splices.reserve(edits.size());
    for (const IndexLines::Edit& e : edits) {
        const qsizetype start = m_lines.Start(e.Line);
        splices.push_back(e.Text ? FileSplice{start, m_lines.Text(e.Line).size(), *e.Text}
                                 : FileSplice{start, m_lines.Next(e.Line) - start, {}});
    }
    FileLineReader file(path);
    FileError err = file.Open();
    if (!err) err = SpliceFileAtomic(file.Descriptor(), path, splices, stagingPath);
    if (err) {
        Forget();
        return err;
    }
    m_lines.EditInPlace(edits);
    m_stamp = StampOfFile(path);
    // Another change could follow within the clock step of this one: compared by content first.
    m_stamp.Settled = false;
    return {};
}

void OutboxLogCopy::Replaced(const QString& path, QByteArray bytes) {
    FileStamp stamp = StampOfFile(path);
    // Another change could follow within the clock step of this one: compared by content first.
    stamp.Settled = false;
    Take(path, std::move(bytes), stamp);
}

FileError OutboxLogCopy::AppendLine(const QString& path, const QByteArray& line) {
    const bool inStep = m_valid && path == m_path && StampOfFile(path).SameState(m_stamp);
    const FileError err = AppendLineToFile(path, line, kLineEnd);
    if (err || !inStep) {
        Forget();
        return err;
    }
    m_lines.AppendLines(line + kLineEnd, kLineEnd);
    // Compared by content before its next use, so a differing append cannot go unnoticed.
    m_stamp = StampOfFile(path);
    m_stamp.Settled = false;
    return {};
}

}  // namespace tidepost
