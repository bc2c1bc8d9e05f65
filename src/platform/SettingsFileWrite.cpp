#include "platform/SettingsFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/DiskUse.h"
#include "platform/FolderEntries.h"
#include "platform/RuntimeFolder.h"

namespace tidepost {

namespace {

// The file's content with the stamp of the state it was read in; a missing file reads as empty.
// A file replaced while it was read is read again.
FileError ReadStamped(const QString& path, QByteArray& content, FileStamp& stamp) {
    for (int tries = 1;; ++tries) {
        stamp = StampOfFile(path);
        FileError err = ReadFileBytesFollowingLinks(path, content);
        if (err.number == kErrFileNotFound) err = {};
        if (err) return err;
        if (tries == 3 || StampOfFile(path).SameState(stamp)) return {};
    }
}

void Apply(QSettings& settings, const SettingsChange& change) {
    switch (change.What) {
    case SettingsChange::Kind::Set: settings.setValue(change.Key, change.Value); return;
    case SettingsChange::Kind::RemoveKey: settings.remove(change.Key); return;
    case SettingsChange::Kind::RemoveAll: settings.clear(); return;
    }
}

std::atomic<quint64> gLastScratch{0};

// A copy of `content` only its owner may read, under a name no other copy has, in
// SettingsScratchFolder: so the flushes QSettings makes of its copy (its lock file, its save)
// touch no disk the settings are kept on. Beside `path` where there is no such folder.
FileError MakeScratch(const QString& path, const QByteArray& content, QString& scratch) {
    QString folder = SettingsScratchFolder();
    if (folder.isEmpty()) folder = QFileInfo(path).absolutePath();
    for (int tries = 0; tries < 100; ++tries) {
        scratch = folder + u'/' + QFileInfo(path).fileName() + u'.' + QString::number(::getpid()) + u'-' +
                  QString::number(++gLastScratch) + QStringLiteral(".tmp~");
        NoteDiskUse("SettingsScratch", scratch);
        const int fd = ::open(QFile::encodeName(scratch).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return FileErrorFromErrno(errno);
        }
        FileError err = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? FileError{} : FileErrorFromErrno(errno);
        for (qsizetype done = 0; !err && done < content.size();) {
            const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
            if (n >= 0) done += n;
            else if (errno != EINTR) err = FileErrorFromErrno(errno);
        }
        if (::close(fd) != 0 && !err) err = FileErrorFromErrno(errno);
        if (err) ::unlink(QFile::encodeName(scratch).constData());
        return err;
    }
    return FileErrorFromErrno(EEXIST);
}

// `content` with the changes from `first` on made through a QSettings of a scratch copy, as
// QSettings writes the file; `empty` when no setting is left.
FileError Edit(const QString& path, QByteArray& content, const QList<SettingsChange>& changes, qsizetype first,
               bool& empty) {
    QString scratch;
    if (const FileError err = MakeScratch(path, content, scratch)) return err;
    FileError err;
    {
        NoteDiskUse("SettingsScratch", scratch);
        QSettings settings(scratch, QSettings::IniFormat);
        for (qsizetype i = first; i < changes.size(); ++i) Apply(settings, changes[i]);
        settings.sync();
        // A line it cannot read (a file edited by hand) is a FormatError, yet the copy is written,
        // without that line: only a copy it could not write fails the write, or no setting could
        // be saved again until someone mended the file.
        if (settings.status() == QSettings::AccessError) err = WriteFailureAt(path);
        empty = settings.allKeys().isEmpty();
    }
    if (!err) err = ReadFileBytes(scratch, content);
    ::unlink(QFile::encodeName(scratch).constData());
    return err;
}

}  // namespace

FileError ReadSettingsFile(const QString& path, SettingsValues& values, FileStamp& stamp) {
    values.clear();
    NoteDiskUse("ReadSettingsFile", path);
    QByteArray content;
    if (const FileError err = ReadStamped(path, content, stamp)) return err;
    if (content.isEmpty()) return {};
    QString scratch;
    if (const FileError err = MakeScratch(path, content, scratch)) return err;
    {
        NoteDiskUse("SettingsScratch", scratch);
        const QSettings settings(scratch, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
    }
    ::unlink(QFile::encodeName(scratch).constData());
    return {};
}

QString SettingsScratchFolder() {
    // Asked once: the folder does not change while the program runs, and Qt warns at each asking
    // where it has to make one up.
    static const QString folder = UserRuntimeFolder();
    return folder;
}

FileError WriteSettingsFile(const QString& path, const QList<SettingsChange>& changes, SettingsFileWritten& written) {
    written = {};
    NoteDiskUse("WriteSettingsFile", path);
    if (!MakeFolderPath(QFileInfo(path).absolutePath())) return WriteFailureAt(path);
    const qsizetype startOver = StartOverAt(changes);
    written.FromSource = startOver < 0;
    QByteArray content;
    if (written.FromSource)
        if (const FileError err = ReadStamped(path, content, written.Source)) return err;

    bool empty = false;
    if (const FileError err = Edit(path, content, changes, std::max<qsizetype>(startOver, 0), empty)) return err;
    if (empty && !(written.FromSource && written.Source.Exists)) {
        // Nothing to keep: a file that was not there stays away, and one whose settings were all
        // removed goes.
        if (written.FromSource) return {};
        const FileError err = RemoveFile(path);
        if (err && err.number != kErrFileNotFound) return err;
        written.Replaced = true;
        written.Now = StampOfFile(path);
        return FlushFolderOf(path);
    }
    // Staged private to its owner, flushed, renamed over the file and its folder flushed: until
    // the folder keeps the new name, a power cut may bring the old file back.
    if (const FileError err = WritePrivateFileAtomic(path, content)) return err;
    written.Replaced = true;
    written.Now = StampOfFile(path);
    return {};
}

}  // namespace tidepost
