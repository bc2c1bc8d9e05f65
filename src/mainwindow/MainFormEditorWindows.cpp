#include "mainwindow/MainFormEditorWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "foundation/MenuItemNames.h"
#include "link/CommonDialogs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainFormViewerHost.h"

namespace tidepost {

void ConnectEditorWindows(MainForm& form, EditorWindows& windows) {
    DefaultMessageKeys& keys = windows.Keys;
    form.SetFunctionKeys(&keys);
    for (int i = 0; i < 8; ++i) {
        if (QAction* item = form.findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i))) {
            QObject::connect(item, &QAction::triggered, &form, [&form, i] {
                int keyCode = 112 + i;
                form.Form_KeyDown(keyCode, 0);
            });
        }
    }
    if (QAction* setup = form.findChild<QAction*>(MenuItems::mnuFunctionKeySetup))
        QObject::connect(setup, &QAction::triggered, &form, [&keys] { keys.mnuFunctionKeySetup_Click(); });
    windows.KeysHost = std::make_unique<MainFormFunctionKeys>(form, keys);
    keys.Host = windows.KeysHost.get();

    // The viewer reaches the window and its folder views, and they open messages in it.
    windows.Viewer.Host = &form.ViewerHost();
    form.Viewer = &windows.Viewer;
}

QString MainForm::EditorFieldText(const QString& name) const {
    // The body's plain text or a field's text.
    const QWidget* control = findChild<QWidget*>(name);
    if (!control) return {};
    const QVariant plain = control->property("plainText");
    return plain.isValid() ? plain.toString() : control->property("text").toString();
}

IMessageViewerHost& MainForm::ViewerHost() { return *m_viewerHost; }

void MainForm::ApplyViewerTextSize(int size) {
    if (Viewer && Viewer->Form.isLoaded()) Viewer->Form.loaded()->ApplyTextSize(size);
}

}  // namespace tidepost
