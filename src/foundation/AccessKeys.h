#pragma once
#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class QAbstractButton;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace tidepost {

// The access-key letter of a caption (upper case), or a null QChar; "&&" is a plain ampersand.
QChar AccessKeyOf(const QString& caption);
// The caption without its access-key marker.
QString WithoutAccessKey(const QString& caption);

// The letters access keys are taken from in a language: Cyrillic ones in Russian, where a Latin
// letter cannot be typed with the Russian keyboard layout, Latin ones in every other language.
QChar::Script AccessKeyScript(int languageId);

// The caption with an access key not in `taken`: the one it has when that is free (and of
// `script`), else the first free letter of `script` that begins a word, else any free letter of
// it; the letter joins `taken`. Script_Unknown allows any letter; a caption with no free letter of
// the script takes one of another. With no free letter at all the caption comes back without a key.
QString WithAccessKey(const QString& caption, QSet<QChar>& taken, QChar::Script script = QChar::Script_Unknown);

// Makes the access keys of the menu bar's shown titles unique: in menu order, a title keeps its key
// while no earlier title has it and else gets a free one. Hidden titles lose theirs (the bar would
// still claim them) until a later run finds them shown.
void AssignMenuAccessKeys(QMenuBar* bar, QChar::Script script = QChar::Script_Unknown);

// Gives every item of the menu (submenus' own entries included, separators not) a key no other
// item of it has: the shown items first, in menu order, then the hidden ones, so an item that
// shows later clashes with none. Run whenever texts or visibility may have changed: before the
// menu opens.
void AssignMenuItemAccessKeys(QMenu* menu, QChar::Script script = QChar::Script_Unknown);

// Gives the controls (buttons, and labels that lead to a buddy), in the order given, access keys
// that clash with no other control of their window: the titles of its menu bar, its labels with a
// buddy, its frames and its other buttons keep theirs. Run after every change of the captions (a
// language change puts back the table's texts).
void AssignControlAccessKeys(QWidget* window, const QList<QWidget*>& controls,
                             QChar::Script script = QChar::Script_Unknown);
// The same for buttons only.
void AssignAccessKeys(QWidget* window, const QList<QAbstractButton*>& buttons,
                      QChar::Script script = QChar::Script_Unknown);

}  // namespace tidepost
