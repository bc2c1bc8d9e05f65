#include "foundation/DataFileText.h"

#include <cstring>

namespace tidepost {

namespace {

// Calls take(start, end, next) for each line: its text is [start, end), its line end [end, next).
template <typename Char, typename Take>
void ForEachLine(const Char* data, qsizetype size, Take take) {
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
    ForEachLine(data, text.size(), [&](qsizetype start, qsizetype end, qsizetype) { lines.append(text.mid(start, end - start)); });
    return lines;
}

void ForEachFileLine(QByteArrayView bytes, const std::function<void(QByteArrayView line)>& take) {
    ForEachLine(bytes.data(), bytes.size(),
                [&](qsizetype start, qsizetype end, qsizetype) { take(bytes.sliced(start, end - start)); });
}

bool AnyLineStartingWith(QByteArrayView bytes, QByteArrayView lead, const std::function<bool(QByteArrayView line)>& take) {
    if (lead.isEmpty() || lead.contains('\r') || lead.contains('\n')) {
        bool found = false;
        ForEachFileLine(bytes, [&](QByteArrayView line) { found = found || (line.startsWith(lead) && take(line)); });
        return found;
    }
    const char* const begin = bytes.data();
    const char* const stop = begin + bytes.size();
    // The C library's search, many times quicker on a long file than a walk of its lines.
    for (const char* from = begin; from < stop;) {
        const auto* hit = static_cast<const char*>(::memmem(from, size_t(stop - from), lead.data(), size_t(lead.size())));
        if (!hit) break;
        const char* end = hit + lead.size();
        while (end < stop && *end != '\r' && *end != '\n') ++end;
        // Only where a line starts: inside a line no line end stands before it.
        if ((hit == begin || hit[-1] == '\n' || hit[-1] == '\r') && take(QByteArrayView(hit, end - hit))) return true;
        from = end;
    }
    return false;
}

QList<QStringView> FileLineViews(QStringView text) {
    QList<QStringView> lines;
    ForEachLine(text.utf16(), text.size(), [&](qsizetype start, qsizetype end, qsizetype) {
        lines.append(text.sliced(start, end - start));
    });
    return lines;
}

QList<QByteArray> SplitKeepingEnds(const QByteArray& bytes) {
    QList<QByteArray> lines;
    ForEachLine(bytes.constData(), bytes.size(),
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

QByteArray LineEndOf(QByteArrayView line) {
    if (line.endsWith("\r\n")) return "\r\n";
    if (line.endsWith('\n') || line.endsWith('\r')) return line.last(1).toByteArray();
    return {};
}

}  // namespace tidepost
