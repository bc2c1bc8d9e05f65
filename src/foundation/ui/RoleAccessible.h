#pragma once
#include <QAccessible>

class QAccessibleInterface;
class QWidget;

namespace tidepost {

// What a screen reader is told of a widget given a role of its own (an alert, a notification):
// the role, and the words the widget shows, as its name and as its text. Qt's plain object for a
// widget carries neither, so a label made a notification was heard as an empty "notification".
// The name is the one given to the widget, else a window's title, else the words it shows. The
// words: a label's or a button's text; a window's or a box's, the texts of the labels it shows;
// the name where it shows none.
QAccessibleInterface* NewRoleAccessible(QWidget* widget, QAccessible::Role role);

}  // namespace tidepost
