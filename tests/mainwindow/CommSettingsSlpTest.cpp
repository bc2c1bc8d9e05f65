/*
 * Runs the communication setup against the real SLP discovery, which talks to a simulated
 * responder on loopback and is wrapped to count service searches. The first open, with no unit
 * address set, searches, and polling the LAN timer finds the one unit at 127.0.0.1. The second
 * open, with that unit known, starts no new search. Each open is also recorded through the form's
 * replaced hot-list Add.
 */
#include <QPair>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/ui/CommSettingsForm.h"
#include "link/LanDiscovery.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/MainForm.h"
#include "platform/QtSlpDiscovery.h"
#include "sim/SimSlpResponder.h"
#include "sim/SimTcu.h"
#include "support/QueuedCalls.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The real discovery, counting the searches asked of it.
struct CountedDiscovery : ISlpDiscovery {
    // Forwards both calls to the real discovery. Only service searches are counted, not attribute
    // queries.
    explicit CountedDiscovery(ISlpDiscovery& real) : Real(real) {}
    std::unique_ptr<IPendingAnswer> FindServices(const QString& serviceType, const SlpTarget& target) override {
        ++Searches;
        return Real.FindServices(serviceType, target);
    }
    std::unique_ptr<IPendingAnswer> FindAttributes(const QString& address, const QString& serviceType,
                                                   const SlpTarget& target) override {
        return Real.FindAttributes(address, serviceType, target);
    }
    ISlpDiscovery& Real;
    int Searches = 0;
};

// "Communication setup..." on the LAN link against an SLP responder on loopback: the units are
// searched for only while none is known, and every use counts.
TEST(CommSettingsSlp, SearchesTheLoopbackResponderOnlyWhileNoUnitIsKnown) {
    sim::SimSlpResponder slp;
    // Port 0 lets the system pick a free port. It is read back with Port() for the SLP target
    // setting.
    ASSERT_TRUE(slp.Listen(QHostAddress::LocalHost, 0));
    slp.Services = {sim::TcuSlpService("127.0.0.1", "1.23")};
    test::TestPlatform platform;
    QtSlpDiscovery real{platform.ProgramFolder(), SlpTimings{1500, 1500}};
    CountedDiscovery discovery{real};
    platform.Os.Slp = &discovery;
    platform.Socket.ConnectAtOnce = false;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    ReadIniFile(f);
    SetIniValue(f, "[HOST Interface]", "LAN", false);
    SetIniValue(f, "[IP Settings]", "", false);
    SaveAppSetting(f, f.gProductName, "Config", "SLP Target", QString("127.0.0.1:%1").arg(slp.Port()));
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    QList<QPair<int, int>> counted;
    // Records each (id, parent) pair the form adds to its hot list instead of storing it.
    form.HotList.Add = [&](int id, int parent) { counted << qMakePair(id, parent); };

    form.CommSettings_Click();
    // qWaitFor polls for up to 10 seconds. Each poll ticks the LAN timer, since the search
    // advances on that timer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            form.Winsock_timer_Timer();
            return f.gConfiguration.SlpTcuAddressCount() == 1;
        },
        10000));
    EXPECT_EQ(f.gConfiguration.SlpTcuAddresses(), QStringList{"127.0.0.1"});
    EXPECT_GE(slp.ServiceRequests, 1);
    EXPECT_EQ(discovery.Searches, 1);

    form.CommSettings().get().CancelButton_Click();
    form.CommSettings_Click();
    // What the opened dialog does on its own has been done, with a tick of the timer.
    ASSERT_TRUE(test::RunQueuedCalls());
    form.Winsock_timer_Timer();
    EXPECT_EQ(discovery.Searches, 1) << "a known unit is not searched for again";
    EXPECT_FALSE(IsFindingTcuAddresses(link));
    EXPECT_TRUE(form.LinkHost().IsCommSettingsFormVisible());
    // One entry of id 2046 under parent 0 for each of the two opens.
    EXPECT_EQ(counted, (QList<QPair<int, int>>{{2046, 0}, {2046, 0}}));
}

}  // namespace
