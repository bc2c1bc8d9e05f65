/*
 * Runs the routing and settings dialogs end to end against a simulated transceiver shell on a
 * pseudo-terminal, checking the exact commands the shell received and its state afterwards. SetUp
 * sets the shell's echo ending and model, reads the ini, registers the config handlers and
 * connects. Each test drives a dialog, then pumps the link with RunUntil until a condition holds.
 * TearDown unloads both forms and runs deferred deletes so no form outlives the fixture.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

#include "config/Config.h"
#include "config/ConfigHandlers.h"
#include "config/ui/ConfigUi.h"
#include "config/Routing.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SettingsForm.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

// The routing and settings dialogs against the simulated transceiver at the far end of a
// pseudo-terminal, through the real serial adapter and the dialogue engine. The shell ends its
// echoes with CR CR LF, the line end that once made it read an extra empty command.
class RoutingOverPty : public ::testing::Test, public test::LinkOnPtyWithFakeWindow {
protected:
    void SetUp() override {
        shell.EchoTerminator = "\r\r\n";
        shell.Transceiver.Model = "550";
        ReadIniFile(f);
        RegisterConfigHandlers(c);
        f.gSession.SetProductType(1);
        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
    }
    void TearDown() override {
        cu.RoutingForm.unload();
        cu.SettingsForm.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Pumps the link against platform.Clock until done returns true or ms run out. False means the
    // limit was reached.
    bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
        return test::RunLinkUntil(link, platform.Clock, done, ms);
    }
    bool Idle() const { return test::LinkIdle(link); }
    // Being loaded is not enough: the form must also be visible.
    bool RoutingShown() const { return cu.RoutingForm.isLoaded() && cu.RoutingForm.loaded()->isVisible(); }

    // Members initialise in declaration order, so Messages comes before its UI and Config, and
    // Config before ConfigUi.
    Messages m{f, link};
    MessagesUi ui{m};
    Config c{f, link, m};
    ConfigUi cu{c};
};

TEST_F(RoutingOverPty, MenuIsReadLeftAndWrittenBack) {
    shell.Transceiver.Routes[31] = 5;
    OpenRoutingSetup(c);
    ASSERT_TRUE(RunUntil([&] { return Idle() && RoutingShown(); }));
    // Opening sends set -z, the route query ro, then 0, and with this echo ending no extra empty
    // command appears.
    EXPECT_EQ(shell.Received, (QStringList{"set -z", "ro", "0"}));
    RoutingForm& form = cu.RoutingForm.get();
    EXPECT_TRUE(form.OptionModem->isChecked());
    EXPECT_TRUE(form.RouteBoxes[2][0]->isChecked());
    EXPECT_TRUE(form.RouteBoxes[2][2]->isChecked());

    shell.Received.clear();
    // Only this box changes, so of the values written back only route 10 differs from what was
    // read.
    form.RouteBoxes[0][1]->click();  // Mail on the local printer too
    form.OKButton_Click();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    // OK writes each route back in order, with two spaces before the value, then the printer
    // setting.
    EXPECT_EQ(shell.Received,
              (QStringList{"ro 10  3", "ro 30  1", "ro 31  5", "ro 32  1", "ro 33  1", "se -z PRINTER=YES"}));
    EXPECT_EQ(shell.Transceiver.Routes[10], 3);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// When the route menu arrives without its header, the read is dropped: the wait form is unloaded,
// one error is queued and the dialog is not shown.
TEST_F(RoutingOverPty, MenuWithoutItsHeaderIsLeftAndTheLinkGoesOn) {
    ASSERT_TRUE(sim::SetTransceiverValue(shell.Transceiver, "ro-omit", "header"));
    OpenRoutingSetup(c);
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Received.size() >= 3; }));
    EXPECT_EQ(shell.Received, (QStringList{"set -z", "ro", "0"}));
    EXPECT_TRUE(window.Calls.contains("UnloadWaitForm"));
    EXPECT_EQ(test::DrainErrorQueue(f).size(), 1);
    EXPECT_FALSE(RoutingShown());

    // The shell is back at its prompt: the next status query gets its own reply.
    shell.AddInfo("80", "Sent");
    QueueCommand(link, "st -l", true, false);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(shell.Notifications.isEmpty());
    EXPECT_EQ(shell.Received.last(), "st -l");
}

TEST_F(RoutingOverPty, SettingsSendTheMobilePrinterSetUp) {
    SettingsForm& form = cu.SettingsForm.get();
    // Print option 0 sends the mobile printer set-up: an empty line, then each se -z setting, each
    // followed by st -w except the last.
    form.SelectPrintOption(0);
    form.OKButton_Click();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(shell.Received,
              (QStringList{"", "se -z PRINTER=YES", "st -w", "se -z FFEED=NO", "st -w", "se -z PLINES=53", "st -w",
                           "se -z PRTYPEMAX=70", "st -w", "se -z PRTYPEREM=3"}));
    // The last setting reached the shell, and the link records the printer as configured.
    EXPECT_EQ(shell.PrinterSettings.value("PRTYPEREM"), "3");
    EXPECT_TRUE(link.Transceiver.MesPrinterConfigured);
}

}  // namespace
