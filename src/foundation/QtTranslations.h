#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

namespace tidepost {

class MlStrings;

// Qt's own texts (the file and print dialogs, the context menus of text fields) in the language of
// the program's texts, from the translations Qt installs with the system ("qtbase_ru.qm").
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the translations of the language in the application, in place of those it had;
    // English needs none. False when the language's translations are not installed: Qt's texts
    // then stay English.
    bool Follow(int languageId);
    // Follows the language of the program's texts: now, and at each announced change (the start
    // announces the stored language, the language dialog the chosen one). `strings` outlives this.
    void FollowLanguageOf(MlStrings& strings);
    // Where Qt's translations are looked for; the system's folder unless a test names another.
    QString Folder;

private:
    int m_languageId = 1033;
    std::unique_ptr<QTranslator> m_translator;
    // The connection to the announcements; it goes with this object.
    std::unique_ptr<QObject> m_following;
};

}  // namespace tidepost
