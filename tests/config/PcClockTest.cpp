#include <QTimeZone>

#include "PcClockFixture.h"
#include "config/PcClock.h"
#include "foundation/AppSettings.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

using PcClock = PcClockCore;

TEST_F(PcClock, BiasFollowsDaylightSavingTime) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    platform.Clock.Set(QDateTime(QDate(2012, 1, 15), QTime(12, 0), berlin));
    EXPECT_EQ(GetTimeZoneBias(f), -60);
    platform.Clock.Set(QDateTime(QDate(2012, 7, 15), QTime(12, 0), berlin));
    EXPECT_EQ(GetTimeZoneBias(f), -120);
    platform.Clock.Set(QDateTime(QDate(2012, 7, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(GetTimeZoneBias(f), 0);
}

TEST_F(PcClock, OnlyAValidTimeInThisVeryReplySetsTheClock) {
    // A time read long ago, then replies without one: the old time is never set.
    link.Requests.SetPcClockRequested = false;
    Dispatch(kReply);
    ASSERT_TRUE(f.gSession.SystemTimeSet());
    link.Requests.SetPcClockRequested = true;
    Dispatch(kDateless);
    Dispatch("ti -u\r\n\r\ncan0:/$ ");
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_TRUE(link.Requests.SetPcClockRequested);
    EXPECT_TRUE(LogLines().isEmpty());

    // The first valid one then serves the waiting request.
    Dispatch(kReply);
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
}

TEST_F(PcClock, RefusalsAreToldOncePerRequestAndTheRequestWaits) {
    // The transceiver refusing the command, poll after poll.
    Dispatch(kRefused);
    Dispatch(kRefused);
    EXPECT_TRUE(link.Requests.SetPcClockRequested);
    EXPECT_TRUE(Asked().isEmpty());
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith("Error: PC time could not be set. Command does not exist or you do not have "
                                       "access to this command on current user level."));

    // The system refusing the time: retried at every reply, told once.
    platform.ClockSetter.RefuseWith = "Operation not permitted";
    Dispatch(kReply);
    Dispatch(kReply);
    EXPECT_EQ(Asked().size(), 2);
    EXPECT_TRUE(link.Requests.SetPcClockRequested);
    ASSERT_EQ(LogLines().size(), 2);
    EXPECT_TRUE(LogLines()[1].endsWith("PC clock not set to 2012-03-03 01:30:00: Operation not permitted"));
    const QStringList queued = DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0], "The PC clock was not set: Operation not permitted.\r\nSetting it needs the right to set "
                         "the system time (root, or the CAP_SYS_TIME capability).");

    // A new request is told afresh.
    RequestPcClock(c, false);
    Dispatch(kRefused);
    Dispatch(kReply);
    EXPECT_EQ(LogLines().size(), 4);
    EXPECT_EQ(DrainErrorQueue(f).size(), 1);

    // Allowed at last: set, and the request ends.
    platform.ClockSetter.RefuseWith.clear();
    Dispatch(kReply);
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
}

TEST_F(PcClock, LogModeNeverTouchesTheClock) {
    SaveAppSetting(f, f.gProductName, "Config", "PC Clock", "Log");
    Dispatch(kReply);
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith("PC clock not set (log only): 2012-03-03 01:30:00"));
}

}  // namespace
}  // namespace tidepost::test
