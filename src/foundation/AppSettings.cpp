#include "foundation/AppSettings.h"

#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "platform/FileError.h"
#include "platform/IMessageBoxes.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {
// The settings store is one writer of its own episode: told once, until a setting is stored again.
const QString kSettingsStoreWriter = QStringLiteral("settings store");

QString RedirectedKey(const QString& section, const QString& key) { return "[" + section + "_" + key + "]"; }
}  // namespace

bool IsAppSettingRedirected(const Foundation& f) { return f.OsMajorVersion == 5 && f.OsSuiteMask == 64; }

QString GetAppSetting(Foundation& f, const QString& app, const QString& section, const QString& key,
                      const QString& defaultValue) {
    if (IsAppSettingRedirected(f)) {
        const QString value = GetIniValue(f, RedirectedKey(section, key));
        return value.isEmpty() ? defaultValue : value;
    }
    return f.Os.Settings->Get(app, section, key, defaultValue);
}

bool SaveAppSetting(Foundation& f, const QString& app, const QString& section, const QString& key,
                    const QString& value) {
    if (IsAppSettingRedirected(f)) {
        // The caller tells a failure: the settings file's own box would say it twice.
        if (SetIniValue(f, RedirectedKey(section, key), value, false) == 0) return false;
        return !WriteIniFileChecked(f);
    }
    if (!f.Os.Settings->Save(app, section, key, value)) return false;
    f.SettingsStoreFailures.Succeeded(kSettingsStoreWriter);
    return true;
}

QString AppSettingFile(Foundation& f, const QString& app) {
    return IsAppSettingRedirected(f) ? GetIniFilePath(f) : f.Os.Settings->FileOf(app);
}

namespace {
MessageBoxRequest SettingNotStoredBox(Foundation& f, const QString& routine, const QString& file,
                                      const FileError& error) {
    MessageBoxRequest box;
    box.text = WithFileErrorText(f, ComposeErrorText(routine, error.number, error.description), error.number,
                                 file.isEmpty() ? QStringLiteral("<Unknown file name>") : file);
    box.title = ErrorTitle(error.number);
    box.buttons = MsgButtons::Ok;
    box.icon = MsgIcon::Critical;
    return box;
}

MessageBoxRequest SettingNotStoredBox(Foundation& f, const QString& routine, const QString& app) {
    const QString file = AppSettingFile(f, app);
    // The store does not say why; what stands at its file now does.
    return SettingNotStoredBox(f, routine, file, WriteFailureAt(file));
}

void TellOnce(Foundation& f, const MessageBoxRequest& box, const QString& file, const FileError& error) {
    const QString text = box.text;
    f.SettingsStoreFailures.Failed(f, kSettingsStoreWriter, error, file, {},
                                   [text](const Foundation&, const FileError&, const QString&, const QStringList&) {
                                       return text;
                                   });
}
}  // namespace

void TellSettingNotStored(Foundation& f, const QString& routine, const QString& app, QWidget* owner) {
    ShowFileErrorBox(f, SettingNotStoredBox(f, routine, app), owner);
}

void TellSettingNotStoredOnce(Foundation& f, const QString& routine, const QString& app) {
    // Queued: these writers run from ticks, reply handlers and the program's end as well.
    const QString file = AppSettingFile(f, app);
    // The store does not say why: the failure of the episode open is this one, else what stands at
    // its file now tells.
    const FileError error =
        f.SettingsStoreFailures.Open() ? f.SettingsStoreFailures.Error() : WriteFailureAt(file);
    TellOnce(f, SettingNotStoredBox(f, routine, file, error), file, error);
}

void TellSettingsFileNotWrittenOnce(Foundation& f, const QString& routine, const QString& file,
                                    const FileError& error) {
    // The store tells only the first failure after a write that succeeded: the episode before is
    // over, whether or not a setting was stored since.
    f.SettingsStoreFailures.Succeeded(kSettingsStoreWriter);
    TellOnce(f, SettingNotStoredBox(f, routine, file, error), file, error);
}

bool SaveAppSettingOrTellOnce(Foundation& f, const QString& routine, const QString& app, const QString& section,
                              const QString& key, const QString& value) {
    if (SaveAppSetting(f, app, section, key, value)) return true;
    TellSettingNotStoredOnce(f, routine, app);
    return false;
}

}  // namespace tidepost
