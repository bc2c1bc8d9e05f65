#include "messages/OutboxLogCopy.h"

#include <cstring>

#include "foundation/DataFileText.h"
#include "platform/AtomicFile.h"

namespace tidepost {

namespace {
constexpr char kLineEnd[] = "\r\n";
// Room kept behind a copy's bytes for the lines that grow when they change, so that a change costs
// no second copy of the log.
constexpr qsizetype kSpare = 64 * 1024;

// Whether the file holds just `bytes` (its size known to be theirs), read a piece at a time.
bool FileHolds(const QString& path, const QByteArray& bytes) {
    FileLineReader file(path);
    if (file.Open()) return false;
    bool same = true;
    qint64 read = 0;
    const FileError err = file.ForEachBlock([&](QByteArrayView block, qint64 at) {
        same = at + block.size() <= bytes.size() &&
               std::memcmp(block.data(), bytes.constData() + at, size_t(block.size())) == 0;
        read = at + block.size();
        return !same;
    });
    return !err && same && read == bytes.size();
}
}  // namespace

void OutboxLogCopy::Take(const QString& path, QByteArray bytes, const FileStamp& stamp) {
    m_path = path;
    m_lines = IndexLines(std::move(bytes));
    m_stamp = stamp;
    m_valid = true;
}

void OutboxLogCopy::Forget() {
    m_valid = false;
    m_lines = IndexLines();
}

FileError OutboxLogCopy::Current(const QString& path, const IndexLines*& lines) {
    // Stamped before reading: a change during the read shows as a changed stamp next time.
    const FileStamp stamp = StampOfFile(path);
    const bool same = m_valid && path == m_path && stamp.Exists && stamp.SameState(m_stamp);
    if (same && m_stamp.Settled) {
        lines = &m_lines;
        return {};
    }
    if (same && FileHolds(path, m_lines.Bytes())) {
        // The content vouches for the copy; from now on the stamp can, once the change has settled.
        m_stamp = stamp;
        lines = &m_lines;
        return {};
    }
    QByteArray bytes;
    if (const FileError err = ReadFileBytes(path, bytes, kSpare)) {
        Forget();
        return err;
    }
    Take(path, std::move(bytes), stamp);
    // A content the stamp did not show cannot be trusted to the stamp next time either.
    if (same) m_stamp.Settled = false;
    lines = &m_lines;
    return {};
}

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
