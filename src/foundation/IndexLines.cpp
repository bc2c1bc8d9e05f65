/*
 * Indexes a file's bytes by line start offsets and serves lines, line ends, edits and searches
 * without splitting the file. m_starts always ends with the size, so line i spans m_starts[i] to
 * m_starts[i+1] with its end included, and Text and End cut that span at TextEnd. Edited builds a
 * new array from ascending edits. EditInPlace and AppendLines change m_bytes and shift m_starts to
 * match.
 */
#include "foundation/IndexLines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tidepost {

IndexLines::IndexLines(QByteArray bytes) : m_bytes(std::move(bytes)) {
    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    m_starts.clear();
    // One slot per LF plus two covers a last line without an end and the closing size; lone CRs
    // may still grow the vector.
    m_starts.reserve(static_cast<size_t>(std::count(data, data + size, '\n')) + 2);
    // The next CR and the next LF are each looked for with memchr, which is many times faster on
    // a long file than looking at every byte.
    const auto next = [data, size](char c, qsizetype from) {
        // A byte not found gives size, which also stops the loop below.
        const void* at = from < size ? std::memchr(data + from, c, static_cast<size_t>(size - from)) : nullptr;
        return at ? static_cast<const char*>(at) - data : size;
    };
    qsizetype start = 0;
    qsizetype cr = next('\r', 0), lf = next('\n', 0);
    // end is the nearer of the next CR and LF, and CR directly followed by LF ends one line. The 7
    // bytes a, CR, LF, b, CR, c, LF give starts 0, 3, 5 and then the size 7. Each position is
    // searched again only once passed.
    for (qsizetype end; (end = std::min(cr, lf)) < size;) {
        m_starts.push_back(static_cast<quint32>(start));
        start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
        if (cr < start) cr = next('\r', start);
        if (lf < start) lf = next('\n', start);
    }
    // Bytes after the last line end form a last line without an end; a file ending in a line end
    // adds none, and an empty file has Count 0.
    if (start < size) m_starts.push_back(static_cast<quint32>(start));
    m_starts.push_back(static_cast<quint32>(size));
}

qsizetype IndexLines::TextEnd(int i) const {
    const qsizetype start = m_starts[static_cast<size_t>(i)];
    qsizetype end = m_starts[static_cast<size_t>(i) + 1];
    const char* data = m_bytes.constData();
    // Strips one LF, then one CR. The scan ends a line at its first CR or LF, taking an LF after a
    // CR with it, so a line ends in at most CR LF.
    if (end > start && data[end - 1] == '\n') --end;
    if (end > start && data[end - 1] == '\r') --end;
    return end;
}

QByteArrayView IndexLines::Text(int i) const {
    if (i < 0 || i >= Count()) return {};
    const qsizetype start = m_starts[static_cast<size_t>(i)];
    return QByteArrayView(m_bytes).sliced(start, TextEnd(i) - start);
}

QByteArrayView IndexLines::End(int i) const {
    if (i < 0 || i >= Count()) return {};
    const qsizetype end = TextEnd(i);
    return QByteArrayView(m_bytes).sliced(end, m_starts[static_cast<size_t>(i) + 1] - end);
}

int IndexLines::LineAt(qsizetype offset) const {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, static_cast<quint32>(offset));
    return static_cast<int>(after - m_starts.begin()) - 1;
}

bool IndexLines::AllEndedByCrLf(bool noneEmpty) const {
    // A line's end is CR LF exactly when its last two bytes are (End); each line is one look.
    const char* data = m_bytes.constData();
    // A line of only CR LF is 2 bytes, so requiring 3 rules out empty lines; a last line without
    // an end fails its last-two-bytes check. An empty file gives true.
    const qsizetype shortest = noneEmpty ? 3 : 2;
    for (size_t i = 0; i + 1 < m_starts.size(); ++i) {
        const qsizetype next = m_starts[i + 1];
        if (next - qsizetype(m_starts[i]) < shortest || data[next - 2] != '\r' || data[next - 1] != '\n') return false;
    }
    return true;
}

QByteArray IndexLines::Edited(const std::vector<Edit>& edits) const {
    QByteArray out;
    // Summing only the new texts gives an upper bound on the result's size, so one allocation
    // suffices.
    qsizetype grow = 0;
    for (const Edit& e : edits)
        if (e.Text) grow += e.Text->size();
    out.reserve(m_bytes.size() + grow);
    qsizetype kept = 0;  // bytes of the file already taken over
    for (const Edit& e : edits) {
        if (e.Line < 0 || e.Line >= Count()) continue;
        const qsizetype start = m_starts[static_cast<size_t>(e.Line)];
        // A line at or before one already handled is passed over, so repeated or out-of-order
        // edits have no effect.
        if (start < kept) continue;
        out.append(QByteArrayView(m_bytes).sliced(kept, start - kept));
        if (e.Text) {
            out.append(*e.Text);
            // The replaced line keeps its own line end, whichever of the four kinds it was.
            out.append(End(e.Line));
        }
        // For a removal the line and its end are skipped by moving kept past them.
        kept = m_starts[static_cast<size_t>(e.Line) + 1];
    }
    out.append(QByteArrayView(m_bytes).sliced(kept));
    return out;
}

void IndexLines::EditInPlace(const std::vector<Edit>& edits) {
    // From the last edit to the first, so that the lines still to change keep their places.
    int previous = Count();
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
        if (e->Line < 0 || e->Line >= previous) continue;
        previous = e->Line;
        const auto line = static_cast<size_t>(e->Line);
        const qsizetype start = m_starts[line];
        qsizetype delta = 0;
        if (e->Text) {
            // Moved by hand: QByteArray::replace copies the whole array when the sizes differ.
            const qsizetype end = TextEnd(e->Line);
            const qsizetype size = m_bytes.size();
            const qsizetype length = e->Text->size();
            delta = length - (end - start);
            // Growing before the move gives the tail room, and truncating only after keeps moved
            // bytes from being cut: "abc" replaced by "abcde" shifts the rest 2 bytes right.
            if (delta > 0) m_bytes.resize(size + delta);
            char* data = m_bytes.data();
            std::memmove(data + start + length, data + end, static_cast<size_t>(size - end));
            std::memcpy(data + start, e->Text->constData(), static_cast<size_t>(length));
            if (delta < 0) m_bytes.truncate(size + delta);
        } else {
            const qsizetype next = m_starts[line + 1];
            m_bytes.remove(start, next - start);
            // A removed line's start entry goes, so the shift starts at the same index; with new
            // text this line's start stays and only later starts move.
            m_starts.erase(m_starts.begin() + std::ptrdiff_t(line));
            delta = -(next - start);
        }
        for (size_t j = e->Text ? line + 1 : line; j < m_starts.size(); ++j)
            m_starts[j] = static_cast<quint32>(qsizetype(m_starts[j]) + delta);
    }
}

void IndexLines::AppendLines(QByteArrayView lines, QByteArrayView end) {
    // A last line without an end first gets `end`, so the new lines do not join it.
    if (!m_bytes.isEmpty() && !m_bytes.endsWith('\r') && !m_bytes.endsWith('\n')) m_bytes.append(end);
    const qsizetype base = m_bytes.size();
    m_bytes.append(lines);
    const IndexLines added(lines.toByteArray());
    // The old closing size becomes the first added line's start; the added index's own first start
    // 0 is skipped and the rest, ending with its size, are shifted by base.
    m_starts.back() = static_cast<quint32>(base);
    for (size_t k = 1; k < added.m_starts.size(); ++k) m_starts.push_back(static_cast<quint32>(base + added.m_starts[k]));
}

QByteArrayView FirstField(QByteArrayView text, char separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.first(at);
}

QByteArrayView LastField(QByteArrayView text, char separator) {
    const qsizetype at = text.lastIndexOf(separator);
    return at < 0 ? text : text.sliced(at + 1);
}

qsizetype FindBytes(QByteArrayView text, QByteArrayView needle, qsizetype from) {
    const qsizetype size = text.size(), length = needle.size();
    from = std::max<qsizetype>(from, 0);
    // An empty needle is found at from, as long as from does not pass the end.
    if (length == 0) return from <= size ? from : -1;
    const char* const t = text.data();
    const char* const n = needle.data();
#ifdef __SSE2__
    // Sixteen places at a time, each kept only where two bytes of the needle stand where they must;
    // the inner two where there are more than two, as a needle often starts and ends with a
    // separator that the text is full of.
    if (length >= 2) {
        // The compared needle positions a and b are 0 and 1 for length 2, 0 and 2 for length 3,
        // and 1 and length - 2 from length 4 on. The loop bound keeps every 16-byte load and each
        // memcmp inside the text.
        const qsizetype a = length >= 4 ? 1 : 0, b = length >= 4 ? length - 2 : length - 1;
        const __m128i first = _mm_set1_epi8(n[a]), second = _mm_set1_epi8(n[b]);
        for (; from + length + 15 <= size; from += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from + a));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from + b));
            auto mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, first), _mm_cmpeq_epi8(y, second))));
            // Each set bit is a candidate start, lowest first, confirmed with memcmp; mask &= mask
            // - 1 clears it.
            for (; mask != 0; mask &= mask - 1) {
                const qsizetype at = from + std::countr_zero(mask);
                if (std::memcmp(t + at, n, static_cast<size_t>(length)) == 0) return at;
            }
        }
    }
#endif
    // What the vector loop left, fewer than length + 15 bytes, or everything without SSE2, is
    // searched with memmem from where it stopped.
    if (from >= size) return -1;
    const void* hit = ::memmem(t + from, static_cast<size_t>(size - from), n, static_cast<size_t>(length));
    return hit ? static_cast<const char*>(hit) - t : -1;
}

// Only A to Z are folded, so other bytes compare exactly; an empty tail always matches.
bool EndsWithAsciiNoCase(QByteArrayView text, QByteArrayView tail) {
    if (tail.size() > text.size()) return false;
    const QByteArrayView end = text.last(tail.size());
    for (qsizetype i = 0; i < tail.size(); ++i) {
        char a = end[i], b = tail[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace tidepost
