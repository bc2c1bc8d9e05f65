#include "messages/IndexFileCopy.h"

#include <cstring>

#include "foundation/DataFileText.h"

namespace tidepost {

namespace {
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

void IndexFileCopy::Take(const QString& path, QByteArray bytes, const FileStamp& stamp) {
    m_path = path;
    m_lines = IndexLines(std::move(bytes));
    m_stamp = stamp;
    m_valid = true;
}

void IndexFileCopy::Forget() {
    m_valid = false;
    m_lines = IndexLines();
}

void IndexFileCopy::WriteDone(const QString& path, const FileStamp& after) {
    if (--m_writing > 0 || !m_valid || path != m_path) return;
    m_stamp = after;
    // Another change could follow within the clock step of this one: compared by content first.
    m_stamp.Settled = false;
}

bool IndexFileCopy::Held(const QString& path, const IndexLines*& lines) {
    if (m_writing > 0 && m_valid && path == m_path) {
        lines = &m_lines;
        return true;
    }
    const FileStamp stamp = StampOfFile(path);
    const bool same = m_valid && path == m_path && stamp.Exists && stamp.SameState(m_stamp);
    if (same && m_stamp.Settled) {
        lines = &m_lines;
        return true;
    }
    if (same && FileHolds(path, m_lines.Bytes())) {
        // The content vouches for the copy; from now on the stamp can, once the change has settled.
        m_stamp = stamp;
        lines = &m_lines;
        return true;
    }
    return false;
}

FileError IndexFileCopy::ReadAfresh(const QString& path, QByteArray& bytes, FileStamp& stamp) {
    // Stamped before reading: a change during the read shows as a changed stamp next time.
    stamp = StampOfFile(path);
    const bool same = m_valid && path == m_path && stamp.Exists && stamp.SameState(m_stamp);
    if (const FileError err = ReadFileBytes(path, bytes, m_spare)) {
        Forget();
        return err;
    }
    // A content the stamp did not show cannot be trusted to the stamp next time either.
    if (same) stamp.Settled = false;
    return {};
}

void IndexFileCopy::Offer(const QString& path, IndexLines lines, const FileStamp& stamp) {
    if (m_valid || m_writing > 0 || !stamp.Exists || !StampOfFile(path).SameState(stamp)) return;
    m_path = path;
    m_lines = std::move(lines);
    m_stamp = stamp;
    m_valid = true;
}

FileError IndexFileCopy::Current(const QString& path, const IndexLines*& lines) {
    if (Held(path, lines)) return {};
    QByteArray bytes;
    FileStamp stamp;
    if (const FileError err = ReadAfresh(path, bytes, stamp)) return err;
    Take(path, std::move(bytes), stamp);
    lines = &m_lines;
    return {};
}

}  // namespace tidepost
