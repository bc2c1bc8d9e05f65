/*
 * Keeps the owner's in-memory copy of a store index in step with the writes it hands over, and
 * removes an index line from the file itself. Each IndexCopy verb either goes through Change or
 * records its own replay, so that while a read started by ReadStarted is outstanding, ReadCame can
 * make the same edits, in order, to the bytes that arrive. Lines are matched either by the file
 * name that IndexLineFormat finds in them or by their exact bytes.
 */
#include "messages/IndexCopy.h"

#include "foundation/DataFileText.h"
#include "foundation/IndexLines.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {

// The first line of an index whose file name is `name`; the same rule for the file and for the
// owner's copy of it.
template <typename Lines>
FileError FindLineOf(const Lines& lines, IndexLineFormat format, QByteArrayView name,
                     std::optional<FileSplice>& found) {
    // The callback returns true to stop the walk at the first match; the splice runs from the
    // line's start to the next line's start, so the line end goes with it.
    return lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64 next) {
        if (format.FileOf(text) != name) return false;
        found = FileSplice{start, next - start, {}};
        return true;
    });
}

void AppendTo(QByteArray& index, const QByteArray& line) {
    // Example: index "x" with line "y" becomes "x\r\ny\r\n"; an empty index becomes "y\r\n".
    if (!index.isEmpty() && !index.endsWith('\n') && !index.endsWith('\r')) index += "\r\n";
    index += line + "\r\n";
}

void TakeOutExactlyFrom(QByteArray& index, const QByteArray& line) {
    // Searches backwards so that the last whole-line match goes; a hit inside a longer line, such
    // as "a" within "ab", is skipped and the search goes on before it.
    for (qsizetype at = index.lastIndexOf(line); at >= 0; at = at > 0 ? index.lastIndexOf(line, at - 1) : -1) {
        const qsizetype end = at + line.size();
        const bool startsLine = at == 0 || index[at - 1] == '\n' || index[at - 1] == '\r';
        const bool endsLine = end == index.size() || index[end] == '\r' || index[end] == '\n';
        if (!startsLine || !endsLine) continue;
        qsizetype next = end;
        // A CR, an LF or a CR LF after the line is removed along with it.
        if (next < index.size() && index[next] == '\r') ++next;
        if (next < index.size() && index[next] == '\n') ++next;
        index.remove(at, next - at);
        return;
    }
}

std::optional<QByteArray> TakeOutLineFrom(QByteArray& index, IndexLineFormat format, const QByteArray& name) {
    std::optional<FileSplice> gone;
    (void)FindLineOf(BytesLineReader(index), format, name, gone);
    if (!gone) return std::nullopt;
    QByteArray line = index.mid(qsizetype(gone->Offset), qsizetype(gone->Length));
    index.remove(qsizetype(gone->Offset), qsizetype(gone->Length));
    return line;
}

}  // namespace

void IndexCopy::ReadCame(const std::optional<QByteArray>& bytes) {
    if (bytes) {
        m_bytes = *bytes;
        // The edits made during the read are made again in their order on the fresh bytes; after a
        // failed read they are dropped, since m_bytes already holds them.
        for (const auto& change : m_sinceRead) change(m_bytes);
    }
    m_sinceRead.clear();
    m_reading = false;
}

void IndexCopy::Change(const std::function<void(QByteArray& index)>& change) {
    change(m_bytes);
    if (m_reading) m_sinceRead.push_back(change);
}

void IndexCopy::Append(const QByteArray& line) {
    Change([line](QByteArray& index) { AppendTo(index, line); });
}

void IndexCopy::TakeOutExactly(const QByteArray& line) {
    Change([line](QByteArray& index) { TakeOutExactlyFrom(index, line); });
}

std::optional<QByteArray> IndexCopy::TakeOutLineOf(const QByteArray& name) {
    std::optional<QByteArray> line = TakeOutLineFrom(m_bytes, m_lines, name);
    // A replay is recorded only when the copy held such a line.
    if (line && m_reading)
        m_sinceRead.push_back([name, format = m_lines](QByteArray& index) { (void)TakeOutLineFrom(index, format, name); });
    return line;
}

FileError RemoveIndexLineOf(const QString& index, const QByteArray& name, IndexLineFormat lines, const QString& staging,
                            bool& named) {
    named = false;
    // An index just created empty reads through to no line found, so `named` stays false.
    if (!PathExists(index) && AppendToFile(index, {})) return {};
    // Read a piece at a time; the line goes and the system copies the others.
    FileLineReader reader(index);
    std::optional<FileSplice> gone;
    FileError err = reader.Open();
    if (!err) err = FindLineOf(reader, lines, name, gone);
    if (err || !gone) return err;
    named = true;
    // The file is rewritten without the found range, from the descriptor the search read through.
    return SpliceFileAtomic(reader.Descriptor(), index, {*gone}, staging);
}

}  // namespace tidepost
