#include "foundation/cMsgLog.h"

#include <QFileInfo>
#include <QPointer>
#include <optional>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/StoreIndexNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"

namespace tidepost {

namespace {
QString IndexNotRewritten(const Foundation& f, const FileError& err, const QString& index, const QStringList&) {
    const QString text = ComposeErrorText(QStringLiteral("cMsgLog.DeleteFromMsgLog"), err.number, err.description);
    return WithFileErrorText(f, text, err.number, index);
}

// The deletes' writer key of an index in the disk's episode of failures.
QString RemoveWriter(const QString& index) { return index + QStringLiteral(" remove"); }

// Told once an episode of the disk's failures: each message deleted on a full disk fails alike.
void ReportIndexFailure(Foundation& f, const FileError& err, const QString& index) {
    f.StoreFailures.Failed(f, index, RemoveWriter(index), err, index, {}, &IndexNotRewritten);
}

QString IndexIn(const QString& strDir, const QString& strLog) { return FindFileNoCase(strDir, StoreIndexName(strLog)); }

// Removes the line of strFileRef from `index`, on whichever thread; the failure to tell. An
// index that is missing is created empty, and one that cannot be created is no failure to tell.
FileError RemoveLine(const AnsiCodec& codec, const QString& index, const QString& strFileRef, const QString& strLog) {
    if (!QFileInfo::exists(index) && AppendToFile(index, {})) return {};

    // Read a piece at a time; the line goes and the system copies the others.
    FileLineReader lines(index);
    // Each byte is one character: the name's bytes are compared, no line is decoded.
    const QByteArray name = codec.Encode(strFileRef);
    std::optional<FileSplice> gone;
    FileError err = lines.Open();
    if (!err)
        err = lines.ForEachLine([&](QByteArrayView text, qint64 start, qint64 next) {
            // Only the last field names the stored file: a free-text field may hold the same text.
            if (LastField(text, ':') != name) return false;
            gone = FileSplice{start, next - start, {}};
            return true;
        });
    if (err || !gone || codec.Decode(name) != strFileRef) return err;
    const QString staging = QFileInfo(index).path() + "/" + strLog + ".tmp";
    return SpliceFileAtomic(lines.Descriptor(), index, {*gone}, staging);
}
}  // namespace

void cMsgLog::DeleteFromMsgLogSoon(const QString& strFileRef, const QString& strDir, const QString& strLog,
                                   QObject* receiver, std::function<void()> done) const {
    Foundation& f = m_f;
    if (strFileRef.isEmpty() || strDir.isEmpty()) return;
    const QString index = IndexIn(strDir, strLog);
    BackgroundWrite write;
    write.Paths = {index};
    write.ReadersWait = false;
    write.Write = [codec = f.Os.Codec, index, strFileRef, strLog] { return RemoveLine(codec, index, strFileRef, strLog); };
    // The failure is told even where the receiver is gone.
    write.Done = [&f, index, receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                  done = std::move(done)](const FileError& err) {
        if (err) ReportIndexFailure(f, err, index);
        else f.StoreFailures.Succeeded(RemoveWriter(index));
        if (done && (!hasReceiver || receiver)) done();
    };
    f.Writes.Write(std::move(write));
}

}  // namespace tidepost
