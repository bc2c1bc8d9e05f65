#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "distress/TestModeReplies.h"
#include "foundation/AppSettings.h"
#include "foundation/HotList.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainFormCaptions.h"
#include "mainwindow/StartUpFixture.h"
#include "support/ScreenSize.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

struct MenuEnabling : StartUp {
    void SetUp() override {
        LoadAccepted({});
        // Entries for the commands the cases look at, as a hot-list file would hold them.
        for (int id : {2022, 2024, 2020, 1996, 2011, 2049, 2057}) form->HotList.Add(id, 0);
    }
    bool Offered(int id) {
        for (const HotListItem& item : form->HotLists().List()->GetItems())
            if (item.MenuId == id) return item.Enabled;
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
    void VesselName(const QString& name) { SaveAppSetting(f, f.gProductName, "Settings", "VesselName", name); }
};

// Nobody can choose the item on the screen: it is hidden, or a menu it lies in is hidden or
// disabled (a popup menu's own entry, placed nowhere, aside).
bool CannotBeReached(const QAction* item) {
    if (!item->isVisible()) return true;
    for (QObject* holder : item->associatedObjects()) {
        const auto* menu = qobject_cast<const QMenu*>(holder);
        if (menu == nullptr || menu->menuAction()->associatedObjects().isEmpty()) continue;
        if (!menu->menuAction()->isEnabled() || CannotBeReached(menu->menuAction())) return true;
    }
    return false;
}

}  // namespace

TEST_F(MenuEnabling, FollowsTheLinkAndTheTransceiversDistressType) {
    const struct {
        const char* name;
        int solas, mobileType;
        bool link;
        QSize screen;
        bool distressItems, distressOffered, compactMode;
    } cases[] = {
        {"the link drops", 3, 2, false, {1024, 768}, false, false, true},
        {"SOLAS 3 connects", 3, 2, true, {1024, 768}, true, true, true},
        {"SOLAS 1 of mobile type 5", 1, 5, true, {1024, 768}, true, false, true},
        {"SOLAS 1 of another type", 1, 2, true, {1024, 768}, false, false, true},
        {"800 by 600", 3, 2, true, {800, 600}, true, true, true},
        {"799 wide", 3, 2, true, {799, 600}, true, true, false},
        {"599 high", 3, 2, true, {800, 599}, true, true, false},
    };
    VesselName("Aurora");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.gSession.SetSolasType(c.solas);
        f.gSession.SetMobileType(c.mobileType);
        const test::ScreenSize screen(c.screen);
        Find<QAction>("PositionInfoMenu")->setChecked(true);
        form->UpdateMenu(c.link);

        for (const char* name : {"InsertPosition", "insertmobilenumber", "Insertutcdatetime", "SendMessage",
                                 "mnuLatestDistress", "PositionInfoMenu", "LoginMenu", "LogoutMenu", "ScanMenu",
                                 "SetPreferredOceanMenu", "TransceiverStatusMenu", "GPSStatusMenu", "LinktestMenu",
                                 "ConfigEGCMenu", "DNID", "DNIDMenu", "ENIDMenu", "LMAlertSetting",
                                 "TerminalModeMenu", "LESMenu", "mobileNoMenu", "SetPcTimeMenu"})
            EXPECT_EQ(Find<QAction>(name)->isEnabled(), c.link) << name;
        EXPECT_FALSE(Find<QAction>("PositionInfoMenu")->isChecked());
        for (const char* name : {"DistressTestModeMenu", "DistressGeneratorMenu"})
            EXPECT_EQ(Find<QAction>(name)->isVisible(), c.distressItems) << name;
        // Hidden items read as disabled: their own state shows once they are shown.
        for (const char* name : {"RoutingMenu", "DistressGeneratorMenu"}) {
            QAction* hidden = Find<QAction>(name);
            const bool wasVisible = hidden->isVisible();
            hidden->setVisible(true);
            EXPECT_EQ(hidden->isEnabled(), c.link) << name;
            hidden->setVisible(wasVisible);
        }
        EXPECT_EQ(Offered(2022), c.distressOffered);
        EXPECT_EQ(Offered(2024), c.distressOffered);
        EXPECT_EQ(Offered(2020), c.link);
        EXPECT_EQ(Offered(2049), c.link);
        EXPECT_TRUE(Offered(2057)) << "no preferred ocean is never withheld";
        EXPECT_EQ(Find<QAction>("mnuCompactMode")->isEnabled(), c.compactMode);
        EXPECT_EQ(Offered(2011), c.compactMode);
        EXPECT_TRUE(Find<QAction>("mnuInsertVesselName")->isEnabled()) << "a vessel name is stored";
        EXPECT_TRUE(Offered(1996));
        // Items that need no transceiver stay as they are.
        for (const char* name : {"mnuExit", "CommSettings", "mnuLanguage", "SetDefaultLESMenu", "mnuSettings"})
            EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
        EXPECT_FALSE(Find<QAction>("mnuDebug")->isVisible());
        EXPECT_FALSE(Find<QAction>("mnuTest")->isVisible());
    }
}

// The vessel-data dialog calls it when the name is cleared: the item and its entry go at once,
// whatever the link.
TEST_F(MenuEnabling, ClearingTheVesselNameWithdrawsItsInsertion) {
    VesselName("Aurora");
    form->UpdateMenu(true);
    ASSERT_TRUE(Find<QAction>("mnuInsertVesselName")->isEnabled());
    VesselName("");
    form->UpdateMnuInsertVesselName();
    EXPECT_FALSE(Find<QAction>("mnuInsertVesselName")->isEnabled());
    EXPECT_FALSE(Offered(1996));
    EXPECT_TRUE(Find<QAction>("SendMessage")->isEnabled()) << "the link is still up";
}

// The menu update lists the forms only while the folder exists, as its last read found; a folder
// that came since is read once the program wrote there.
TEST_F(MenuEnabling, RebuildsTheFormsMenuOnlyWhenTheFolderExists) {
    test::SettleWrites(f.Writes);
    ASSERT_FALSE(form->ElectronicForms().FolderExists);
    platform.WriteDataFile("html/crew.htm", "<title>Crew list</title>");
    form->UpdateMenu(true);
    test::SettleWrites(f.Writes);
    EXPECT_NE(Find<QAction>("mnuForm(0)")->text(), "Crew list") << "the folder was not read";
    form->ElectronicForms().FolderWritten();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(form->ElectronicForms().FolderExists);
    form->UpdateMenu(true);
    EXPECT_EQ(Find<QAction>("mnuForm(0)")->text(), "Crew list");
}

// A test-mode reply, either way, offers the main window's "Distress Test Mode" item again and keeps
// the flag the reply gave.
TEST_F(MenuEnabling, TestModeRepliesOfferTheTestModeItem) {
    QAction* item = Find<QAction>("DistressTestModeMenu");
    // Shown, as for a transceiver with distress alerting: a hidden item reads as disabled.
    item->setVisible(true);
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        item->setEnabled(false);
        SetDistressTestModeActive(link, active);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(link.Transceiver.DistressTestModeActive, active ? 1 : 0);
    }
}

// Whatever the link and the transceiver, an item that cannot be reached on the screen does not act
// when it is triggered (as the accessibility bus does): neither the hidden developer menus' items,
// nor the hidden distress-setup items, nor the items of a menu disabled while the link is down.
TEST_F(MenuEnabling, NoItemThatCannotBeReachedActs) {
    const struct {
        const char* name;
        int solas;
        bool link;
    } cases[] = {{"link down", 3, false}, {"SOLAS 3 connected", 3, true}, {"SOLAS 1 connected", 1, true}};
    const QList<QAction*> items = form->findChildren<QAction*>();
    // Their commands are not run here, whatever happens.
    for (QAction* item : items) QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.gSession.SetSolasType(c.solas);
        f.gSession.SetMobileType(2);
        form->UpdateMenu(c.link);
        QStringList unreachable, acted;
        for (QAction* item : items) {
            // A popup menu's own entry is placed nowhere: there is nothing to choose.
            const bool popupEntry = item->menu() != nullptr && item->associatedObjects().isEmpty();
            if (item->isSeparator() || item->objectName().isEmpty() || popupEntry || !CannotBeReached(item))
                continue;
            unreachable << item->objectName();
            QSignalSpy triggered(item, &QAction::triggered);
            item->trigger();
            if (!triggered.isEmpty()) acted << item->objectName();
        }
        EXPECT_EQ(acted, QStringList{});
        for (const char* name : {"mnuDebug", "mnuChangeTo560L", "OnMenu", "mnuSimInfo22", "mnuSimDistressInfos"})
            EXPECT_TRUE(unreachable.contains(name)) << name;
        EXPECT_EQ(unreachable.contains("DistressGeneratorMenu"), c.solas == 1 || !c.link);
        EXPECT_EQ(unreachable.contains("PreferredEastMenu"), !c.link) << "in Set Preferred ocean";
    }
}

// Shown again, an item takes the state the menu-enabling rules last gave it.
TEST_F(MenuEnabling, AnItemShownAgainTakesItsOwnState) {
    f.gSession.SetSolasType(3);
    form->UpdateMenu(false);
    QAction* generator = Find<QAction>("DistressGeneratorMenu");
    QAction* east = Find<QAction>("PreferredEastMenu");
    EXPECT_FALSE(east->isEnabled()) << "its menu is disabled";
    form->UpdateMenu(true);
    EXPECT_TRUE(generator->isVisible());
    EXPECT_TRUE(generator->isEnabled());
    EXPECT_TRUE(east->isEnabled());
    // Disabled by the rules while hidden: it comes back disabled.
    form->UpdateMenu(false);
    generator->setVisible(true);
    EXPECT_FALSE(generator->isEnabled());
    // Enabled directly while its menu is hidden: still nothing until the menu shows.
    QAction* landMobile = Find<QAction>("mnuChangeTo560L");
    landMobile->setEnabled(true);
    EXPECT_FALSE(landMobile->isEnabled());
    Find<QAction>("mnuDebug")->setVisible(true);
    EXPECT_TRUE(landMobile->isEnabled());
}

// The controls found in one walk are, name by name, the ones the single look-up finds (an item
// of an owned dialog, or a widget where a menu item has the name, never stands in).
TEST_F(MenuEnabling, ControlsFoundTogetherAreTheControlsFoundOneByOne) {
    const FormControls controls(*form);
    QStringList names;
    for (const QObject* o : form->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !names.contains(o->objectName())) names.append(o->objectName());
    int items = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QObject* one = FindFormControl(*form, name);
        EXPECT_EQ(controls.Find(name), one);
        if (qobject_cast<QAction*>(one) != nullptr) ++items;
    }
    EXPECT_GT(items, 50);
}
