/*
 * Connects the default-message keys to the main window. LoadDefaultMessage loads message n into
 * the editor and opens the key set-up dialog when the loader asks for it. The F-menu refresh
 * copies the default-message captions into the indexed menu items and runs once immediately.
 * Without a message area nothing is connected.
 */
#include "mainwindow/MainFormDefaultMessages.h"

#include <QAction>

#include "editor/DefaultMessageKeys.h"
#include "foundation/MenuItemNames.h"
#include "mainwindow/MainForm.h"
#include "messages/DefaultMessageLoader.h"
#include "messages/Messages.h"

namespace tidepost {

void ConnectDefaultMessages(MainForm& form, DefaultMessageKeys& keys) {
    Messages* m = form.MessagesArea();
    if (!m) return;
    // The stored callbacks capture form and keys by reference, so both must outlive them.
    keys.LoadDefaultMessage = [&form, &keys, m](int n) {
        if (!m->Editor) return;
        LoadDefaultMessage(m->F, *m->Editor, n, &form, [&keys](int key) {
            FunctionKeyForm& setUp = keys.Form.get();
            setUp.KeyIndex = static_cast<std::int16_t>(key);
            setUp.ShowForm();
        });
    };
    const auto update = [&form, m] {
        const QStringList captions = DefaultMessageCaptions(m->F);
        // Captions with no matching menu item are dropped, and items beyond the caption count keep
        // their existing text.
        for (int i = 0; i < captions.size(); ++i)
            if (QAction* item = form.findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i)))
                item->setText(captions[i]);
    };
    keys.Links.UpdateFMenu = update;
    update();
}

}  // namespace tidepost
