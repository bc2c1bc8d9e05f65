#include "messages/IndexPages.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "foundation/Array2D.h"
#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "link/UploadChecks.h"
#include "messages/MessageFileNames.h"
#include "platform/AnsiCodec.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileBeneath.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/HeapTuning.h"

namespace tidepost {

namespace {

// The longest name a Linux file system gives a file.
constexpr qsizetype kLongestFileName = 255;

bool IsLinkCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// Every row of a page is cut, several times over for a sorted one: eight bytes are looked at at
// once, and each separator among them is found from the bits that mark it.
constexpr quint64 Repeated(char c) { return 0x0101010101010101ULL * static_cast<unsigned char>(c); }

// The bytes of the eight at `at` that equal the byte `pattern` repeats, each marked by its high bit.
quint64 MatchingBytes(const char* at, quint64 pattern) {
    quint64 word;
    std::memcpy(&word, at, sizeof word);
    const quint64 x = word ^ pattern;
    // The high bit of each byte of x that is zero, and of no other byte.
    constexpr quint64 kLows = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & kLows) + kLows) | x | kLows);
}

// The separators in `line`, counted up to `enough`.
int CountSeparators(QByteArrayView line, char separator, int enough) {
    const char* chars = line.data();
    const qsizetype size = line.size();
    int found = 0;
    qsizetype i = 0;
    const quint64 pattern = Repeated(separator);
    for (; i + 8 <= size && found < enough; i += 8) found += std::popcount(MatchingBytes(chars + i, pattern));
    for (; i < size && found < enough; ++i) found += chars[i] == separator;
    return found;
}

}  // namespace

void QueueIndexReadFailure(Foundation& f, const QString& routine, const FileError& err, const QString& path) {
    const QString message = ComposeErrorText(routine, err.number, err.description);
    QueueMessageBox(f, WithFileErrorText(f, message, err.number, path), ErrorTitle(err.number));
}

void IndexPageTable::CutRow(int row, QByteArrayView* fields) const {
    const QByteArrayView line = Lines.Text(RowLines[static_cast<size_t>(row)]);
    if (CutFields(line, Separator, fields, Fields) < Fields) std::fill_n(fields, Fields, QByteArrayView());
}

QByteArrayView IndexPageTable::Cell(int column, int row) const {
    const QByteArrayView line = Lines.Text(RowLines[static_cast<size_t>(row)]);
    // Sorting looks at one cell of every row: the separators are counted, not cut, past it.
    if (CountSeparators(line, Separator, Fields - 1) < Fields - 1) return {};
    const int field = FieldOfColumn[static_cast<size_t>(column)];
    QVarLengthArray<QByteArrayView, 32> fields(field + 1);
    CutFields(line, Separator, fields.data(), field + 1);
    return fields[field];
}

namespace {
template <typename View, typename Char>
int CutViewFields(View line, Char separator, View* fields, int count) {
    if (count < 1) return 0;
    const auto* chars = reinterpret_cast<const Char*>(line.data());
    const qsizetype size = line.size();
    int found = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] != separator) continue;
        fields[found++] = line.sliced(start, i - start);
        if (found == count) return found;
        start = i + 1;
    }
    fields[found++] = line.sliced(start);
    return found;
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The rows by the keys of `column`, as SortRowsByText orders them: ASCII bytes compare as they
// are, other keys as the texts they are.
void SortByColumn(const AnsiCodec& codec, const IndexPageTable& table, int column, QList<int>& order, bool ascending) {
    QList<QByteArrayView> keys(order.size());
    bool ascii = true;
    for (qsizetype i = 0; i < order.size(); ++i) {
        keys[i] = table.Cell(column, order[i]);
        ascii = ascii && IsAscii(keys[i]);
    }
    if (ascii) return SortRowsByText(keys, order, ascending);
    QStringList texts;
    texts.reserve(keys.size());
    QList<QStringView> views;
    views.reserve(keys.size());
    for (const QByteArrayView key : std::as_const(keys)) texts.append(codec.Decode(key));
    for (const QString& text : std::as_const(texts)) views.append(text);
    SortRowsByText(views, order, ascending);
}

// Whether the code page keeps ASCII as it is: then comparing the texts of two keys of ASCII bytes
// is comparing their bytes, as SortByColumn does for a column of ASCII keys.
bool KeepsAscii(const AnsiCodec& codec) {
    const QChar* chars = codec.Chars();
    if (!chars) return true;
    for (char16_t c = 0; c < 0x80; ++c)
        if (chars[c].unicode() != c) return false;
    return true;
}

// Two keys compared as the texts `chars` makes of them (each byte its own character without it).
int CompareAsTexts(const QChar* chars, QByteArrayView a, QByteArrayView b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a.data());
    const auto* y = reinterpret_cast<const unsigned char*>(b.data());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i]) continue;
        const char16_t cx = chars ? chars[x[i]].unicode() : x[i];
        const char16_t cy = chars ? chars[y[i]].unicode() : y[i];
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// How the keys of `column` in `count` rows (the i-th being rowAt(i)) stand to an order: in it
// already, each strictly before the one before it (so the order is theirs reversed, as an index
// appended to in name order is when it is listed newest first), or neither. The sort would leave
// the first as they are and reverse the second, equal keys included; only the third needs it, so
// the common pages look at each key once and build no list of keys.
enum class KeyRun { InOrder, Reversed, Mixed };
template <typename RowAt>
KeyRun RunOfKeys(const QChar* chars, const IndexPageTable& table, int column, qsizetype count, RowAt rowAt,
                 bool ascending) {
    bool inOrder = true;
    bool reversed = true;
    QByteArrayView before = count > 0 ? table.Cell(column, rowAt(0)) : QByteArrayView();
    for (qsizetype i = 1; i < count && (inOrder || reversed); ++i) {
        const QByteArrayView key = table.Cell(column, rowAt(i));
        const int order = CompareAsTexts(chars, before, key) * (ascending ? 1 : -1);
        inOrder = inOrder && order <= 0;
        reversed = reversed && order > 0;
        before = key;
    }
    return inOrder ? KeyRun::InOrder : reversed ? KeyRun::Reversed : KeyRun::Mixed;
}
}  // namespace

int CutFields(QStringView line, char16_t separator, QStringView* fields, int count) {
    return CutViewFields<QStringView, char16_t>(line, separator, fields, count);
}

int CutFields(QByteArrayView line, char separator, QByteArrayView* fields, int count) {
    // The marks are in memory order only where the low byte comes first.
    if constexpr (std::endian::native != std::endian::little)
        return CutViewFields<QByteArrayView, char>(line, separator, fields, count);
    if (count < 1) return 0;
    const quint64 pattern = Repeated(separator);
    const char* chars = line.data();
    const qsizetype size = line.size();
    int found = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        for (quint64 hits = MatchingBytes(chars + i, pattern); hits != 0; hits &= hits - 1) {
            const qsizetype at = i + (std::countr_zero(hits) >> 3);
            fields[found++] = line.sliced(start, at - start);
            if (found == count) return found;
            start = at + 1;
        }
    }
    for (; i < size; ++i) {
        if (chars[i] != separator) continue;
        fields[found++] = line.sliced(start, i - start);
        if (found == count) return found;
        start = i + 1;
    }
    fields[found++] = line.sliced(start);
    return found;
}

QList<int> PageRowOrder(const AnsiCodec& codec, const IndexPageTable& table, int nameColumn, int items, int sortColumn,
                        bool ascending) {
    const int rows = table.Rows();
    const int listed = std::clamp(items, 0, rows);
    // Without ASCII as it is, texts and bytes order keys differently: only the sort knows then.
    const bool keepsAscii = KeepsAscii(codec);
    const QChar* chars = codec.Chars();
    const auto line = [](qsizetype i) { return static_cast<int>(i); };
    const KeyRun names = keepsAscii ? RunOfKeys(chars, table, nameColumn, rows, line, false) : KeyRun::Mixed;
    QList<int> order(names == KeyRun::Mixed ? rows : listed);
    for (int i = 0; i < order.size(); ++i) order[i] = names == KeyRun::Reversed ? rows - 1 - i : i;
    if (names == KeyRun::Mixed) {
        SortByColumn(codec, table, nameColumn, order, false);
        order.resize(listed);
    }
    const auto listedRow = [&order](qsizetype i) { return order[i]; };
    const KeyRun keys =
        keepsAscii ? RunOfKeys(chars, table, sortColumn, order.size(), listedRow, ascending) : KeyRun::Mixed;
    if (keys == KeyRun::Reversed) std::reverse(order.begin(), order.end());
    if (keys == KeyRun::Mixed) SortByColumn(codec, table, sortColumn, order, ascending);
    return order;
}

PageWriter::PageWriter(qsizetype expected) { Grow(std::max<qsizetype>(expected, 16)); }

void PageWriter::Grow(qsizetype n) {
    m_page.resize(std::max(m_used + n, m_page.size() * 2));
    m_begin = reinterpret_cast<char16_t*>(m_page.data());
    // A table of all rows takes some MiB: the part not yet written fills faster in large pages.
    PreferLargePages(m_begin + m_used, (m_page.size() - m_used) * qsizetype(sizeof(char16_t)));
}

void PageWriter::Markup(QStringView markup) {
    char16_t* to = Room(markup.size());
    std::copy(markup.utf16(), markup.utf16() + markup.size(), to);
    m_used += markup.size();
}

template <typename CharAt>
void PageWriter::Escaped(qsizetype size, CharAt charAt) {
    char16_t* to = Room(size);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = charAt(i);
        const char* entity = nullptr;
        if (c <= u'>') {
            switch (c) {
            case u'&': entity = "&amp;"; break;
            case u'<': entity = "&lt;"; break;
            case u'>': entity = "&gt;"; break;
            case u'"': entity = "&quot;"; break;
            default: break;
            }
        }
        if (!entity) {
            *to++ = c;
            continue;
        }
        // The rest of the field still needs its room after the entity.
        m_used = to - m_begin;
        to = Room(6 + size - i - 1);
        while (*entity) *to++ = static_cast<char16_t>(*entity++);
    }
    m_used = to - m_begin;
}

void PageWriter::Text(QStringView text) {
    const char16_t* from = text.utf16();
    Escaped(text.size(), [from](qsizetype i) { return from[i]; });
}

void PageWriter::Text(const AnsiCodec& codec, QByteArrayView bytes) {
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    if (const QChar* chars = codec.Chars())
        return Escaped(bytes.size(), [chars, from](qsizetype i) { return chars[from[i]].unicode(); });
    Escaped(bytes.size(), [from](qsizetype i) { return static_cast<char16_t>(from[i]); });
}

void PageWriter::LinkId(QByteArrayView name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char16_t* to = Room(3 * name.size());
    for (const char c : name) {
        if (IsLinkCharacter(c)) {
            *to++ = static_cast<unsigned char>(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            *to++ = u'%';
            *to++ = static_cast<char16_t>(kHex[b >> 4]);
            *to++ = static_cast<char16_t>(kHex[b & 0xF]);
        }
    }
    m_used = to - m_begin;
}

void PageWriter::LinkCell(const AnsiCodec& codec, QLatin1String request, QByteArrayView name) {
    Markup(QLatin1String("<td><a href="));
    Markup(request);
    Markup(QLatin1String("?ID="));
    LinkId(name);
    Markup(QLatin1String(">"));
    Text(codec, name);
    Markup(QLatin1String("</a></td>"));
}

void PageWriter::LinkId(const AnsiCodec& codec, QStringView name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto isLinkCharacter = [](char16_t c) { return c < 0x80 && IsLinkCharacter(static_cast<char>(c)); };
    const char16_t* from = name.utf16();
    const qsizetype size = name.size();
    if (std::all_of(from, from + size, isLinkCharacter)) {
        Markup(name);
        return;
    }
    char16_t* to = Room(3 * size);
    for (qsizetype i = 0; i < size; ++i) {
        const int byte = codec.ByteOf(QChar(from[i]));
        const char c = static_cast<char>(byte < 0 ? '?' : byte);
        if (IsLinkCharacter(c)) {
            *to++ = static_cast<unsigned char>(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            *to++ = u'%';
            *to++ = static_cast<char16_t>(kHex[b >> 4]);
            *to++ = static_cast<char16_t>(kHex[b & 0xF]);
        }
    }
    m_used = to - m_begin;
}

void PageWriter::LinkCell(const AnsiCodec& codec, QLatin1String request, QStringView name) {
    Markup(QLatin1String("<td><a href="));
    Markup(request);
    Markup(QLatin1String("?ID="));
    LinkId(codec, name);
    Markup(QLatin1String(">"));
    Text(name);
    Markup(QLatin1String("</a></td>"));
}

QString PageWriter::Take() {
    m_page.truncate(m_used);
    m_used = 0;
    m_begin = nullptr;
    return std::exchange(m_page, QString());
}

namespace {

// What a byte of a message's text becomes on its page.
enum ByteRole : unsigned char { kAsItIs, kAmp, kLt, kGt, kQuot, kCr, kLf };

// The page of a text that does not fit says where it was cut.
constexpr char kCutNote[] = "<br><br>[The message is longer than one page holds: it is cut here.]";

}  // namespace

QByteArray MessagePageBytes(const AnsiCodec& codec, QByteArrayView text, qsizetype most, bool more) {
    // Each byte is what the code page makes of it; the markup goes in as the code page writes it.
    std::array<ByteRole, 256> roles{};
    const QChar* chars = codec.Chars();
    for (int b = 0; b < 256; ++b) {
        switch (chars ? chars[b].unicode() : char16_t(b)) {
        case u'&': roles[size_t(b)] = kAmp; break;
        case u'<': roles[size_t(b)] = kLt; break;
        case u'>': roles[size_t(b)] = kGt; break;
        case u'"': roles[size_t(b)] = kQuot; break;
        case u'\r': roles[size_t(b)] = kCr; break;
        case u'\n': roles[size_t(b)] = kLf; break;
        default: roles[size_t(b)] = kAsItIs; break;
        }
    }
    const std::array<QByteArray, 7> markup = {QByteArray(),
                                              codec.Encode(QStringLiteral("&amp;")),
                                              codec.Encode(QStringLiteral("&lt;")),
                                              codec.Encode(QStringLiteral("&gt;")),
                                              codec.Encode(QStringLiteral("&quot;")),
                                              codec.Encode(QStringLiteral("<br>")),
                                              codec.Encode(QStringLiteral("<br>"))};
    most = std::max<qsizetype>(most, 0);
    QByteArray page(std::min(most, text.size() + text.size() / 16 + 16), Qt::Uninitialized);
    qsizetype used = 0;
    // Room for `n` more bytes, within the bound; false where they would pass it.
    const auto room = [&](qsizetype n) {
        if (used + n > most) return false;
        if (used + n > page.size()) page.resize(std::min(most, std::max(used + n, page.size() + page.size() / 2)));
        return true;
    };
    const auto* from = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool cut = false;
    while (i < size && !cut) {
        // A run of bytes that stay as they are goes in at once.
        qsizetype run = i;
        while (run < size && roles[from[run]] == kAsItIs) ++run;
        if (run > i) {
            const qsizetype n = std::min(run - i, most - used);
            room(n);
            std::memcpy(page.data() + used, from + i, size_t(n));
            used += n;
            cut = n < run - i;
            i += n;
            continue;
        }
        const ByteRole role = roles[from[i]];
        const QByteArray& bytes = markup[role];
        if (!room(bytes.size())) {
            cut = true;
            break;
        }
        std::memcpy(page.data() + used, bytes.constData(), size_t(bytes.size()));
        used += bytes.size();
        // CR LF and LF CR end one line.
        const bool pair = i + 1 < size && ((role == kCr && roles[from[i + 1]] == kLf) ||
                                           (role == kLf && roles[from[i + 1]] == kCr));
        i += pair ? 2 : 1;
    }
    page.truncate(used);
    if (cut || more) page += codec.Encode(QString::fromLatin1(kCutNote));
    return page;
}

bool TableListsFile(const AnsiCodec& codec, const IndexPageTable& table, int field, const QString& name) {
    if (name.isEmpty() || field < 0 || field >= table.Fields) return false;
    const QByteArray wanted = codec.Encode(name);
    std::vector<QByteArrayView> fields(static_cast<size_t>(table.Fields));
    for (int row = 0; row < table.Rows(); ++row) {
        table.CutRow(row, fields.data());
        if (fields[static_cast<size_t>(field)].compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void ReadStoredMessage(Foundation& f, const QString& folder, const QString& name, bool listed, QObject* receiver,
                       std::function<void(const StoredMessagePage&)> done) {
    const QString path = AddBackslash(folder) + name;
    const AnsiCodec codec = f.Os.Codec;
    const auto missing = [&f, path, codec] {
        const QString text = FormatMlString(MlText(f, 2574, QStringLiteral("'%0' Does not exist!")), {path});
        const QString deleted =
            MlText(f, 2575, QStringLiteral("The file might have been manually deleted by operator."));
        return StoredMessagePage{path, codec.Encode(text.toHtmlEscaped() + QStringLiteral("\r\n") +
                                                    deleted.toHtmlEscaped())};
    };
    // A request names the file: anything but a name the store lists, and a plain name of the
    // folder's own, could lead to a file that is no message, or out of the folder.
    if (!listed || folder.isEmpty() || !IsPlainFileName(name) || name.size() > kLongestFileName) {
        if (done) done(missing());
        return;
    }
    struct Read {
        FileBeneath::Kind Result = FileBeneath::Missing;
        FileError Error;
        QByteArray Page;
    };
    auto read = std::make_shared<Read>();
    BackgroundWrite job;
    // A read changes nothing: no file is held for it. The page is made here too, so that a large
    // message costs the window thread nothing; only the page goes back.
    job.Write = [folder = NormalizeSeparators(folder), name, codec, read]() -> FileError {
        const QString inside = CanonicalPathOf(folder);
        if (inside.isEmpty()) return {};
        FileBeneath file = ReadFileBeneath(inside, {name}, kMostMessagePageBytes);
        read->Result = file.Result;
        read->Error = file.Error;
        if (file.Result == FileBeneath::Read)
            read->Page = MessagePageBytes(codec, file.Bytes, kMostMessagePageBytes, file.Stamp.Size > file.Bytes.size());
        return {};
    };
    job.Receiver = receiver;
    job.Done = [&f, path, missing, read, done = std::move(done)](const FileError&) {
        if (!done) return;
        if (read->Result == FileBeneath::Missing) {
            done(missing());
            return;
        }
        if (read->Result == FileBeneath::Unreadable) {
            // Queued: the page is made while the forms server answers a request.
            const FileError err = read->Error ? read->Error : FileError{kErrPathFileAccess, "Path/File access error"};
            const QString text = WithFileErrorText(
                f, ComposeErrorText(QStringLiteral("GetFileContent"), err.number, err.description), err.number, path);
            QueueMessageBox(f, text, ErrorTitle(err.number));
            done({path, QByteArray()});
            return;
        }
        done({path, std::move(read->Page)});
    };
    f.Writes.Write(std::move(job));
}

QString IndexTablePage(const IndexPageTable& table, const QList<int>& order, QStringView tableStart,
                       qsizetype rowMarkup,
                       const std::function<void(PageWriter& page, qsizetype place, const QByteArrayView* fields)>& row) {
    qsizetype expected = tableStart.size() + 8;
    for (const int at : order) expected += rowMarkup + 2 * table.Lines.Text(table.RowLines[static_cast<size_t>(at)]).size();
    PageWriter page(expected);
    page.Markup(tableStart);
    std::vector<QByteArrayView> fields(static_cast<size_t>(std::max(table.Fields, 1)));
    for (qsizetype i = 0; i < order.size(); ++i) {
        table.CutRow(order[i], fields.data());
        row(page, i, fields.data());
        page.Markup(QLatin1String("</tr>\r\n"));
    }
    page.Markup(QLatin1String("</table>"));
    return page.Take();
}

}  // namespace tidepost
