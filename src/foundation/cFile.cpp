/*
 * Loads and saves whole text files through the platform codec and atomic writer. A write failure
 * is reported either at once in a message box or, when a writer is named, once an episode through
 * the foundation's store failures. Save writes on the calling thread. SaveSoon hands the same
 * atomic write to the background writer and reports from its completion callback.
 */
#include "foundation/cFile.h"

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"

namespace tidepost {

bool cFile::Load(const QString& path, QString& strData) const {
    QByteArray bytes;
    // The read result is true on failure, so strData is assigned only after a successful read.
    if (ReadFileBytesFollowingLinks(path, bytes)) return false;
    strData = m_f.Os.Codec.Decode(bytes);
    return true;
}

namespace {

// Tells that the file at `path` could not be written: at once, or once an episode as `writer`.
void QueueNotSaved(Foundation& f, const QString& path, const FileError& err, const QString& writer,
                   const StoreFailureEpisode::Text& text) {
    // With a named writer the episode decides whether the user is told; no box is queued directly
    // here.
    if (!writer.isEmpty()) {
        f.StoreFailures.Failed(f, path, writer, err, path, {}, text);
        return;
    }
    // A full disk gets its own text naming the path; any other error shows its number and
    // description.
    if (err.number == kErrDiskFull) {
        QueueMessageBox(f,
                        MlText(f, 2559, "(cFile.Save) Error: Not enough disk space.") + "\r\n" +
                            FormatMlString(MlText(f, 2571, "Due to this error, the file %0 can not be saved."), {path}),
                        MlText(f, 2544, "Error"));
    } else {
        const QString text = FormatErrorText(f, 2572, "(cFile.Save) Error '%0': %1.", err.number, err.description);
        QueueMessageBox(f, WithFileErrorText(f, text, err.number, path), MlText(f, 2546, "Error"));
    }
}

}  // namespace

bool cFile::Save(const QString& path, const QString& strData, bool bOverWrite) const {
    FileError err;
    // An existing file that must not be overwritten fails without touching the disk and is
    // reported like a failed write.
    if (!bOverWrite && PathExists(path))
        err = {kErrFileAlreadyExists, "File already exists"};
    else
        err = WriteFileAtomic(path, m_f.Os.Codec.Encode(strData));
    if (!err) {
        // Success is passed to the store failures under the writer's key only when a writer is
        // named.
        if (!m_writer.isEmpty()) m_f.StoreFailures.Succeeded(m_writer);
        return true;
    }
    QueueNotSaved(m_f, path, err, m_writer, m_text);
    return false;
}

void cFile::SaveSoon(const QString& path, const QString& strData) const {
    Foundation& f = m_f;
    // The content is encoded now, on the calling thread, so later changes to strData never reach
    // the write. f is captured by reference, so the foundation must outlive the queued write.
    f.Writes.Write(
        path, [path, content = f.Os.Codec.Encode(strData)] { return WriteFileAtomic(path, content); },
        [&f, path, writer = m_writer, text = m_text](const FileError& err) {
            if (!err) {
                if (!writer.isEmpty()) f.StoreFailures.Succeeded(writer);
                return;
            }
            QueueNotSaved(f, path, err, writer, text);
        });
}

bool cFile::FileExists(const QString& path) const { return IsFileThere(path); }

}  // namespace tidepost
