#pragma once

namespace tidepost {

// What the program's windows and choices tell a screen reader, from the call on. Qt announces a
// top-level window built on a plain QWidget as a "filler": such a window is announced with its
// title as a dialog when it is made as one, else as a window. Combo boxes are named by their
// caption, not by their current value (ComboBoxAccessible); one-line text boxes are read whole
// (LineEditAccessible) and tell of their focus before their caret. A widget given a role of its
// own (SetAccessibleRole) is announced in it, with the words it shows (RoleAccessible). Tab on a
// window's only Tab stop tells of it again (TabOnTheOnlyStop).
// Calling it again changes nothing.
void InstallWindowRoles();

}  // namespace tidepost
