/*
 * Tests the serial half of CommSettingsForm against the fixture's fake platform, where serial open
 * results and socket state are set directly. OnlyPorts decides which port numbers the dialog can
 * find. The tests check the port and speed lists, the stored choice and its fallbacks, and refusal
 * when no port exists. They also check that the port already in use stays open, and which controls
 * the serial and LAN options enable.
 */
#include "CommSettingsFixture.h"
#include "link/SerialLink.h"

using namespace tidepost;
using tidepost::test::CommSettingsFixture;

namespace {

struct CommSettingsSerial : CommSettingsFixture {
    // Only these port numbers exist.
    void OnlyPorts(const QList<int>& ports) {
        // Every number outside the list is given ErrBadPortNumber as its open result, which keeps
        // it out of ComPortList.
        for (int n = 1; n <= 16; ++n)
            if (!ports.contains(n)) platform.Serial.OpenResults[n] = ISerialControl::ErrBadPortNumber;
    }
};

TEST_F(CommSettingsSerial, OkStoresTheSerialChoiceOpensThePortAndAsksWhoAnswers) {
    OnlyPorts({1, 3, 4});
    SetIniValue(f, "[HOST Interface]", "COM", true);
    // A connected socket shows that choosing serial closes the LAN connection.
    platform.Socket.State = ISocketControl::Connected;
    Open();
    EXPECT_EQ(Items("ComPortList"), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(Items("BaudRateList"),
              (QStringList{"2400", "4800", "7200", "9600", "14400", "19200", "38400", "57600", "115200"}));
    EXPECT_TRUE(Find<QRadioButton>("Option1")->isChecked());

    Select("ComPortList", "3");
    Select("BaudRateList", "9600");
    form->OKButton_Click();

    const QString ini = IniFileText();
    EXPECT_TRUE(ini.contains("[HOST Interface]\r\nCOM\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[COM port]\r\n3\r\n"));
    EXPECT_TRUE(ini.contains("[COM Settings]\r\n9600,n,8,1\r\n"));
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.CommPort(), 3);
    EXPECT_EQ(platform.Serial.OpenedSettings.last(), "9600,n,8,1");
    // OK queues the version and info queries, each ending in CRLF.
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -v\r\nst -i\r\n");
    // The LAN link is left: its socket is closed and the transceiver counts as lost until it answers.
    EXPECT_EQ(platform.Socket.State, ISocketControl::Closed);
    EXPECT_EQ(window.MobileStatus, 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(CommSettingsSerial, StoredPortAndSpeedAreSelectedWithTheirFallbacks) {
    const struct {
        const char* name;
        const char* port;
        const char* settings;
        const char* selectedPort;
        const char* selectedBaud;
    } cases[] = {
        {"both listed", "4", "19200,n,8,1", "4", "19200"},
        {"port not listed: the first", "2", "9600,n,8,1", "1", "9600"},
        {"speed not listed: 2400", "3", "12345,n,8,1", "3", "2400"},
        {"no comma: the whole text", "3", "57600", "3", "57600"},
        {"empty", "", "", "1", "2400"},
    };
    OnlyPorts({1, 3, 4});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetIniValue(f, "[COM port]", c.port, false);
        SetIniValue(f, "[COM Settings]", c.settings, false);
        // The form is rebuilt for each case so that Open reads the newly stored values.
        form.reset();
        Open();
        EXPECT_EQ(Combo("ComPortList")->currentText(), c.selectedPort);
        EXPECT_EQ(Combo("BaudRateList")->currentText(), c.selectedBaud);
    }
}

TEST_F(CommSettingsSerial, WithoutAPortOkIsRefusedAndChangesNothing) {
    // A live LAN session is set up so the refused OK can be shown to leave every part of it
    // untouched.
    OnlyPorts({});
    platform.Socket.State = ISocketControl::Connected;
    platform.Socket.Host = "10.0.0.5";
    f.gSession.LanConnected = true;
    f.gSession.SetMesConnected(true);
    link.Lan.LanLinkState = 5;
    const QString iniBefore = IniFileText();
    Open();
    Find<QRadioButton>("Option1")->setChecked(true);
    EXPECT_EQ(Combo("ComPortList")->count(), 0);

    form->OKButton_Click();

    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text,
              "Please select a COM port. If no COM port is available it must be installed in Windows.");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Info");
    // The LAN link goes on as it was.
    EXPECT_EQ(GetIniValue(f, "[HOST Interface]"), "LAN");
    EXPECT_EQ(IniFileText(), iniBefore);
    EXPECT_EQ(platform.Socket.State, ISocketControl::Connected);
    EXPECT_EQ(platform.Socket.CloseCount, 0);
    EXPECT_TRUE(f.gSession.LanConnected);
    EXPECT_TRUE(f.gSession.MesConnected());
    // MobileStatus stays -1, whereas a successful serial OK sets it to 0.
    EXPECT_EQ(window.MobileStatus, -1);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CommSettingsSerial, OpeningTheDialogKeepsTheSerialLinkUp) {
    SetIniValue(f, "[HOST Interface]", "COM", true);
    ASSERT_TRUE(OpenComPort(f, 2, "115200,n,8,1"));
    // Opening port 2 again would now fail as busy; it is still listed, and ProbedPorts shows it
    // was not tried. The open count and close count show the link was left running.
    platform.Serial.OpenResults[2] = ISerialControl::ErrPortOpenFailed;  // busy: it is ours
    Open();
    EXPECT_TRUE(Items("ComPortList").contains("2"));
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.OpenCount, 1);
    EXPECT_EQ(platform.Serial.CloseCount, 0);
    EXPECT_FALSE(platform.Serial.ProbedPorts.contains(2));
}

TEST_F(CommSettingsSerial, SerialChoiceDisablesTheLanControls) {
    SetIniValue(f, "[HOST Interface]", "COM", true);
    Open();
    // The serial option enables its own list and labels; every LAN control, fixed-address ones
    // included, is disabled.
    for (const char* name : {"ComPortList", "BaudRateList", "Label1", "Label2"})
        EXPECT_TRUE(form->findChild<QWidget*>(name)->isEnabled()) << name;
    for (const char* name : {"TcuIpAdrList", "Label7", "Label6", "PCIPAdr", "FFIP", "ForcedIP", "SetFixedIpButton"})
        EXPECT_FALSE(form->findChild<QWidget*>(name)->isEnabled()) << name;

    form->Label5_Click();  // the label beside the LAN option chooses it too
    EXPECT_TRUE(Find<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(Combo("TcuIpAdrList")->isEnabled());
    EXPECT_FALSE(Combo("ComPortList")->isEnabled());
    form->Label4_Click();
    EXPECT_TRUE(Find<QRadioButton>("Option1")->isChecked());
}

}  // namespace
