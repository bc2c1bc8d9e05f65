#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// The language choice, stored per user under the executable's name, section "MultiLang".
// These keys always live in the per-user settings store, never in the settings file: the start
// reads them before the settings file is loaded.
struct LanguageSettings {
    static constexpr const char* Section = "MultiLang";
    // The executable's name without its extension.
    static QString Application();
};

// The stored value of a key of the language choice, or the default.
QString ReadLanguageSetting(Foundation& f, const char* key, const QString& defaultValue);
// A stored id that is no whole number counts as English.
int ToLanguageId(const QString& text);

// Makes the language stored by the last confirmed choice current, without announcing it.
void ApplyStoredLanguage(Foundation& f);

}  // namespace tidepost
