/*
 * Moves grid column widths from an old data file into the per-user settings. The file is read
 * whole, decoded and split into lines; each header line found hands its next line to
 * SaveAppSettingOrTellOnce, and the file is removed only when every save succeeded.
 */
#include "foundation/LegacyGridWidths.h"

#include "foundation/AppSettings.h"
#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/RuntimeError.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {

struct Header {
    const char* line;
    const char* key;
    const char* suffix;
};
constexpr Header kHeaders[] = {
    {"[INBOXGRID]", "INBOXGRID", ":1000"},
    {"[EGCGRID]", "EGCGRID", ""},
    {"[SENTITEMSGRID]", "SENTITEMSGRID", ""},
};

// The whole line is upper-cased and compared, so "[InboxGrid]" matches but a line with a leading
// blank does not.
const Header* HeaderOf(const QString& line) {
    const QString upper = line.toUpper();
    for (const Header& h : kHeaders)
        if (upper == QLatin1String(h.line)) return &h;
    return nullptr;
}

}  // namespace

void MigrateLegacyGridWidths(Foundation& f) {
    const QString path = DataFilePath(f, f.gProductName + QStringLiteral(".dat"));
    if (path.isEmpty() || !IsFileThere(path)) return;
    QByteArray bytes;
    if (const FileError err = ReadFileBytes(path, bytes))
        throw RuntimeError(err.number, QStringLiteral("MainForm.Load"), err.description);

    const QStringList lines = SplitFileLines(f.Os.Codec.Decode(bytes));
    bool stored = true;
    // The bound i + 1 < size keeps a value line after each header; ++i then steps onto that value
    // so it is never tested as a header.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const Header* header = HeaderOf(lines[i]);
        if (header == nullptr) continue;
        ++i;
        // The save stands before && so every header is still stored after an earlier failure.
        stored = SaveAppSettingOrTellOnce(f, QStringLiteral("MainForm.Load"), f.gProductName, QStringLiteral("Config"),
                                          QLatin1String(header->key), lines[i] + QLatin1String(header->suffix)) &&
                 stored;
    }
    // The file goes only once its widths are kept; otherwise the next start hands them over again.
    if (stored) (void)RemoveFile(path);
}

}  // namespace tidepost
