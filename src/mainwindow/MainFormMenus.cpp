#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/MenuItemNames.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/ShownMenuItems.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenuTree.h"
#include "mainwindow/ShellWindows.h"

namespace tidepost {

namespace {

// The menu entry of an item or of a submenu.
void ApplyEntry(QAction* action, const MainMenuEntry& e) {
    action->setObjectName(e.name);
    action->setCheckable(e.checkItem);
    if (!e.shortcut.isEmpty()) action->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
    action->setChecked(e.checked);
    action->setEnabled(e.enabled);
    action->setVisible(e.visible);
}

}  // namespace

// The whole menu definition with design texts; the texts of the language come with the
// window's localisation at load. Commands are connected by the areas that own them.
void MainForm::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("MainMenuBar");
    setMenuBar(bar);

    QHash<QString, QMenu*> menus;
    for (const MainMenuEntry& e : MainMenuTree()) {
        QMenu* owner = menus.value(e.parent);
        QWidget* holder = e.parent.isEmpty() ? static_cast<QWidget*>(bar)
                          : e.parent == PopupParent ? static_cast<QWidget*>(this)
                                                    : owner;
        if (holder == nullptr) continue;  // a parent defined later than its item: not in the table
        if (e.kind == MainMenuEntry::Menu) {
            auto* menu = new QMenu(e.text, holder);
            menu->setObjectName(e.name);
            if (e.parent.isEmpty()) bar->addMenu(menu);
            else if (owner) owner->addMenu(menu);
            ApplyEntry(menu->menuAction(), e);
            menus.insert(e.name, menu);
            // Its items' texts and visibility change at run time: their keys are made unique as it opens.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                AssignMenuItemAccessKeys(menu, AccessKeyScript(m_foundation.Strings.CurrentLanguageId));
            });
        } else {
            // A separator shows no text: some styles would draw its "-" as a section title.
            const bool separator = e.kind == MainMenuEntry::Separator;
            auto* action = new QAction(separator ? QString() : e.text, owner);
            action->setSeparator(separator);
            ApplyEntry(action, e);
            owner->addAction(action);
        }
    }

    const auto item = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    connect(item(MenuItems::mnuExit), &QAction::triggered, this, &MainForm::mnuExit_Click);
    connect(item(MenuItems::TerminalModeMenu), &QAction::triggered, this, &MainForm::TerminalModeMenu_Click);
    connect(item(MenuItems::CommSettings), &QAction::triggered, this, &MainForm::CommSettings_Click);
    connect(item(MenuItems::mnuLanguage), &QAction::triggered, this, &MainForm::mnuLanguage_Click);
    connect(item(MenuItems::mnuAbout), &QAction::triggered, this, &MainForm::mnuAbout_Click);
    ConnectViewAndEditItems();

    for (LinkMenu menu : {LinkMenu::DistressMenu, LinkMenu::LMAlertSetting, LinkMenu::mnuSelectCodePage,
                          LinkMenu::mnuWindows1251Cyrillic, LinkMenu::mnuDos866Cyrillic, LinkMenu::PreferredEastMenu,
                          LinkMenu::PreferredPacificMenu, LinkMenu::PreferredIndianMenu, LinkMenu::PreferredWestMenu,
                          LinkMenu::PreferredNoneMenu})
        m_menuItems.LinkMenus[menu] = findChild<QAction*>(LinkMenuName(menu));

    m_menuItems.Forms = menus.value(MenuItems::mnuForms);
    // The logging switch is set at start-up only; its submenu stays hidden.
    m_menuItems.LogPCComm = item(MenuItems::mnuLogPCComm);
    // The developer menus, the distress-setup items, the unused Forms entries and the rest that
    // are hidden must not act through the accessibility bus either.
    KeepUnreachableMenuItemsDisabled(*this);
}

void MainForm::mnuAbout_Click() {
    AboutTidepost& about = Shell().About.get();
    about.show();
    about.raise();
    about.activateWindow();
    if (HotList.Add) HotList.Add(2064, 0);
}

void MainForm::SetMenuVisible(LinkMenu menu, bool visible) {
    if (QAction* item = m_menuItems.LinkMenus.value(menu)) item->setVisible(visible);
}

void MainForm::SetMenuChecked(LinkMenu menu, bool checked) {
    if (QAction* item = m_menuItems.LinkMenus.value(menu)) item->setChecked(checked);
}

}  // namespace tidepost
