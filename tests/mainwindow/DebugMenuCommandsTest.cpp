/*
 * Tests the main window's developer menu commands through the form's DebugMenu() handlers, through
 * the menu items themselves and through the accessibility interface. Each test gets a fresh
 * fixture of test platform, Foundation, Link, LinkUi, Messages, MessagesUi and MainForm wired
 * together. Results are read from link.Dialogue (DebugMode, CommandQueue), from the Messages
 * receive-error flags, from label visibility, from the Dispatch hooks that take simulated replies
 * and from the dialogs opened. The counter behind HotList.Add must stay at zero in each test that
 * checks it, and items in hidden developer menus must queue nothing.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/DebugMenuCommands.h"
#include "MenuHandlers.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "mainwindow/RecordingDialogs.h"
#include "support/TestPlatform.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

using Handler = test::MenuHandler;
using Debug = DebugMenuCommands;

// The eight labels OnMenu shows and OffMenu hides. VisibleLabels walks them in this order, so an
// expected list equals its result only in this same order.
const QStringList kDebugLabels = {"Label4", "Label5", "Label6", "Label7", "Label10", "Label11", "Label12", "Label14"};

// Members are built in declaration order, so each one is constructed after the objects it is given
// (f before link, link before linkUi and messages). The form comes last because it takes both.
struct DebugMenu : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages messages{f, link};
    MessagesUi messagesUi{messages};
    MainForm form{f, linkUi, &messages};
    // Incremented by the replaced form.HotList.Add. Tests expect 0 to show that no debug command
    // adds to it.
    int counted = 0;

    DebugMenu() {
        // Points the data path at the platform's folder so that files written here, such as
        // InfoLog.txt, can be read back with platform.ReadDataFile.
        f.gConfiguration.DataPath = platform.DataFolder();
        // The line end that simulated replies are built with.
        // SimulatedRepliesReachTheParserAsARealOneWould switches it to "\n" to show it is taken
        // from here.
        link.Dialogue.EchoTerminator = "\r\n";
        // Replaces the form's hook so that every call is counted instead of acting.
        form.HotList.Add = [this](int, int) { ++counted; };
        // The labels and items the window's other parts build.
        for (const char* name : {"Label6", "Label12"}) {
            // Hidden children of the central widget, so they start hidden. Without them
            // VisibleLabels would report "Label6 missing" and "Label12 missing".
            auto* label = new QLabel(form.centralWidget());
            label->setObjectName(name);
            label->hide();
        }
    }
    // Makes a checkable action parented to, and so deleted with, the form. The tests read its
    // check mark after calling a handler, to see what the handler set.
    QAction* AddCheckItem(const char* name, bool checked = false) {
        auto* item = new QAction(name, &form);
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(checked);
        return item;
    }
    // A hidden label is left out. A label that cannot be found adds "<name> missing", so an absent
    // label fails the comparison instead of passing as hidden.
    QStringList VisibleLabels() {
        QStringList visible;
        for (const QString& name : kDebugLabels) {
            auto* label = form.findChild<QLabel*>(name);
            if (label == nullptr) visible << name + " missing";
            else if (!label->isHidden()) visible << name;
        }
        return visible;
    }
};

TEST_F(DebugMenu, DebugDisplayShowsAndHidesItsEightLabels) {
    QAction* on = AddCheckItem("OnMenu");
    QAction* off = AddCheckItem("OffMenu", true);
    // Before any command, all eight are hidden, and Label14 already carries its "*" caption.
    EXPECT_EQ(VisibleLabels(), QStringList{});
    EXPECT_EQ(form.findChild<QLabel*>("Label14")->text(), "*");

    // Running twice shows that OnMenu is not a toggle: the second click leaves DebugMode at -1,
    // the same marks and all labels shown.
    for (int i = 0; i < 2; ++i) {
        form.DebugMenu().OnMenu_Click();
        EXPECT_EQ(link.Dialogue.DebugMode, -1);
        EXPECT_TRUE(on->isChecked());
        EXPECT_FALSE(off->isChecked());
        EXPECT_EQ(VisibleLabels(), kDebugLabels);
    }
    // A caption set before OffMenu lets the test check that hiding the labels leaves their text
    // alone.
    form.SetLabel10Caption("T1: **");
    form.DebugMenu().OffMenu_Click();
    EXPECT_EQ(link.Dialogue.DebugMode, 0);
    EXPECT_FALSE(on->isChecked());
    EXPECT_TRUE(off->isChecked());
    EXPECT_EQ(VisibleLabels(), QStringList{});
    EXPECT_EQ(form.Label10Caption(), "T1: **") << "a marker keeps its caption";
}

// Each receive-error item toggles its own check mark together with the matching Messages flag, and
// leaves the other flag as it was.
TEST_F(DebugMenu, ReceiveErrorMarksReachTheFetches) {
    QAction* egc = AddCheckItem("mnuSimEgcRxError");
    QAction* msg = AddCheckItem("mnuSimMsgRxError");
    form.DebugMenu().mnuSimEgcRxError_Click();
    EXPECT_TRUE(egc->isChecked());
    EXPECT_TRUE(messages.mnuSimEgcRxError);
    EXPECT_FALSE(messages.mnuSimMsgRxError);
    // After one click on the message item and a second click on the EGC item, EGC is back off
    // while the message item is on.
    form.DebugMenu().mnuSimMsgRxError_Click();
    form.DebugMenu().mnuSimEgcRxError_Click();
    EXPECT_FALSE(egc->isChecked());
    EXPECT_FALSE(messages.mnuSimEgcRxError);
    EXPECT_TRUE(msg->isChecked());
    EXPECT_TRUE(messages.mnuSimMsgRxError);
}

TEST_F(DebugMenu, CheckItemsWithoutEffectOnlyToggle) {
    // test::Menu wraps a DebugMenuCommands member into a Handler that is called with the form.
    // Each of these four items only flips its mark, on and then off, and queues nothing.
    for (auto [name, run] : {std::pair{"mnuEnableMenus", test::Menu(&Debug::mnuEnableMenus_Click)},
                             std::pair{"mnuSimDistressGenerator", test::Menu(&Debug::mnuSimDistressGenerator_Click)},
                             std::pair{"mnuSim_st_e", test::Menu(&Debug::mnuSim_st_e_Click)},
                             std::pair{"mnuSimEnids", test::Menu(&Debug::mnuSimEnids_Click)}}) {
        QAction* item = AddCheckItem(name);
        run(form);
        EXPECT_TRUE(item->isChecked()) << name;
        run(form);
        EXPECT_FALSE(item->isChecked()) << name;
    }
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// Each transceiver command goes to the front of CommandQueue as "\r\n" + command + "\r\n", and a
// second click while it is still queued adds nothing. For example, a queue of "st -l\r\n" plus two
// clicks of mnuChangeTo560L gives "\r\ncfg -t 1\r\nst -l\r\n".
TEST_F(DebugMenu, TransceiverDebugCommandsGoToTheFrontOnce) {
    const std::pair<Handler, QString> commands[] = {
        {test::Menu(&Debug::mnuChangeTo560L_Click), "cfg -t 1"},
        {test::Menu(&Debug::mnuChangeTo560M_Click), "cfg -t 2"},
        {test::Menu(&Debug::mnuChangeTo560D_Click), "cfg -t 5"},
        {test::Menu(&Debug::mnuChangeTo560SSA_Click), "cfg -t 4"},
        {test::Menu(&Debug::mnuRxEGCRoutine_Click), "db egc sim 200"},
        {test::Menu(&Debug::mnuRxEGCSafety_Click), "db egc sim 400"},
        {test::Menu(&Debug::mnuRxEGCUrgency_Click), "db egc sim 4"},
        {test::Menu(&Debug::mnuRxEGCDistress_Click), "db egc sim 100"},
        {test::Menu(&Debug::mnuSimInMsg560_Click), "db msghdl rx 2"},
        {test::Menu(&Debug::mnuSimInDistMsg560_Click), "db msghdl rx 10"},
    };
    for (const auto& [run, text] : commands) {
        // A waiting command is reset before each case, so front placement shows as text before it.
        link.Dialogue.CommandQueue = "st -l\r\n";
        run(form);
        // This second run is the duplicate that must not be queued again.
        run(form);
        EXPECT_EQ(link.Dialogue.CommandQueue, "\r\n" + text + "\r\nst -l\r\n");
    }
    // Several chosen before the first is sent go out in the reverse order of choice.
    link.Dialogue.CommandQueue.clear();
    form.DebugMenu().mnuChangeTo560L_Click();
    form.DebugMenu().mnuRxEGCSafety_Click();
    form.DebugMenu().mnuSimInMsg560_Click();
    // Traced: cfg -t 1 goes in first, then db egc sim 400 in front of it, then db msghdl rx 2 in
    // front of both. The last one chosen stands first.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\ndb msghdl rx 2\r\n\r\ndb egc sim 400\r\n\r\ncfg -t 1\r\n");
    EXPECT_EQ(counted, 0);
}

// The developer menus' own items, once the menus are shown, run the commands once: a check item
// ends marked as its command left it, not toggled back by the click.
TEST_F(DebugMenu, ItemsOfTheDeveloperMenusRunTheirCommands) {
    // Looks up the form's own actions by object name. This test adds none through AddCheckItem, so
    // each lookup finds the item the form built.
    const auto item = [this](const char* name) { return form.findChild<QAction*>(name); };
    // Both menus are shown first. HiddenDeveloperItemsSendNothing shows that items in hidden menus
    // do nothing.
    item("mnuDebug")->setVisible(true);
    item("mnuTest")->setVisible(true);
    item("OnMenu")->trigger();
    EXPECT_EQ(link.Dialogue.DebugMode, -1);
    EXPECT_TRUE(item("OnMenu")->isChecked());
    EXPECT_FALSE(item("OffMenu")->isChecked());
    // OffMenu was unchecked by the OnMenu command. The click ends with it checked and DebugMode
    // back at 0.
    item("OffMenu")->trigger();
    EXPECT_EQ(link.Dialogue.DebugMode, 0);
    EXPECT_TRUE(item("OffMenu")->isChecked());

    // Two triggers turn the flag on and then off, and the item's mark matches the flag each time.
    item("mnuSimMsgRxError")->trigger();
    EXPECT_TRUE(item("mnuSimMsgRxError")->isChecked());
    EXPECT_TRUE(messages.mnuSimMsgRxError);
    item("mnuSimMsgRxError")->trigger();
    EXPECT_FALSE(item("mnuSimMsgRxError")->isChecked());
    EXPECT_FALSE(messages.mnuSimMsgRxError);

    // Cleared so that the only text left is the one command.
    link.Dialogue.CommandQueue.clear();
    item("mnuChangeTo560M")->trigger();
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\ncfg -t 2\r\n");
    EXPECT_EQ(counted, 0);
}

// Presses a menu item as a screen reader or an automation tool does, through its accessible
// interface; false when the item's menu offers no such interface for it.
bool PressThroughAccessibility(QAction* item) {
    // Searches each menu the action sits in for the accessible child whose object is this action
    // and performs its press action. It returns true once it has pressed, whatever the press did.
    for (QObject* holder : item->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        // Holders that are not menus give no interface, and the inner loop is then skipped.
        QAccessibleInterface* list = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        for (int i = 0; list && i < list->childCount(); ++i) {
            QAccessibleInterface* entry = list->child(i);
            if (entry == nullptr || entry->object() != item || entry->actionInterface() == nullptr) continue;
            entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
    }
    return false;
}

// The menu update hides both developer menus: what is in them can no more be chosen from the
// accessibility bus, or triggered, than from the screen; shown again, the items act again.
TEST_F(DebugMenu, HiddenDeveloperItemsSendNothing) {
    // The eleven items that queue text when their menu is shown, including mnuSimDistressInfos.
    const char* commands[] = {"mnuChangeTo560L", "mnuChangeTo560M", "mnuChangeTo560D", "mnuChangeTo560SSA",
                              "mnuRxEGCRoutine", "mnuRxEGCSafety",  "mnuRxEGCUrgency", "mnuRxEGCDistress",
                              "mnuSimInMsg560",  "mnuSimInDistMsg560", "mnuSimDistressInfos"};
    const auto item = [this](const char* name) { return form.findChild<QAction*>(name); };
    // UpdateMenu(true) is what hides both developer menus, as the asserts below require.
    form.UpdateMenu(true);
    ASSERT_FALSE(item("mnuDebug")->isVisible());
    ASSERT_FALSE(item("mnuTest")->isVisible());
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        QAction* command = item(name);
        ASSERT_NE(command, nullptr);
        link.Dialogue.CommandQueue.clear();
        // A hidden item is disabled. A direct trigger and an accessible press both leave the queue
        // empty, even though the press is still found and performed (it returns true).
        EXPECT_FALSE(command->isEnabled());
        command->trigger();
        EXPECT_TRUE(PressThroughAccessibility(command));
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
    }
    // The check item's command does not run while hidden, so the Messages flag stays false.
    item("mnuSimMsgRxError")->trigger();
    EXPECT_FALSE(messages.mnuSimMsgRxError) << "a hidden check item keeps its mark";

    // Shown again, every item is enabled. The queue is cleared between the trigger and the
    // accessible press so that each path has to queue text on its own.
    item("mnuDebug")->setVisible(true);
    item("mnuTest")->setVisible(true);
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        link.Dialogue.CommandQueue.clear();
        EXPECT_TRUE(item(name)->isEnabled());
        item(name)->trigger();
        EXPECT_NE(link.Dialogue.CommandQueue, "");
        link.Dialogue.CommandQueue.clear();
        EXPECT_TRUE(PressThroughAccessibility(item(name)));
        EXPECT_NE(link.Dialogue.CommandQueue, "");
    }
}

// Unlike the front-placed commands, the ten usrrep commands are appended after what is waiting,
// and a second click appends them again in full.
TEST_F(DebugMenu, DistressInfosAreOneTextQueuedAgainWhenWaiting) {
    const QString ten =
        "db usrrep 22 1\r\ndb usrrep 21 1\r\ndb usrrep 20 1\r\ndb usrrep 160 1\r\ndb usrrep 161 1\r\n"
        "db usrrep 162 1\r\ndb usrrep 552 1\r\ndb usrrep 553 1\r\ndb usrrep 733 1\r\ndb usrrep 803 1\r\n";
    // A command already waits, so the test can see the appended text go after it.
    link.Dialogue.CommandQueue = "st -l\r\n";
    form.DebugMenu().mnuSimDistressInfos_Click();
    form.DebugMenu().mnuSimDistressInfos_Click();
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\n" + ten + ten);
    EXPECT_EQ(counted, 0);
}

TEST_F(DebugMenu, SimulatedRepliesReachTheParserAsARealOneWould) {
    QStringList infos, errors;
    // Replaced hooks record each text the simulated replies hand to the parser's info and error
    // checks.
    link.Dispatch.CheckInfos = [&](const QString& text) { infos << text; };
    link.Dispatch.CheckErrors = [&](const QString& text) { errors << text; };
    const QString e325 = "ERROR 325: Hardware problems. Distress button failure.\r\nDistress button may no longer work.";
    // Each case names a handler and the exact text each hook must get. Cases with only INFO lines
    // reach CheckInfos, cases with only ERROR lines reach CheckErrors, and the mixed case sends
    // the same whole text to both.
    struct Case {
        Handler run;
        QString infos;   // the text CheckInfos gets; empty: not called
        QString errors;  // the text CheckErrors gets
    } cases[] = {
        {test::Menu(&Debug::mnuSimInfo21_Click), ": st-l\r\nINFO 21: Distress Acknowledgement received\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo22_Click), ": st-l\r\nINFO 22: Sending Distress Alert\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo105_Click), {}, ": st-l\r\nERROR 105: Remote Printer not OK\r\n:"},
        {test::Menu(&Debug::mnuSimInfo111_Click), ": st-l\r\nINFO 111: Update position\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo193_Click), ": st-l\r\nINFO 193: Time to enter new position\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo116_Click),
         ": st-l\r\nINFO 116: WARNING Test software. Inmarsat-C education version.\r\n"
         "Distress alert and distress message functionalities\r\nare disabled. Distress alert is simulated i.e.\r\n"
         "nothing is transmitted. Distress priority message\r\ntransmission is not possible.\r\n:",
         {}},
        {test::Menu(&Debug::mnuSimInfo325_Click), {}, ": st-l\r\n" + e325 + "\r\n:"},
        {test::Menu(&Debug::mnuSimInfo325Double_Click), {}, ": st-l\r\n" + e325 + "\r\n" + e325 + "\r\n:"},
        {test::Menu(&Debug::mnuSimInfo450_Click), ": st-l\r\nINFO 450: No built-in GPS avaliable.\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo473_Click),
         ": st-l\r\nINFO 473: Received Distress call has been acknowledged.\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo553_Click), ": st-l\r\nINFO 553: Distress message has been received.\r\n:", {}},
        {test::Menu(&Debug::mnuSimInfo111_105_325_103_Click),
         ": st-l\r\nINFO 111: Update position\r\nERROR 105: Remote Printer not OK\r\n" + e325 +
             "\r\nERROR 103: Printer is off-line\r\n:",
         ": st-l\r\nINFO 111: Update position\r\nERROR 105: Remote Printer not OK\r\n" + e325 +
             "\r\nERROR 103: Printer is off-line\r\n:"},
        {test::Menu(&Debug::mnuSimInfo80_811_393_221_Click),
         QString(": st -l\r\n\r\nINFO   80: Transmission failed.\r\n\r\n\r\nLES 21 Destination \x02"
                 "29       File OUT.021\x03\r\nINFO  811: Message from Land Station: Call rejected:\r\n"
                 "You are not allowed to use the system.\r\nINFO 393: TXLOG Updated\r\n"
                 "INFO 221: Synchronization successful\r\n:"),
         {}},
    };
    // Lists are cleared per case, so each case must call each hook at most once, with exactly its
    // text.
    for (const Case& c : cases) {
        infos.clear();
        errors.clear();
        c.run(form);
        EXPECT_EQ(infos, c.infos.isEmpty() ? QStringList{} : QStringList{c.infos});
        EXPECT_EQ(errors, c.errors.isEmpty() ? QStringList{} : QStringList{c.errors});
    }
    // Another line end learnt from the transceiver is used in the text.
    link.Dialogue.EchoTerminator = "\n";
    infos.clear();
    form.DebugMenu().mnuSimInfo111_Click();
    // The same reply as before, with each "\r\n" replaced by "\n".
    EXPECT_EQ(infos, QStringList{": st-l\nINFO 111: Update position\n:"});
    // Simulated replies are fed to the parser only and never queued as commands.
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "nothing goes to the transceiver";
    EXPECT_EQ(counted, 0);
}

TEST_F(DebugMenu, SimulatedNotificationEndsInTheInfoLog) {
    // The INFO 193 reply is logged. The writes are settled before InfoLog.txt is read back from
    // the data folder set in the fixture.
    form.DebugMenu().mnuSimInfo193_Click();
    test::SettleWrites(f.Writes);
    const QByteArray log = platform.ReadDataFile("InfoLog.txt");
    EXPECT_TRUE(log.contains("\x02" "193\x02" "Time to enter new position")) << log.toStdString();
}

TEST_F(DebugMenu, RepairAndDeveloperWindows) {
    // Counts calls to the EGC repair hook, which the menu item must call exactly once.
    int repaired = 0;
    link.Dispatch.CEGC.RepairEgcLog = [&] { ++repaired; };
    form.DebugMenu().mnuRepairEgcLog_Click();
    EXPECT_EQ(repaired, 1);

    // Without the message area's windows the receive-error test opens nothing.
    form.DebugMenu().mnuTestRxError_Click();

    // RecordingDialogs records the name of each dialog opened instead of showing it, once
    // form.Dialogs is replaced by its set.
    QStringList opened;
    test::RecordingDialogs dialogs{opened};
    form.Dialogs = dialogs.All();
    form.DebugMenu().mnuTestRxError_Click();
    form.DebugMenu().mnuSendCommand_Click();
    // The names are recorded in the order the two commands ran.
    EXPECT_EQ(opened, (QStringList{"RxErrorTest", "CommandForm"}));
    EXPECT_EQ(counted, 0);
}

}  // namespace
