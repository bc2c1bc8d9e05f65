#include "foundation/DataFileText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tidepost {

namespace {

// Calls take(start, end, next) for each line: its text is [start, end), its line end [end, next).
template <typename Char, typename Take>
void EachLine(const Char* data, qsizetype size, Take take) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != Char('\r') && data[i] != Char('\n')) continue;
        const qsizetype end = i;
        if (data[i] == Char('\r') && i + 1 < size && data[i + 1] == Char('\n')) ++i;
        take(start, end, i + 1);
        start = i + 1;
    }
    if (start < size) take(start, size, size);
}

}  // namespace

QStringList SplitFileLines(const QString& text) {
    QStringList lines;
    const auto* data = reinterpret_cast<const char16_t*>(text.constData());
    EachLine(data, text.size(), [&](qsizetype start, qsizetype end, qsizetype) { lines.append(text.mid(start, end - start)); });
    return lines;
}

void ForEachFileLine(QByteArrayView bytes, const std::function<void(QByteArrayView line)>& take) {
    EachLine(bytes.data(), bytes.size(),
                [&](qsizetype start, qsizetype end, qsizetype) { take(bytes.sliced(start, end - start)); });
}

bool MoreLineFeedsThan(QByteArrayView bytes, qsizetype count) {
    const char* from = bytes.data();
    const char* const stop = from + bytes.size();
    qsizetype found = 0;
    while (from < stop && found <= count) {
        const auto* hit = static_cast<const char*>(std::memchr(from, '\n', size_t(stop - from)));
        if (!hit) break;
        ++found;
        from = hit + 1;
    }
    return found > count;
}

namespace {

// Calls take(line) with each line of `bytes` that begins with `lead` (without its line end) and
// that `wanted` also takes, in file order, until `take` gives true; true when it did. The lines are
// found by the C library's search for `lead`, many times quicker on a long file than a walk of its
// lines; `lead` holds no line end.
template <typename Wanted>
bool SearchLineStarts(QByteArrayView bytes, QByteArrayView lead, Wanted wanted,
                      const std::function<bool(QByteArrayView line)>& take) {
    const char* const begin = bytes.data();
    const char* const stop = begin + bytes.size();
    for (const char* from = begin; from < stop;) {
        const auto* hit = static_cast<const char*>(::memmem(from, size_t(stop - from), lead.data(), size_t(lead.size())));
        if (!hit) break;
        const char* end = hit + lead.size();
        while (end < stop && *end != '\r' && *end != '\n') ++end;
        // Only where a line starts: inside a line no line end stands before it.
        const QByteArrayView line(hit, end - hit);
        if ((hit == begin || hit[-1] == '\n' || hit[-1] == '\r') && wanted(line) && take(line)) return true;
        from = end;
    }
    return false;
}

bool HasLineEnd(QByteArrayView text) { return text.contains('\r') || text.contains('\n'); }

}  // namespace

bool AnyLineStartingWith(QByteArrayView bytes, QByteArrayView lead, const std::function<bool(QByteArrayView line)>& take) {
    if (lead.isEmpty() || HasLineEnd(lead)) {
        bool found = false;
        ForEachFileLine(bytes, [&](QByteArrayView line) { found = found || (line.startsWith(lead) && take(line)); });
        return found;
    }
    return SearchLineStarts(bytes, lead, [](QByteArrayView) { return true; }, take);
}

bool AnyLineLeadingWith(QByteArrayView bytes, const QSet<QByteArray>& fields, char delimiter,
                        const std::function<bool(QByteArrayView line)>& take) {
    if (fields.isEmpty()) return false;
    // What every field begins with: the one text searched for, however many fields there are.
    QByteArrayView common = *fields.begin();
    bool plain = true;
    for (const QByteArray& field : fields) {
        qsizetype same = 0;
        while (same < common.size() && same < field.size() && common[same] == field[same]) ++same;
        common = common.first(same);
        plain = plain && !field.contains(delimiter) && !HasLineEnd(field);
    }
    const auto leads = [&](QByteArrayView line) {
        const qsizetype at = line.indexOf(delimiter);
        return at >= 0 && fields.contains(QByteArray::fromRawData(line.data(), at));
    };
    if (common.isEmpty() || !plain) {
        bool found = false;
        ForEachFileLine(bytes, [&](QByteArrayView line) {
            if (found) return;
            for (const QByteArray& field : fields)
                if (line.size() > field.size() && line.startsWith(field) && line[field.size()] == delimiter) {
                    found = take(line);
                    return;
                }
        });
        return found;
    }
    return SearchLineStarts(bytes, common, leads, take);
}

QList<QStringView> FileLineViews(QStringView text) {
    QList<QStringView> lines;
    EachLine(text.utf16(), text.size(), [&](qsizetype start, qsizetype end, qsizetype) {
        lines.append(text.sliced(start, end - start));
    });
    return lines;
}

QList<QByteArray> SplitKeepingEnds(const QByteArray& bytes) {
    QList<QByteArray> lines;
    EachLine(bytes.constData(), bytes.size(),
                [&](qsizetype start, qsizetype, qsizetype next) { lines.append(bytes.mid(start, next - start)); });
    return lines;
}

qsizetype FirstLineStartFrom(QByteArrayView bytes, qsizetype from) {
    const qsizetype size = bytes.size();
    if (from <= 0) return 0;
    if (from >= size) return size;
    // `from` starts a line when a line ends just before it; a CR whose LF follows ends none.
    const char before = bytes[from - 1];
    if (before == '\n' || (before == '\r' && bytes[from] != '\n')) return from;
    for (qsizetype i = from; i < size; ++i) {
        if (bytes[i] == '\n') return i + 1;
        if (bytes[i] == '\r') return i + 1 < size && bytes[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return size;
}

FileLineReader::~FileLineReader() {
    if (m_fd >= 0) ::close(m_fd);
}

FileError FileLineReader::Open() {
    if (m_fd >= 0) return {};
    return OpenFileToRead(m_path, m_fd);
}

FileError FileLineReader::ForEachBlock(const std::function<bool(QByteArrayView block, qint64 start)>& take) const {
    if (m_fd < 0) return FileErrorFromErrno(EBADF);
    // Kept from call to call by the heap, so that reading costs no fresh memory.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 base = 0;       // where buffer[0] stands in the file
    qsizetype filled = 0;  // bytes of the file in the buffer
    for (bool atEnd = false; !atEnd;) {
        const ssize_t n = ::pread(m_fd, buffer.data() + filled, size_t(buffer.size() - filled), base + filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A folder in place of the file ends up here.
            return FileErrorFromErrno(errno == EISDIR ? EACCES : errno);
        }
        atEnd = n == 0;
        filled += n;
        const char* data = buffer.constData();
        // The block ends after the last whole line end: a CR at the end of what is in may be the
        // first half of a CR LF.
        qsizetype cut = atEnd ? filled : 0;
        for (qsizetype i = filled - 1; !atEnd && i >= 0; --i) {
            if (data[i] != '\n' && data[i] != '\r') continue;
            if (data[i] == '\r' && i == filled - 1) continue;
            cut = i + 1;
            break;
        }
        if (cut > 0 && take(QByteArrayView(data, cut), base)) return {};
        if (cut == 0 && filled == buffer.size()) {
            buffer.resize(buffer.size() * 2);  // a line longer than the buffer
        } else if (cut > 0) {
            std::memmove(buffer.data(), buffer.constData() + cut, size_t(filled - cut));
            filled -= cut;
            base += cut;
        }
    }
    return {};
}

FileError FileLineReader::ForEachLine(const std::function<bool(QByteArrayView text, qint64 start, qint64 next)>& take) const {
    return ForEachBlock([&](QByteArrayView block, qint64 at) {
        bool done = false;
        EachLine(block.data(), block.size(), [&](qsizetype start, qsizetype end, qsizetype next) {
            done = done || take(block.sliced(start, end - start), at + start, at + next);
        });
        return done;
    });
}

FileError BytesLineReader::ForEachLine(
    const std::function<bool(QByteArrayView text, qint64 start, qint64 next)>& take) const {
    bool done = false;
    EachLine(m_bytes.data(), m_bytes.size(), [&](qsizetype start, qsizetype end, qsizetype next) {
        done = done || take(m_bytes.sliced(start, end - start), start, next);
    });
    return {};
}

FileError BytesLineReader::ForEachBlock(const std::function<bool(QByteArrayView block, qint64 start)>& take) const {
    if (!m_bytes.isEmpty()) take(m_bytes, 0);
    return {};
}

void ApplySplices(QByteArray& bytes, const std::vector<FileSplice>& splices) {
    // From the last, so that the offsets of the earlier ones still hold.
    for (auto it = splices.rbegin(); it != splices.rend(); ++it)
        bytes.replace(qsizetype(it->Offset), qsizetype(it->Length), it->Bytes);
}

bool AnyFileLineStartingWith(const QString& path, QByteArrayView lead, const std::function<bool(QByteArrayView line)>& take) {
    FileLineReader file(path);
    bool found = false;
    if (file.Open()) return false;
    const FileError err = file.ForEachBlock([&](QByteArrayView block, qint64) {
        found = AnyLineStartingWith(block, lead, take);
        return found;
    });
    return !err && found;
}

QByteArray LineEndOf(QByteArrayView line) {
    if (line.endsWith("\r\n")) return "\r\n";
    if (line.endsWith('\n') || line.endsWith('\r')) return line.last(1).toByteArray();
    return {};
}

}  // namespace tidepost
