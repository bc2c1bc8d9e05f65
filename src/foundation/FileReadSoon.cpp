#include "foundation/FileReadSoon.h"

#include <memory>

#include "foundation/Foundation.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"

namespace tidepost {

void ReadFileSoon(Foundation& f, const QString& path, QObject* receiver, std::function<void(const FileRead&)> done) {
    const auto read = std::make_shared<FileRead>();
    BackgroundWrite job;
    // A read changes nothing: no file is held for it, and nothing of it is named at the program's
    // end when it does not come back.
    job.Write = [path, read]() -> FileError {
        read->Path = ResolvePath(path);
        read->Exists = IsExistingFile(read->Path, read->LookError);
        if (read->Exists) read->Error = ReadFileBytesFollowingLinks(read->Path, read->Bytes);
        return {};
    };
    job.Receiver = receiver;
    job.Done = [read, done = std::move(done)](const FileError&) {
        if (done) done(*read);
    };
    f.Writes.Write(std::move(job));
}

}  // namespace tidepost
