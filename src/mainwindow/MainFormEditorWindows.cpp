#include "mainwindow/MainFormEditorWindows.h"

#include <QAction>

#include "editor/FunctionKeyForm.h"
#include "foundation/MenuItemNames.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormViewerHost.h"
#include "messages/Messages.h"
#include "mainwindow/WorkAreaParts.h"

namespace tidepost {

void MainForm::ConnectEditorWindows(EditorWindows& windows) {
    DefaultMessageKeys& keys = windows.Keys;
    // The function keys the key map and the language change reach.
    m_workAreaParts->Keys = &keys;
    for (int i = 0; i < 8; ++i) {
        if (QAction* item = findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i))) {
            QObject::connect(item, &QAction::triggered, this, [this, i] {
                int keyCode = 112 + i;
                Form_KeyDown(keyCode, 0);
            });
        }
    }
    if (QAction* setup = findChild<QAction*>(MenuItems::mnuFunctionKeySetup))
        QObject::connect(setup, &QAction::triggered, this, [&keys] { keys.mnuFunctionKeySetup_Click(); });
    windows.KeysHost = std::make_unique<MainFormFunctionKeys>(*this, m_messages, HotList, keys);
    keys.Host = windows.KeysHost.get();

    // The viewer reaches the window and its folder views, and they open messages in it.
    windows.Viewer.Host = m_viewerHost.get();
    if (m_messages) windows.Viewer.Indexes = {&m_messages->InboxStore, &m_messages->EgcStore};
    m_viewer.Viewer = &windows.Viewer;
}

void MainForm::DefaultMessagesRead() {
    DefaultMessageKeys* keys = m_workAreaParts->Keys;
    if (!keys) return;
    // The dialog's list refreshes the menu as well.
    if (FunctionKeyForm* form = keys->Form.loaded(); form && form->IsFormLoaded()) form->UpdateDefaultMessageList();
    else if (keys->Host) keys->Host->UpdateFMenu();
}

}  // namespace tidepost
