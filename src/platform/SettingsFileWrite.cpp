#include "platform/SettingsFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"

namespace tidepost {

namespace {

// The file holds encoded passwords: the copy is private before a byte goes in, whatever the umask
// (one that takes the owner's write bit away too), and an older, wider file is narrowed by it.
FileError CreatePrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return FileErrorFromErrno(errno);
    const int err = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    ::close(fd);
    return err ? FileErrorFromErrno(err) : FileError{};
}

// The file's content with the stamp of the state it was read in; a missing file reads as empty.
// A file replaced while it was read is read again.
FileError ReadStamped(const QString& path, QByteArray& content, FileStamp& stamp) {
    for (int tries = 1;; ++tries) {
        stamp = StampOfFile(path);
        FileError err = ReadFileBytes(path, content);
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

}  // namespace

FileError WriteSettingsFile(const QString& path, const QList<SettingsChange>& changes, SettingsFileWritten& written) {
    written = {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return WriteFailureAt(path);
    const qsizetype startOver = StartOverAt(changes);
    written.FromSource = startOver < 0;
    QByteArray content;
    if (written.FromSource)
        if (const FileError err = ReadStamped(path, content, written.Source)) return err;

    const QString staging = path + ".tmp~";
    const QByteArray stagingName = QFile::encodeName(staging);
    ::unlink(stagingName.constData());
    FileError err;
    bool empty = false;
    {
        // Made while no file has the copy's name: Qt reads a file again only where its size or
        // time changed, and would otherwise take an earlier copy it keeps for this one.
        QSettings settings(staging, QSettings::IniFormat);
        err = CreatePrivate(staging);
        if (!err && !content.isEmpty()) err = AppendToFile(staging, content);
        if (!err) {
            settings.sync();
            for (qsizetype i = std::max<qsizetype>(startOver, 0); i < changes.size(); ++i) Apply(settings, changes[i]);
            settings.sync();
            if (settings.status() != QSettings::NoError) err = WriteFailureAt(path);
            empty = settings.allKeys().isEmpty();
        }
    }
    if (!err && empty && !(written.FromSource && written.Source.Exists)) {
        // Nothing to keep: a file that was not there stays away, and one whose settings were all
        // removed goes.
        ::unlink(stagingName.constData());
        if (written.FromSource) return {};
        err = RemoveFile(path);
        if (err && err.number != kErrFileNotFound) return err;
        written.Replaced = true;
        written.Now = StampOfFile(path);
        return FlushFolderOf(path);
    }
    if (!err) err = FlushPath(staging);
    if (!err && ::rename(stagingName.constData(), QFile::encodeName(path).constData()) != 0)
        err = FileErrorFromErrno(errno);
    if (err) {
        ::unlink(stagingName.constData());
        return err;
    }
    written.Replaced = true;
    written.Now = StampOfFile(path);
    // Until the folder keeps the new name, a power cut may bring the old file back.
    return FlushFolderOf(path);
}

}  // namespace tidepost
