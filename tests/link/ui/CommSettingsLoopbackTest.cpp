/*
 * Drives the real CommSettingsForm over a real socket to a simulated unit listening on loopback,
 * with the transceiver shell behind it. Two QTimers in the fixture stand in for the application's
 * timers: one moves the manual clock on and runs Timer1_Timer, the other runs Winsock_timer_Timer.
 * Each test presses dialog buttons and then spins the event loop until the link settles. It then
 * checks the text the unit and the transceiver received, the ini file, the session flags and any
 * message boxes. The tests cover a successful OK, setting and clearing a fixed address through the
 * running bridge, a unit that stays silent, and a port where nothing listens.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "link/ui/CommSettingsForm.h"
#include "link/ui/LinkUi.h"
#include "link/DialogueEngine.h"
#include "link/LanLink.h"
#include "link/Link.h"
#include "platform/QtSocketControl.h"
#include "sim/SimShell.h"
#include "sim/SimTcu.h"
#include "support/FakeLinkWindow.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The main window as the LAN link sees it: the dialog's own visibility holds the machine back.
class LanWindow : public ILanLinkWindow {
public:
    void SetMobileStatusFieldCaption(const QString& caption) override { Caption = caption; }
    // The LAN link reads this to learn whether the dialog is open; it stays false until SetUp
    // hands over the form.
    bool IsCommSettingsFormVisible() const override { return Form != nullptr && Form->isVisible(); }
    QString Caption;
    const QWidget* Form = nullptr;
};

// The dialog with the real socket against the simulated unit on loopback. The dialog's wait timer,
// the engine and the LAN link's timer run for real; the manual clock that their time-outs read is
// moved on five times faster than real time, so a 6.5-s wait takes 1.3 s.
class CommSettingsLoopback : public ::testing::Test {
protected:
    // Timer periods are divided by this and clock advances multiplied by it, so timer1 fires every
    // 12 ms of real time yet moves the clock 60 ms.
    static constexpr int kSpeedUp = 5;
    void SetUp() override {
        // Port 0 lets the system pick a free port; Port() is then saved as the TCU Port setting so
        // the link dials this unit.
        ASSERT_TRUE(unit.Listen(0));
        platform.Os.Socket = &socket;
        f.gConfiguration.DataPath = platform.DataFolder();
        f.MobileStatusTexts = {"Mobile not connected"};
        link.Windows.Window = &window;
        link.Windows.LanWindow = &lanWindow;
        ReadIniFile(f);
        SaveAppSetting(f, f.gProductName, "Config", "TCU Port", QString::number(unit.Port()));
        form = std::make_unique<CommSettingsForm>(linkUi, nullptr);
        // From here on, IsCommSettingsFormVisible follows the form's real visibility.
        lanWindow.Form = form.get();

        QObject::connect(&timer1, &QTimer::timeout, &timer1, [this] {
            // Advancing by real time elapsed since the last tick, not by the nominal period, keeps
            // the clock at five times real time even when ticks arrive late.
            const qint64 now = real.elapsed();
            platform.Clock.AdvanceMs(kSpeedUp * (now - lastTick));
            lastTick = now;
            Timer1_Timer(link);
        });
        QObject::connect(&winsockTimer, &QTimer::timeout, &winsockTimer, [this] { Winsock_timer_Timer(link); });
        real.start();
        // 60 / 5 = 12 ms real, i.e. 60 ms of clock time per tick; the winsock timer below fires
        // every 100 ms real, 500 ms of clock.
        timer1.start(60 / kSpeedUp);
        winsockTimer.start(500 / kSpeedUp);
    }
    // qWaitFor spins the event loop, so both timers and the socket keep running while it polls; it
    // gives up after 15 s of real time.
    bool RunUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 15000); }
    bool SettledThroughTheBridge() const {
        // Settled means the session reports Mes connected, no command is left queued and the
        // dialogue engine is back in state 0.
        return f.gSession.MesConnected() && link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0;
    }
    void OkWithAddress(const QString& address) {
        // The form is shown before OK because its visibility is what holds the LAN link back while
        // the dialog works.
        form->show();
        form->findChild<QComboBox*>("TcuIpAdrList")->setEditText(address);
        form->OKButton_Click();
    }

    // Declared before unit because unit is built with a reference to it; members are constructed
    // in declaration order.
    sim::SimShell transceiver;
    sim::SimTcuServer unit{transceiver};
    test::TestPlatform platform;
    QtSocketControl socket;
    // The chain f, link, linkUi relies on this order: each is built from the member above it.
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    test::FakeLinkWindow window;
    LanWindow lanWindow;
    // Held by pointer so it is only built in SetUp, after the port setting has been saved.
    std::unique_ptr<CommSettingsForm> form;
    QTimer timer1;
    QTimer winsockTimer;
    QElapsedTimer real;
    qint64 lastTick = 0;
};

// The OK press closes the dialog, and the unit then receives an empty line followed by "minic -f".
// Only after that do the transceiver's two queries arrive through the bridge.
TEST_F(CommSettingsLoopback, OkBringsTheUnitsBridgeUpAndSetAndClearRestartIt) {
    OkWithAddress("127.0.0.1");
    ASSERT_TRUE(RunUntil([this] { return !form->isVisible(); }));
    ASSERT_TRUE(RunUntil([this] { return SettledThroughTheBridge(); }));

    // Ini sections are written as a header line and a value line, each ending in CRLF.
    EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")).contains("[IP Settings]\r\n127.0.0.1\r\n"));
    EXPECT_EQ(unit.Connections(), 1);
    EXPECT_EQ(unit.Tcu.Received, (QStringList{"", "minic -f"}));
    EXPECT_EQ(transceiver.Received, (QStringList{"st -v", "st -i"}));
    EXPECT_TRUE(f.gSession.ConnectedToTCU);
    EXPECT_TRUE(f.gSession.LanConnected);
    EXPECT_EQ(window.TCUConnBarColor, 65280);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // A fixed address through the running bridge: "exit" gives the unit's own shell back.
    form->show();
    form->findChild<QCheckBox*>("FFIP")->setChecked(true);
    // An address with extra text is refused at once: no wait starts and the unit still has only
    // its first two lines.
    form->findChild<QLineEdit*>("ForcedIP")->setText("1.2.3.4; reboot");
    form->SetFixedIpButton_Click();
    EXPECT_FALSE(form->IsWaiting());
    EXPECT_EQ(unit.Tcu.Received.size(), 2);
    form->findChild<QLineEdit*>("ForcedIP")->setText("192.168.1.50");
    form->SetFixedIpButton_Click();
    ASSERT_TRUE(form->IsWaiting());
    ASSERT_TRUE(RunUntil([this] { return !form->IsWaiting(); }));
    // Setting a fixed address sends "exit" to leave the bridge, two sysconf lines, then "minic -f"
    // to start the bridge again.
    EXPECT_EQ(unit.Tcu.Received,
              (QStringList{"", "minic -f", "exit", "sysconf -h 0", "sysconf -i 192.168.1.50", "minic -f"}));
    EXPECT_EQ(unit.Tcu.FixedIp, "192.168.1.50");
    EXPECT_EQ(unit.Tcu.HostMode, 0);
    EXPECT_TRUE(unit.Tcu.Bridged());
    EXPECT_TRUE(f.gSession.LanConnected);

    form->ClearFixedIpButton_Click();
    ASSERT_TRUE(RunUntil([this] { return !form->IsWaiting(); }));
    // mid(6) skips the six lines checked above; clearing sends host mode 1 instead of an address.
    EXPECT_EQ(unit.Tcu.Received.mid(6), (QStringList{"exit", "sysconf -h 1", "minic -f"}));
    EXPECT_EQ(unit.Tcu.HostMode, 1);
    EXPECT_TRUE(unit.Tcu.Bridged());
    // Only the refused address was reported.
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("Please enter the fixed IP address"));

    // The link goes on once the dialog is gone.
    form->CancelButton_Click();
    // Clearing first makes the check below see only traffic sent after the dialog closed.
    transceiver.Received.clear();
    link.Dialogue.CommandQueue = "st -l\r\n";
    ASSERT_TRUE(RunUntil([this] { return transceiver.Received.contains("st -l") && SettledThroughTheBridge(); }));
    // Still one connection: the command went over the socket opened at the start, with no
    // reconnect.
    EXPECT_EQ(unit.Connections(), 1);
}

TEST_F(CommSettingsLoopback, MutedUnitIsToldToRebootAfterTheBridgeWait) {
    // With Mute set the unit stays silent after "minic -f", so the dialog's wait runs out and it
    // sends "reboot" itself.
    unit.Tcu.Mute = true;
    OkWithAddress("127.0.0.1");
    ASSERT_TRUE(RunUntil([this] { return !form->IsWaiting(); }));
    EXPECT_TRUE(RunUntil([this] { return unit.Tcu.Received.contains("reboot"); }));
    EXPECT_EQ(unit.Tcu.Received, (QStringList{"", "minic -f", "reboot"}));
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Mini-C Terminal not responding, please try again");
    // The failed attempt leaves the dialog open, and the transceiver is never asked anything.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(transceiver.Received.isEmpty());
}

TEST_F(CommSettingsLoopback, UnitThatIsNotThereIsReported) {
    // Declared outside the block because gone is built with a reference to it and must not outlive
    // it.
    sim::SimShell other;
    {
        // A port that was free a moment ago: nothing listens there now.
        sim::SimTcuServer gone{other};
        // When gone goes out of scope the port it held is closed again, so the saved port has no
        // listener.
        ASSERT_TRUE(gone.Listen(0));
        SaveAppSetting(f, f.gProductName, "Config", "TCU Port", QString::number(gone.Port()));
    }
    OkWithAddress("127.0.0.1");
    ASSERT_TRUE(RunUntil([this] { return !form->IsWaiting(); }));
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "TCP/IP Timemout, please check IP address or try again");
    EXPECT_FALSE(f.gSession.ConnectedToTCU);
    // The fixture's own unit was never dialled, since the saved port no longer points at it.
    EXPECT_EQ(unit.Connections(), 0);
}

}  // namespace
