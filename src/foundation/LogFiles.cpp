#include "foundation/LogFiles.h"

#include <cerrno>
#include <sys/stat.h>

#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"

namespace tidepost {

QString LogTimeStamp(const QDateTime& time) { return time.toString("yyyy-MM-dd HH:mm:ss") + "  "; }

QString DataLogPath(const QString& dataPath, const QString& fileName) {
    // Without a data folder the name would land in the file system's root.
    if (dataPath.isEmpty()) return {};
    return FindFileNoCase(dataPath, fileName);
}

QString DataFilePath(const Foundation& f, const QString& fileName) {
    return DataLogPath(f.gConfiguration.DataPath, fileName);
}

namespace {
// Rewrites the log with the lines that start in its newer half. A failure leaves the log as it
// was; the next append tries again. The log is read only up to the cut, a piece at a time, and
// the newer half copied by the system.
void KeepNewestHalf(const QString& path) {
    FileLineReader log(path);
    struct stat st {};
    if (log.Open() || ::fstat(log.Descriptor(), &st) != 0 || st.st_size <= kMaxLogBytes) return;
    // The first line that starts in the newer half, whichever line end the file uses.
    const qint64 half = st.st_size / 2;
    qint64 cut = st.st_size;
    const FileError err = log.ForEachBlock([&](QByteArrayView block, qint64 start) {
        if (start + block.size() <= half) return false;
        cut = start + FirstLineStartFrom(block, half - start);
        return true;
    });
    if (!err) (void)SpliceFileAtomic(log.Descriptor(), path, {{0, cut, {}}});
}
}  // namespace

FileError AppendToDataLog(const QString& dataPath, const QString& fileName, const QByteArray& bytes,
                          const QByteArray& lineEnd) {
    const QString path = DataLogPath(dataPath, fileName);
    if (path.isEmpty()) return {kErrPathNotFound, "Path not found"};
    const FileError err = lineEnd.isEmpty() ? AppendToFile(path, bytes) : AppendLineToFile(path, bytes, lineEnd);
    if (!err && FileSizeOf(path) > kMaxLogBytes) KeepNewestHalf(path);
    return err;
}

}  // namespace tidepost
