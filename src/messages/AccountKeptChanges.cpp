/*
 * Keeps the waiting-status changes in the settings store's folder and reads, removes, sets aside
 * and logs beside them. Every file operation is a job queued on the settings store's writer, with
 * a per-data-folder file name. A store with no file, or no data path, makes each call do nothing
 * or report nothing read.
 */
#include "messages/AccountKeptChanges.h"

#include <QCryptographicHash>
#include <memory>

#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "foundation/cErrorLog.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FolderEntries.h"
#include "platform/ISettingsStore.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

// The settings store's folder, as its file names it ("" for a store without files).
QString AccountFolder(const Foundation& f) {
    // No store, or a store that names no file, gives "" and disables every operation below.
    const QString store = f.Os.Settings ? f.Os.Settings->FileOf(f.gProductName) : QString();
    return store.isEmpty() ? QString() : FolderOf(store);
}

// Hands `job` to the settings store's writer with `paths` as the files it changes; `done` on the
// window thread while `receiver` lives. False for a store without files.
bool OnStoreWriter(Foundation& f, QStringList paths, std::function<FileError()> job, QObject* receiver,
                   std::function<void(const FileError&)> done) {
    // The job's own outcome reaches only `done`; the return is just whether the store took the
    // job.
    if (!f.Os.Settings) return false;
    BackgroundWrite write;
    write.Paths = std::move(paths);
    write.Write = std::move(job);
    write.Receiver = receiver;
    write.Done = std::move(done);
    return f.Os.Settings->WriteBeside(std::move(write));
}

}  // namespace

QString AccountKeptChanges::DataFolder() const {
    const QString data = m_f.gConfiguration.DataPath;
    // Normalized and cleaned so that spellings these helpers make equal give the same file name
    // below.
    return data.isEmpty() ? QString() : CleanPath(NormalizeSeparators(data));
}

QString AccountKeptChanges::File() const {
    const QString folder = AccountFolder(m_f);
    const QString data = DataFolder();
    if (folder.isEmpty() || data.isEmpty()) return {};
    // One file a data folder: an account that runs on two keeps each one's apart.
    const QByteArray hash = QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return folder + u'/' + m_f.gProductName + u'-' + QString::fromLatin1(hash) + QStringLiteral(".waiting");
}

QString AccountKeptChanges::FormerFile() const {
    const QString folder = AccountFolder(m_f);
    return folder.isEmpty() ? QString() : folder + u'/' + m_f.gProductName + QStringLiteral(".waiting");
}

void AccountKeptChanges::ReadBoth(QObject* receiver, std::function<void(const Read&)> done) {
    const QString own = File();
    const QString former = FormerFile();
    auto read = std::make_shared<Read>();
    // A missing or unnamed file leaves the optional empty, while an existing but unreadable one
    // gets a value plus its failure, so callers can tell "no file" from "bad file".
    const auto readOne = [](const QString& path, std::optional<QByteArray>& bytes, FileError& failure) {
        if (path.isEmpty() || !IsExistingFile(path)) return;
        bytes.emplace();
        failure = ReadFileBytes(path, *bytes);
    };
    const bool handed = OnStoreWriter(
        m_f, {own, former},
        [own, former, read, readOne] {
            readOne(own, read->Own, read->OwnFailure);
            readOne(former, read->Former, read->FormerFailure);
            // Read failures travel in the Read itself, so the job always reports success and
            // `done` ignores the error.
            return FileError{};
        },
        receiver, [read, done](const FileError&) {
            if (done) done(*read);
        });
    // Not handed over (no store, or the writer refused): `done` runs at once with an empty Read.
    if (!handed && done) done(Read{});
}

bool AccountKeptChanges::Keep(const QByteArray& text, QObject* receiver, std::function<void(const FileError&)> done) {
    const QString file = File();
    if (file.isEmpty()) return false;
    return OnStoreWriter(
        m_f, {file},
        [file, text]() -> FileError {
            if (text.isEmpty()) {
                // Removing a file that is already absent counts as success; after a removal the
                // folder is flushed so the removal itself reaches the disk.
                if (!IsExistingFile(file)) return {};
                if (const FileError err = RemoveFile(file)) return err;
                return FlushFolderOf(file);
            }
            // A first start of the account may not have made its folder yet. The account's own, as
            // its settings are: the lines name addresses and subjects.
            if (const QString folder = FolderOf(file); !IsFolderThere(folder)) (void)MakeFolderPath(folder);
            return WritePrivateFileAtomic(file, text);
        },
        receiver, std::move(done));
}

void AccountKeptChanges::Remove(const QString& file) {
    if (file.isEmpty()) return;
    // Fire-and-forget: no receiver and no callback, so the outcome is not reported.
    OnStoreWriter(
        m_f, {file},
        [file]() -> FileError {
            if (!IsExistingFile(file)) return {};
            if (const FileError err = RemoveFile(file)) return err;
            return FlushFolderOf(file);
        },
        nullptr, {});
}

void AccountKeptChanges::SetAside(const QString& file) {
    if (file.isEmpty()) return;
    const QString aside = file + QStringLiteral(".damaged");
    OnStoreWriter(
        m_f, {file, aside},
        [file, aside]() -> FileError {
            // A leftover aside file is removed first, since RenameNoReplace will not overwrite; if
            // that removal fails, the rename's error is the result, and nobody hears of it.
            if (IsExistingFile(aside)) (void)RemoveFile(aside);
            if (const FileError err = RenameNoReplace(file, aside)) return err;
            return FlushFolderOf(file);
        },
        nullptr, {});
}

void AccountKeptChanges::AddErrorLine(const QString& line) {
    const QString folder = AccountFolder(m_f);
    if (folder.isEmpty()) return;
    const QString log = folder + QStringLiteral("/ErrorLog.txt");
    // Encoded with the program's codec and with control characters made visible, then appended
    // with a CR LF ending.
    const QByteArray bytes = m_f.Os.Codec.Encode(VisibleControls(ErrorLogLine(m_f, line)));
    OnStoreWriter(m_f, {log}, [log, bytes] { return AppendLineToFile(log, bytes, "\r\n"); }, nullptr, {});
}

}  // namespace tidepost
