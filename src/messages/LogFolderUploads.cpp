#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "messages/LogFolder.h"
#include "messages/UploadedNames.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"

namespace tidepost {

QString LogFolder::UploadsFile() const { return FolderPath() + QString::fromLatin1(kUploadedNamesName); }

bool LogFolder::IsUploadOnUnit(const QString& name) const {
    for (const QString& listed : m_uploads)
        if (listed.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void LogFolder::NoteUpload(const QString& name) {
    if (!IsUploadedName(name) || IsUploadOnUnit(name)) return;
    m_uploads.append(name);
    m_names.Reserve(name);
    WriteUploads();
}

void LogFolder::UploadGone(const QString& name) {
    bool listed = false;
    for (qsizetype i = m_uploads.size() - 1; i >= 0; --i)
        if (m_uploads.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            m_uploads.removeAt(i);
            listed = true;
        }
    if (!listed) return;
    m_names.LetGo(name);
    WriteUploads();
}

void LogFolder::WriteUploads() {
    const QString path = UploadsFile();
    // Written whole and flushed, its folder too: the list is what a start after a cut reads. Not
    // held: nobody waits for it, and a send's own file and line, handed over after it, are.
    Hand(
        {path}, true,
        [path, text = UploadedNamesText(m_uploads)]() -> FileError {
            if (!text.isEmpty()) return WriteFileAtomic(path, text);
            if (!IsExistingFile(path)) return {};
            if (const FileError err = RemoveFile(path)) return err;
            return FlushFolderOf(path);
        },
        [this, path](const FileError& err) {
            TellBesideLogWritten(path, err, {4420, "(Outbox.NoteUpload) Error '%0': %1."},
                                 {4421,
                                  "The messages are sent all the same. Should the program end before one is "
                                  "submitted, its upload may stay in the transceiver's memory until it is deleted "
                                  "there."});
        });
}

}  // namespace tidepost
