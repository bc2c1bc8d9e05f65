/*
 * Asks the operator, in a modal QFileDialog over the owner, for a file name to save to or for a
 * folder. The path comes back with forward slashes, or empty when the dialog is cancelled or ended
 * without a button. While the dialog runs, a BoxOpenOn marks it as open over the owner's windows.
 */
#include "platform/ui/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>

#include "platform/ui/FileDialogSetUp.h"
#include "platform/ui/OpenBoxes.h"

namespace tidepost {

namespace {

// Closed without a button it answers as Cancel does.
QString Chosen(QWidget* owner, QFileDialog& dialog) {
    int result = QDialog::Rejected;
    {
        // The BoxOpenOn lives only as long as exec does. Leaving this block releases the owner's
        // windows and may run what waited in WhenNoBoxOpen, before the choice is read.
        const BoxOpenOn open(owner, &dialog);
        result = dialog.exec();
    }
    // A dialog rejected by WhenNoBoxOpen ends here, just as a cancel does.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QDir::fromNativeSeparators(dialog.selectedFiles().first());
}

}  // namespace

QString QtFileDialogs::GetSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    QFileDialog dialog(owner, request.Title, FileDialogFolder(request.Folder));
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.Filters);
    // The first filter is the one shown at the start; with no filters, nothing is selected.
    if (!request.Filters.isEmpty()) dialog.selectNameFilter(request.Filters.first());
    dialog.setDefaultSuffix(request.DefaultSuffix);
    ProposeFileName(dialog, request.Folder, request.FileName);
    ShowFileDialogNote(dialog, request.Note);
    return Chosen(owner, dialog);
}

QString QtFileDialogs::GetExistingDirectory(QWidget* owner, const QString& title, const QString& startFolder,
                                           const QString& note) {
    QFileDialog dialog(owner, title, FileDialogFolder(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    ShowFileDialogNote(dialog, note);
    return Chosen(owner, dialog);
}

}  // namespace tidepost
