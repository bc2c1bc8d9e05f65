/*
 * Implements IFileDialogs with QFileDialog. Each call blocks in the dialog's own event loop until
 * the dialog closes.
 */
#pragma once
#include "platform/IFileDialogs.h"

namespace tidepost {

// QFileDialog, modal over its owner.
class QtFileDialogs : public IFileDialogs {
public:
    QString GetSaveFileName(QWidget* owner, const SaveFileRequest& request) override;
    QString GetExistingDirectory(QWidget* owner, const QString& title, const QString& startFolder,
                                 const QString& note) override;
};

}  // namespace tidepost
