#pragma once
#include <QString>

class QFileDialog;
class QWidget;

namespace tidepost {

// The folder a file dialog is built with: the one given, or the home folder where none is. A
// dialog built without one goes to the folder it last showed, or the working folder, and looks at
// it at once on the window thread; that may be a folder of the data disk that does not answer.
QString FileDialogFolder(const QString& folder);

// Shows `note` (why the dialog starts where it does) in the dialog, below its controls, and as its
// description for a screen reader; a dialog of the desktop's own, which takes no control of
// ours, carries it in its title. Nothing for an empty note.
void ShowFileDialogNote(QFileDialog& dialog, const QString& note);

}  // namespace tidepost
