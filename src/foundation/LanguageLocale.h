#pragma once
#include <QLocale>
#include <QString>

namespace tidepost {

struct Foundation;

// The locale of a language of the program's texts, so that a month written in words reads like
// the text around it: the user's own regional variant where the system's locale speaks that
// language, the language's own otherwise.
QLocale LanguageLocale(int languageId);

// A date and time written with the month in words, "14. March 2025 10:22" in English, in the
// program's current language. The other parts are written as given.
QString DateTimeInWords(const Foundation& f, const QString& day, int month, const QString& year,
                        const QString& hour, const QString& minute);

}  // namespace tidepost
