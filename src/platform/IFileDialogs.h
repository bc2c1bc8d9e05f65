#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace tidepost {

// What the save dialog offers.
struct SaveFileRequest {
    QString Title;
    QString Folder;           // where the dialog starts
    QString FileName;         // the name it proposes
    QString DefaultSuffix;    // added to a name typed without one
    QStringList Filters;      // e.g. "All Files, (*.*) (*)"; the first one selected
    QString Note;             // why it starts where it does, shown in the dialog ("" for none)
};

// The system's file dialogs. They ask before replacing an existing file.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The chosen path with "/" separators; "" when cancelled.
    virtual QString GetSaveFileName(QWidget* owner, const SaveFileRequest& request) = 0;
    // A folder chosen among the existing ones (folders only shown), starting in startFolder, with
    // `note` (why it starts there) shown in the dialog; its path with "/" separators, or "" when
    // cancelled.
    virtual QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& startFolder,
                                         const QString& note) = 0;
};

}  // namespace tidepost
