#include "mainwindow/MainFormFunctionKeys.h"

#include <QAction>

#include "editor/DefaultMessageKeys.h"
#include "foundation/MenuItemNames.h"
#include "mainwindow/MainForm.h"
#include "messages/DefaultMessageLoader.h"
#include "messages/Messages.h"

namespace tidepost {

MainFormFunctionKeys::MainFormFunctionKeys(MainForm& form, DefaultMessageKeys& keys) : m_form(form), m_keys(keys) {
    UpdateFMenu();
}

QString MainFormFunctionKeys::FieldText(const QString& fieldName) const { return m_form.EditorFieldText(fieldName); }

void MainFormFunctionKeys::UpdateFMenu() {
    Messages* m = m_form.MessagesArea();
    if (!m) return;
    const QStringList captions = DefaultMessageCaptions(m->F);
    for (int i = 0; i < captions.size(); ++i)
        if (QAction* item = m_form.findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i)))
            item->setText(captions[i]);
}

QWidget* MainFormFunctionKeys::MainWindow() { return &m_form; }

void MainFormFunctionKeys::LoadDefaultMessage(int n) {
    Messages* m = m_form.MessagesArea();
    if (!m || !m->Editor) return;
    tidepost::LoadDefaultMessage(m->F, *m->Editor, n, &m_form, [this](int key) {
        FunctionKeyForm& setUp = m_keys.Form.get();
        setUp.KeyIndex = static_cast<std::int16_t>(key);
        setUp.ShowForm();
    });
}

void MainFormFunctionKeys::HotListAdd(int id, int parentId) {
    if (m_form.HotList.Add) m_form.HotList.Add(id, parentId);
}

}  // namespace tidepost
