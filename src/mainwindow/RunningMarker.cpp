#include "mainwindow/RunningMarker.h"

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

QString StoppedName(const Foundation& f) { return f.gProductName + QStringLiteral(".tmp"); }
QString RunningName(const Foundation& f) { return QLatin1Char('#') + StoppedName(f); }
// The marker of that name in the data folder, an existing one of another letter case if there is.
QString MarkerPath(const Foundation& f, const QString& name) { return FindFileNoCase(f.gConfiguration.DataPath, name); }

void ThrowOn(const FileError& err, const QString& procedure) {
    if (err) throw RuntimeError(err.number, procedure, err.description);
}

}  // namespace

void MarkProgramRunning(Foundation& f) {
    const QString running = MarkerPath(f, RunningName(f));
    if (CheckFileExists(f, running)) {
        QueueMessageBox(f, MlText(f, 2698, "Tidepost was not closed properly last time it was run."), MlText(f, 12, "Info"));
        return;
    }
    const QString stopped = MarkerPath(f, StoppedName(f));
    if (CheckFileExists(f, stopped)) {
        const QString renamed = PathIn(FolderOf(stopped), QLatin1Char('#') + FileNameOf(stopped));
        ThrowOn(RenameNoReplace(stopped, renamed), "MainForm.Load");
        return;
    }
    // Not flushed: the marker only tells the next start that this run did not end in order, and a
    // marker the disk lost with a crash of the whole system costs that notice, nothing stored.
    ThrowOn(WriteNewFile(running, QByteArray(), Flush::Later), "MainForm.Load");
}

bool MarkProgramStopped(Foundation& f, std::chrono::milliseconds bound) {
    const QString folder = f.gConfiguration.DataPath;
    if (folder.isEmpty()) return true;
    const QString runningName = RunningName(f);
    const QString stoppedName = StoppedName(f);
    BackgroundWrite job;
    job.Paths = {PathIn(folder, runningName), PathIn(folder, stoppedName)};
    job.Write = [folder, runningName, stoppedName]() -> FileError {
        const QString running = FindFileNoCase(folder, runningName);
        if (!IsFileThere(running)) return {};
        const QString stopped = FindFileNoCase(folder, stoppedName);
        // The marker holds nothing: its name is all it says, and the stopped one says it already.
        if (PathExists(stopped)) (void)RemoveFile(running);
        else (void)RenameNoReplace(running, stopped);
        return {};
    };
    f.Writes.Write(std::move(job));
    if (f.Writes.WaitForAll(bound)) return true;
    // Let go of: should the disk answer later, the marker is changed no more.
    f.Writes.FinishWithin(std::chrono::milliseconds(0));
    return false;
}

}  // namespace tidepost
