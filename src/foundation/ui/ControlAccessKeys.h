#pragma once
#include <QChar>
#include <QList>

class QAbstractButton;
class QMenu;
class QMenuBar;
class QWidget;

namespace tidepost {

// Makes the access keys of the menu bar's shown titles unique: in menu order, a title keeps its key
// while no earlier title has it and else gets a free one. Hidden titles lose theirs (the bar would
// still claim them) until a later run finds them shown.
void AssignMenuAccessKeys(QMenuBar* bar, QChar::Script script = QChar::Script_Unknown);

// Gives every item of the menu (submenus' own entries included, separators not) a key no other
// item of it has, in menu order whether shown or hidden: an item keeps its key whatever shows or
// hides around it, and an item that shows later clashes with none. Run whenever texts may have
// changed: before the menu opens.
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
