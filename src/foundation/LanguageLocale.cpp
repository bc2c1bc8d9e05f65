/*
 * Picks a locale for the current text language and writes a date with the month named in that
 * locale, filling a translatable pattern.
 */
#include "foundation/LanguageLocale.h"

#include "foundation/Foundation.h"
#include "foundation/MlText.h"

namespace tidepost {

// Only 1049 (Russian) and 1036 (French) are told apart; every other id gives English.
QLocale LanguageLocale(int languageId) {
    QLocale::Language language = QLocale::English;
    if (languageId == 1049) language = QLocale::Russian;
    else if (languageId == 1036) language = QLocale::French;
    // A British English system locale with an English id is returned as is, so its own month names
    // are kept.
    const QLocale system = QLocale::system();
    return system.language() == language ? system : QLocale(language);
}

QString DateTimeInWords(const Foundation& f, const QString& day, int month, const QString& year,
                        const QString& hour, const QString& minute) {
    const QString monthName = LanguageLocale(f.Strings.CurrentLanguageId).monthName(month, QLocale::LongFormat);
    return FormatMlString(MlText(f, 4121, "%0. %1 %2 %3:%4"), {day, monthName, year, hour, minute});
}

}  // namespace tidepost
