#include "messages/MessageIndexMark.h"

#include "foundation/DataFileText.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "messages/InboxIndexLine.h"
#include "platform/AnsiCodec.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

QString IndexExtension(StoredMessageType type) {
    switch (type) {
    case StoredMessageType::Received: return QStringLiteral("in");
    case StoredMessageType::Sent: return QStringLiteral("out");
    case StoredMessageType::Egc: return QStringLiteral("egc");
    }
    return {};
}

namespace {

// The line with its read field set to "Yes" when the field says "No"; otherwise the line as it is.
QString MarkLine(const QString& line, const QString& fileName, int readField) {
    QStringList fields = line.split(u':');
    if (fields.last() != fileName || fields.size() < readField) return line;
    QString& flag = fields[readField - 1];
    if (flag.toUpper() != u"NO") return line;
    flag = QStringLiteral("Yes");
    return fields.join(u':');
}

QString IndexPath(const QString& folder, StoredMessageType type) {
    return FindFileNoCase(NormalizeSeparators(folder), StoreIndexName(IndexExtension(type)));
}

// Replaces the index read by `lines` with the edits made, through its staging file. The staging
// file is only ever written under the one name, so it is not looked for.
FileError SpliceIndex(const FileLineReader& lines, const std::vector<FileSplice>& edits, const QString& staging) {
    return SpliceFileAtomic(lines.Descriptor(), lines.Path(), edits, staging);
}

// The unread mark of in.idx: a name of ASCII characters can only end lines whose last bytes are
// those letters in either case, so the other lines are not decoded at all.
template <typename Lines>
FileError FindInboxUnreadEdits(const AnsiCodec& codec, const Lines& lines, const QString& fileName,
                               std::vector<FileSplice>& edits) {
    const QByteArray name = codec.Encode(fileName);
    bool ascii = codec.Decode(name) == fileName;
    for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64) {
        if (ascii && !EndsWithAsciiNoCase(text, name)) return false;
        const QString line = codec.Decode(text);
        if (!line.endsWith(fileName, Qt::CaseInsensitive)) return false;
        if (const std::optional<QString> marked = InboxLineMarkedUnread(line)) {
            QByteArray encoded = codec.Encode(*marked);
            if (encoded != text) edits.push_back({start, text.size(), std::move(encoded)});
        }
        return false;
    });
}

// The unread mark of egc.idx: only a line that holds the name somewhere is split into its parts.
template <typename Lines>
FileError FindEgcUnreadEdits(const AnsiCodec& codec, const Lines& lines, const QString& fileName,
                             std::vector<FileSplice>& edits) {
    const QByteArray wanted = codec.Encode(fileName).toLower();
    return lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64) {
        if (!text.toByteArray().toLower().contains(wanted)) return false;
        QStringList parts = codec.Decode(text).split(u':');
        // The file name is the twelfth part, and the last one unless something follows it.
        if (parts.size() >= 12 && (parts[11].compare(fileName, Qt::CaseInsensitive) == 0 ||
                                   parts.last().compare(fileName, Qt::CaseInsensitive) == 0)) {
            parts[10] = QStringLiteral("No");
            QByteArray encoded = codec.Encode(parts.join(u':'));
            if (encoded != text) edits.push_back({start, text.size(), std::move(encoded)});
        }
        return false;
    });
}

// The read mark's edits: only a line whose last field is the file's name can change. The name is
// looked for in each block of whole lines at once, and only the lines that hold it are cut out and
// decoded: every message opened would otherwise cost a decoding of an index of 30,000 lines.
template <typename Lines>
FileError FindReadEdits(const AnsiCodec& codec, const Lines& lines, const QString& fileName, int readField,
                        std::vector<FileSplice>& edits) {
    const QByteArray name = codec.Encode(fileName);
    const auto mark = [&](QByteArrayView text, qint64 start) {
        if (LastField(text, ':') != name) return;
        const QString line = codec.Decode(text);
        const QString marked = MarkLine(line, fileName, readField);
        if (marked != line) edits.push_back({start, text.size(), codec.Encode(marked)});
    };
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    if (name.isEmpty())
        return lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64) {
            mark(text, start);
            return false;
        });
    return lines.ForEachBlock([&](QByteArrayView block, qint64 blockStart) {
        qsizetype lineStart = -1;
        for (qsizetype hit = block.indexOf(name); hit >= 0; hit = block.indexOf(name, hit + 1)) {
            qsizetype first = hit;
            while (first > 0 && !isLineEnd(block[first - 1])) --first;
            if (first == lineStart) continue;  // the name twice in one line
            lineStart = first;
            qsizetype end = hit + name.size();
            while (end < block.size() && !isLineEnd(block[end])) ++end;
            mark(block.sliced(first, end - first), blockStart + first);
        }
        return false;
    });
}

// The edits of either mark in the index read by `lines`; sent items have no read mark.
template <typename Lines>
FileError FindMarkEdits(const AnsiCodec& codec, const Lines& lines, const QString& fileName, StoredMessageType type,
                        ReadMark mark, std::vector<FileSplice>& edits) {
    if (type == StoredMessageType::Sent) return {};
    if (mark == ReadMark::Read)
        return FindReadEdits(codec, lines, fileName, type == StoredMessageType::Received ? 10 : 11, edits);
    return type == StoredMessageType::Received ? FindInboxUnreadEdits(codec, lines, fileName, edits)
                                               : FindEgcUnreadEdits(codec, lines, fileName, edits);
}

// Marks the lines of the index file of `folder`, read a piece at a time; only the marked lines are
// written anew.
FileError MarkInFile(const AnsiCodec& codec, const QString& folder, const QString& fileName, StoredMessageType type,
                     ReadMark mark, const QString& staging) {
    FileLineReader lines(IndexPath(folder, type));
    if (const FileError err = lines.Open()) return err;
    // A sent item's index is only read: it must be there to be read.
    if (type == StoredMessageType::Sent) return lines.ForEachBlock([](QByteArrayView, qint64) { return true; });
    std::vector<FileSplice> edits;
    if (const FileError err = FindMarkEdits(codec, lines, fileName, type, mark, edits); err || edits.empty()) return err;
    // A failure, a full disk too, leaves the index as it was and no staging file behind.
    return SpliceIndex(lines, edits, staging);
}

}  // namespace

FileError MarkMessageRead(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                          StoredMessageType type, const QString& staging) {
    return MarkInFile(codec, folder, fileName, type, ReadMark::Read, staging);
}

FileError MarkMessageUnread(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                            StoredMessageType type, const QString& staging) {
    if (type == StoredMessageType::Sent) return {};
    return MarkInFile(codec, folder, fileName, type, ReadMark::Unread, staging);
}

std::vector<FileSplice> ReadMarkEdits(const AnsiCodec& codec, QByteArrayView index, const QString& fileName,
                                      StoredMessageType type, ReadMark mark) {
    std::vector<FileSplice> edits;
    (void)FindMarkEdits(codec, BytesLineReader(index), fileName, type, mark, edits);
    return edits;
}

}  // namespace tidepost
