#pragma once
#include <QList>
#include <QString>

#include "platform/FileError.h"
#include "platform/FileStamp.h"
#include "platform/SettingsChange.h"

namespace tidepost {

// What a write of a settings file started from and left.
struct SettingsFileWritten {
    // The changes were made to the file as it stood (stamped Source when the write read it), not
    // to an empty one.
    bool FromSource = true;
    FileStamp Source;
    // The file was replaced or removed, and stands as Now.
    bool Replaced = false;
    FileStamp Now;
};

// Makes `changes` in the INI file at `path`, written as QSettings writes it, and has the disk keep
// the result: the changes are made through a QSettings of a private scratch copy in the user's
// runtime folder (SettingsScratchFolder), whose own flushes (its lock file's, its save's) thus touch no disk the settings
// are kept on; the result is staged beside the file (private to its owner from its first byte),
// flushed, renamed over the file and its folder flushed, each flush through the flush seam
// (DiskFlush.h). No QSettings of the file's own name is used: Qt's objects of one file share a
// cache whose lock is held through a whole sync, flushes included, so a reader of the file through
// one would wait for this write. Runs on a writer's thread.
FileError WriteSettingsFile(const QString& path, const QList<SettingsChange>& changes, SettingsFileWritten& written);

// The settings in the INI file at `path` as QSettings reads them, with the stamp of the state read
// (a missing file reads as empty): read through a private scratch copy as WriteSettingsFile edits
// one, so that no QSettings of the file's own name is ever made and each read parses the content
// as it is, not a copy Qt's cache kept. Runs on a writer's thread.
FileError ReadSettingsFile(const QString& path, SettingsValues& values, FileStamp& stamp);

// Where WriteSettingsFile makes its scratch copies: the user's runtime folder (RuntimeFolder.h);
// "" where there is none, and the copies are made beside the file.
QString SettingsScratchFolder();

}  // namespace tidepost
