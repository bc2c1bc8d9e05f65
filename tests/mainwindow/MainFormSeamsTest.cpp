/*
 * Checks how the main window plugs into the link layer: building a MainForm registers the form and
 * its link host in the link's window slots, and destroying it clears those slots again. The Seams
 * fixture builds a test platform, a Foundation, a Link, its LinkUi and the form in member order,
 * so the form is registered before any test body runs. Tests drive the link's own handlers with
 * canned transceiver replies, or fire the form's timers by name. They then read the result back
 * from child actions, menus, labels and timers found by object name, or from the commands the link
 * has queued.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/CInfo.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/TransceiverIdentity.h"
#include "link/TransceiverStatusReply.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/MainForm.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

const QString kTestModeNotice =
    "Automatic test mode: Normal communication disabled. Do not press any distress button unless you are in distress.";

// Member order matters: each member is built from the ones before it, and the form registers with
// the link while it is built. Reverse destruction therefore removes the form, and its
// registration, before the link goes.
struct Seams : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    Seams() {
        f.gConfiguration.DataPath = platform.DataFolder();
        // The canned replies used below all end with this same prompt.
        link.Dialogue.CurrentPrompt = "can0:/$ ";
    }

    template <typename T>
    T* Find(const QString& name) {
        // Returns null when no child of that type carries that object name, so callers check or
        // assert before using the result.
        return form.findChild<T*>(name);
    }
    // Menu items are looked up by the object name that LinkMenuName gives each LinkMenu value.
    QAction* Item(LinkMenu menu) { return Find<QAction>(LinkMenuName(menu)); }
    // Fires the timer's tick as the event loop would.
    void Fire(const char* timer) { ASSERT_TRUE(QMetaObject::invokeMethod(Find<QTimer>(timer), "timeout")); }
};

// Five slots point at the form or its link host. A second form on its own Link shows that
// destruction puts every one of them back to null.
TEST_F(Seams, RegistersEveryLinkSeamAndLetsGoWhenDestroyed) {
    EXPECT_EQ(link.Windows.Menus, &form);
    EXPECT_EQ(link.Windows.StatusField, &form.LinkHost());
    EXPECT_EQ(link.Windows.NotificationsWindow, &form.LinkHost());
    EXPECT_EQ(link.Windows.PollWindow, &form.LinkHost());
    EXPECT_EQ(link.Windows.LanWindow, &form.LinkHost());

    // A separate Link keeps the fixture's registrations on link untouched by the second form.
    Link other{f};
    {
        LinkUi otherUi{other};
        // Destroyed at the closing brace, before the checks below run.
        MainForm second(f, otherUi);
    }
    EXPECT_EQ(other.Windows.Menus, nullptr);
    EXPECT_EQ(other.Windows.StatusField, nullptr);
    EXPECT_EQ(other.Windows.NotificationsWindow, nullptr);
    EXPECT_EQ(other.Windows.PollWindow, nullptr);
    EXPECT_EQ(other.Windows.LanWindow, nullptr);
}

// ---- menus ----

struct MenuCase {
    // The item under test, located through its object name.
    LinkMenu menu;
    const char* caption;  // English, from the string table
    // Only checkable items are also driven through SetMenuChecked.
    bool checkable;
};

class LinkMenus : public Seams, public ::testing::WithParamInterface<MenuCase> {};

// Each item must exist with its caption, including the ampersand that marks its shortcut letter.
// It must follow SetMenuVisible both ways and, if checkable, SetMenuChecked both ways.
TEST_P(LinkMenus, AreFoundByNameAndFollowTheSeam) {
    const MenuCase& c = GetParam();
    QAction* item = Item(c.menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), c.caption);
    EXPECT_EQ(item->isCheckable(), c.checkable);

    form.SetMenuVisible(c.menu, false);
    EXPECT_FALSE(item->isVisible());
    form.SetMenuVisible(c.menu, true);
    EXPECT_TRUE(item->isVisible());
    if (c.checkable) {
        form.SetMenuChecked(c.menu, true);
        EXPECT_TRUE(item->isChecked());
        form.SetMenuChecked(c.menu, false);
        EXPECT_FALSE(item->isChecked());
    }
}

// Each case is named after the menu's object name, so a failure reports which item broke.
INSTANTIATE_TEST_SUITE_P(
    Items, LinkMenus,
    ::testing::Values(MenuCase{LinkMenu::DistressMenu, "&Distress", false},
                      MenuCase{LinkMenu::LMAlertSetting, "Landmobile &Alert settings...", false},
                      MenuCase{LinkMenu::mnuSelectCodePage, "Select C&ode Page", false},
                      MenuCase{LinkMenu::PreferredWestMenu, "[584] &West Atlantic (AOR-W)", true},
                      MenuCase{LinkMenu::PreferredEastMenu, "[581] &East Atlantic (AOR-E)", true},
                      MenuCase{LinkMenu::PreferredPacificMenu, "[582] &Pacific (POR)", true},
                      MenuCase{LinkMenu::PreferredIndianMenu, "[583] &Indian (IOR)", true},
                      MenuCase{LinkMenu::PreferredNoneMenu, "&None", true}),
    [](const auto& info) { return LinkMenuName(info.param.menu).toStdString(); });

TEST_F(Seams, MenusAreInTheMenuBarWhereTheUserLooksForThem) {
    ASSERT_NE(Find<QMenu>("DistressMenu"), nullptr);
    ASSERT_NE(Find<QMenu>("ConfigMenu"), nullptr);
    ASSERT_NE(Find<QMenu>("SetPreferredOceanMenu"), nullptr);
    EXPECT_TRUE(Find<QMenu>("ConfigMenu")->actions().contains(Item(LinkMenu::LMAlertSetting)));
    EXPECT_TRUE(Find<QMenu>("ConfigMenu")->actions().contains(Item(LinkMenu::mnuSelectCodePage)));
    // Five items: the four oceans and None, the same five Preferred values the parameter cases
    // above cover.
    EXPECT_EQ(Find<QMenu>("SetPreferredOceanMenu")->actions().size(), 5);
    EXPECT_NE(Find<QAction>("mnuDos866Cyrillic"), nullptr);
    EXPECT_NE(Find<QAction>("mnuWindows1251Cyrillic"), nullptr);
    EXPECT_FALSE(Find<QMenu>("mnuLogging")->menuAction()->isVisible()) << "the logging switch is set at start-up";
}

TEST_F(Seams, IdentityReplyShowsAndHidesTheMenus) {
    struct Case {
        const char* name;
        int mobileType;
        int solasType;
        int language;
        bool alertSettings, distress, codePage;
    } cases[] = {
        {"land mobile", 1, 1, 1033, true, false, false},
        {"maritime with distress", 2, 3, 1033, false, true, false},
        {"Russian maritime", 2, 3, 1049, false, true, true},
    };
    // One form serves every case, so each case checks all three items, which catches a visibility
    // left over from the case before.
    for (const Case& c : cases) {
        f.gSession.SetMobileType(c.mobileType);
        f.gSession.SetSolasType(c.solasType);
        f.gSession.SetSwVersion("1.50");
        // Only the language id separates the Russian case from the one before it, and that alone
        // turns the code page item on.
        f.Strings.CurrentLanguageId = c.language;
        // UpdateMenusForMobileType reads the session and the language and sets the items'
        // visibility through the form's menu seam.
        UpdateMenusForMobileType(link);
        EXPECT_EQ(Item(LinkMenu::LMAlertSetting)->isVisible(), c.alertSettings) << c.name;
        EXPECT_EQ(Item(LinkMenu::DistressMenu)->isVisible(), c.distress) << c.name;
        EXPECT_EQ(Item(LinkMenu::mnuSelectCodePage)->isVisible(), c.codePage) << c.name;
    }
}

TEST_F(Seams, StatusReplyChecksTheOnePreferredOcean) {
    f.gSession.SetMesConnected(true);
    // West is checked first, so the test shows that the reply clears an earlier choice and does
    // not only set the new one.
    form.SetMenuChecked(LinkMenu::PreferredWestMenu, true);
    // The reply's preferred ocean field reads P, and the checks below expect only the Pacific item
    // to be checked.
    HandleTransceiverStatusReply(link, "st -w\r\nPreferred ocean     : P  \r\ncan0:/$ ");
    for (LinkMenu menu : {LinkMenu::PreferredWestMenu, LinkMenu::PreferredEastMenu, LinkMenu::PreferredIndianMenu,
                          LinkMenu::PreferredNoneMenu})
        EXPECT_FALSE(Item(menu)->isChecked()) << LinkMenuName(menu).toStdString();
    EXPECT_TRUE(Item(LinkMenu::PreferredPacificMenu)->isChecked());
}

TEST_F(Seams, UpdateMenuCoversTheTransceiverItemsOfTheseMenus) {
    // Both the alert settings item and the whole ocean submenu, through its menu action, follow
    // the flag.
    form.UpdateMenu(false);
    EXPECT_FALSE(Item(LinkMenu::LMAlertSetting)->isEnabled());
    EXPECT_FALSE(Find<QMenu>("SetPreferredOceanMenu")->menuAction()->isEnabled());
    form.UpdateMenu(true);
    EXPECT_TRUE(Item(LinkMenu::LMAlertSetting)->isEnabled());
    EXPECT_TRUE(Find<QMenu>("SetPreferredOceanMenu")->menuAction()->isEnabled());
}

// ---- the mobile status field and the test-mode notice ----

TEST_F(Seams, StatusFieldColoursFollowTheProtocol) {
    QLabel* field = Find<QLabel>("MobileStatusField");
    f.gSession.SetMesConnected(true);
    HandleTransceiverStatusReply(link, "st -w\r\nCurrent protocol    : Sending distress         \r\ncan0:/$ ");
    // BackColor keeps red in the low byte: 0x0000FF here appears in the style sheet as #ff0000,
    // and 0xF0BDA8 below appears as #a8bdf0.
    EXPECT_EQ(field->property("BackColor").toInt(), 0x0000FF);
    // Read with toLongLong so that 0x80000012 below, which lies above the int range, compares as
    // written.
    EXPECT_EQ(field->property("ForeColor").toLongLong(), 0xFFFFFF);
    EXPECT_TRUE(field->styleSheet().contains("background-color: #ff0000"));
    EXPECT_TRUE(field->styleSheet().contains("color: #ffffff"));

    HandleTransceiverStatusReply(link, "st -w\r\nCurrent protocol    : Idle                     \r\ncan0:/$ ");
    EXPECT_EQ(field->property("BackColor").toInt(), 0xF0BDA8);
    EXPECT_EQ(field->property("ForeColor").toLongLong(), 0x80000012) << "the system's button-text colour";
    EXPECT_TRUE(field->styleSheet().contains("background-color: #a8bdf0")) << "light blue";
    // The system colour reaches the style sheet through the palette's ButtonText entry, so the
    // check reads the colour from there instead of naming a fixed one.
    EXPECT_TRUE(field->styleSheet().contains(field->palette().color(QPalette::ButtonText).name()));
}

TEST_F(Seams, TestModeNoticeIsShownAndHiddenByTheNotifications) {
    QFrame* box = Find<QFrame>("InfoBox");
    // A fresh CInfo handles each reply, so showing and then hiding the notice rests on state in
    // the link and the form, not in a CInfo object.
    EXPECT_TRUE(CInfo(link).CheckInfos("st -l\r\nINFO 502: Test mode\r\ncan0:/$ "));
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(Find<QLabel>("Infofield")->text(), kTestModeNotice);

    EXPECT_TRUE(CInfo(link).CheckInfos("st -l\r\nINFO 353: Normal\r\ncan0:/$ "));
    EXPECT_TRUE(box->isHidden());
}

TEST_F(Seams, DistressTestModeAsksForItsTestWindow) {
    EXPECT_FALSE(form.bShowDistressButtonsTestWindow);
    // The info only raises the flag. The form's test-window timer shows the window later.
    EXPECT_TRUE(CInfo(link).CheckInfos("st -l\r\nINFO 733: Distress test\r\ncan0:/$ "));
    EXPECT_TRUE(form.bShowDistressButtonsTestWindow);
}

// The later calls have no checks: the test passes when they return, so none of them may wait on a
// modal window.
TEST_F(Seams, WindowsOfLaterAreasAreNeverInTheWay) {
    EXPECT_FALSE(form.LinkHost().IsASISFormVisible());
    EXPECT_FALSE(form.LinkHost().IsCommSettingsFormVisible());
    form.LinkHost().ShowSetTimeForm();
    form.LinkHost().AddMessageGridInfoEntry(QDateTime::currentDateTime(), 1, 80, "INFO 80");
}

TEST_F(Seams, PollTickerAndTcuCaptionGoToTheirLabels) {
    // With DebugMode set, each tick of the 10-second poll appends a star to Label11, so "T2: "
    // plus one tick gives "T2: *".
    link.Dialogue.DebugMode = 1;
    form.LinkHost().SetLabel11Caption("T2: ");
    form.Timer2_Timer();
    EXPECT_EQ(Find<QLabel>("Label11")->text(), "T2: *");
    form.LinkHost().SetMobileStatusFieldCaption("Connected to TCU");
    EXPECT_EQ(Find<QLabel>("MobileStatusField")->text(), "Connected to TCU");
}

// ---- timers ----

TEST_F(Seams, TimersRunTheLinksTicks) {
    Fire("Timer2");
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\n") << "the 10-s poll asks for the status list";

    // Cleared so the next check sees only what the 60-second tick queues.
    link.Dialogue.CommandQueue.clear();
    // The 60-second tick is fired with the link marked connected.
    f.gSession.SetMesConnected(true);
    Fire("Timer_60S");
    EXPECT_EQ(link.Dialogue.CommandQueue, "se -p\r\n") << "the 60-s poll asks for the position";

    // A transceiver seen for the first time: the event timer brings the menus in line.
    QAction* item = Item(LinkMenu::LMAlertSetting);
    // Disabled first so the event timer's tick can be seen enabling it again.
    form.UpdateMenu(false);
    // Setting a PCB number is the session change the event timer acts on here.
    f.gSession.SetPCBNumber("PCB 4711");
    Fire("EventTimer");
    EXPECT_TRUE(item->isEnabled());

    // A TCU prompt on the serial link turns the TCU indicator green on the LAN timer's tick.
    SetIniValue(f, "[HOST Interface]", "COM", false);
    f.gSession.ConnectedToTCU_Via_Com = true;
    Fire("Winsock_timer");
    EXPECT_EQ(Find<QProgressBar>("TCUConnBar")->property("FillColor").toInt(), 65280);
}

TEST_F(Seams, EnableTimersLeavesTheEventAndLanTimersAlone) {
    // EnableTimers starts and stops Timer_60S, while EventTimer and Winsock_timer stay stopped
    // after EnableTimers(true).
    form.EnableTimers(true);
    EXPECT_TRUE(Find<QTimer>("Timer_60S")->isActive());
    EXPECT_FALSE(Find<QTimer>("EventTimer")->isActive());
    EXPECT_FALSE(Find<QTimer>("Winsock_timer")->isActive());
    form.EnableTimers(false);
    EXPECT_FALSE(Find<QTimer>("Timer_60S")->isActive());
}

}  // namespace
