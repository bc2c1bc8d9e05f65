/*
 * Tests the main window's Actions, Distress and Debug menu commands: the line each queues and
 * whether it goes ahead of the waiting poll or after it, the request flag and wait window each
 * raises, what it does without the transceiver, and the (id, parent) pair each reports to the hot
 * list. The fixture builds the foundation, link, link UI and main form on a test platform, reads
 * the settings file and swaps HotList.Add for a recorder. Hot-list entries are replayed through a
 * replaced popup, and settings are checked on disk.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QAction>
#include <QMenu>
#include <QPair>

#include "foundation/ui/DebugLogWindow.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/ui/FoundationUi.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/cPopupMenu.h"
#include "MenuHandlers.h"
#include "mainwindow/RecordingDialogs.h"
#include "support/FakeLinkWindow.h"
#include "support/RecordingLinkWindows.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

using Count = QPair<int, int>;
using Handler = test::MenuHandler;
using Actions = ActionsMenuCommands;
using Distress = DistressMenuCommands;

struct ActionsMenu : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    FoundationUi ui{f};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    // Every (id, parent) pair passed to HotList.Add, in call order.
    QList<Count> counted;

    ActionsMenu() {
        // The data path points at the test folder before the settings are read, so the settings
        // file read and written is the test platform's.
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        form.HotList.Add = [this](int id, int parent) { counted << Count(id, parent); };
    }
    // Unloaded busy windows go before the state their timers read.
    ~ActionsMenu() override {
        form.UnloadWaitForm();
        // Runs the deferred deletes so the unloaded windows are gone before the fixture's members
        // are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Menu items are found by object name among the form's children.
    QAction* Item(const char* name) { return form.findChild<QAction*>(name); }
    // Names of the checked preferred-ocean items in this fixed order, so one expected name means
    // exactly one mark.
    QStringList CheckedOceans() {
        QStringList checked;
        for (const char* name :
             {"PreferredEastMenu", "PreferredPacificMenu", "PreferredIndianMenu", "PreferredWestMenu", "PreferredNoneMenu"})
            if (Item(name)->isChecked()) checked << name;
        return checked;
    }
    // The settings file as it stands on disk.
    QString IniFileOnDisk() { return QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")); }
};

TEST_F(ActionsMenu, EachCommandQueuesItsLineWhereAndWhenItsRowSays) {
    struct Case {
        const char* what;
        Handler run;
        bool connected;
        QString queue;  // after "st -l" was waiting
        // The one request flag the row expects set, nullptr when none.
        bool LinkRequests::*flag;
        bool waitForm;
        QList<Count> counts;
    };
    // The poll already waiting. Front-queued commands go ahead of it behind a "\r\n", e.g. login
    // East gives "\r\nli 144\r\n" + w, while back-queued ones follow it, e.g. preferred East gives
    // w + "se -o e\r\n".
    const QString w = "st -l\r\n";
    const QList<Case> cases = {
        {"login East", test::Menu(&Actions::LoginEastMenu_Click), true, "\r\nli 144\r\n" + w, nullptr, false,
         {{2049, 2048}}},
        {"login Pacific", test::Menu(&Actions::LoginPacificMenu_Click), true, "\r\nli 244\r\n" + w, nullptr, false,
         {{2050, 2048}}},
        {"login Indian", test::Menu(&Actions::LoginIndianMenu_Click), true, "\r\nli 344\r\n" + w, nullptr, false,
         {{2051, 2048}}},
        {"login West", test::Menu(&Actions::LoginWestMenu_Click), true, "\r\nli 44\r\n" + w, nullptr, false,
         {{2052, 2048}}},
        {"logout", test::Menu(&Actions::LogoutMenu_Click), true, "\r\nlo\r\n" + w, nullptr, false, {{2053, 0}}},
        {"preferred East", test::Menu(&Actions::PreferredEastMenu_Click), true, w + "se -o e\r\n", nullptr, false,
         {{2049, 2056}}},
        {"preferred Pacific", test::Menu(&Actions::PreferredPacificMenu_Click), true, w + "se -o p\r\n", nullptr, false,
         {{2050, 2056}}},
        {"preferred Indian", test::Menu(&Actions::PreferredIndianMenu_Click), true, w + "se -o i\r\n", nullptr, false,
         {{2051, 2056}}},
        {"preferred West", test::Menu(&Actions::PreferredWestMenu_Click), true, w + "se -o w\r\n", nullptr, false,
         {{2052, 2056}}},
        {"preferred none", test::Menu(&Actions::PreferredNoneMenu_Click), true, w + "se -o n\r\n", nullptr, false,
         {{2057, 2056}}},
        {"clear protocol", test::Menu(&Actions::mnuAbortTransmission_Click), true, w + "cl\r\n", nullptr, false, {}},
        {"transceiver status", test::Menu(&Actions::TransceiverStatusMenu_Click), true, "\r\nst -w\r\n" + w,
         &LinkRequests::TransceiverStatusRequested, true, {{2007, 0}}},
        {"GPS status", test::Menu(&Actions::GPSStatusMenu_Click), true, "\r\nru -g\r\n" + w,
         &LinkRequests::GpsStatusRequested, true, {{2008, 0}}},
        {"position", test::Menu(&Actions::PositionInfoMenu_Click), true, w + "se -p\r\n",
         &LinkRequests::PositionFormRequested, true, {{2009, 0}}},
        {"latest distress", test::Menu(&Distress::mnuLatestDistress_Click), true, "\r\nst -a\r\n" + w,
         &LinkRequests::LatestDistressRequested, true, {{2023, 0}}},
        // Without the transceiver the guarded commands only count.
        {"login, no link", test::Menu(&Actions::LoginEastMenu_Click), false, w, nullptr, false, {{2049, 2048}}},
        {"logout, no link", test::Menu(&Actions::LogoutMenu_Click), false, w, nullptr, false, {{2053, 0}}},
        {"preferred, no link", test::Menu(&Actions::PreferredWestMenu_Click), false, w, nullptr, false, {{2052, 2056}}},
        {"transceiver status, no link", test::Menu(&Actions::TransceiverStatusMenu_Click), false, w, nullptr, false,
         {{2007, 0}}},
        {"GPS status, no link", test::Menu(&Actions::GPSStatusMenu_Click), false, w, nullptr, false, {{2008, 0}}},
        // These have no connection guard.
        {"clear protocol, no link", test::Menu(&Actions::mnuAbortTransmission_Click), false, w + "cl\r\n", nullptr,
         false, {}},
        {"position, no link", test::Menu(&Actions::PositionInfoMenu_Click), false, w + "se -p\r\n",
         &LinkRequests::PositionFormRequested, true, {{2009, 0}}},
        {"latest distress, no link", test::Menu(&Distress::mnuLatestDistress_Click), false, "\r\nst -a\r\n" + w,
         &LinkRequests::LatestDistressRequested, true, {{2023, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from cleared flags, the waiting poll, no counts and no wait window, so
        // rows do not depend on each other.
        link.Requests = LinkRequests{};
        link.Dialogue.CommandQueue = w;
        counted.clear();
        form.UnloadWaitForm();
        f.gSession.SetMesConnected(c.connected);

        c.run(form);
        EXPECT_EQ(link.Dialogue.CommandQueue, c.queue);
        // All four flags are checked: only the row's own flag may be set, and a nullptr row
        // expects all four false.
        for (bool LinkRequests::*flag : {&LinkRequests::TransceiverStatusRequested, &LinkRequests::GpsStatusRequested,
                                         &LinkRequests::PositionFormRequested, &LinkRequests::LatestDistressRequested})
            EXPECT_EQ(link.Requests.*flag, flag == c.flag);
        // Only the query commands that set a flag load the wait window.
        EXPECT_EQ(form.Busy().Wait.isLoaded(), c.waitForm);
        EXPECT_EQ(counted, c.counts);
    }
}

// A query already in the queue is not added again, yet its flag and wait window are still set so
// the reply opens its window.
TEST_F(ActionsMenu, WaitingQueriesAreNotQueuedAgainButStillOpenTheirWindow) {
    f.gSession.SetMesConnected(true);
    struct Case {
        Handler run;
        QString waiting;
        bool LinkRequests::*flag;
    } cases[] = {
        {test::Menu(&Actions::PositionInfoMenu_Click), "se -p\r\n", &LinkRequests::PositionFormRequested},
        {test::Menu(&Distress::mnuLatestDistress_Click), "st -a\r\n", &LinkRequests::LatestDistressRequested},
        {test::Menu(&Actions::GPSStatusMenu_Click), "ru -g\r\n", &LinkRequests::GpsStatusRequested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting.toStdString());
        form.UnloadWaitForm();
        link.Requests = LinkRequests{};
        link.Dialogue.CommandQueue = c.waiting;
        c.run(form);
        EXPECT_EQ(link.Dialogue.CommandQueue, c.waiting);
        EXPECT_TRUE(link.Requests.*c.flag);
        EXPECT_TRUE(form.Busy().Wait.isLoaded());
    }
}

TEST_F(ActionsMenu, TwoLoginsBeforeTheFirstIsSentGoOutLatestFirst) {
    f.gSession.SetMesConnected(true);
    form.ActionsMenu().LoginEastMenu_Click();
    form.ActionsMenu().LoginPacificMenu_Click();
    form.ActionsMenu().LoginEastMenu_Click();
    // Each login goes to the front, so the last click leads; the repeated East is queued twice.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nli 144\r\n\r\nli 244\r\n\r\nli 144\r\n");
}

TEST_F(ActionsMenu, PreferredOceanMarksOneItemAndWritesTheSettingAtOnce) {
    f.gSession.SetMesConnected(true);
    // Checking None first shows that choosing an ocean moves the mark off every other item.
    Item("PreferredNoneMenu")->setChecked(true);
    form.ActionsMenu().PreferredPacificMenu_Click();
    EXPECT_EQ(CheckedOceans(), QStringList{"PreferredPacificMenu"});
    EXPECT_TRUE(IniFileOnDisk().contains("[Preferred Ocean]\r\nPacific\r\n"));

    // Chosen again: queued again, the same mark, the setting written again.
    SetIniValue(f, "[Preferred Ocean]", "West", true);
    form.ActionsMenu().PreferredPacificMenu_Click();
    EXPECT_EQ(link.Dialogue.CommandQueue, "se -o p\r\nse -o p\r\n");
    EXPECT_EQ(CheckedOceans(), QStringList{"PreferredPacificMenu"});
    EXPECT_TRUE(IniFileOnDisk().contains("[Preferred Ocean]\r\nPacific\r\n"));

    // Without the transceiver nothing changes.
    f.gSession.SetMesConnected(false);
    form.ActionsMenu().PreferredEastMenu_Click();
    EXPECT_EQ(CheckedOceans(), QStringList{"PreferredPacificMenu"});
    EXPECT_EQ(GetIniValue(f, "[Preferred Ocean]"), "Pacific");
}

TEST_F(ActionsMenu, MenuItemsRunTheirCommandsAndLeaveTheMarksToThem) {
    f.gSession.SetMesConnected(false);
    // Triggering the item while disconnected leaves it unchecked, so the check mark is the
    // command's doing, not the action's own toggle.
    Item("PreferredEastMenu")->trigger();
    EXPECT_EQ(CheckedOceans(), QStringList{});
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());

    f.gSession.SetMesConnected(true);
    Item("PreferredEastMenu")->trigger();
    // Triggering twice keeps East checked instead of toggling it off, and queues it twice.
    Item("PreferredEastMenu")->trigger();
    EXPECT_EQ(CheckedOceans(), QStringList{"PreferredEastMenu"});
    EXPECT_EQ(link.Dialogue.CommandQueue, "se -o e\r\nse -o e\r\n");
    EXPECT_EQ(counted, (QList<Count>{{2049, 2056}, {2049, 2056}, {2049, 2056}})) << "counted with and without the link";
}

TEST_F(ActionsMenu, HotListEntryOfAPreferredOceanSetsTheOceanAndDoesNotLogIn) {
    f.gSession.SetMesConnected(true);
    HotListItem entry;
    entry.MenuId = 2049;
    entry.ParentMenuId = 2056;
    entry.Caption = "Set &Preferred ocean -> East";
    entry.Enabled = true;
    form.show();  // the popup's owner
    // The popup is replaced to pick its first item at once; it is reset below so it cannot reach
    // other tests.
    cPopupMenu::Exec = [](QMenu& menu, const QPoint&) { return menu.actions().first(); };
    RunHotListPopup({entry}, form.HotListCommands, {});
    // The same id under parent 2048 runs login East instead, which goes to the front as "\r\nli
    // 144\r\n".
    entry.ParentMenuId = 2048;
    RunHotListPopup({entry}, form.HotListCommands, {});
    cPopupMenu::Exec = nullptr;
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nli 144\r\nse -o e\r\n");
    EXPECT_EQ(counted, (QList<Count>{{2049, 2056}, {2049, 2048}}));
}

TEST_F(ActionsMenu, StatusWindowIsEmptiedForANewQueryAndShownAsItWasWithoutTheLink) {
    // The recording windows replace the link's real ones; the references below follow their live
    // values.
    test::RecordingLinkWindows views{link};
    views.StatusOutput = "old status";
    const QString& output = views.StatusOutput;
    const int& shown = views.StatusShows;
    const int& gpsShown = views.GpsShows;

    form.ActionsMenu().TransceiverStatusMenu_Click();
    form.ActionsMenu().GPSStatusMenu_Click();
    // Without the transceiver the old text stays and each window is shown once.
    EXPECT_EQ(output, "old status");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(gpsShown, 1);

    f.gSession.SetMesConnected(true);
    form.ActionsMenu().TransceiverStatusMenu_Click();
    form.ActionsMenu().GPSStatusMenu_Click();
    // With the transceiver the status text is emptied for the new reply, and the windows are not
    // shown again here.
    EXPECT_EQ(output, "");
    EXPECT_EQ(shown, 1) << "the reply shows it";
    EXPECT_EQ(gpsShown, 1);
}

TEST_F(ActionsMenu, MobileNumberOpensAtOnceWithoutAPassword) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    form.ActionsMenu().mobileNoMenu_Click();
    // Only the change dialog opens, with no password dialog before it.
    EXPECT_EQ(opened, QStringList{"ShowMobileNoChangeForm"});
    EXPECT_EQ(counted, (QList<Count>{{2035, 0}}));
}

TEST_F(ActionsMenu, CommunicationLogSwitchIsStoredAtOnce) {
    form.ActionsMenu().mnuLogPCComm_Click();
    EXPECT_TRUE(form.IsLogPCCommChecked());
    // The switch is written to the settings file as Yes or No at once, and it reports nothing to
    // the hot list.
    EXPECT_TRUE(IniFileOnDisk().contains("[Logging]\r\nYes\r\n"));
    form.ActionsMenu().mnuLogPCComm_Click();
    EXPECT_FALSE(form.IsLogPCCommChecked());
    EXPECT_TRUE(IniFileOnDisk().contains("[Logging]\r\nNo\r\n"));
    EXPECT_TRUE(counted.isEmpty());
}

TEST_F(ActionsMenu, LogWindowShowsTheDebugLog) {
    form.DebugMenu().mnuLogWindow_Click();
    // The debug log window is loaded on demand and shown.
    ASSERT_TRUE(ui.DebugLog.isLoaded());
    EXPECT_TRUE(ui.DebugLog.get().isVisible());
}

TEST_F(ActionsMenu, DistressTestModeStartsOnlyWhileTheTransceiverAnswers) {
    test::FakeDistressTest test;
    link.DistressTest = &test;
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        f.gSession.SetMesConnected(connected);
        counted.clear();
        form.bShowDistressButtonsTestWindow = false;
        Item("DistressTestModeMenu")->trigger();
        // The fake records event 0 only while connected; disconnected, nothing starts and the flag
        // stays false.
        EXPECT_EQ(test.Events, connected ? QList<int>{0} : QList<int>{});
        EXPECT_EQ(form.bShowDistressButtonsTestWindow, connected);
        EXPECT_EQ(counted, QList<Count>{Count(2024, 0)}) << "counted also when it does nothing";
    }
    // The fake is local to the case, so the link must not keep its address afterwards.
    link.DistressTest = nullptr;
}

}  // namespace

namespace {

TEST_F(ActionsMenu, DistressSetupCommandsOpenTheirDialogsAndCountFromMenuAndHotList) {
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    Item("DistressGeneratorMenu")->trigger();
    Item("LMAlertSetting")->trigger();
    EXPECT_EQ(opened, (QStringList{"OpenDistressGenerator", "OpenLmAlertSettings"}));
    EXPECT_EQ(counted, (QList<Count>{Count(2022, 0), Count(2032, 0)}));
    for (int id : {2022, 2032}) {
        // Hot-list rows are looked up by id with parent 0 and run directly, opening the same
        // dialogs as the menu items.
        const HotListCommandTable::Row* row = form.HotListCommands.Find(id, 0);
        ASSERT_NE(row, nullptr) << id;
        ASSERT_TRUE(row->run) << id;
        row->run();
    }
    EXPECT_EQ(opened, (QStringList{"OpenDistressGenerator", "OpenLmAlertSettings", "OpenDistressGenerator",
                                   "OpenLmAlertSettings"}));
    // Without a dialog wired the command still counts.
    form.Dialogs.Distress = nullptr;
    counted.clear();
    form.DistressMenu().DistressGeneratorMenu_Click();
    EXPECT_EQ(counted, QList<Count>{Count(2022, 0)});
}

}  // namespace
