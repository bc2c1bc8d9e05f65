#include <QAction>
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
