#include "messages/MessageIndexMark.h"

#include <QFileInfo>

#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"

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

}  // namespace

FileError MarkMessageRead(const AnsiCodec& codec, const QString& folder, const QString& fileName,
                          StoredMessageType type) {
    const QString ext = IndexExtension(type);
    const QString index = FindFileNoCase(NormalizeSeparators(folder), StoreIndexName(ext));
    // The index is read a piece at a time and only the marked lines are written anew: every
    // message opened would otherwise cost two copies of an index of 30,000 lines.
    FileLineReader lines(index);
    if (const FileError err = lines.Open()) return err;
    if (type == StoredMessageType::Sent) return lines.ForEachBlock([](QByteArrayView, qint64) { return true; });

    const int readField = type == StoredMessageType::Received ? 10 : 11;
    // Only a line whose last field is the file's name can change: the name is looked for in each
    // block of whole lines at once, and only the lines that hold it are cut out and decoded.
    const QByteArray name = codec.Encode(fileName);
    std::vector<FileSplice> edits;
    const auto mark = [&](QByteArrayView text, qint64 start) {
        if (LastField(text, ':') != name) return;
        const QString line = codec.Decode(text);
        const QString marked = MarkLine(line, fileName, readField);
        if (marked != line) edits.push_back({start, text.size(), codec.Encode(marked)});
    };
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    const FileError err = name.isEmpty() ? lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64) {
        mark(text, start);
        return false;
    }) : lines.ForEachBlock([&](QByteArrayView block, qint64 blockStart) {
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
    if (err || edits.empty()) return err;

    // A failure, a full disk too, leaves the index as it was and no .bak behind. The staging file
    // is only ever written under the one name, so it is not looked for.
    return SpliceFileAtomic(lines.Descriptor(), index, edits, QFileInfo(index).path() + u'/' + StoreStagingName(ext));
}

}  // namespace tidepost
