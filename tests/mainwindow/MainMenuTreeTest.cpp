/*
 * These tests build a main window over a test platform, foundation, link and link UI, and check
 * its menu tree: which menus sit on the bar and in what order, that popup menus stay off the bar,
 * that every command-table row found its item, the items other code looks up by name, shortcuts
 * and first states, and that choosing items by their shown texts opens the right dialog and counts
 * the use. MenuTree gives name look-up; MenuChoices adds settings read from the data folder, a
 * connected session, and recorders for the hot list and dialogs. HoldingMenu climbs from an item
 * through the menus that hold it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/AboutTidepost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenuTree.h"
#include "mainwindow/RecordingDialogs.h"
#include "mainwindow/ShellWindows.h"
#include "mainwindow/StartUpFixture.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Members are built in declaration order, and each takes the one before it (the foundation the
// platform's Os, the link the foundation, and so on), so their order must stay.
struct MenuTree : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    // findChild searches all descendants of the form and gives null when no action has the name.
    QAction* Item(const QString& name) { return form.findChild<QAction*>(name); }
    QStringList Names(const QList<QAction*>& actions) {
        QStringList names;
        for (const QAction* a : actions) names.append(a->objectName());
        return names;
    }
};

// The entry of the menu that holds the item, when that menu is placed in another menu or the bar.
QAction* HoldingMenu(const QAction* item) {
    // associatedObjects lists the menus and bars the action was added to. A menu whose own entry
    // is placed nowhere, as a popup is, is skipped, so for an item held only by a popup the climb
    // ends with null. The first placed menu found wins.
    for (QObject* holder : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder); menu && !menu->menuAction()->associatedObjects().isEmpty())
            return menu->menuAction();
    return nullptr;
}

}  // namespace

TEST_F(MenuTree, MenuBarHoldsTheMenusInOrderAndNoPopup) {
    EXPECT_EQ(Names(form.menuBar()->actions()),
              QStringList({"FileMenu", "Edit", "mnuView", "SendMenu", "DistressMenu", "ConfigMenu", "OptionsMenu",
                           "mnuForms", "HelpMenu", "mnuDebug", "mnuTest"}));
    // Popups exist as menus of the form, but their entries are hidden and never added to the bar.
    for (const char* popup : {"mnuMessagePopUp", "SentItemsPopup", "InboxPopup", "EGCPopup"}) {
        auto* menu = form.findChild<QMenu*>(popup);
        ASSERT_NE(menu, nullptr) << popup;
        EXPECT_FALSE(menu->menuAction()->isVisible()) << popup;
        EXPECT_FALSE(form.menuBar()->actions().contains(menu->menuAction())) << popup;
    }
}

// Every row of the menus' command tables names an item of the tree: a misspelt or removed item
// would leave its command unreachable without a word.
TEST_F(MenuTree, EveryCommandTableRowFindsItsItem) {
    // The form collects the rows that found no item, and the message lists them joined by commas.
    EXPECT_TRUE(form.UnconnectedMenuCommands.isEmpty()) << form.UnconnectedMenuCommands.join(", ").toStdString();
}

// The items the link, the hot list and the other areas look up by their names are there.
TEST_F(MenuTree, ItemsLookedUpByNameAreThere) {
    for (const char* name : {"mnuF(0)", "mnuF(7)", "mnuForm(0)", "mnuForm(53)", "mnuMessagePopUpItem(10)",
                             "mnuCompactMode", "mnuViewEditor", "mnuViewDistressEditor", "mnuCut", "mnuCopy",
                             "mnuPaste", "mnuDontSendMsg", "mnuSimEgcRxError", "mnuSimMsgRxError"})
        EXPECT_NE(Item(name), nullptr) << name;
    // Function-key items are numbered from zero, so index 7 shows "F8".
    EXPECT_EQ(Item("mnuF(7)")->text(), "F8");
    EXPECT_EQ(Item("mnuSimInfo450")->text(), "Info 450: No built-in GPS avaliable") << "the design text as it is";
}

namespace {

// The menus as the operator goes through them, by the texts shown, with the dialogs recorded.
struct MenuChoices : MenuTree {
    QStringList events;  // "count <id>[/<parent>]" for the hot list, the dialogs by their names
    test::RecordingDialogs dialogs{events};

    MenuChoices() {
        // ReadIniFile reads from the configured data path, so the path is set to the test
        // platform's folder first.
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        f.gSession.SetMesConnected(true);
        // Instead of counting, the hot list records each use: id 2017 with parent 0 gives "count
        // 2017", and with parent 5 it would give "count 2017/5".
        form.HotList.Add = [this](int id, int parent) {
            events << QString("count %1").arg(id) + (parent ? QString("/%1").arg(parent) : QString());
        };
        // The recording dialogs append their names to the same events list, so the order of dialog
        // and count can be compared.
        form.Dialogs = dialogs.All();
    }
    ~MenuChoices() override {
        // Objects released with deleteLater are destroyed only when deferred deletes are
        // processed, so they are flushed here, while the form still exists.
        form.UnloadWaitForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The item reached from the menu bar through the menus of these texts, each shown and enabled.
    QAction* Choose(const QStringList& path) {
        QList<QAction*> actions = form.menuBar()->actions();
        QAction* found = nullptr;
        // Each text must match exactly, access-key ampersand included, on an item that is visible
        // and enabled; the first such item wins.
        for (const QString& text : path) {
            const auto it = std::find_if(actions.cbegin(), actions.cend(), [&](const QAction* a) {
                return a->text() == text && a->isVisible() && a->isEnabled();
            });
            if (it == actions.cend()) return nullptr;
            found = *it;
            // A leaf has no menu, so a path that goes on past it finds nothing and gives null.
            actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
        }
        return found;
    }
};

}  // namespace

// Each item runs its own command: the dialog it stands for opens, and the hot list counts the use
// under the item's number.
TEST_F(MenuChoices, EachItemOpensItsOwnDialogAndCountsItsUse) {
    const struct {
        QStringList path;
        QStringList events;
    } cases[] = {
        {{"&Edit", "&Define signature"}, {"DefineSignatureForm", "count 1998"}},
        {{"&Edit", "Enter &vessel data"}, {"VesselDataForm", "count 1999"}},
        {{"&Messaging", "&Position reporting..."}, {"PrepareNewProgram", "OpenPUReporting", "count 2017"}},
        {{"&Distress", "&Distress Alert setup..."}, {"OpenDistressGenerator", "count 2022"}},
        {{"&Distress", "&Test Tidepost sound..."}, {"TestSoundForm", "count 1503"}},
        {{"&Setup", "Default IS&P..."}, {"DefaultISPForm", "count 2027"}},
        {{"&Setup", "Default L&ES..."}, {"DefaultLESForm", "count 2026"}},
        {{"&Setup", "E&GCs..."}, {"OpenEGCSetup", "count 2028"}},
        {{"&Setup", "&DNIDs..."}, {"OpenDnidList", "count 2029"}},
        {{"&Setup", "E&NIDs..."}, {"OpenEnidList", "count 2030"}},
        {{"&Setup", "Landmobile &Alert settings..."}, {"OpenLmAlertSettings", "count 2032"}},
        {{"&Setup", "&Land Earth Stations (LES)..."}, {"LESConfigForm", "count 2033"}},
        {{"&Setup", "&Inmarsat Service Providers (ISP)..."}, {"OpenEMailServices", "count 2034"}},
        {{"&Setup", "&Mobile number (IMN)..."}, {"ShowMobileNoChangeForm", "count 2035"}},
        {{"&Setup", "Set PC &time..."}, {"count 2041", "SetLocalTimeForm"}},
        {{"&Setup", "Pass&words", "&Transmit password..."}, {"TransmitPasswordForm", "count 2043"}},
        {{"&Setup", "Pass&words", "&Config password..."}, {"ConfigPasswordForm", "count 2044"}},
        {{"&Setup", "Pass&words", "&Remote Config password..."}, {"RemotePasswordForm", "count 2045"}},
        {{"&Setup", "&Settings..."}, {"SettingsForm", "count 2716"}},
        {{"&Help", "System &info..."}, {"SystemInfoForm", "count 2061"}},
    };
    for (const auto& c : cases) {
        const std::string where = c.path.join(" > ").toStdString();
        QAction* item = Choose(c.path);
        ASSERT_NE(item, nullptr) << where;
        // Cleared after Choose, so only what the trigger causes is compared. The order matters:
        // "Set PC time" counts its use before its dialog opens.
        events.clear();
        item->trigger();
        EXPECT_EQ(events, c.events) << where;
    }
}

TEST_F(MenuTree, ShortcutsAndInitialStates) {
    const struct {
        const char* name;
        const char* keys;
    } shortcuts[] = {
        {"mnuMsgTextSizeInc", "Ctrl+F2"}, {"mnuMsgTextSizeDec", "Ctrl+F1"}, {"InsertPosition", "Ctrl+P"},
        {"mnuInsertSpeedCourse", "Ctrl+E"}, {"InsertSignature", "Ctrl+S"}, {"insertmobilenumber", "Ctrl+M"},
        {"Insertutcdatetime", "Ctrl+U"}, {"InsertLocalDateTime", "Ctrl+L"}, {"mnuInsertVesselName", "Ctrl+N"},
        {"TransceiverStatusMenu", "Ctrl+T"}, {"GPSStatusMenu", "Ctrl+G"}, {"mnuFunctionKeySetup", "Ctrl+F"},
        {"DistressGeneratorMenu", "Ctrl+D"}, {"RoutingMenu", "Ctrl+R"},
    };
    int withShortcut = 0;
    for (const MainMenuEntry& e : MainMenuTree())
        if (!Item(e.name)->shortcut().isEmpty()) ++withShortcut;
    EXPECT_EQ(withShortcut, int(std::size(shortcuts))) << "no item has a shortcut of its own making";
    for (const auto& s : shortcuts)
        EXPECT_EQ(Item(s.name)->shortcut(), QKeySequence(s.keys)) << s.name;

    const struct {
        const char* name;
        bool visible, enabled, checked;
    } states[] = {
        {"RoutingMenu", false, true, false},       {"mnuViewDistressEditor", false, true, false},
        {"mnuBrowser", false, false, false},       {"mnuLogging", false, false, false},
        {"mnuForm(0)", true, false, false},        {"mnuForm(1)", false, true, false},
        {"mnuForm(53)", false, true, false},       {"SentItemsSortColumn", false, true, false},
        {"InSortColumn", false, true, false},      {"EGCSortColumn", false, true, false},
        {"OffMenu", true, true, true},             {"OnMenu", true, true, false},
        {"SendMessage", true, true, false},        {"mnuLogPCComm", true, true, false},
    };
    for (const auto& s : states) {
        QAction* item = Item(s.name);
        // Visibility and checked state are read before the loop below changes them.
        EXPECT_EQ(item->isVisible(), s.visible) << s.name;
        EXPECT_EQ(item->isChecked(), s.checked) << s.name;
        // A hidden item, or one in a hidden or disabled menu, reads as disabled; its own state
        // shows once it and the menus that hold it can be reached.
        item->setVisible(true);
        // The climb makes each holding menu, up to the bar, visible and enabled; without it an
        // item such as mnuForm(1), hidden in its menu, would read as disabled whatever its own
        // state.
        for (QAction* menu = HoldingMenu(item); menu != nullptr; menu = HoldingMenu(menu)) {
            menu->setVisible(true);
            menu->setEnabled(true);
        }
        EXPECT_EQ(item->isEnabled(), s.enabled) << s.name;
    }
    // With no forms read, the first forms item stands as a disabled placeholder.
    EXPECT_EQ(Item("mnuForm(0)")->text(), "Empty");
}

TEST_F(MenuTree, TheAboutItemStillOpensTheAboutBox) {
    Item("mnuAbout")->trigger();
    EXPECT_TRUE(form.Shell().About.isLoaded());
    form.Shell().About.unload();
    // The about box is unloaded and its deferred deletion flushed before the fixture's form goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// After the start-up the bar shows what the operator works with; the developer menus never.
TEST_F(StartUp, MenuBarAfterStartUpHidesTheDeveloperMenus) {
    // Here the StartUp fixture owns the form through a pointer, and the start-up runs with no
    // arguments.
    LoadAccepted({});
    QStringList shown;
    for (const QAction* a : form->menuBar()->actions())
        if (a->isVisible()) shown.append(a->text());
    EXPECT_EQ(shown, QStringList({"&File", "&Edit", "&View", "&Messaging", "&Distress", "&Setup", "&Actions", "&Help"}));
    // Right after start-up no link is up yet, so the items that need the transceiver stay
    // disabled.
    for (const char* name : {"LoginMenu", "LogoutMenu", "TransceiverStatusMenu", "ConfigEGCMenu", "SendMessage"})
        EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name << ": nothing answers yet";
    for (const char* name : {"DistressTestModeMenu", "DistressGeneratorMenu"})
        EXPECT_FALSE(Find<QAction>(name)->isVisible()) << name;
}
