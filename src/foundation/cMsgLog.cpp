#include "foundation/cMsgLog.h"

#include <QFileInfo>
#include <optional>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/StoreIndexNames.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"

namespace tidepost {

namespace {
// The field of an index line that names the stored file. The free-text fields of a line (a
// subject, a routing) may hold the same text, so only this field may decide.
QByteArrayView FileNameField(QByteArrayView line, bool sentItems) {
    return sentItems ? FirstField(line, ';') : LastField(line, ':');
}

void ReportIndexFailure(Foundation& f, const FileError& err, const QString& index) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    QueueMessageBox(f, WithFileErrorText(f, text, err.number, index), ErrorTitle(err.number));
}
}  // namespace

bool cMsgLog::DeleteFromMsgLog(const QString& strFileRef, const QString& strDir, const QString& strLog) const {
    if (strFileRef.isEmpty() || strDir.isEmpty()) return false;
    const QString index = FindFileNoCase(strDir, StoreIndexName(strLog));
    if (!QFileInfo::exists(index) && AppendToFile(index, {})) return false;

    // Read a piece at a time; the line goes and the system copies the others.
    FileLineReader lines(index);
    const bool sentItems = strLog.compare("out", Qt::CaseInsensitive) == 0;
    // Each byte is one character: the name's bytes are compared, no line is decoded.
    const QByteArray name = m_f.Os.Codec.Encode(strFileRef);
    std::optional<FileSplice> gone;
    FileError err = lines.Open();
    if (!err)
        err = lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64 next) {
            if (FileNameField(text, sentItems) != name) return false;
            gone = FileSplice{start, next - start, {}};
            return true;
        });
    if (err) {
        ReportIndexFailure(m_f, err, index);
        return false;
    }
    if (!gone || m_f.Os.Codec.Decode(name) != strFileRef) return false;
    const QString staging = QFileInfo(index).path() + "/" + strLog + ".tmp";
    if (const FileError failed = SpliceFileAtomic(lines.Descriptor(), index, {*gone}, staging))
        ReportIndexFailure(m_f, failed, index);
    return false;
}

}  // namespace tidepost
