#include "foundation/DataFiles.h"

#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/LesLists.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cFile.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FolderEntries.h"
#include "platform/IOsFacts.h"

namespace tidepost {

namespace {

// The program folder holds the data while it can be written; an installed program keeps it in
// the user's data folder instead. Where the system names no such folder the program folder stays.
QString OwnDataFolder(const Foundation& f) {
    if (!f.Os.ProgramFolder.isEmpty() && IsWritableFolder(f.Os.ProgramFolder)) return f.Os.ProgramFolder;
    const QString userData = f.Os.OsFacts ? f.Os.OsFacts->UserDataLocation() : QString();
    if (userData.isEmpty()) return f.Os.ProgramFolder;
    const QString fallback = userData + "/" + f.gProductName;
    MakeFolderPath(fallback);
    return fallback;
}

// Control characters (a line end left in "DataPath.txt") never name a usable folder.
bool CanNameFolder(const QString& path) {
    if (path.isEmpty()) return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20) return false;
    return true;
}

}  // namespace

QString GetDataPath(Foundation& f) {
    const QString own = OwnDataFolder(f);
    cFile file(f);
    const QString marker = FindFileNoCase(f.Os.ProgramFolder, "DataPath.txt");
    if (!file.FileExists(marker)) return own;
    QString text;
    file.Load(marker, text);  // unreadable: empty, which names no folder
    const QString folder = NormalizeSeparators(text);
    if (!CanNameFolder(folder)) return own;
    if (IsFolderThere(folder)) return folder;
    MakeFolder(folder);
    return IsFolderThere(folder) ? folder : own;
}

bool CheckDirExists(Foundation& f, const QString& path) {
    FileError err;
    const bool there = IsExistingFolder(path, err);
    if (err) ShowFileErrorBox(f, "CheckDirExists", err, path);
    return there;
}

namespace {

// A built-in default file that a first start puts in the data folder. It is whole for every reader
// at once; its flush goes to the writer, so the window does not wait for the disk before it shows
// (five files, each flushed with its folder). A default lost to a crash of the whole system is
// written again by the next start. A file that takes the name meanwhile is left.
void CreateDefaultDataFile(Foundation& f, const QString& path, const QString& text, const char* procedure) {
    if (const FileError err = WriteNewFile(path, f.Os.Codec.Encode(text), Flush::Later)) {
        if (err.number != kErrFileAlreadyExists) ShowFileErrorBox(f, procedure, err, path);
        return;
    }
    BackgroundWrite write;
    write.Paths = {path};
    // The content is there already: only the flush is left, which no reader waits for.
    write.ReadersWait = false;
    write.Write = [path] { return FlushToDisk(path); };
    // Told through the queue: this runs as a posted outcome, where a modal box would stop the link.
    write.Done = [&f, path, procedure](const FileError& err) {
        if (err) QueueMessageBox(f, ComposeErrorText(procedure, err.number, err.description) + " " + path, "Error");
    };
    f.Writes.Write(std::move(write));
}

}  // namespace

void CheckDataFiles(Foundation& f) {
    const QString dataPath = f.gConfiguration.DataPath;
    const QString d = AddBackslash(dataPath);

    // Handed to the settings file's writer; the working folders' check rewrites it after, where it
    // moves a folder. A list loaded is the file's content, on the disk or on its way there.
    if (!CheckFileExists(f, GetIniFilePath(f))) {
        if (f.gIniEntries.Loaded) WriteIniFile(f);
        else CreateIniFile104(f);
    }

    for (int ocean = 0; ocean < kOceanCount; ++ocean) {
        const QString path = d + LesFileName(ocean);
        if (!CheckFileExists(f, path)) CreateDefaultDataFile(f, path, LesFileText(GetDefaultLesList(ocean)), "WriteLesFile");
    }

    if (!CheckFileExists(f, IspFilePath(f))) {
        ReadDefaultIspData(f);
        CreateDefaultDataFile(f, IspFilePath(f), IspFileText(f), "WriteIspFile");
    }
}

}  // namespace tidepost
