/*
 * Reads the stored language choice from the per-user settings store and makes it current.
 */
#include "foundation/LanguageSettings.h"

#include <QCoreApplication>

#include "foundation/Foundation.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

QString LanguageSettings::Application() { return QCoreApplication::applicationName(); }

QString ReadLanguageSetting(Foundation& f, const char* key, const QString& defaultValue) {
    return f.Os.Settings->Get(LanguageSettings::Application(), LanguageSettings::Section, key, defaultValue);
}

// Blanks around the number are dropped, so " 1049 " gives 1049; empty text or text that is no
// whole number gives 1033.
int ToLanguageId(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? id : 1033;
}

void ApplyStoredLanguage(Foundation& f) {
    // A missing LangId reads as 1033 and a missing LangName as an empty name.
    f.Strings.SetMlLanguage(ToLanguageId(ReadLanguageSetting(f, "LangId", "1033")),
                            ReadLanguageSetting(f, "LangName", ""));
}

}  // namespace tidepost
