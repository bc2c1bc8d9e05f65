#include <QAction>

#include "foundation/MenuItemNames.h"
#include "mainwindow/MainForm.h"

namespace tidepost {

// The View menu's editor and compact-mode items and the Edit menu's clipboard items, as the menu
// tree built them: their commands and hot-list rows.
void MainForm::ConnectViewAndEditItems() {
    const auto item = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    QAction* editor = item(MenuItems::mnuViewEditor);
    m_menuItems.ViewDistressEditor = item(MenuItems::mnuViewDistressEditor);
    m_menuItems.CompactMode = item(MenuItems::mnuCompactMode);
    m_menuItems.Cut = item(MenuItems::mnuCut);
    m_menuItems.Copy = item(MenuItems::mnuCopy);
    m_menuItems.Paste = item(MenuItems::mnuPaste);
    // "E&ditor" and "&Distress Message Editor" run the view buttons' commands.
    connect(editor, &QAction::triggered, this, [this] { WorkArea().EditorButton_Click(); });
    connect(m_menuItems.ViewDistressEditor, &QAction::triggered, this, [this] { WorkArea().DistressEditorButton_Click(); });
    connect(m_menuItems.CompactMode, &QAction::triggered, this, [this](bool checked) {
        // The menu has already moved the check mark; the command itself decides it.
        m_menuItems.CompactMode->setChecked(!checked);
        mnuCompactMode_Click();
    });
    HotListCommands.Set(2001, [this] { WorkArea().EditorButton_Click(); });
    HotListCommands.Set(2002, [this] { WorkArea().DistressEditorButton_Click(); });
    HotListCommands.Set(2011, [this] { mnuCompactMode_Click(); });
}

}  // namespace tidepost
