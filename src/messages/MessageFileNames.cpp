#include "messages/MessageFileNames.h"

#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

// Outbox names keep twelve characters, the only length the transceiver's file names and the
// upload check take: the counters after 99 are a capital letter and a digit, "A0" for 100 to
// "Z9" for 359, which still sort after "99".
constexpr int kLastOutboxCounter = 100 + 26 * 10 - 1;
constexpr int kLastCounter = 32767;

QString Counter(int n) {
    if (n < 10) return "0" + QString::number(n);
    if (n < 100) return QString::number(n);
    return QString(QChar(u'A' + (n - 100) / 10)) + QChar(u'0' + (n - 100) % 10);
}

// Calls `free` with each of today's names in `folder` that no file takes, in counter order,
// until it gives false.
template <typename Free>
void ForEachFreeName(Foundation& f, const QString& folder, const QString& ext, Free free) {
    const QString prefix = f.Os.Clock->Now().toString(QStringLiteral("yyMMdd"));
    const QString base = AddBackslash(folder);
    const bool outbox = ext.compare(QLatin1String("out"), Qt::CaseInsensitive) == 0;
    const int last = outbox ? kLastOutboxCounter : kLastCounter;
    for (int n = 1; n <= last; ++n) {
        const QString counter = outbox ? Counter(n) : n < 10 ? "0" + QString::number(n) : QString::number(n);
        const QString candidate = prefix + counter + "." + ext;
        if (!CheckFileExists(f, base + candidate) && !free(candidate)) return;
    }
}

}  // namespace

QString GetNewMessageFileName(Foundation& f, const QString& folder, const QString& ext) {
    QString name;
    ForEachFreeName(f, folder, ext, [&name](const QString& candidate) {
        name = candidate;
        return false;
    });
    return name;
}

int FreeMessageFileNames(Foundation& f, const QString& folder, const QString& ext, int atMost) {
    int count = 0;
    if (atMost <= 0) return 0;
    ForEachFreeName(f, folder, ext, [&](const QString&) { return ++count < atMost; });
    return count;
}

FileError WriteNewMessageFile(Foundation& f, const QString& folder, const QString& ext, const QByteArray& content,
                              QString& name) {
    const FileError overflow{6, QStringLiteral("Overflow")};
    if (name.isEmpty()) name = GetNewMessageFileName(f, folder, ext);
    // Each name taken behind the program's back is seen by the next choice; the bound only keeps
    // a folder that refuses every new name from holding the caller for ever.
    for (int tries = 0; tries < 100; ++tries) {
        if (name.isEmpty()) return overflow;
        const FileError err = WriteNewFile(AddBackslash(folder) + name, content);
        if (err.number != kErrFileAlreadyExists) return err;
        name = GetNewMessageFileName(f, folder, ext);
    }
    return {kErrFileAlreadyExists, QStringLiteral("File already exists")};
}

bool AppendIndexLine(Foundation& f, const QString& path, const QString& line) {
    return !AppendToIndex(f.Os.Codec, path, line);
}

FileError AppendToIndex(const AnsiCodec& codec, const QString& path, const QString& line) {
    return AppendLineToFile(ResolvePath(path), codec.Encode(line), "\r\n");
}

FileError ReadOrCreateIndex(Foundation& f, const QString& path, QByteArray& bytes) {
    const QString resolved = ResolvePath(path);
    if (!CheckFileExists(f, resolved))
        if (const FileError err = AppendToFile(resolved, {})) return err;
    return ReadFileBytes(resolved, bytes);
}

}  // namespace tidepost
