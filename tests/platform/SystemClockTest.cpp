#include <gtest/gtest.h>

#include <QByteArray>
#include <ctime>

#include "platform/SystemClock.h"

using namespace tidepost;

// The stamp's wall time is the one Now() shows, in zones ahead of and behind UTC by odd minutes.
TEST(SystemClock, StampsShowTheLocalWallTime) {
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"UTC", "Asia/Kathmandu", "America/St_Johns", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        ::tzset();
        const SystemClock clock;
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        // Read between two readings of Now(), so a second turning over in between cannot fail it.
        const QString before = clock.Now().toString(format);
        const QString stamp = clock.NowForStamp().toString(format);
        const QString after = clock.Now().toString(format);
        EXPECT_TRUE(stamp == before || stamp == after) << stamp.toStdString() << " against " << before.toStdString();
        EXPECT_EQ(clock.NowForStamp().offsetFromUtc(), clock.Now().offsetFromUtc());
    }
    if (hadZone) qputenv("TZ", zoneBefore);
    else qunsetenv("TZ");
    ::tzset();
}
