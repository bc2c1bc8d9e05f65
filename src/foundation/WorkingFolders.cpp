#include "foundation/WorkingFolders.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <optional>

#include "foundation/Definitions.h"
#include "foundation/DefaultMessageFiles.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/LesLists.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/StartUp.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/WorkingFolderClaims.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"
#include "platform/FolderEntries.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

struct WorkingFolder {
    QString Foundation::*dir;
    QString WorkingFolderPaths::*settled;
    const char* key;
    const char* fallback;
    int noticeId;  // 0: moved without a notice
    const char* notice;
    // One copy's alone (WorkingFolderLocks): its files are the program's, which it rewrites,
    // removes and clears up. The saved files are the operator's, who may share their folder.
    bool locked;
};

const WorkingFolder kFolders[] = {
    {&Foundation::gAddressBookDir, &WorkingFolderPaths::AddressBook, "[addressbook]", "Addressbook", 2817,
     "The directory of contacts file has been changed to '", true},
    {&Foundation::gDraftsDir, &WorkingFolderPaths::Drafts, "[Drafts]", "Drafts", 0, nullptr, true},
    {&Foundation::gEgcDir, &WorkingFolderPaths::Egc, "[egc]", "Egc", 2818,
     "The directory of saved EGCs has been changed to '", true},
    {&Foundation::gInboxDir, &WorkingFolderPaths::Inbox, "[inbox]", "Inbox", 2819,
     "The directory of inbox has been changed to '", true},
    {&Foundation::gOutboxDir, &WorkingFolderPaths::Outbox, "[outbox]", "Sent items", 2820,
     "The directory of outbox has been changed to '", true},
    {&Foundation::gSavedFilesDir, &WorkingFolderPaths::SavedFiles, "[Saved files]", "Saved files", 0, nullptr, false},
};
constexpr size_t kFolderCount = std::size(kFolders);

// The index each store keeps in its folder, made empty where it is missing.
const struct {
    QString WorkingFolderPaths::*folder;
    const char* name;
} kIndexFiles[] = {
    {&WorkingFolderPaths::Egc, kEgcIndexName},
    {&WorkingFolderPaths::Inbox, kInboxIndexName},
    {&WorkingFolderPaths::Outbox, kOutboxIndexName},
    {&WorkingFolderPaths::AddressBook, "address.dat"},
};

// A look at the disk that failed other than with "not there".
struct LookFailed {
    QString Routine;
    QString Path;
    FileError Error;
};

// What the check found, for its outcome on the window thread.
struct CheckFound {
    std::array<bool, kFolderCount> Moved{};
    // Each folder's failures, then the indexes'.
    std::array<QList<LookFailed>, kFolderCount> FolderFailures;
    QList<LookFailed> IndexFailures;
    FileError DefaultMessages;
    // The folders this copy does not use (another copy holds them, or their locks cannot be made),
    // with what their claims found; and the same by their names, for the jobs after the claims.
    std::array<std::optional<InstanceClaim>, kFolderCount> NotUsed;
    QSet<QString> NotUsedNames;
};

// A folder as the stores' owners name it, so that a folder that does not answer is known by it.
QString Named(const QString& folder) { return CleanPath(NormalizeSeparators(folder)); }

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

// Looks at each folder, makes it where it is missing, and moves one that cannot be made back
// under the data folder. Then claims it for this copy, before anything in it is touched: one that
// another copy holds is left alone.
void SettleFolders(const QString& dataPath, WorkingFolderPaths& settled, FolderInUse& inUse, CheckFound& found,
                   WorkingFolderLocks* locks) {
    for (size_t i = 0; i < kFolderCount; ++i) {
        const WorkingFolder& w = kFolders[i];
        QString& dir = settled.*(w.settled);
        const auto there = [&] {
            FileError err;
            const bool folder = IsExistingFolder(dir, err);
            if (err) found.FolderFailures[i].append({QStringLiteral("CheckDirExists"), dir, err});
            return folder;
        };
        {
            const FolderInUse::Looking looking(inUse, Named(dir));
            if (!there()) MakeFolder(dir);
            if (!there()) {
                // A folder under the data folder whose name differs only in case is the same folder.
                const FolderInUse::Looking back(inUse, Named(AddBackslash(dataPath) + QString::fromLatin1(w.fallback)));
                dir = FindFileNoCase(dataPath, QString::fromLatin1(w.fallback));
                MakeFolder(dir);
                found.Moved[i] = true;
            }
        }
        if (!w.locked) continue;
        const FolderInUse::Looking claiming(inUse, Named(dir));
        const InstanceClaim claim = ClaimWorkingFolder(locks, dir, dataPath);
        // A folder not there even so was told by its look, and its uses fail as ever.
        if (claim.outcome == InstanceClaim::Claimed || claim.error.number == kErrPathNotFound) continue;
        found.NotUsed[i] = claim;
        found.NotUsedNames.insert(Named(dir));
    }
}

void MakeMissingIndexes(const WorkingFolderPaths& settled, FolderInUse& inUse, CheckFound& found) {
    for (const auto& index : kIndexFiles) {
        const QString& folder = settled.*(index.folder);
        if (found.NotUsedNames.contains(Named(folder))) continue;
        const FolderInUse::Looking looking(inUse, Named(folder));
        const QString path = AddBackslash(folder) + QString::fromLatin1(index.name);
        FileError err;
        if (IsExistingFile(path, err)) continue;
        if (err) {
            found.IndexFailures.append({QStringLiteral("CheckFileExists"), path, err});
            continue;
        }
        AppendToFile(NormalizeSeparators(path), {});
    }
}

// What writes of an earlier run left beside their files when they did not finish (a crash, a
// write let go of at its end). The removal spares this run's own writes, so it need not come
// before them. Only the staging files of what the program writes there go: in the data folder its
// own files; in the store folders the stores' files, whatever their names; in the drafts folder
// the messages saved there. A file of another name stays, however it ends ("report.tmp~" saved
// through "All Files").
void RemoveLeftOverStagingFiles(const QString& dataPath, const WorkingFolderPaths& settled, const QString& product,
                                FolderInUse& inUse, const QSet<QString>& notUsed) {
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
    add(dataPath, true);
    for (const QString& folder : {settled.Drafts, settled.Egc, settled.Inbox, settled.Outbox})
        if (!notUsed.contains(Named(folder))) add(folder, false);
    for (const Folder& folder : folders) {
        const FolderInUse::Looking looking(inUse, Named(folder.path));
        RemoveLeftOverStaging(folder.path, [&](const QString& file) {
            return !folder.onlyOwnFiles || IsDataFolderFile(product, file);
        });
    }
}

}  // namespace

void WorkingFoldersCheck::Start(Foundation& f) {
    if (m_started) return;
    m_started = true;
    m_pending = true;
    m_settled = std::make_shared<WorkingFolderPaths>();
    WorkingFolderPaths& checked = *m_settled;
    for (const WorkingFolder& w : kFolders) checked.*(w.settled) = f.*(w.dir);
    const WorkingFolderPaths asChecked = checked;
    auto found = std::make_shared<CheckFound>();
    BackgroundWrite job;
    // What it removes and makes no one uses before it is done: the stores read after it.
    job.ReadersWait = false;
    job.Write = [settled = m_settled, inUse = m_inUse, found, dataPath = f.gConfiguration.DataPath,
                 product = f.gProductName, locks = f.Os.FolderLocks] {
        SettleFolders(dataPath, *settled, *inUse, *found, locks);
        MakeMissingIndexes(*settled, *inUse, *found);
        RemoveLeftOverStagingFiles(dataPath, *settled, product, *inUse, found->NotUsedNames);
        if (!found->NotUsedNames.contains(Named(settled->Drafts))) {
            const FolderInUse::Looking looking(*inUse, Named(settled->Drafts));
            found->DefaultMessages = MoveOlderDefaultMessages(settled->Drafts, dataPath);
        }
        return FileError{};
    };
    job.Receiver = &m_receiver;
    job.Done = [this, &f, found, settled = m_settled, asChecked](const FileError&) {
        for (size_t i = 0; i < kFolderCount; ++i) {
            const WorkingFolder& w = kFolders[i];
            for (const LookFailed& failed : found->FolderFailures[i]) QueueFileErrorBox(f, failed.Routine, failed.Error, failed.Path);
            // A folder the operator named anew meanwhile is the operator's.
            if (f.*(w.dir) != asChecked.*(w.settled)) continue;
            const QString& dir = settled.get()->*(w.settled);
            if (found->Moved[i]) {
                f.*(w.dir) = dir;
                SetIniValue(f, w.key, dir, true);
                if (w.noticeId != 0) QueueMessageBox(f, MlText(f, w.noticeId, w.notice) + dir + "'.", "INFO");
            }
            if (const auto& claim = found->NotUsed[i]) f.FolderClaims.TellNotUsed(dir, *claim);
        }
        for (const LookFailed& failed : found->IndexFailures) QueueFileErrorBox(f, failed.Routine, failed.Error, failed.Path);
        if (const FileError& err = found->DefaultMessages) ReportStartUpFailure(f, err.number, err.description);
        m_pending = false;
        auto waiting = std::move(m_waiting);
        m_waiting.clear();
        for (auto& [receiver, then] : waiting)
            if (receiver && then) then();
    };
    f.Writes.Write(std::move(job));
}

void WorkingFoldersCheck::WhenChecked(QObject* receiver, std::function<void()> then) {
    if (!m_pending) {
        if (then) then();
        return;
    }
    m_waiting.emplace_back(receiver, std::move(then));
}

}  // namespace tidepost
