/*
 * Queues jobs for data files on the disk writer. Each job looks up the file's real path ignoring
 * letter case and then runs its work there. Read, write and remove are all built on
 * ChangeDataFileLater. Jobs are ordered by the path as written, while the path actually found is
 * handed to `done` through shared storage.
 */
#include "foundation/DataFileJobs.h"

#include <memory>

#include "foundation/Foundation.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

// Trailing slashes are dropped so that one file always gives one ordering path: "data/" and
// "isp.dat" give "data/isp.dat".
QString DataFileJobPath(const QString& folder, const QString& name) {
    QString path = NormalizeSeparators(folder);
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path + u'/' + NormalizeSeparators(name);
}

void ChangeDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                         std::function<FileError(const QString& path)> work,
                         std::function<void(const QString& path, const FileError&)> done) {
    // Filled in by the work on the writer and read by `done` afterwards, so both see the same
    // found path.
    auto found = std::make_shared<QString>();
    BackgroundWrite write;
    write.Paths = {DataFileJobPath(folder, name)};
    // The lookup runs inside the job, so it sees the files as the earlier queued writes left them.
    write.Write = [found, folder, name, work = std::move(work)] {
        *found = FindFileNoCase(folder, name);
        return work(*found);
    };
    write.Receiver = receiver;
    if (done) write.Done = [found, done = std::move(done)](const FileError& e) { done(*found, e); };
    f.Writes.Write(std::move(write));
}

void ReadDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                       std::function<void(const DataFileRead&)> done) {
    auto read = std::make_shared<DataFileRead>();
    ChangeDataFileLater(
        f, receiver, folder, name,
        [read](const QString& path) {
            read->Path = path;
            read->Error = ReadFileBytes(path, read->Bytes);
            // When the missing file's folder is also missing, the error is turned into 76 "Path
            // not found" instead of 53.
            if (read->Error.number == kErrFileNotFound && !IsFolderThere(FolderOf(path)))
                read->Error = {kErrPathNotFound, QStringLiteral("Path not found")};
            // The job itself always succeeds; the read's own outcome reaches `done` only through
            // DataFileRead.
            return FileError{};
        },
        [read, done = std::move(done)](const QString&, const FileError&) {
            if (done) done(*read);
        });
}

void WriteDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                        QByteArray content, std::function<void(const QString& path, const FileError&)> done) {
    ChangeDataFileLater(
        f, receiver, folder, name, [content = std::move(content)](const QString& path) { return WriteFileAtomic(path, content); },
        std::move(done));
}

void RemoveDataFileLater(Foundation& f, QObject* receiver, const QString& folder, const QString& name,
                         std::function<void(const QString& path, const FileError&)> done) {
    ChangeDataFileLater(
        f, receiver, folder, name,
        [](const QString& path) {
            const FileError e = RemoveFile(path);
            // A file that is already gone counts as removed.
            return e.number == kErrFileNotFound ? FileError{} : e;
        },
        std::move(done));
}

}  // namespace tidepost
