/*
 * Checks the setup and related menu commands of the main window against recording dialogs: each
 * test runs a command and compares the ordered list of events, where a dialog shows up by name and
 * a hot-list count as "count <id>". Commands guarded by the configuration password show the
 * password dialog instead of their own, leave a purpose code in the recorder, and run their action
 * only when RunConfigPasswordAction gets that code back. The LES tests read a station file first
 * and check how the available stations of an ocean become list items and how the stored default is
 * shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QPair>

#include "foundation/AppSettings.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "MenuHandlers.h"
#include "messages/IMessageEditor.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainFormSendCommand.h"
#include "mainwindow/LesListItems.h"
#include "mainwindow/RecordingDialogs.h"
#include "mainwindow/SetupMenuCommands.h"
#include "support/TestPlatform.h"
#include "support/SettleWrites.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

using Count = QPair<int, int>;
using Handler = test::MenuHandler;
using Actions = ActionsMenuCommands;
using Debug = DebugMenuCommands;
using Setup = SetupMenuCommands;

// Each test gets its own platform, foundation, link and form, built in declaration order so that
// each can take the one before it.
struct SetupMenu : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    // What happened, in order: counts as "count <id>", dialogs by their name.
    QStringList events;
    test::RecordingDialogs dialogs{events};

    SetupMenu() {
        // The ini file is read from the test platform's data folder, so settings written by a test
        // land there.
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        // Stands in for the hot-list counter: id 2028 with no parent is recorded as "count 2028",
        // and a nonzero parent adds "/<parent>".
        form.HotList.Add = [this](int id, int parent) {
            events << QString("count %1").arg(id) + (parent ? QString("/%1").arg(parent) : QString());
        };
        // Every dialog the form opens now goes to the recorder, which appends its name to events.
        form.Dialogs = dialogs.All();
    }
    // Unloaded busy windows go before the state their timers read.
    ~SetupMenu() override {
        form.UnloadWaitForm();
        // Runs deferred deletions now, while the form and foundation they may touch still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An empty password turns the guard off, as the first half of each guarded case shows.
    void SetPassword(const QString& password) {
        SaveAppSetting(f, f.gProductName, "Config", "Config Password", password);
    }
};

TEST_F(SetupMenu, GuardedCommandsAskForThePasswordAndCountBeforeIt) {
    struct Case {
        const char* what;
        Handler run;
        qint32 code;
        QStringList withoutPassword;  // the events without a password
        // Equal to withoutPassword in every case here, since the action is the same whether or not
        // a password was asked.
        QStringList afterPassword;    // what the code's action does once the right password is typed
        QString count;
    } cases[] = {
        {"EGC", test::Menu(&Setup::ConfigEGCMenu_Click), 0, {"OpenEGCSetup"}, {"OpenEGCSetup"}, "count 2028"},
        {"routing", test::Menu(&Setup::RoutingMenu_Click), 1, {"OpenRoutingSetup"}, {"OpenRoutingSetup"}, "count 2031"},
        {"DNID list", test::Menu(&Setup::DNIDMenu_Click), 2, {"OpenDnidList"}, {"OpenDnidList"}, "count 2029"},
        {"e-mail services", test::Menu(&Setup::EMailServicesMenu_Click), 4, {"OpenEMailServices"},
         {"OpenEMailServices"},
         "count 2034"},
        {"mobile number", test::Menu(&Actions::mobileNoMenu_Click), 5, {"ShowMobileNoChangeForm"},
         {"ShowMobileNoChangeForm"},
         "count 2035"},
        {"ENID list", test::Menu(&Setup::ENIDMenu_Click), 13, {"OpenEnidList"}, {"OpenEnidList"}, "count 2030"},
    };
    // Connected, so the ENID list opens its list instead of the error box checked in
    // EnidListWithoutTheLinkSaysSo.
    f.gSession.SetMesConnected(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPassword("");
        events.clear();
        c.run(form);
        // Without a password the action runs straight away, before the count: for EGC the events
        // are "OpenEGCSetup", "count 2028".
        EXPECT_EQ(events, c.withoutPassword + QStringList{c.count});

        SetPassword("secret");
        events.clear();
        // Reset before each run, so a code left by the previous case cannot satisfy the check
        // below.
        dialogs.Purpose = -1;
        c.run(form);
        // With a password only the verify dialog and the count happen; the action itself waits for
        // the dialog's result.
        EXPECT_EQ(events, (QStringList{"VerifyConfigPasswordForm", c.count}));
        EXPECT_EQ(dialogs.Purpose, c.code);

        // The dialog runs the code's action after the right password; a wrong one runs nothing.
        events.clear();
        // Plays the dialog accepting the right password, passing back the code it was given.
        form.RunConfigPasswordAction(dialogs.Purpose);
        EXPECT_EQ(events, c.afterPassword);
    }
}

TEST_F(SetupMenu, PositionReportingPreparesItsDialogBeforeTheGuard) {
    // With no password, the preparation, the dialog and then the count.
    form.SetupMenu().DNID_Click();
    EXPECT_EQ(events, (QStringList{"PrepareNewProgram", "OpenPUReporting", "count 2017"}));
    SetPassword("secret");
    events.clear();
    form.SetupMenu().DNID_Click();
    // The preparation still happens before the guard, while the dialog waits for the password.
    EXPECT_EQ(events, (QStringList{"PrepareNewProgram", "VerifyConfigPasswordForm", "count 2017"}));
    // Purpose 7 is the code this command's action is run by later.
    EXPECT_EQ(dialogs.Purpose, 7);
}

TEST_F(SetupMenu, TerminalModeBehindThePassword) {
    f.gSession.SetMesConnected(true);
    SetPassword("secret");
    form.TerminalModeMenu_Click();
    EXPECT_EQ(dialogs.Purpose, 3);
    // Asking for the password alone must not request terminal mode yet.
    EXPECT_FALSE(link.Dialogue.TerminalModeRequested);
    EXPECT_EQ(events, (QStringList{"VerifyConfigPasswordForm", "count 2010"}));

    // Code 3 is the one the guard left in Purpose above.
    form.RunConfigPasswordAction(3);
    EXPECT_TRUE(link.Dialogue.TerminalModeRequested);
    EXPECT_FALSE(form.Busy().Wait.isLoaded()) << "after a password the terminal opens without the wait window";
}

TEST_F(SetupMenu, UnknownPasswordCodeRunsNothing) {
    // None of these codes is among those the guarded commands use (0 to 5, 7 and 13), so none runs
    // an action.
    for (qint32 code : {6, 8, -1, 14}) form.RunConfigPasswordAction(code);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(SetupMenu, EnidListWithoutTheLinkSaysSo) {
    form.SetupMenu().ENIDMenu_Click();
    // The link is not connected in this test, so the list is refused with one box while the
    // command is still counted.
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    const MessageBoxRequest& box = platform.Boxes.Shown.first();
    EXPECT_EQ(box.text, "Error: No transceiver commnuication");
    EXPECT_EQ(box.title, "Information!");
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(events, QStringList{"count 2030"});
}

TEST_F(SetupMenu, PasswordWithoutItsDialogKeepsTheCommandClosed) {
    // Without the configuration password dialog the guard cannot ask, so neither the EGC setup nor
    // terminal mode opens and nothing tells the operator.
    form.Dialogs.Config = nullptr;
    SetPassword("secret");
    form.SetupMenu().ConfigEGCMenu_Click();
    form.TerminalModeMenu_Click();
    EXPECT_EQ(events, (QStringList{"count 2028", "count 2010"}));
    EXPECT_FALSE(link.Dialogue.TerminalModeRequested);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(SetupMenu, PlainCommandsShowTheirDialogAndCount) {
    struct Case {
        Handler run;
        QStringList events;
    } cases[] = {
        {test::Menu(&Setup::ConfigPasswordMenu_Click), {"ConfigPasswordForm", "count 2044"}},
        {test::Menu(&Setup::TransmitPasswordMenu_Click), {"TransmitPasswordForm", "count 2043"}},
        {test::Menu(&Setup::mnuRemoteConfigPassword_Click), {"RemotePasswordForm", "count 2045"}},
        {test::Menu(&Setup::mnuSettings_Click), {"SettingsForm", "count 2716"}},
        {test::Menu(&Setup::mnuVesselData_Click), {"VesselDataForm", "count 1999"}},
        {test::Menu(&Setup::mnuTestSound_Click), {"TestSoundForm", "count 1503"}},
        {test::Menu(&Setup::SystemInfoMenu_Click), {"SystemInfoForm", "count 2061"}},
        {test::Menu(&Setup::SetDefaultISPMenu_Click), {"DefaultISPForm", "count 2027"}},
        {test::Menu(&Debug::mnuSendCommand_Click), {"CommandForm"}},
        // Counted first, so that it counts even when its dialog fails.
        {test::Menu(&Setup::SetPcTimeMenu_Click), {"count 2041", "SetLocalTimeForm"}},
        {&MainForm::CommSettings_Click, {"count 2046"}},
    };
    // Even with a password set no verify dialog appears in any case below.
    SetPassword("secret");  // none of these is guarded
    for (const Case& c : cases) {
        events.clear();
        c.run(form);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(SetupMenu, CommandsWithoutTheirAreasDialogsStillCount) {
    // An empty set of dialogs: the commands find nothing to open but each still records its count,
    // in call order.
    form.Dialogs = AreaDialogs{};
    form.SetupMenu().mnuSettings_Click();
    form.SetupMenu().ConfigEGCMenu_Click();
    form.SetupMenu().DefineSignature_Click();
    EXPECT_EQ(events, (QStringList{"count 2716", "count 2028", "count 1998"}));
}

TEST_F(SetupMenu, SignatureDialogGetsTheStoredSignature) {
    // The stored signature holds a CRLF line break, passed to the dialog unchanged.
    SetIniValue(f, "[Signature]", "Captain\r\nMV Example", false);
    form.SetupMenu().DefineSignature_Click();
    EXPECT_EQ(events, (QStringList{"DefineSignatureForm", "count 1998"}));
    EXPECT_EQ(dialogs.Signature, "Captain\r\nMV Example");
}

struct LesDialogs : SetupMenu {
    LesDialogs() {
        // Only one ocean's station file exists, with three stations.
        platform.WriteDataFile("les_aore.dat", "101|Burum\r\n102|Eik\r\n121|Perth East\r\n");
        // As the start reads it: the other oceans' files are missing (told, and left).
        f.LesLists.Load();
        test::SettleWrites(f.Writes);
        // Clears the errors queued for the missing files, so the tests see only their own boxes.
        test::DrainErrorQueue(f);
        // Of ocean 1's available stations, 199 does not appear in the lists the dialogs get.
        f.gConfiguration.SetavailableLESs(1, "101,102,199");
    }
};

TEST_F(LesDialogs, LesListsHoldTheValidAvailableStationsWithTheirNames) {
    form.SetupMenu().LESMenu_Click();
    // Each item is "<number>, <name>", with 199 left out.
    EXPECT_EQ(dialogs.LesLists[1], (QStringList{"101, Burum", "102, Eik"}));
    for (int ocean : {0, 2, 3}) EXPECT_TRUE(dialogs.LesLists[ocean].isEmpty()) << ocean;
    EXPECT_EQ(events, (QStringList{"LESConfigForm", "count 2033"}));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "oceans without available stations read no file";
}

TEST_F(LesDialogs, StationsWithoutANameInTheFileKeepAnEmptyName) {
    EXPECT_EQ(LesListItems(f, 1), (QStringList{"101, Burum", "102, Eik"}));
    f.gConfiguration.SetavailableLESs(1, "104,x,164,165");
    // From "104,x,164,165" only 104 and 164 remain; neither is in the file, so each keeps an empty
    // name after the comma.
    EXPECT_EQ(LesListItems(f, 1), (QStringList{"104, ", "164, "}));
}

TEST_F(LesDialogs, DefaultLesShowsTheStoredStationByNameWhenItsFileHoldsIt) {
    struct Case {
        QString stored;
        QString shown;
    } cases[] = {{"121", "121, Perth East"}, {"122", "122"}, {"", ""}, {"0", "0"}};
    for (const Case& c : cases) {
        SetIniValue(f, "[Default LES East]", c.stored, false);
        events.clear();
        form.SetupMenu().SetDefaultLESMenu_Click();
        EXPECT_EQ(dialogs.LesShown[1], c.shown);
        EXPECT_EQ(dialogs.LesLists[1], (QStringList{"101, Burum", "102, Eik"}));
        EXPECT_EQ(events, (QStringList{"DefaultLESForm", "count 2026"}));
        // The stored value appears in the ini file under its key with CRLF line ends.
        EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains("[Default LES East]\r\n" + c.stored.toLatin1() + "\r\n"))
            << "written back before the dialog shows";
    }
}

// The main window over the message area, without the other areas' dialogs yet.
struct SetupMenuSlots : ::testing::Test {
    // Unlike SetupMenu this fixture gives the form a message area, which is what makes EditorGlue
    // and its send command exist.
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages messages{f, link};
    MessagesUi messagesUi{messages};
    MainForm form{f, linkUi, &messages};
};

TEST_F(SetupMenuSlots, FirstStartQuestionAndTransmitCheckGoToTheirDialogs) {
    QStringList events;
    // Runs before any dialog is set, so it records nothing; only the later call shows up in
    // events.
    form.LinkHost().ShowSetTimeForm();  // nothing behind it yet
    test::RecordingDialogs dialogs{events};
    form.Dialogs = dialogs.All();
    form.LinkHost().ShowSetTimeForm();
    ASSERT_NE(form.EditorGlue(), nullptr);
    ASSERT_NE(form.EditorGlue()->SendCommand(), nullptr);
    form.EditorGlue()->SendCommand()->ShowVerifyTransmitPassword();
    EXPECT_EQ(events, (QStringList{"SetTimeForm", "VerifyTransmitPasswordForm"}));
}

// The transmit password guards a message that could go: with To, Cc and Bcc empty the operator is
// told so first, and types no password for nothing.
TEST_F(SetupMenuSlots, TheTransmitPasswordIsAskedOnlyForAMessageWithARecipient) {
    QStringList events;
    test::RecordingDialogs dialogs{events};
    form.Dialogs = dialogs.All();
    // Gives the send path a default LES, ocean, ISP LES, transmit password and connected state, so
    // that the only thing missing for a send is a recipient.
    f.gIniEntries.Items = {{"[Default LES West]", "112"}};
    f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
    f.gConfiguration.SetLastOcean(kOceanAorW);
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
    platform.Settings.Save(f.gProductName, "Config", "Transmit Password", "x1y2");
    InitMobileStatusTexts(f);
    f.gSession.SetMesConnected(true);
    form.SetMobileStatus(21);
    ASSERT_NE(form.EditorGlue(), nullptr);
    MainFormSendCommand* send = form.EditorGlue()->SendCommand();
    ASSERT_NE(send, nullptr);
    ASSERT_NE(messages.Editor, nullptr);

    // With no address the send stops at the recipient check: no dialog, one box.
    EXPECT_EQ(tidepost::SendMessage_Click(f, *send), SendRefusal::NoRecipient);
    EXPECT_TRUE(events.isEmpty());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "You have to select minimum one destination address!");

    // Putting a recipient in To is enough for the same command to reach the transmit password.
    messages.Editor->SetAddressFieldText(0, "Ops;");
    send->SendMessage_Click();
    EXPECT_EQ(events, QStringList{"VerifyTransmitPasswordForm"});
    // Still one box: the second send told the operator nothing new.
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

}  // namespace
