#pragma once
#include <QString>

class QWidget;

namespace tidepost {

class IFileDialogs;

// Lets the operator pick an existing folder, starting in startFolder (with `note` in the dialog
// saying why it starts there, if anything). The chosen folder's path without a trailing "/" (only
// the root keeps its "/"), or "" when cancelled or when no folder dialog can be shown (`files`
// null).
QString BrowseForFolder(IFileDialogs* files, QWidget* owner, const QString& title, const QString& startFolder,
                        const QString& note);

}  // namespace tidepost
