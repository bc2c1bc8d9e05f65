#include "foundation/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/LesLists.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cFile.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/IOsFacts.h"

namespace tidepost {

namespace {

// The program folder holds the data while it can be written; an installed program keeps it in
// the user's data folder instead. Where the system names no such folder the program folder stays.
QString OwnDataFolder(const Foundation& f) {
    const QFileInfo program(f.Os.ProgramFolder);
    if (!f.Os.ProgramFolder.isEmpty() && program.isDir() && program.isWritable()) return f.Os.ProgramFolder;
    const QString userData = f.Os.OsFacts ? f.Os.OsFacts->UserDataLocation() : QString();
    if (userData.isEmpty()) return f.Os.ProgramFolder;
    const QString fallback = userData + "/" + f.gProductName;
    QDir().mkpath(fallback);
    return fallback;
}

// Control characters (a line end left in "DataPath.txt") never name a usable folder.
bool CanNameFolder(const QString& path) {
    if (path.isEmpty()) return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20) return false;
    return true;
}

bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// Creates one level; failures are left to the existence test that follows.
void MakeFolder(const QString& path) {
    if (!path.isEmpty()) QDir().mkdir(NormalizeSeparators(path));
}

struct WorkingFolder {
    QString Foundation::*dir;
    const char* key;
    const char* fallback;
    int noticeId;  // 0: moved without a notice
    const char* notice;
};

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
    if (IsFolder(folder)) return folder;
    MakeFolder(folder);
    return IsFolder(folder) ? folder : own;
}

bool CheckDirExists(Foundation& f, const QString& path) {
    const QString normalized = NormalizeSeparators(path);
    struct stat st {};
    if (::stat(QFile::encodeName(normalized).constData(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno == ENOENT || errno == ENOTDIR) return false;
    ShowFileErrorBox(f, "CheckDirExists", FileErrorFromErrno(errno), path);
    return false;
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

// The files the program writes in the data folder itself, by their names there (any letter case).
bool IsDataFolderFile(const QString& productName, const QString& name) {
    static const QStringList kFixed = {
        QString::fromLatin1(kIspFileName), QStringLiteral("newisp.dat"), QStringLiteral("Hotlist.xml"),
        QStringLiteral("InfoLog.txt"),     QStringLiteral("ErrorLog.txt"), QStringLiteral("DebugLog.txt"),
        QStringLiteral("RemoteLog.txt"),   QStringLiteral("CommLog.txt"),  QStringLiteral("RemoteSeen.txt"),
    };
    if (kFixed.contains(name, Qt::CaseInsensitive)) return true;
    for (int ocean = 0; ocean < kOceanCount; ++ocean)
        if (name.compare(LesFileName(ocean), Qt::CaseInsensitive) == 0) return true;
    const QString settings = productName + QStringLiteral(".ini");
    // The settings file, and the copies of one that could not be read to its end (".kept", ".kept2", ...).
    if (name.compare(settings, Qt::CaseInsensitive) == 0 ||
        name.startsWith(settings + QStringLiteral(".kept"), Qt::CaseInsensitive))
        return true;
    // The running marker under either of its names.
    const QString marker = productName + QStringLiteral(".tmp");
    return name.compare(marker, Qt::CaseInsensitive) == 0 || name.compare(u'#' + marker, Qt::CaseInsensitive) == 0;
}

// What writes of an earlier run left beside their files when they did not finish (a crash, a
// write let go of at its end): removed off the window thread, a folder may hold 30,000 files. The
// removal spares this run's own writes, so it need not come before them. Only the staging files of
// what the program writes there go: in the data folder its own files; in the store folders the
// stores' files, whatever their names; in the drafts folder the messages saved there. A file of
// another name stays, however it ends ("report.tmp~" saved through "All Files").
void RemoveLeftOverStagingFiles(Foundation& f) {
    struct Folder {
        QString path;
        bool onlyOwnFiles;  // the data folder: only the files the program itself names there
    };
    std::vector<Folder> folders;
    const auto add = [&folders](const QString& folder, bool onlyOwnFiles) {
        QString path = NormalizeSeparators(folder);
        while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
        if (path.isEmpty()) return;
        for (const Folder& known : folders)
            if (known.path == path) return;
        folders.push_back({path, onlyOwnFiles});
    };
    add(f.gConfiguration.DataPath, true);
    for (const QString& folder : {f.gDraftsDir, f.gEgcDir, f.gInboxDir, f.gOutboxDir}) add(folder, false);
    BackgroundWrite write;
    write.ReadersWait = false;
    write.Write = [folders, product = f.gProductName] {
        for (const Folder& folder : folders)
            RemoveLeftOverStaging(folder.path, [&](const QString& file) {
                return !folder.onlyOwnFiles || IsDataFolderFile(product, file);
            });
        return FileError{};
    };
    f.Writes.Write(std::move(write));
}

}  // namespace

void CheckDataFiles(Foundation& f) {
    const QString dataPath = f.gConfiguration.DataPath;
    const QString d = AddBackslash(dataPath);

    // Handed to the settings file's writer; the working folders' check below rewrites it after. A
    // list loaded is the file's content, on the disk or on its way there.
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

    static const WorkingFolder kFolders[] = {
        {&Foundation::gAddressBookDir, "[addressbook]", "Addressbook", 2817,
         "The directory of contacts file has been changed to '"},
        {&Foundation::gDraftsDir, "[Drafts]", "Drafts", 0, nullptr},
        {&Foundation::gEgcDir, "[egc]", "Egc", 2818, "The directory of saved EGCs has been changed to '"},
        {&Foundation::gInboxDir, "[inbox]", "Inbox", 2819, "The directory of inbox has been changed to '"},
        {&Foundation::gOutboxDir, "[outbox]", "Sent items", 2820, "The directory of outbox has been changed to '"},
        {&Foundation::gSavedFilesDir, "[Saved files]", "Saved files", 0, nullptr},
    };
    for (const WorkingFolder& w : kFolders) {
        QString& dir = f.*(w.dir);
        if (!CheckDirExists(f, dir)) MakeFolder(dir);
        if (CheckDirExists(f, dir)) continue;
        // A folder under the data folder whose name differs only in case is the same folder.
        dir = FindFileNoCase(dataPath, w.fallback);
        MakeFolder(dir);
        SetIniValue(f, w.key, dir, true);
        if (w.noticeId != 0) QueueMessageBox(f, MlText(f, w.noticeId, w.notice) + dir + "'.", "INFO");
    }

    const struct {
        const QString* dir;
        const char* name;
    } indexFiles[] = {
        {&f.gEgcDir, kEgcIndexName},
        {&f.gInboxDir, kInboxIndexName},
        {&f.gOutboxDir, kOutboxIndexName},
        {&f.gAddressBookDir, "address.dat"},
    };
    for (const auto& index : indexFiles) {
        const QString path = AddBackslash(*index.dir) + index.name;
        if (!CheckFileExists(f, path)) AppendToFile(NormalizeSeparators(path), {});
    }

    RemoveLeftOverStagingFiles(f);
    if (f.UpgradeDefaultMessages) f.UpgradeDefaultMessages();
}

}  // namespace tidepost
