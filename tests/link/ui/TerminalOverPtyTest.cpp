#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/ui/FormHolder.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "link/ui/SimInfoForm.h"
#include "link/ui/TerminalModeForm.h"
#include "link/UploadStreaming.h"
#include "platform/QtSerialControl.h"
#include "sim/SimShell.h"
#include "sim/SimTransport.h"
#include "support/FakeLinkWindow.h"
#include "support/ParamNames.h"
#include "support/PtyPair.h"
#include "support/SerialPortOnPty.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Terminal Mode against the simulated transceiver on a pseudo-terminal: what is typed reaches the
// shell as typed, and its answers appear in the window.
TEST(TerminalOverPty, TypedCommandAndPasswordRoundTrip) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    sim::SimShell shell;
    sim::SimFdTransport transport(shell, pty.MasterFd());
    test::TestPlatform platform;
    test::SerialPortOnPty port(platform, pty);
    Foundation f(platform.Os);
    f.gConfiguration.DataPath = platform.DataFolder();
    Link link(f);
    RegisterUploadStreaming(link);
    test::FakeLinkWindow window;
    link.Windows.Window = &window;
    ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
    FormHolder<TerminalModeForm> holder([&] { return new TerminalModeForm(link, [&] { holder.unload(); }); });
    // The window Esc lets go is deleted before the link it reaches, however the case ends.
    struct DeleteLetGoWindows {
        ~DeleteLetGoWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } deleteLetGoWindows;

    auto runUntil = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                return done();
            },
            10000);
    };
    QueueCommand(link, "st -l", true, false);
    ASSERT_TRUE(runUntil([&] { return link.Dialogue.DialogueState == 0 && f.gSession.MesConnected(); }));

    TerminalModeForm& form = holder.get();
    EnterTerminalMode(link);
    ASSERT_TRUE(runUntil([&] { return form.isVisible() && form.Text().endsWith("can0:/$ "); }));
    auto type = [&](const QString& keys) {
        for (QChar c : keys) form.TerminalWindow_KeyPress(c.unicode());
    };

    type("st -w\r");
    ASSERT_TRUE(runUntil([&] { return form.Text().contains("Logged in") && form.Text().endsWith("can0:/$ "); }))
        << form.Text().toStdString();
    EXPECT_TRUE(form.Text().contains("can0:/$ st -w\r\n")) << "the typed line once, not its echo again";
    EXPECT_EQ(shell.Received.last(), "st -w");

    type("passwd\r");
    ASSERT_TRUE(runUntil([&] { return form.Text().endsWith("Enter password: "); })) << form.Text().toStdString();
    type("abx\bc\r");
    ASSERT_TRUE(runUntil([&] { return form.Text().endsWith("Enter new password: "); })) << form.Text().toStdString();
    EXPECT_EQ(shell.Received.last(), "abc");
    EXPECT_TRUE(form.Text().contains("Enter password: ***\r\n"));
    type("n1\r");
    ASSERT_TRUE(runUntil([&] { return form.Text().endsWith("Confirm new password: "); }));
    type("n1\r");
    ASSERT_TRUE(runUntil([&] { return form.Text().endsWith("Password changed\r\ncan0:/$ "); })) << form.Text().toStdString();
    EXPECT_FALSE(form.Text().contains("n1"));

    type("\x1b");
    EXPECT_FALSE(link.Dialogue.TerminalModeRequested);
    EXPECT_TRUE(window.TimerOn("Timer2"));
    EXPECT_FALSE(holder.isLoaded());
}

// Esc while the transceiver still reads an upload typed by hand, after some of it was typed or
// right after the command, before its echo: the rest of the upload is filled, so the next poll is
// the transceiver's next command and is answered at once, with the clock standing still (well
// within the reply time-out).
struct TypedUploadCase {
    const char* name;
    const char* typed;   // keys typed after the command, before Esc
    bool waitForEcho;    // Esc comes once the transceiver reads the upload
    const char* stored;  // what the file on the transceiver begins with, before its blanks
};

class TypedUploadOverPty : public ::testing::TestWithParam<TypedUploadCase> {};

TEST_P(TypedUploadOverPty, EscLeavesTheLinkAnswering) {
    const TypedUploadCase& c = GetParam();
    test::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    sim::SimShell shell;
    sim::SimFdTransport transport(shell, pty.MasterFd());
    test::TestPlatform platform;
    test::SerialPortOnPty port(platform, pty);
    Foundation f(platform.Os);
    f.gConfiguration.DataPath = platform.DataFolder();
    Link link(f);
    RegisterUploadStreaming(link);
    test::FakeLinkWindow window;
    link.Windows.Window = &window;
    QStringList polls;
    link.Dispatch.CheckInfos = [&](const QString& reply) { polls.append(reply); };
    ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
    FormHolder<TerminalModeForm> holder([&] { return new TerminalModeForm(link, [&] { holder.unload(); }); });
    struct DeleteLetGoWindows {
        ~DeleteLetGoWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    } deleteLetGoWindows;
    auto runUntil = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                // The engine gives the transceiver its moment to echo an upload command.
                if (link.Dialogue.TransferLineSent) platform.Clock.AdvanceMs(100);
                Timer1_Timer(link);
                return done();
            },
            10000);
    };
    QueueCommand(link, "st -l", true, false);
    ASSERT_TRUE(runUntil([&] { return link.Dialogue.DialogueState == 0 && f.gSession.MesConnected(); }));
    polls.clear();

    TerminalModeForm& form = holder.get();
    EnterTerminalMode(link);
    ASSERT_TRUE(runUntil([&] { return form.isVisible() && form.Text().endsWith("can0:/$ "); }));
    for (QChar k : QString("tr note.txt -b 1000\r") + c.typed) form.TerminalWindow_KeyPress(k.unicode());
    if (c.waitForEcho) {
        ASSERT_TRUE(runUntil([&] {
            return link.Dialogue.DialogueState == 3 && link.Transfer.TerminalKey.isEmpty() &&
                   shell.ReceivedBytes.endsWith(QByteArray(c.typed));
        }));
    }
    form.TerminalWindow_KeyPress(27);  // Esc
    ASSERT_FALSE(holder.isLoaded());

    QueueCommand(link, "st -l", false, false);  // the poll, running again
    ASSERT_TRUE(runUntil([&] { return !polls.isEmpty() && link.Dialogue.DialogueState == 0; }))
        << "no poll answered: " << shell.Received.join(" | ").toStdString();
    EXPECT_TRUE(polls[0].startsWith("st -l\r\n"));
    EXPECT_TRUE(polls[0].endsWith("can0:/$ "));
    ASSERT_EQ(shell.Uploads.Files.size(), 1);
    EXPECT_EQ(shell.Uploads.Files[0].Name, "note.txt");
    const QString stored = c.stored;
    EXPECT_EQ(shell.Uploads.Files[0].Text, stored + QString(1000 - stored.size(), u' '));
    EXPECT_EQ(shell.Received.last(), "st -l");
    EXPECT_TRUE(f.gSession.MesConnected());
    ASSERT_NE(f.gErrorQueue, nullptr);
    EXPECT_EQ(f.gErrorQueue->Count(), 1) << "the operator is told";
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedUploadOverPty,
                         ::testing::Values(TypedUploadCase{"PartlyTyped", "abc", true, "abc"},
                                           TypedUploadCase{"EscRightAfterTheCommand", "", false, ""},
                                           TypedUploadCase{"TypedBeforeTheEchoThenEsc", "xy", false, "xy"}),
                         test::ByName());

// A notification number chosen in "Simulate Infos" comes back through the status list and is
// recorded like a real one.
TEST(SimInfoOverPty, ChosenNumberIsReportedAndRecorded) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.IsOpen());
    sim::SimShell shell;
    sim::SimFdTransport transport(shell, pty.MasterFd());
    test::TestPlatform platform;
    test::SerialPortOnPty port(platform, pty);
    Foundation f(platform.Os);
    f.gConfiguration.DataPath = platform.DataFolder();
    Link link(f);
    test::FakeLinkWindow window;
    link.Windows.Window = &window;
    ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);

    SimInfoForm form(link, nullptr);
    form.InfonumberField->setText("80");
    form.OKButton_Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Timer1_Timer(link);
            return shell.Received.size() >= 3 && link.Dialogue.DialogueState == 0 && link.Dialogue.CommandQueue.isEmpty();
        },
        10000));
    EXPECT_EQ(shell.Received, (QStringList{"", "db usrrep 80 1", "st -l"}));
    const QList<QByteArray> lines = platform.ReadDataFile("InfoLog.txt").split('\n');
    ASSERT_FALSE(lines.isEmpty());
    const QList<QByteArray> fields = lines.first().split('\x02');
    ASSERT_GE(fields.size(), 3) << lines.first().constData();
    EXPECT_EQ(fields[1], "1");
    EXPECT_EQ(fields[2], "80");
}

}  // namespace
