/*
 * Asks IFileDialogs for a folder and strips trailing slashes from the answer, so "/data/logs//"
 * becomes "/data/logs" while "/" stays as it is.
 */
#include "config/ui/FolderChooser.h"

#include "platform/IFileDialogs.h"

namespace tidepost {

QString BrowseForFolder(IFileDialogs* files, QWidget* owner, const QString& title, const QString& startFolder,
                        const QString& note) {
    if (files == nullptr) return {};
    QString path = files->GetExistingDirectory(owner, title, startFolder, note);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace tidepost
