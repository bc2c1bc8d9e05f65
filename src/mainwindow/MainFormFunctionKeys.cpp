/*
 * Adapts the main window to the function keys' host interface. Captions of the mnuF items come
 * from the stored default messages, and an F-key load goes into the message area's editor. A
 * callback lets the loader open the set-up form at a given key's index. The constructor writes the
 * captions once, and every method that needs the message area returns at once without it.
 */
#include "mainwindow/MainFormFunctionKeys.h"

#include <QAction>

#include "editor/DefaultMessageKeys.h"
#include "foundation/MenuItemNames.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/MainFormEditor.h"
#include "messages/DefaultMessageLoader.h"
#include "messages/Messages.h"

namespace tidepost {

MainFormFunctionKeys::MainFormFunctionKeys(QWidget& window, Messages* messages, const HotListHooks& hotList,
                                           DefaultMessageKeys& keys)
    : m_window(window), m_messages(messages), m_hotList(hotList), m_keys(keys) {
    UpdateFMenu();
}

QString MainFormFunctionKeys::FieldText(const QString& fieldName) const { return EditorFieldText(m_window, fieldName); }

void MainFormFunctionKeys::UpdateFMenu() {
    Messages* m = m_messages;
    if (!m) return;
    // One item is looked up per caption index. Items that are missing are skipped, and items
    // beyond the caption count keep their text.
    const QStringList captions = DefaultMessageCaptions(m->F);
    for (int i = 0; i < captions.size(); ++i)
        if (QAction* item = m_window.findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i)))
            item->setText(captions[i]);
}

QWidget* MainFormFunctionKeys::MainWindow() { return &m_window; }

void MainFormFunctionKeys::LoadDefaultMessage(int n) {
    Messages* m = m_messages;
    if (!m || !m->Editor) return;
    // The callback stores the key index as the set-up form's 16-bit KeyIndex, then shows the form.
    tidepost::LoadDefaultMessage(m->F, *m->Editor, n, &m_window, [this](int key) {
        FunctionKeyForm& setUp = m_keys.Form.get();
        setUp.KeyIndex = static_cast<std::int16_t>(key);
        setUp.ShowForm();
    });
}

void MainFormFunctionKeys::HotListAdd(int id, int parentId) {
    if (m_hotList.Add) m_hotList.Add(id, parentId);
}

}  // namespace tidepost
