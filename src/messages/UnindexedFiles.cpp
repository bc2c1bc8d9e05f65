#include "messages/UnindexedFiles.h"

#include <QSet>
#include <QStringList>
#include <memory>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/WorkingFolderClaims.h"
#include "foundation/WorkingFolders.h"
#include "foundation/cErrorLog.h"
#include "messages/MessageFileNames.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FolderEntries.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

const QString kProcedure = QStringLiteral("RecoverUnindexedFiles");
// The box names no more files than a reader takes in; the error log names them all.
constexpr qsizetype kFilesNamedInTheBox = 10;

QString MarkTail() { return UnindexedMarkPath(QString()); }

QString Failure(const QString& path, const FileError& err) {
    return ComposeErrorText(kProcedure, err.number, err.description) + " " + path;
}

// The files the index's lines name, in small letters: a name is matched without regard to case.
FileError ReadIndexedNames(const QString& index, QSet<QString>& indexed) {
    FileLineReader lines(index);
    if (const FileError err = lines.Open()) return err;
    return lines.ForEachLine([&](QByteArrayView text, qint64, qint64) {
        indexed.insert(QString::fromLatin1(LastField(text, ':')).toLower());
        return false;
    });
}

// False where the file is still there.
bool Remove(const QString& path, UnindexedFiles& found) {
    const FileError err = RemoveFile(path);
    if (!err || err.number == kErrFileNotFound) return true;
    found.Failures.append(Failure(path, err));
    return false;
}

void RecoverFolder(const IndexedFolder& store, UnindexedFiles& found) {
    const QString base = store.Folder.endsWith(u'/') ? store.Folder : store.Folder + u'/';
    QStringList names;
    QSet<QString> folders;
    if (const FileError err = ListFolderNames(store.Folder, names, &folders)) {
        found.Failures.append(Failure(store.Folder, err));
        return;
    }
    // In the order a reader looks for them.
    names.sort();
    const QString indexName = StoreIndexName(store.Ext);
    QString index;
    for (const QString& name : names)
        if (name.compare(indexName, Qt::CaseInsensitive) == 0 && (index.isEmpty() || name == indexName)) index = name;
    // Without its index every text counts as unindexed; with one that cannot be read, none can be
    // told from the others and the folder is left alone.
    QSet<QString> indexed;
    if (!index.isEmpty())
        if (const FileError err = ReadIndexedNames(base + index, indexed)) {
            found.Failures.append(Failure(base + index, err));
            return;
        }

    const QSet<QString> present(names.cbegin(), names.cend());
    const QString tail = MarkTail();
    QSet<QString> settled;  // files whose mark has decided their fate
    for (const QString& mark : names) {
        if (!mark.endsWith(tail)) continue;
        // Only this store's own marks: another store may share the folder, with another index.
        const QString file = mark.chopped(tail.size());
        if (!IsMessageFileName(file, store.Ext)) continue;
        if (present.contains(file) && !indexed.contains(file.toLower()) && AreOneFile(base + file, base + mark)) {
            // The file goes first: a crash between the two leaves a mark without a file, which the
            // next start removes, never a file without its mark, which it would keep. A file that
            // cannot be removed keeps its mark, for the next start to try again.
            settled.insert(file);
            if (!Remove(base + file, found)) continue;
            found.Removed.append(base + file);
        }
        Remove(base + mark, found);
    }
    for (const QString& name : names)
        if (!settled.contains(name) && !folders.contains(name) && IsMessageFileName(name, store.Ext) &&
            !indexed.contains(name.toLower()))
            found.Unindexed.append(base + name);
}

QString NamedInTheBox(const QStringList& files) {
    QStringList named = files.mid(0, kFilesNamedInTheBox);
    if (files.size() > kFilesNamedInTheBox) named.append(QStringLiteral("..."));
    return named.join(QStringLiteral(", "));
}

}  // namespace

UnindexedFiles RecoverUnindexedFiles(const QList<IndexedFolder>& folders) {
    UnindexedFiles found;
    for (const IndexedFolder& folder : folders) RecoverFolder(folder, found);
    return found;
}

void UnindexedFilesCheck::Start(Foundation& f) {
    if (m_started) return;
    m_started = true;
    // The folders as the start's look at them settles them on the writer, before this runs there;
    // where none is on its way, as the settings name them now.
    const std::shared_ptr<const WorkingFolderPaths> settled =
        f.WorkingFolders.Pending() ? f.WorkingFolders.SettledOnTheWriter() : nullptr;
    const WorkingFolderPaths now{{}, {}, f.gEgcDir, f.gInboxDir, {}, {}};
    if (!settled && now.Inbox.isEmpty() && now.Egc.isEmpty()) return;
    m_pending = true;
    auto found = std::make_shared<UnindexedFiles>();
    BackgroundWrite write;
    // Its removals are of files no one else uses before it is done: stores wait for it, and the
    // indexes it reads need not hold their readers.
    write.ReadersWait = false;
    write.Write = [settled, now, inUse = f.WorkingFolders.InUse(), found, locks = f.Os.FolderLocks,
                   dataPath = f.gConfiguration.DataPath] {
        const WorkingFolderPaths& folders = settled ? *settled : now;
        for (const IndexedFolder& store : {IndexedFolder{NormalizeSeparators(folders.Inbox), QStringLiteral("in")},
                                           IndexedFolder{NormalizeSeparators(folders.Egc), QStringLiteral("egc")}}) {
            if (store.Folder.isEmpty()) continue;
            // A folder that does not answer holds the writer here: the notice names it.
            const FolderInUse::Looking looking(*inUse, CleanPath(store.Folder));
            // What another copy left unindexed there may be its store under way: its files are its
            // own. A folder not there is looked at as ever, for its failure in the error log.
            const InstanceClaim claim = ClaimWorkingFolder(locks, store.Folder, dataPath);
            if (claim.outcome != InstanceClaim::Claimed && claim.error.number != kErrPathNotFound) continue;
            const UnindexedFiles one = RecoverUnindexedFiles({store});
            found->Removed += one.Removed;
            found->Unindexed += one.Unindexed;
            found->Failures += one.Failures;
        }
        return FileError{};
    };
    write.Receiver = &m_receiver;
    write.Done = [this, &f, found](const FileError&) {
        m_pending = false;
        cErrorLog& log = ErrorLog(f);
        for (const QString& failure : found->Failures) log.AddLine(failure);
        if (!found->Removed.isEmpty())
            log.AddLine("(" + kProcedure + ") Stored without their index line; removed, to be stored again from the "
                        "transceiver: " + found->Removed.join(QStringLiteral(", ")));
        if (found->Unindexed.isEmpty()) return;
        log.AddLine("(" + kProcedure + ") In no index line, kept: " + found->Unindexed.join(QStringLiteral(", ")));
        QueueMessageBox(f,
                        FormatMlString(MlText(f, 4180,
                                              "These stored texts are named in no index, so the program does not "
                                              "show them. They are kept, since the transceiver may no longer hold "
                                              "them: %0"),
                                       {NamedInTheBox(found->Unindexed)}),
                        MlText(f, 12, "Info"));
    };
    f.Writes.Write(std::move(write));
}

}  // namespace tidepost
