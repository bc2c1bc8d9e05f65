/*
 * Runs the serial path of the dialog with the real serial adapter. Ports 2 to 16 are pointed at a
 * device that does not exist, so only port 1 is offered. After OK the port is open at the chosen
 * speed and the ini file holds the choice. The test calls Timer1_Timer by hand until the
 * transceiver has answered both queries.
 */
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "link/ui/CommSettingsForm.h"
#include "link/ui/LinkUi.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"

using namespace tidepost;

namespace {

// Serial OK with the real serial adapter: port 1 is a pseudo-terminal with the simulated
// transceiver on its other side, the other fifteen numbers name no device.
struct CommSettingsOverPty : ::testing::Test, test::LinkOnPtyWithFakeWindow {};

TEST_F(CommSettingsOverPty, SerialOkOpensTheChosenPortAndTheTransceiverIsAsked) {
    ASSERT_TRUE(pty.IsOpen());
    for (int n = 2; n <= 16; ++n)
        platform.Settings.Save("Tidepost", "Config", QString("COM%1 Device").arg(n), "/dev/no-such-port");
    LinkUi linkUi(link);
    ReadIniFile(f);

    CommSettingsForm form(linkUi, nullptr);
    form.show();
    auto* ports = form.findChild<QComboBox*>("ComPortList");
    ASSERT_EQ(ports->count(), 1);
    EXPECT_EQ(ports->itemText(0), "1");
    // Clicking the label beside the serial option selects that option.
    form.Label4_Click();
    auto* speeds = form.findChild<QComboBox*>("BaudRateList");
    speeds->setCurrentIndex(speeds->findText("9600"));
    form.OKButton_Click();

    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(port.Serial.PortOpen());
    EXPECT_EQ(port.Serial.Settings(), "9600,n,8,1");
    const QString ini = QString::fromLatin1(platform.ReadDataFile("Tidepost.ini"));
    EXPECT_TRUE(ini.contains("[HOST Interface]\r\nCOM\r\n"));
    EXPECT_TRUE(ini.contains("[COM port]\r\n1\r\n"));
    EXPECT_TRUE(ini.contains("[COM Settings]\r\n9600,n,8,1\r\n"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // This fixture has no running timer, so each poll of the wait runs one engine tick
            // itself.
            Timer1_Timer(link);
            return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 && shell.Received.size() == 2;
        },
        10000));
    EXPECT_EQ(shell.Received, (QStringList{"st -v", "st -i"}));
    EXPECT_TRUE(f.gSession.MesConnected());
}

}  // namespace
