#include "platform/ui/FileDialogSetUp.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace tidepost {

QString FileDialogFolder(const QString& folder) { return folder.trimmed().isEmpty() ? QDir::homePath() : folder; }

void ShowFileDialogNote(QFileDialog& dialog, const QString& note) {
    if (note.isEmpty()) return;
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) {
        dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" - ") + note);
        return;
    }
    auto* label = new QLabel(note, &dialog);
    label->setObjectName(QStringLiteral("DialogNote"));
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    dialog.setAccessibleDescription(note);
}

}  // namespace tidepost
