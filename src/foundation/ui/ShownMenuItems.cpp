#include "foundation/ui/ShownMenuItems.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

namespace tidepost {

namespace {

// Each item gets a group of its own: a disabled group disables its items and keeps them from
// acting even when triggered or enabled directly, and gives each back its own state when it is
// enabled again.
constexpr char kGateName[] = "tidepostMenuItemGate";

class MenuItemGate final : public QObject {
public:
    explicit MenuItemGate(QWidget& window) : QObject(&window) {
        for (QMenuBar* bar : window.findChildren<QMenuBar*>()) Watch(bar);
        for (QMenu* menu : window.findChildren<QMenu*>()) Watch(menu);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ActionAdded: {
            QAction* item = static_cast<QActionEvent*>(event)->action();
            if (QMenu* sub = item->menu()) Watch(sub);
            Update(item);
            break;
        }
        // (A removal is left alone: it may come from an item's destructor, and nothing here moves
        // an item out of a menu.)
        case QEvent::ActionChanged: Update(static_cast<QActionEvent*>(event)->action()); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QWidget* holder) {
        if (holder->property(kGateName).toBool()) return;
        holder->setProperty(kGateName, true);
        holder->installEventFilter(this);
        for (QAction* item : holder->actions()) {
            if (QMenu* sub = item->menu()) Watch(sub);
            Update(item);
        }
    }

    QActionGroup* GateOf(QAction* item) {
        if (QActionGroup* group = item->actionGroup()) return group->parent() == this ? group : nullptr;
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        group->addAction(item);
        return group;
    }

    // Shown itself, and placed where the operator can reach it: on the menu bar, or in a menu that
    // is itself shown and enabled, or in a popup menu (whose own entry is placed nowhere). An item
    // held in several places is reached through any one of them: the bar's overflow menu also
    // holds the bar's menus that did not fit the bar once, and stays disabled behind a hidden
    // button after a window that disabled the bar was closed, while the bar itself is back.
    static bool Reachable(const QAction* item) {
        if (!item->isVisible()) return false;
        bool inMenu = false;
        for (QObject* holder : item->associatedObjects()) {
            if (qobject_cast<const QMenuBar*>(holder) != nullptr) return true;
            const auto* menu = qobject_cast<const QMenu*>(holder);
            if (menu == nullptr) continue;
            inMenu = true;
            const QAction* entry = menu->menuAction();
            if (entry->associatedObjects().isEmpty() || entry->isEnabled()) return true;
        }
        return !inMenu;
    }

    // Re-entered when a gate changes (the change reaches the menus as an ActionChanged event); each
    // pass only brings gates into line, so it ends.
    void Update(QAction* item) {
        if (item->isSeparator()) return;
        if (QActionGroup* gate = GateOf(item)) {
            const bool reachable = Reachable(item);
            if (gate->isEnabled() != reachable) gate->setEnabled(reachable);
        }
        if (QMenu* sub = item->menu())
            for (QAction* inner : sub->actions()) Update(inner);
    }
};

}  // namespace

void KeepUnreachableMenuItemsDisabled(QWidget& window) {
    if (window.property("tidepostMenuItemsGated").toBool()) return;
    window.setProperty("tidepostMenuItemsGated", true);
    new MenuItemGate(window);
}

}  // namespace tidepost
