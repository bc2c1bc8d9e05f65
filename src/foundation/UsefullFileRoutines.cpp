/*
 * Reads whole files for the program: GetFileBytes reads only after CheckFileExists has found an
 * existing file, and GetFileContent decodes those bytes through the ANSI code page; failures
 * become error boxes, never exceptions.
 */
#include "foundation/UsefullFileRoutines.h"

#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

namespace tidepost {

bool CheckFileExists(Foundation& f, const QString& path) {
    FileError err;
    const bool exists = IsExistingFile(path, err);
    if (err) ShowFileErrorBox(f, QStringLiteral("CheckFileExists"), err, path);
    return exists;
}

QByteArray GetFileBytes(Foundation& f, const QString& path) {
    if (!CheckFileExists(f, path)) return {};
    QByteArray content;
    // The existence check uses the path as given, the read its ResolvePath form; a read failure is
    // worded under the name GetFileContent and queued.
    if (const FileError err = ReadFileBytes(ResolvePath(path), content)) {
        const QString text =
            WithFileErrorText(f, ComposeErrorText(QStringLiteral("GetFileContent"), err.number, err.description),
                              err.number, path);
        QueueMessageBox(f, text, ErrorTitle(err.number));
        return {};
    }
    return content;
}

QString GetFileContent(Foundation& f, const QString& path) { return f.Os.Codec.Decode(GetFileBytes(f, path)); }

}  // namespace tidepost
