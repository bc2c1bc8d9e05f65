/*
 * Keeps the eight default-message keys' texts in memory and hands every read, write and removal of
 * their files to the data disk's writer. Load hands over one read per key, and each outcome fills
 * its key unless a Write or Remove has raised the key's Version since. The outcome that completes
 * all eight tells the main window. Write and Remove change memory at once, and Told reports only
 * failed outcomes, through queued boxes.
 */
#include "foundation/DefaultMessageFiles.h"

#include <cerrno>

#include "foundation/DataFileJobs.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"
#include "platform/FileFacts.h"
#include "platform/FolderEntries.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

QString FileInFolder(int n) { return QString::fromLatin1(kDefaultMessageFolder) + u'/' + DefaultMessageFileName(n); }

}  // namespace

QString DefaultMessageFileName(int n) { return QStringLiteral("DefaultMsg%1.txt").arg(n); }

FileError MoveOlderDefaultMessages(const QString& draftsFolder, const QString& dataFolder) {
    const QString drafts = NormalizeSeparators(draftsFolder);
    FileError err;
    // A drafts folder that is not there holds nothing to move, so that gives no error.
    if (!IsExistingFolder(drafts, err)) return {};
    const QString folder = NormalizeSeparators(AddBackslash(dataFolder) + kDefaultMessageFolder);
    if (!IsExistingFolder(folder, err) && !MakeFolder(folder)) {
        // The description comes from the errno of the failed MakeFolder, or from EACCES where
        // errno is 0; the number is always kErrPathNotFound.
        const FileError made = FileErrorFromErrno(errno ? errno : EACCES);
        return {kErrPathNotFound, made.description.isEmpty() ? QStringLiteral("Path not found") : made.description};
    }
    for (int n = 1; n <= DefaultMessageFiles::kKeys; ++n) {
        const QString from = FindFileNoCase(drafts, DefaultMessageFileName(n));
        if (!IsExistingFile(from)) continue;
        const QString to = FindFileNoCase(folder, DefaultMessageFileName(n));
        // A file already in the data folder is never replaced; the drafts folder's copy of that
        // key stays where it is.
        if (PathExists(to)) continue;
        // The first failed move returns at once, so the keys after it stay in the drafts folder.
        if (const FileError moved = RenameNoReplace(from, to)) return moved;
    }
    return {};
}

DefaultMessageFiles::DefaultMessageFiles(Foundation& f) : m_f(f) {}

// Key n is stored at index n - 1, so key 3 is m_keys[2]; any n outside 1 to 8 gives null.
DefaultMessageFiles::Key* DefaultMessageFiles::KeyOf(int n) { return n >= 1 && n <= kKeys ? &m_keys[size_t(n - 1)] : nullptr; }

const DefaultMessageFiles::Key* DefaultMessageFiles::KeyOf(int n) const {
    return n >= 1 && n <= kKeys ? &m_keys[size_t(n - 1)] : nullptr;
}

void DefaultMessageFiles::Load() {
    for (int n = 1; n <= kKeys; ++n) {
        // The Version at hand-over travels with the read; n runs from 1 to kKeys, so KeyOf never
        // gives null here.
        const quint64 version = KeyOf(n)->Version;
        ReadDataFileLater(m_f, &m_receiver, m_f.gConfiguration.DataPath, FileInFolder(n),
                          [this, n, version](const DataFileRead& read) {
                              Key& key = *KeyOf(n);
                              // Read is set even when a newer change wins, so that Loaded() counts
                              // every outcome.
                              key.Read = true;
                              // Changed after this read was handed over: memory is newer.
                              if (version == key.Version) {
                                  // Any read error leaves the key marked as having no file and
                                  // with empty text.
                                  key.Exists = !read.Error;
                                  key.Text = read.Error ? QString() : m_f.Os.Codec.Decode(read.Bytes);
                              }
                              // The outcome that completes the eighth read finds Loaded() true and
                              // tells the main window, when there is one.
                              if (Loaded() && m_f.Windows.MainForm) m_f.Windows.MainForm->DefaultMessagesRead();
                          });
    }
}

bool DefaultMessageFiles::Loaded() const {
    for (const Key& key : m_keys)
        if (!key.Read) return false;
    return true;
}

bool DefaultMessageFiles::Exists(int n) const {
    const Key* key = KeyOf(n);
    return key && key->Exists;
}

QString DefaultMessageFiles::Text(int n) const {
    const Key* key = KeyOf(n);
    return key ? key->Text : QString();
}

void DefaultMessageFiles::Write(int n, const QString& text) {
    Key* key = KeyOf(n);
    if (!key) return;
    // Raising Version first makes any read of this key still on its way leave the new text alone.
    ++key->Version;
    key->Exists = true;
    key->Text = text;
    ChangeDataFileLater(
        m_f, &m_receiver, m_f.gConfiguration.DataPath, FileInFolder(n),
        [content = m_f.Os.Codec.Encode(text)](const QString& path) -> FileError {
            // The folder is made one level deep where it is missing.
            const QString folder = FolderOf(path);
            // When the folder cannot be made, the outcome is kErrPathNotFound and no write is
            // tried.
            if (!IsFolderThere(folder) && !MakeFolder(folder))
                return {kErrPathNotFound, QStringLiteral("Path not found")};
            return WriteFileAtomic(path, content);
        },
        [this](const QString& path, const FileError& err) { Told(path, err, false); });
}

bool DefaultMessageFiles::Remove(int n) {
    Key* key = KeyOf(n);
    // A key with no file, or an n outside 1 to 8, hands nothing to the writer and gives false.
    if (!key || !key->Exists) return false;
    ++key->Version;
    key->Exists = false;
    key->Text.clear();
    RemoveDataFileLater(m_f, &m_receiver, m_f.gConfiguration.DataPath, FileInFolder(n),
                        [this](const QString& path, const FileError& err) { Told(path, err, true); });
    return true;
}

void DefaultMessageFiles::Told(const QString& path, const FileError& err, bool removal) {
    // A success needs no word; only failures are told.
    if (!err) return;
    // The key keeps what the operator did in memory; the disk did not take it.
    if (removal) QueueMessageBox(m_f, MlText(m_f, 2643, "Error, file could not be deleted"), MlText(m_f, 2544, "Error"));
    else QueueFileErrorBox(m_f, QStringLiteral("cDefaultMessage.CreateMessage"), err, path);
}

}  // namespace tidepost
