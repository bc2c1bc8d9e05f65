#pragma once
#include <QList>

class QAbstractButton;
class QButtonGroup;

namespace tidepost {

// Options of which the operator chooses one, made to work from the keyboard as a group does
// everywhere: Tab and Shift+Tab reach the group at its chosen option (at the first that can take
// the focus when none of them is chosen or the chosen one is disabled or hidden), so a screen
// reader says at once what is chosen. The arrow keys then change the choice, the focus going
// with it: Down and Right to the next option in the group's order, Up and Left to the one before,
// round from the last to the first; disabled and hidden options are passed over. Left to
// itself, Qt keeps the Tab stop on whichever option had the focus last, and its arrows only move
// the focus when they start from an option that is not chosen.
void MakeOptionGroup(const QList<QAbstractButton*>& options);
// The buttons of `group`, in the order they were added.
void MakeOptionGroup(const QButtonGroup& group);

}  // namespace tidepost
