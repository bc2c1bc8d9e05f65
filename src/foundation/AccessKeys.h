#pragma once
#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

namespace tidepost {

// The access-key letter of a caption (upper case), or a null QChar; "&&" is a plain ampersand.
QChar AccessKeyOf(const QString& caption);
// The caption without its access-key marker.
QString WithoutAccessKey(const QString& caption);
// The caption with its last access-key marker only: a caption joined from two ("&Insert -> &position")
// keeps the key of the part named last.
QString WithLastAccessKeyOnly(const QString& caption);

// The letters access keys are taken from in a language: Cyrillic ones in Russian, where a Latin
// letter cannot be typed with the Russian keyboard layout, Latin ones in every other language.
QChar::Script AccessKeyScript(int languageId);

// The caption with an access key not in `taken`: the one it has when that is free (and of
// `script`), else the first free letter of `script` that begins a word, else any free letter of
// it; the letter joins `taken`. Script_Unknown allows any letter; a caption with no free letter of
// the script takes one of another. With no free letter at all the caption comes back without a key.
QString WithAccessKey(const QString& caption, QSet<QChar>& taken, QChar::Script script = QChar::Script_Unknown);

}  // namespace tidepost
