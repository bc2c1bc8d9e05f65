#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "foundation/ui/ShownMenuItems.h"

using namespace tidepost;

namespace {

// A bar with a menu that holds an item and a submenu with an item; a popup menu placed nowhere.
struct Window {
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu("&Tools");
    QAction* item = menu->addAction("Run");
    QMenu* sub = menu->addMenu("More");
    QAction* inner = sub->addAction("Inner");
    QMenu* popup = new QMenu(&window);
    QAction* popupItem = popup->addAction("Open");
    Window() { KeepUnreachableMenuItemsDisabled(window); }

    // Whether the item acts when triggered, as the accessibility bus triggers it.
    static bool Acts(QAction* a) {
        QSignalSpy triggered(a, &QAction::triggered);
        a->trigger();
        return !triggered.isEmpty();
    }
};

TEST(ShownMenuItems, AnItemNobodyCanReachNeitherShowsEnabledNorActs) {
    Window w;
    EXPECT_TRUE(Window::Acts(w.item));
    EXPECT_TRUE(Window::Acts(w.inner));
    EXPECT_TRUE(Window::Acts(w.popupItem)) << "a popup's item is reached when the popup shows";

    w.menu->menuAction()->setVisible(false);
    for (QAction* a : {w.item, w.inner}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        a->setEnabled(true);
        EXPECT_FALSE(a->isEnabled()) << "enabled directly, still out of reach";
        EXPECT_FALSE(Window::Acts(a)) << a->text().toStdString();
    }
    QAction* later = w.sub->addAction("Added later");
    EXPECT_FALSE(Window::Acts(later));

    // A disabled menu keeps what it holds out of reach too.
    w.menu->menuAction()->setVisible(true);
    w.sub->menuAction()->setEnabled(false);
    EXPECT_TRUE(Window::Acts(w.item));
    EXPECT_FALSE(Window::Acts(w.inner));
    EXPECT_FALSE(Window::Acts(later));

    // Reached again, each takes its own state: one disabled meanwhile comes back disabled.
    w.inner->setEnabled(false);
    w.sub->menuAction()->setEnabled(true);
    EXPECT_FALSE(w.inner->isEnabled());
    EXPECT_TRUE(Window::Acts(later));
    w.inner->setEnabled(true);
    EXPECT_TRUE(Window::Acts(w.inner));

    w.item->setVisible(false);
    EXPECT_FALSE(Window::Acts(w.item)) << "a hidden item itself";
    w.item->setVisible(true);
    EXPECT_TRUE(Window::Acts(w.item));
}

}  // namespace

namespace {

// A bar too narrow for its menus once, as a window is before it takes its place, parks the menus
// that did not fit in its overflow menu; that menu keeps them after the bar has grown.
TEST(ShownMenuItems, EveryMenuComesBackAfterTheWindowWasDisabledWhatEverTheBarOnceHeld) {
    QMainWindow window;
    QList<QMenu*> menus;
    QList<QAction*> items;
    for (const char* title : {"&File", "&Edit", "&View", "&Messaging", "&Distress", "&Setup", "&Actions", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        menus.append(menu);
        items.append(menu->addAction("Item"));
        items.append(menu->addMenu("Sub")->addAction("Inner"));
    }
    KeepUnreachableMenuItemsDisabled(window);
    window.resize(60, 200);
    window.show();
    window.menuBar()->adjustSize();
    QCoreApplication::processEvents();
    window.resize(1600, 600);
    QCoreApplication::processEvents();

    // A window shown over it disables it, then gives it back.
    window.setEnabled(false);
    window.setEnabled(true);
    for (QMenu* menu : menus) EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
    for (QAction* item : items) EXPECT_TRUE(Window::Acts(item)) << item->text().toStdString();
}

}  // namespace
