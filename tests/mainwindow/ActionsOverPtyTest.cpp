/*
 * Checks main-window menu commands end to end against a simulated transceiver shell on a
 * pseudo-terminal. Before each test the fixture opens the port, asks for a status and requires the
 * session to be connected. RunQueue then drives the engine by calling the form's Timer1_Timer
 * until the command queue has drained and the dialogue is idle. Each test clicks menu items and
 * runs the queue. It then compares the lines the shell received and sends a status query, so the
 * form's fields, menu checks and ini values show the change.
 */
#include <QCoreApplication>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "distress/Distress.h"
#include "distress/ui/DistressUi.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"

using namespace tidepost;

namespace {

// The Actions and status commands against the simulated transceiver on a pseudo-terminal: what
// they queue reaches the shell, and the next status shows what it changed.
class ActionsOverPty : public ::testing::Test, public test::LinkOnPty {
protected:
    void SetUp() override {
        ReadIniFile(f);
        RegisterDistressHandlers(distress);
        // OpenPort asserts inside itself; without this wrapper a fatal failure there would only
        // leave OpenPort, and SetUp would go on with no port.
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
        ASSERT_TRUE(RunQueue());
        ASSERT_TRUE(f.gSession.MesConnected());
    }
    // Unloaded busy windows go before the state their timers read.
    ~ActionsOverPty() override {
        form.UnloadWaitForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the engine until the queue is empty and the last reply has been handled.
    bool RunQueue() {
        // qWaitFor processes events between calls, so replies from the pty get read; after 10000
        // ms it returns false, which callers turn into a fatal assertion.
        return QTest::qWaitFor(
            [&] {
                form.Timer1_Timer();
                // Both conditions are needed: the queue can be empty while the last command sent
                // still awaits its reply in a non-zero dialogue state.
                return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0;
            },
            10000);
    }
    bool Query(const QString& command) {
        QueueCommand(link, command, true, false);
        return RunQueue();
    }
    // The field keeps the mobile status code as a string in its Tag property, for example "21"
    // when logged in to the West Atlantic and "4" when logged out.
    QString MobileStatusTag() { return form.findChild<QLabel*>("MobileStatusField")->property("Tag").toString(); }
    bool Checked(const char* item) { return form.findChild<QAction*>(item)->isChecked(); }

    // Each member is built from those declared above it, so this order must stay; they are
    // destroyed in reverse, after the destructor body has unloaded the wait window.
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    Messages messages{f, link};
    MessagesUi messagesUi{messages};
    Distress distress{f, link, messages};
    DistressUi distressUi{distress};
};

TEST_F(ActionsOverPty, LoginLogoutAndPreferredOceanReachTheTransceiver) {
    shell.Transceiver.LoggedIn = false;
    QueueCommand(link, "st -s", true, false);
    form.ActionsMenu().PreferredPacificMenu_Click();
    form.ActionsMenu().LoginWestMenu_Click();
    ASSERT_TRUE(RunQueue());
    // The login goes ahead of what was queued, behind an empty line.
    EXPECT_EQ(shell.Received.mid(1), (QStringList{"", "li 44", "st -s", "se -o p"}));

    ASSERT_TRUE(Query("st -w"));
    EXPECT_EQ(f.gSession.TDMOrigin(), 44);
    EXPECT_EQ(MobileStatusTag(), "21") << "logged in to the West Atlantic";
    EXPECT_TRUE(Checked("PreferredPacificMenu"));
    EXPECT_FALSE(Checked("PreferredEastMenu"));
    EXPECT_EQ(GetIniValue(f, "[Preferred Ocean]"), "Pacific");

    form.ActionsMenu().LogoutMenu_Click();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(shell.Received.last(), "lo");
    ASSERT_TRUE(Query("st -w"));
    EXPECT_EQ(MobileStatusTag(), "4") << "logged out";
}

TEST_F(ActionsOverPty, StatusQueriesCloseTheirWaitWindowOnTheReply) {
    QueueCommand(link, "st -s", true, false);
    form.ActionsMenu().TransceiverStatusMenu_Click();
    EXPECT_TRUE(form.Busy().Wait.isLoaded());
    // The status request goes in front of the "st -s" already queued, each command framed by CR
    // LF.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nst -w\r\nst -s\r\n");
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    EXPECT_FALSE(link.Requests.TransceiverStatusRequested);

    shell.Transceiver.LatestDistress = "accepted";
    shell.Transceiver.LatestDistressTest = "Accepted";
    form.DistressMenu().mnuLatestDistress_Click();
    EXPECT_TRUE(form.Busy().Wait.isLoaded());
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(shell.Received.last(), "st -a");
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    EXPECT_FALSE(link.Requests.LatestDistressRequested);
    ASSERT_TRUE(distressUi.LatestDistressForms.isLoaded());
    EXPECT_TRUE(distressUi.LatestDistressForms.get().isVisible());
    // The shell's words "accepted" and "Accepted" appear as other texts, so the form maps the
    // reply rather than copying it.
    EXPECT_EQ(distressUi.LatestDistressForms.get().LatestDistressField->text(), "received by MRCC");
    EXPECT_EQ(distressUi.LatestDistressForms.get().LatestDistressTestField->text(), "successful");
}

TEST_F(ActionsOverPty, DeveloperCommandsChangeTheSimulatedTransceiver) {
    form.DebugMenu().mnuChangeTo560SSA_Click();
    form.DebugMenu().mnuSimInMsg560_Click();
    form.ActionsMenu().mnuAbortTransmission_Click();
    ASSERT_TRUE(RunQueue());
    // The two debug commands each follow an empty line; the abort, "cl", comes last without one.
    EXPECT_EQ(shell.Received.mid(1), (QStringList{"", "db msghdl rx 2", "", "cfg -t 4", "cl"}));
    EXPECT_EQ(shell.Inbox.Messages.size(), 1);
    ASSERT_TRUE(Query("st -i"));
    EXPECT_EQ(f.gSession.MobileType(), 5) << "maritime with ship security alert";
}

}  // namespace
