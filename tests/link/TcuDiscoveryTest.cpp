/*
 * Checks TCU discovery over SLP in three parts: the parsers that pull addresses out of a service
 * list and a software version out of an attribute list, searches run against the test platform's
 * fake SLP adapter, and the parser of the configured SLP target. A search starts with
 * FindTcuAddresses, and TakeTcuDiscoveryAnswers takes in whatever has arrived and moves the search
 * on. Only hosts whose attributes name model 880 end up in the configuration. One test swaps the
 * fake for a real responder on the loopback address to check how a broken address reaches the
 * error log.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "link/Link.h"
#include "link/LanDiscovery.h"
#include "link/TcuDiscovery.h"
#include "platform/QtSlpDiscovery.h"
#include "sim/SimSlpResponder.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Each address is what stands between a "//" and the next ",". The cases pin the edges: a last
// entry without its "," is dropped, a "//" inside an address is kept (//a//b, gives a//b), and //,
// gives one empty address.
TEST(TcuDiscoveryParsing, AddressesOfAServiceList) {
    struct Case {
        const char* output;
        QStringList addresses;
    };
    const Case cases[] = {
        {"service:device.kalvenor://192.168.1.10,65535\n", {"192.168.1.10"}},
        {"service:device.kalvenor://192.168.1.10,65535\nservice:device.kalvenor://192.168.1.11,65535\n",
         {"192.168.1.10", "192.168.1.11"}},
        {"", {}},
        {"slptool version = 1.2.1\n", {}},
        {"service:device.kalvenor://192.168.1.10", {}},  // "//" without "," after it
        {"service:device.kalvenor://192.168.1.10,65535\nservice:device.kalvenor://192.168.1.11", {"192.168.1.10"}},
        {"//a,//b,", {"a", "b"}},
        {"//a//b,", {"a//b"}},
        {"//,", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(ServiceAddresses(c.output), c.addresses);
    }
}

// A version is read only when the list holds device-model=880, matched case-sensitively. The major
// is the one digit before the ".", so 12.05 gives 2 and 5. The minor stops at the first non-digit,
// so 3.x1 gives minor 0, and .7 gives major 0.
TEST(TcuDiscoveryParsing, SoftwareVersionOfAnAttributeList) {
    struct Case {
        const char* attributes;
        bool found;
        qint16 major;
        qint16 minor;
    };
    const Case cases[] = {
        {"(device-model=880),(device-sw-version=1.23)\n", true, 1, 23},
        {"(device-sw-version=1.23),(device-model=880)", true, 1, 23},
        {"(device-model=880),(device-sw-version=12.05)", true, 2, 5},   // one digit of the major
        {"(device-model=880),(device-sw-version=3.4)", true, 3, 4},      // ")" ends the minor
        {"(device-model=880),(device-sw-version=3.x1)", true, 3, 0},
        {"(device-model=880),(device-sw-version=.7)", true, 0, 7},
        {"(device-model=880),(device-sw-version=4)", false, 0, 0},       // no "."
        {"(device-model=880)", false, 0, 0},
        {"(device-model=881),(device-sw-version=1.23)", false, 0, 0},
        {"(Device-Model=880),(device-sw-version=1.23)", false, 0, 0},    // case-sensitive
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto version = TcuSwVersionOf(c.attributes);
        // ASSERT rather than EXPECT, because the lines after it dereference the optional.
        ASSERT_EQ(version.has_value(), c.found);
        if (!version) continue;
        EXPECT_EQ(version->first, c.major);
        EXPECT_EQ(version->second, c.minor);
    }
}

class TcuSearchTest : public ::testing::Test {
protected:
    // Points the data path at the test platform's folder, where the error log is written and read
    // back.
    TcuSearchTest() { f.gConfiguration.DataPath = platform.DataFolder(); }
    // Runs one search to its end with the fake's answers.
    void Search() {
        ASSERT_TRUE(FindTcuAddresses(link));
        // Three rounds are enough for the fake's answers; a search still running after them fails
        // the check below.
        for (int i = 0; i < 3 && IsFindingTcuAddresses(link); ++i) TakeTcuDiscoveryAnswers(link);
        ASSERT_FALSE(IsFindingTcuAddresses(link));
    }
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
};

TEST_F(TcuSearchTest, OnlyHostsThatAreTcusAreKept) {
    platform.Slp.ServiceList =
        "service:device.kalvenor://192.168.1.10,65535\nservice:device.kalvenor://192.168.1.11,65535\n";
    platform.Slp.AttributeLists["192.168.1.10"] = "(device-model=700),(device-sw-version=1.00)";
    platform.Slp.AttributeLists["192.168.1.11"] = "(device-model=880),(device-sw-version=1.23)";
    Search();
    EXPECT_EQ(f.gConfiguration.SlpTcuAddresses(), QStringList{"192.168.1.11"});
    EXPECT_EQ(f.gConfiguration.SlpTcuAddressCount(), 1);
    // Every listed host was asked, with the service type.
    ASSERT_EQ(platform.Slp.Requests.size(), 3);
    EXPECT_EQ(platform.Slp.Requests[1].Address, "192.168.1.10");
    EXPECT_EQ(platform.Slp.Requests[2].Address, "192.168.1.11");
    EXPECT_EQ(platform.Slp.Requests[2].ServiceType, "service:device.kalvenor");
}

TEST_F(TcuSearchTest, NoTcuGivesOneEmptyAddress) {
    f.gConfiguration.SetSlpTcuAddresses({"10.0.0.1"});
    platform.Slp.ServiceList = "service:device.kalvenor://192.168.1.10,65535\n";
    Search();
    // With no TCU found, the stored list, which held an address before, becomes a single empty
    // string rather than an empty list, while the count is 0.
    EXPECT_EQ(f.gConfiguration.SlpTcuAddresses(), QStringList{QString()});
    EXPECT_EQ(f.gConfiguration.SlpTcuAddressCount(), 0);
}

TEST_F(TcuSearchTest, TcusKeepTheOrderOfTheServiceList) {
    // Hold keeps the fake's answers until Release, so the search can be stepped by hand: the first
    // release lets the service list through, and the take after it leaves two attribute requests
    // pending.
    platform.Slp.Hold = true;
    platform.Slp.ServiceList = "service:device.kalvenor://b,1\nservice:device.kalvenor://a,1\n";
    platform.Slp.AttributeLists["a"] = "(device-model=880)";
    platform.Slp.AttributeLists["b"] = "(device-model=880)";
    ASSERT_TRUE(FindTcuAddresses(link));
    platform.Slp.Release();
    TakeTcuDiscoveryAnswers(link);
    EXPECT_EQ(platform.Slp.PendingCount(), 2);
    platform.Slp.Release();
    // Both attribute answers arrive in the same take, yet the result follows the service list, b
    // before a.
    EXPECT_TRUE(TakeTcuDiscoveryAnswers(link));
    EXPECT_EQ(f.gConfiguration.SlpTcuAddresses(), (QStringList{"b", "a"}));
}

TEST_F(TcuSearchTest, VersionIsStoredOnlyFromAVersionAnswer) {
    platform.Slp.AttributeLists["10.0.0.5"] = "(device-model=880),(device-sw-version=2.10)";
    ReadTcuSwVersion(link, "10.0.0.5");
    TakeTcuDiscoveryAnswers(link);
    EXPECT_EQ(f.gConfiguration.GetTcuSwMajor(), 2);
    EXPECT_EQ(f.gConfiguration.GetTcuSwMinor(), 10);

    // An attribute answer without a version leaves the stored 2.10 in place rather than clearing
    // it.
    platform.Slp.AttributeLists["10.0.0.5"] = "(device-model=880)";
    ReadTcuSwVersion(link, "10.0.0.5");
    TakeTcuDiscoveryAnswers(link);
    EXPECT_EQ(f.gConfiguration.GetTcuSwMajor(), 2);
    EXPECT_EQ(f.gConfiguration.GetTcuSwMinor(), 10);
}

TEST_F(TcuSearchTest, WithoutAnAdapterNothingStarts) {
    // With no SLP adapter the search refuses to start and the version read sends nothing, so there
    // is nothing to take.
    platform.Os.Slp = nullptr;
    EXPECT_FALSE(FindTcuAddresses(link));
    ReadTcuSwVersion(link, "10.0.0.5");
    EXPECT_FALSE(TakeTcuDiscoveryAnswers(link));
    EXPECT_EQ(f.gConfiguration.SlpTcuAddressCount(), 0);
}

// A unit on the network announces an address that holds a line break: asking it fails, and the
// failure, which names the address, stays one line of the error log.
TEST_F(TcuSearchTest, AnsweredAddressWithALineBreakMakesOneErrorLogLine) {
    sim::SimSlpResponder responder;
    // Port 0 lets the system pick a free port, which Port() reads back when the target is saved.
    ASSERT_TRUE(responder.Listen(QHostAddress::LocalHost, 0));
    sim::SlpService forged;
    // The address in this URL carries a CR LF followed by text shaped like the start of another
    // log line.
    forged.Url = "service:device.kalvenor://tcu\r\n2012-7-3 9:5:0 forged entry";
    forged.Attributes = "(device-model=880)";
    responder.Services = {forged};
    QtSlpDiscovery discovery{platform.ProgramFolder(), SlpTimings{1500, 1500}};
    platform.Os.Slp = &discovery;
    // The SLP Target setting steers discovery at the local responder instead of the network.
    SaveAppSetting(f, f.gProductName, "Config", "SLP Target", QString("127.0.0.1:%1").arg(responder.Port()));

    ASSERT_TRUE(FindTcuAddresses(link));
    // Polls for up to ten seconds, taking answers on each pass until the search ends.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        TakeTcuDiscoveryAnswers(link);
        return !IsFindingTcuAddresses(link);
    }, 10000));

    EXPECT_EQ(f.gConfiguration.SlpTcuAddressCount(), 0);
    const QList<QByteArray> lines = platform.ReadDataFile("ErrorLog.txt").split('\n');
    // The log's one line ends in CR LF, so splitting at LF gives that line plus an empty tail; a
    // raw break would make a third piece.
    ASSERT_EQ(lines.size(), 2) << platform.ReadDataFile("ErrorLog.txt").constData();
    // The break inside the address is logged as the visible text <CR><LF>.
    EXPECT_TRUE(lines[0].startsWith("2012-7-3 9:5:0 SLP request to tcu<CR><LF>2012-7-3 9:5:0 forged entry:"))
        << lines[0].constData();
    EXPECT_TRUE(lines[0].endsWith("\r"));
    EXPECT_EQ(lines[1], "");
}

TEST(SlpTargetText, HostAndPort) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        int port;
    };
    // A valid target is host:port with blanks trimmed and a port from 1 to 65535. An IPv6 host
    // needs brackets, so ::1:427 is rejected.
    const Case cases[] = {
        {"127.0.0.1:10427", true, "127.0.0.1", 10427},
        {" tcu.local:427 ", true, "tcu.local", 427},
        {"[::1]:10427", true, "::1", 10427},
        {"127.0.0.1", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {":427", false, "", 0},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:x", false, "", 0},
        {"::1:427", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto target = ParseSlpTarget(c.text);
        ASSERT_EQ(target.has_value(), c.valid);
        if (!target) continue;
        EXPECT_EQ(target->Host, c.host);
        EXPECT_EQ(target->Port, c.port);
    }
}

}  // namespace
