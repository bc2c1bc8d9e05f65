#pragma once
#include <QString>

class QWidget;

namespace tidepost {

struct FileError;
struct Foundation;

// Whether the settings store is redirected into the settings file: on the embedded edition
// (major version 5, suite mask exactly 64), once the start-up checks have read the version.
bool IsAppSettingRedirected(const Foundation& f);

// A per-user setting by application, section and key; `defaultValue` when it is not stored.
// Redirected, it is the settings-file key "[" section "_" key "]" (the application plays no
// part) and an empty value also gives the default.
QString GetAppSetting(Foundation& f, const QString& app, const QString& section, const QString& key,
                      const QString& defaultValue);
// Stores a per-user setting; redirected, it sets the settings-file key and writes the file at once.
// False when it could not be stored; nothing is said: the caller tells it (below).
bool SaveAppSetting(Foundation& f, const QString& app, const QString& section, const QString& key,
                    const QString& value);

// The file that holds the application's per-user settings (the settings file while redirected);
// "" for a store without files.
QString AppSettingFile(Foundation& f, const QString& app);

// Tells that a setting of the application could not be stored: the file error box
// "(<routine>) Error '<number>': <description>." with the store's file, over `owner` (the main
// window when none), queued instead inside a timer tick. A dialog that stores on OK tells it so and
// stays open: closing would let the operator believe the values were kept.
void TellSettingNotStored(Foundation& f, const QString& routine, const QString& app, QWidget* owner = nullptr);

// The same for a writer that no one waits for and that comes back again and again (a window's
// place, a column's width, a counter, a remembered choice): told once an episode of the store's
// failures (Foundation::SettingsStoreFailures), queued for the main window, so that an unwritable
// store is known without a box at every column drag; once a setting is stored again, the next
// failure is told again.
void TellSettingNotStoredOnce(Foundation& f, const QString& routine, const QString& app);
// The same for a write of the store's file that failed after its values were handed over (the store
// writes them in the background, and tells only its first failure after a write that succeeded):
// the file and the failure as the write met it.
void TellSettingsFileNotWrittenOnce(Foundation& f, const QString& routine, const QString& file,
                                    const FileError& error);
// Stores like SaveAppSetting for such a writer, telling a failure with TellSettingNotStoredOnce.
// False when nothing was stored.
bool SaveAppSettingOrTellOnce(Foundation& f, const QString& routine, const QString& app, const QString& section,
                              const QString& key, const QString& value);

}  // namespace tidepost
