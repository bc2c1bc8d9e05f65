#include "platform/ui/FileDialogSetUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>

#include "platform/PathNames.h"

namespace tidepost {

void KeepQtDialogSettingsOffTheDisk() {
    // A path under a device that is no folder: each look fails at once, in memory, and a save
    // cannot make its folder.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, nowhere);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

QString FileDialogFolder(const QString& folder) { return folder.trimmed().isEmpty() ? QDir::homePath() : folder; }

void ProposeFileName(QFileDialog& dialog, const QString& folder, const QString& name) {
    const QString bare = FileNameOf(QString(name).replace(u'\\', u'/'));
    if (bare.isEmpty()) return;
    // Qt looks for a name given as a path where the path says; a bare one in the working folder.
    dialog.selectFile(PathIn(FileDialogFolder(folder), bare));
}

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
