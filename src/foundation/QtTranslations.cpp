#include "foundation/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include "foundation/MlStrings.h"

namespace tidepost {

namespace {

// The file name's language part of Qt's translations; "" for a language whose texts are Qt's own.
QString QtLanguageOf(int languageId) {
    switch (languageId) {
    case 1036: return QStringLiteral("fr");
    case 1049: return QStringLiteral("ru");
    default: return {};
    }
}

}  // namespace

QtTranslations::QtTranslations() : Folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

// The translator removes itself from the application as it goes.
QtTranslations::~QtTranslations() { m_following.reset(); }

bool QtTranslations::Follow(int languageId) {
    const QString language = QtLanguageOf(languageId);
    // Asked again for the same language (every window follows each change): tried once is enough.
    if (languageId == m_languageId) return m_translator || language.isEmpty();
    m_languageId = languageId;
    m_translator.reset();
    if (language.isEmpty()) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + language, Folder)) {
        qWarning("Qt's own texts stay English: qtbase_%s.qm was not found in %s", qPrintable(language),
                 qPrintable(Folder));
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

void QtTranslations::FollowLanguageOf(MlStrings& strings) {
    m_following = std::make_unique<QObject>();
    // The announcer sets the id before it announces; the id is read then, as every window does.
    QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged, m_following.get(),
                     [this, &strings](int, const QString&) { Follow(strings.CurrentLanguageId); });
    Follow(strings.CurrentLanguageId);
}

}  // namespace tidepost
