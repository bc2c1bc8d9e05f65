#pragma once
#include <QString>

class QFileDialog;
class QWidget;

namespace tidepost {

// Qt's own dialogs keep what they last showed (a file dialog's folder, side bar and history) in
// QtProject.conf of the home folder, read and written on the window thread as each dialog is made
// and goes, and a file dialog goes back to that folder before the one it is handed: a folder of a
// disk that stopped answering, or a silent home folder, would stop the window. So they keep
// nothing: their settings go to the null device, where nothing is found and nothing kept; and Qt's
// own dialogs are used, not the desktop's, which keep their own. Once, at the start, before any
// dialog.
void KeepQtDialogSettingsOffTheDisk();

// The folder a file dialog is built with: the one given, or the home folder where none is. The
// dialog looks at it, and at the home folder for its side bar, on the window thread as it is made,
// so both must have been found answering first (FileDialogStart.h); it looks at no other.
QString FileDialogFolder(const QString& folder);

// Proposes `name` in the dialog's name box: its last part alone, so that a folder written with it
// never takes the dialog elsewhere, and looked for inside `folder` (FileDialogFolder), never in the
// program's working folder. Nothing for an empty name.
void ProposeFileName(QFileDialog& dialog, const QString& folder, const QString& name);

// Shows `note` (why the dialog starts where it does) in the dialog, below its controls, and as its
// description for a screen reader; a dialog of the desktop's own, which takes no control of
// ours, carries it in its title. Nothing for an empty note.
void ShowFileDialogNote(QFileDialog& dialog, const QString& note);

}  // namespace tidepost
