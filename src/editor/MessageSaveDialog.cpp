/*
 * Shows a modal save dialog built from the request and returns the first chosen path. It returns
 * an empty string when the dialog is cancelled or nothing is chosen.
 */
#include <QFileDialog>

#include "editor/IMessageViewerHost.h"

namespace tidepost {

QString ShowMessageSaveDialog(QWidget* owner, const MessageSaveRequest& request) {
    QFileDialog dialog(owner, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // Preselects the first filter only when there is one.
    if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.proposedName);
    dialog.setObjectName("SaveMessageDialog");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace tidepost
