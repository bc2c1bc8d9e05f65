#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/ui/FormHolder.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "link/ui/LinkUi.h"
#include "link/ui/SimInfoForm.h"
#include "link/ui/TerminalModeForm.h"
#include "link/UploadStreaming.h"
#include "platform/QtSerialControl.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/ParamNames.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The simulated transceiver on a pseudo-terminal, the link on its serial port with a fake main
// window, the link's windows and the terminal window loaded as the main window loads it.
struct TransceiverOnPty : test::LinkOnPtyWithFakeWindow {
    LinkUi linkUi{link};
    FormHolder<TerminalModeForm> terminal{[this] { return new TerminalModeForm(linkUi, [this] { terminal.unload(); }); }};

    TransceiverOnPty() { RegisterUploadStreaming(link); }
    // The window Esc lets go is deleted before the link it reaches, however the case ends.
    ~TransceiverOnPty() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    bool Open() { return pty.IsOpen() && port.Serial.Open() == ISerialControl::OpenOk; }
    // Runs the engine's ticks until `done`, for at most 10 s of the wall clock.
    bool RunUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                // The engine gives the transceiver its moment to echo an upload command.
                if (link.Dialogue.TransferLineSent) platform.Clock.AdvanceMs(100);
                Timer1_Timer(link);
                return done();
            },
            10000);
    }
    // The first poll answered: the link is up.
    bool Connect() {
        QueueCommand(link, "st -l", true, false);
        return RunUntil([&] { return link.Dialogue.DialogueState == 0 && f.gSession.MesConnected(); });
    }
    // Terminal Mode entered and the shell's prompt shown.
    TerminalModeForm* EnterTerminal() {
        TerminalModeForm& form = terminal.get();
        EnterTerminalMode(link);
        return RunUntil([&] { return form.isVisible() && form.Text().endsWith("can0:/$ "); }) ? &form : nullptr;
    }
};

// Terminal Mode against the simulated transceiver on a pseudo-terminal: what is typed reaches the
// shell as typed, and its answers appear in the window.
TEST(TerminalOverPty, TypedCommandAndPasswordRoundTrip) {
    TransceiverOnPty w;
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Connect());
    TerminalModeForm* terminal = w.EnterTerminal();
    ASSERT_NE(terminal, nullptr);
    TerminalModeForm& form = *terminal;
    auto type = [&](const QString& keys) {
        for (QChar c : keys) form.TerminalWindow_KeyPress(c.unicode());
    };

    type("st -w\r");
    ASSERT_TRUE(w.RunUntil([&] { return form.Text().contains("Logged in") && form.Text().endsWith("can0:/$ "); }))
        << form.Text().toStdString();
    EXPECT_TRUE(form.Text().contains("can0:/$ st -w\r\n")) << "the typed line once, not its echo again";
    EXPECT_EQ(w.shell.Received.last(), "st -w");

    type("passwd\r");
    ASSERT_TRUE(w.RunUntil([&] { return form.Text().endsWith("Enter password: "); })) << form.Text().toStdString();
    type("abx\bc\r");
    ASSERT_TRUE(w.RunUntil([&] { return form.Text().endsWith("Enter new password: "); })) << form.Text().toStdString();
    EXPECT_EQ(w.shell.Received.last(), "abc");
    EXPECT_TRUE(form.Text().contains("Enter password: ***\r\n"));
    type("n1\r");
    ASSERT_TRUE(w.RunUntil([&] { return form.Text().endsWith("Confirm new password: "); }));
    type("n1\r");
    ASSERT_TRUE(w.RunUntil([&] { return form.Text().endsWith("Password changed\r\ncan0:/$ "); }))
        << form.Text().toStdString();
    EXPECT_FALSE(form.Text().contains("n1"));

    type("\x1b");
    EXPECT_FALSE(w.link.Dialogue.TerminalModeRequested);
    EXPECT_TRUE(w.window.TimerOn("Timer2"));
    EXPECT_FALSE(w.terminal.isLoaded());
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
    TransceiverOnPty w;
    QStringList polls;
    w.link.Dispatch.CheckInfos = [&](const QString& reply) { polls.append(reply); };
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Connect());
    polls.clear();

    TerminalModeForm* form = w.EnterTerminal();
    ASSERT_NE(form, nullptr);
    for (QChar k : QString("tr note.txt -b 1000\r") + c.typed) form->TerminalWindow_KeyPress(k.unicode());
    if (c.waitForEcho) {
        ASSERT_TRUE(w.RunUntil([&] {
            return w.link.Dialogue.DialogueState == 3 && w.link.Transfer.TerminalKey.isEmpty() &&
                   w.shell.ReceivedBytes.endsWith(QByteArray(c.typed));
        }));
    }
    form->TerminalWindow_KeyPress(27);  // Esc
    ASSERT_FALSE(w.terminal.isLoaded());

    QueueCommand(w.link, "st -l", false, false);  // the poll, running again
    ASSERT_TRUE(w.RunUntil([&] { return !polls.isEmpty() && w.link.Dialogue.DialogueState == 0; }))
        << "no poll answered: " << w.shell.Received.join(" | ").toStdString();
    EXPECT_TRUE(polls[0].startsWith("st -l\r\n"));
    EXPECT_TRUE(polls[0].endsWith("can0:/$ "));
    ASSERT_EQ(w.shell.Uploads.Files.size(), 1);
    EXPECT_EQ(w.shell.Uploads.Files[0].Name, "note.txt");
    const QString stored = c.stored;
    EXPECT_EQ(w.shell.Uploads.Files[0].Text, stored + QString(1000 - stored.size(), u' '));
    EXPECT_EQ(w.shell.Received.last(), "st -l");
    EXPECT_TRUE(w.f.gSession.MesConnected());
    ASSERT_NE(w.f.gErrorQueue, nullptr);
    EXPECT_EQ(w.f.gErrorQueue->Count(), 1) << "the operator is told";
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedUploadOverPty,
                         ::testing::Values(TypedUploadCase{"PartlyTyped", "abc", true, "abc"},
                                           TypedUploadCase{"EscRightAfterTheCommand", "", false, ""},
                                           TypedUploadCase{"TypedBeforeTheEchoThenEsc", "xy", false, "xy"}),
                         test::ByName());

// A notification number chosen in "Simulate Infos" comes back through the status list and is
// recorded like a real one.
TEST(SimInfoOverPty, ChosenNumberIsReportedAndRecorded) {
    TransceiverOnPty w;
    ASSERT_TRUE(w.Open());

    SimInfoForm form(w.linkUi, nullptr);
    form.InfonumberField->setText("80");
    form.OKButton_Click();
    ASSERT_TRUE(w.RunUntil([&] {
        return w.shell.Received.size() >= 3 && w.link.Dialogue.DialogueState == 0 &&
               w.link.Dialogue.CommandQueue.isEmpty();
    }));
    EXPECT_EQ(w.shell.Received, (QStringList{"", "db usrrep 80 1", "st -l"}));
    test::SettleWrites(w.f.Writes);
    const QList<QByteArray> lines = w.platform.ReadDataFile("InfoLog.txt").split('\n');
    ASSERT_FALSE(lines.isEmpty());
    const QList<QByteArray> fields = lines.first().split('\x02');
    ASSERT_GE(fields.size(), 3) << lines.first().constData();
    EXPECT_EQ(fields[1], "1");
    EXPECT_EQ(fields[2], "80");
}

}  // namespace
