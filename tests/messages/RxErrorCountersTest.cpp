/*
 * Tests the per-kind receive-error counters, which live in one settings value per kind under
 * "Tidepost"/"Messages" as a list like ";12,2;7,1" of number,count pairs. Each test goes through
 * IncRxErrorCount, GetRxErrorCount, RemoveRxErrorCount, ReadRxErrorList and WriteRxErrorList and
 * then checks the raw stored text, so the list's format is part of what is tested. The fixture's
 * fake store can refuse saves and counts them, which lets tests prove that a failed or refused
 * call wrote nothing. A last test covers the type, number and SMS code looked up from an ISP
 * record by name.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/Foundation.h"
#include "messages/IspAccessFields.h"
#include "messages/RxErrorCounters.h"
#include "platform/QtSettingsStore.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

constexpr quint8 kMsg = kRxErrorKindMessage;
constexpr quint8 kEgc = kRxErrorKindEgc;

struct RxErrorCounters : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    QString Stored(const char* key) { return platform.Settings.Get("Tidepost", "Messages", key, "<none>"); }
};

TEST_F(RxErrorCounters, CountsUpAndDown) {
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 12));
    // A number not yet in the list is appended with count 1; a second increment rewrites that pair
    // in place.
    EXPECT_EQ(Stored("InMsgRxErrors"), ";12,1");
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 12));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";12,2");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 2);

    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 7));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";12,2;7,1");
    // Removing 12 drops only its pair, and the remaining pairs keep their order.
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 12));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";7,1");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 0);
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 7), 1);

    // Removing what is not there still writes the list unchanged.
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 99));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";7,1");
}

// Each of the six calls fails, yet only one text is queued and no message box is shown, so a store
// that cannot be written is reported once and not once per fetch.
TEST_F(RxErrorCounters, AStoreThatCannotBeWrittenSaysSoOnceForAllFetches) {
    platform.Settings.FailSaves = true;
    for (qint16 number = 1; number <= 3; ++number) {
        EXPECT_FALSE(IncRxErrorCount(f, kMsg, number));
        EXPECT_FALSE(RemoveRxErrorCount(f, kEgc, number));
    }
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("(WriteRxErrorList) Error '75': ")) << queued[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Matching is on the whole number: ";15,4" holds no count for 5, so 5 gets its own pair and 15
// goes from 4 to 5 in place.
TEST_F(RxErrorCounters, FiveIsNotFifteen) {
    WriteRxErrorList(f, kMsg, ";15,4");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 5), 0);
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 5));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";15,4;5,1");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 15), 4);
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 15));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";15,5;5,1");
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 5));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";15,5");
}

TEST_F(RxErrorCounters, KindsAreApart) {
    EXPECT_TRUE(IncRxErrorCount(f, kEgc, 12));
    EXPECT_EQ(Stored("EgcRxErrors"), ";12,1");
    EXPECT_EQ(Stored("InMsgRxErrors"), "<none>");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 0);
    EXPECT_EQ(GetRxErrorCount(f, kEgc, 12), 1);
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 12));
    EXPECT_EQ(GetRxErrorCount(f, kEgc, 12), 1);
}

TEST_F(RxErrorCounters, OnlyKindsOneAndTwoAreStored) {
    // Kinds 0, 3 and 255 are refused by every call, and a SaveCount of 0 shows that none of them
    // reached the store.
    for (const quint8 kind : {quint8(0), quint8(3), quint8(255)}) {
        EXPECT_FALSE(WriteRxErrorList(f, kind, ";1,1"));
        EXPECT_FALSE(IncRxErrorCount(f, kind, 1));
        EXPECT_EQ(ReadRxErrorList(f, kind), "");
        EXPECT_EQ(GetRxErrorCount(f, kind, 1), 0);
    }
    EXPECT_EQ(platform.Settings.SaveCount, 0);
}

// Message IN.000 is counted like any other, so its retries come to an end; a negative number has
// no entry and never grows the list.
TEST_F(RxErrorCounters, NumberZeroCountsAndNegativeNumbersStoreNothing) {
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 0));
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 0));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";0,2");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 0), 2);
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 0));
    EXPECT_EQ(Stored("InMsgRxErrors"), "");

    // The save count taken here shows that calls with a negative number do not write at all.
    const int saves = platform.Settings.SaveCount;
    EXPECT_FALSE(IncRxErrorCount(f, kMsg, -3));
    EXPECT_FALSE(RemoveRxErrorCount(f, kMsg, -3));
    EXPECT_EQ(GetRxErrorCount(f, kMsg, -3), 0);
    EXPECT_EQ(platform.Settings.SaveCount, saves);
}

TEST_F(RxErrorCounters, UnreadableCountsAreReplacedNotRepeated) {
    // A pair with an unreadable count reads as 0, and incrementing it replaces that pair instead
    // of adding a second 12.
    WriteRxErrorList(f, kMsg, ";12,x;7,1");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 0);
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 12));
    EXPECT_EQ(Stored("InMsgRxErrors"), ";12,1;7,1");

    WriteRxErrorList(f, kMsg, ";12,300");
    // A stored count of 300 reads back as 255, so counts above that are clamped when read.
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 255);
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 12));
    EXPECT_EQ(Stored("InMsgRxErrors"), "");
}

// The list's ";" and "," survive the per-user settings file, which gives both a meaning.
TEST(RxErrorCountersStore, ListRoundTripsThroughTheRealSettingsStore) {
    // The fake store is swapped for a real QtSettingsStore in a temporary folder, and a second
    // store on the same folder checks what actually reached the file.
    QTemporaryDir config;
    test::TestPlatform platform;
    QtSettingsStore store(config.path());
    platform.Os.Settings = &store;
    Foundation f(platform.Os);
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 12));
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 12));
    EXPECT_TRUE(IncRxErrorCount(f, kMsg, 7));
    EXPECT_TRUE(IncRxErrorCount(f, kEgc, 3));

    // The writes seem to finish in the background, so the test waits for them before reopening.
    store.WaitForWrites();
    QtSettingsStore reopened(config.path());
    EXPECT_EQ(reopened.Get("Tidepost", "Messages", "InMsgRxErrors", ""), ";12,2;7,1");
    EXPECT_EQ(reopened.Get("Tidepost", "Messages", "EgcRxErrors", ""), ";3,1");
    EXPECT_EQ(GetRxErrorCount(f, kMsg, 12), 2);
    EXPECT_TRUE(RemoveRxErrorCount(f, kMsg, 12));
    store.WaitForWrites();
    // The other store takes the file as changed once its writer has looked at it again.
    reopened.Get("Tidepost", "Messages", "InMsgRxErrors", "");
    reopened.WaitForWrites();
    EXPECT_EQ(reopened.Get("Tidepost", "Messages", "InMsgRxErrors", ""), ";7,1");
}

// "SAC" maps to 6 and "X.25" to 3, but lowercase "sac" gives 255, the same as an unknown name, so
// the type match is case-sensitive.
TEST(IspAccessFields, TypeNumberAndSmsCode) {
    test::TestPlatform platform;
    Foundation f(platform.Os);
    IspRecord sac;
    sac.Name = "Sea Mail";
    sac.AddressType = "SAC";
    sac.Address = "1234";
    sac.SmsSac = "1255";
    IspRecord x25 = sac;
    x25.Name = "Packet Mail";
    x25.AddressType = "X.25";
    x25.Address = "311044900012";
    IspRecord lower = sac;
    lower.Name = "Lower";
    lower.AddressType = "sac";
    f.gIspList = {sac, x25, lower};

    EXPECT_EQ(GetIspAccessType(f, "Sea Mail"), 6);
    EXPECT_EQ(GetIspAccessType(f, "Packet Mail"), 3);
    EXPECT_EQ(GetIspAccessType(f, "Lower"), 255);
    EXPECT_EQ(GetIspAccessType(f, "Nobody"), 255);
    EXPECT_EQ(GetIspAccessNumber(f, "Packet Mail"), "311044900012");
    EXPECT_EQ(GetIspSmsAccess(f, "Sea Mail"), "1255");
    EXPECT_EQ(GetIspAccessNumber(f, "Nobody"), "");
}

}  // namespace
