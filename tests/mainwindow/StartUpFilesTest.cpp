/*
 * Tests two start-up steps against files in a temporary data folder. MarkProgramRunning turns a
 * stopped marker into a running one (the same name with "#" in front). Whenever a running marker
 * is already there, it queues a report that the last run ended uncleanly. MarkProgramStopped
 * leaves only the stopped marker. CheckStartUpConditions queues a warning for each unsupported
 * system version, too-small screen or too-low colour depth, and copies the version numbers into
 * the Foundation. The Files fixture points the Foundation at the test platform's data folder and
 * at a fake main form, which the parameterised suites share.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/Foundation.h"
#include "mainwindow/RunningMarker.h"
#include "mainwindow/StartUpChecks.h"
#include "support/FakeMainForm.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// The exact text the error queue must hold after a start that finds a running marker; any other
// wording fails the marker cases.
const QString kUnclean = "Tidepost was not closed properly last time it was run.";

// Members are built in declaration order, so platform must come before f, which is built from
// platform.Os.
struct Files : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    test::FakeMainForm mainForm;

    // Without the data path the marker functions would not look in the test folder; the colour
    // depth the conditions check reads comes from this fake form.
    Files() {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.Windows.MainForm = &mainForm;
    }
    // Sorted by name, so expected lists must be written in that order: "#Tidepost.tmp" comes
    // before "Tidepost.tmp" because '#' sorts before any letter.
    QStringList DataFiles() const { return QDir(platform.DataFolder()).entryList(QDir::Files, QDir::Name); }
};

// ---- the running marker ----

struct MarkerCase {
    // Used by ByName to name each instantiated case.
    const char* name;
    // Files created empty in the data folder before the start.
    QStringList before;
    // Whether the start must queue exactly the unclean-exit text; false means nothing at all is
    // queued.
    bool reported;
    // The sorted folder listing expected while the program runs.
    QStringList whileRunning;
};

class Marker : public Files, public ::testing::WithParamInterface<MarkerCase> {};

// Every start ends, after an orderly exit, with the stopped marker alone.
TEST_P(Marker, StartReportsAnUncleanEndAndAnOrderlyExitLeavesTheStoppedMarkerAlone) {
    const MarkerCase& c = GetParam();
    for (const QString& file : c.before) platform.WriteDataFile(file, {});

    MarkProgramRunning(f);
    const QStringList queued = test::DrainErrorQueue(f);
    EXPECT_EQ(queued, c.reported ? QStringList{kUnclean} : QStringList{});
    EXPECT_EQ(DataFiles(), c.whileRunning);
    // The markers carry no content: every file left after the start must be empty.
    for (const QString& file : DataFiles()) EXPECT_EQ(platform.ReadDataFile(file), QByteArray()) << file.toStdString();

    EXPECT_TRUE(MarkProgramStopped(f, std::chrono::seconds(10)));
    // Compared in lower case because the stopped marker keeps whatever case it was found in; in
    // the BothInOtherCases case the survivor can be "TIDEPOST.TMP".
    ASSERT_EQ(DataFiles().size(), 1);
    EXPECT_EQ(DataFiles()[0].toLower(), "tidepost.tmp");

    // The next start is a clean one.
    MarkProgramRunning(f);
    // After an orderly stop there is no running marker left, so this start queues nothing.
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// The marker is made before the window shows: a slow disk must not hold the start for it.
TEST_F(Files, TheRunningMarkerIsMadeWithoutWaitingForTheDisk) {
    // One round with an empty folder and one with only a stopped marker; both must end with just
    // the running marker.
    for (const QStringList& before : {QStringList{}, QStringList{"Tidepost.tmp"}}) {
        SCOPED_TRACE(before.join(",").toStdString());
        // The folder is shared by both rounds, so the first round's marker is removed before the
        // second.
        for (const QString& file : DataFiles()) QFile::remove(platform.DataFolder() + "/" + file);
        for (const QString& file : before) platform.WriteDataFile(file, {});
        test::HeldFlushes flushes;
        MarkProgramRunning(f);
        EXPECT_EQ(DataFiles(), QStringList{"#Tidepost.tmp"});
        // With flushes held, the marker still appears and no flush is recorded on the window
        // thread.
        EXPECT_EQ(flushes.OnWindowThread(), QStringList{});
    }
}

// If both markers exist, the start reports and renames nothing, so both files stay; a lone stopped
// marker is renamed without a report.
INSTANTIATE_TEST_SUITE_P(
    Cases, Marker,
    ::testing::Values(MarkerCase{"None", {}, false, {"#Tidepost.tmp"}},
                      MarkerCase{"Stopped", {"Tidepost.tmp"}, false, {"#Tidepost.tmp"}},
                      MarkerCase{"Running", {"#Tidepost.tmp"}, true, {"#Tidepost.tmp"}},
                      MarkerCase{"Both", {"#Tidepost.tmp", "Tidepost.tmp"}, true, {"#Tidepost.tmp", "Tidepost.tmp"}},
                      // Names are found ignoring case; a rename keeps the name as it was found.
                      MarkerCase{"StoppedInCapitals", {"TIDEPOST.TMP"}, false, {"#TIDEPOST.TMP"}},
                      MarkerCase{"RunningInCapitals", {"#TIDEPOST.TMP"}, true, {"#TIDEPOST.TMP"}},
                      MarkerCase{"BothInOtherCases", {"#tidepost.tmp", "TIDEPOST.TMP"}, true,
                                 {"#tidepost.tmp", "TIDEPOST.TMP"}}),
    tidepost::test::ByName());

// ---- start-up conditions ----

struct ConditionCase {
    const char* name;
    // The fourth field decides the meaning of the numbers: {4, 0, 0, true} warns of Windows 95,
    // while {4, 0, 0, false} queues nothing.
    OsVersionRecord os;
    // Passed to the check directly, not read from the fake form.
    QSizeF screen;
    int colourBits;
    // The texts expected in queue order; empty when the start must stay silent.
    QStringList queued;
};

class Conditions : public Files, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, QueueTheirWarningsOnly) {
    const ConditionCase& c = GetParam();
    platform.OsFacts.Version = c.os;
    mainForm.ColorBits = c.colourBits;
    CheckStartUpConditions(f, c.screen);
    EXPECT_EQ(test::DrainErrorQueue(f), c.queued);
    // Besides warning, the check stores the version it read, even for versions it refuses.
    EXPECT_EQ(f.OsMajorVersion, c.os.MajorVersion);
    EXPECT_EQ(f.OsMinorVersion, c.os.MinorVersion);
    EXPECT_EQ(f.OsSuiteMask, c.os.SuiteMask);
}

// Follows the release name; for 3.51 no name is known, so it follows the opening text directly.
const QString kNotSupported =
    ".\r\nThis Windows version is not supported. Please upgrade to Windows 98SE, 2000 or XP.";
const QString kRunning = "Tidepost has detected that you are running ";

// The screen limits are inclusive: 639x480 and 640x479 each warn, but 640x480 at 16 bits does not.
// AllAtOnce fixes the order as version, screen, colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conditions,
    ::testing::Values(
        ConditionCase{"Windows95", {4, 0, 0, true}, {1024, 768}, 24, {kRunning + "Windows 95" + kNotSupported}},
        ConditionCase{"Windows98", {4, 10, 0, true}, {1024, 768}, 24, {}},
        ConditionCase{"WindowsMe", {4, 90, 0, true}, {1024, 768}, 24, {kRunning + "Windows Me" + kNotSupported}},
        ConditionCase{"Windows3", {3, 51, 0, true}, {1024, 768}, 24, {kRunning + kNotSupported}},
        ConditionCase{"WindowsXpEmbedded", {5, 1, 64, true}, {1024, 768}, 24, {}},
        // The kernel's numbers of a Linux system name no Windows release, old or new.
        ConditionCase{"LinuxKernel3", {3, 10, 0, false}, {1024, 768}, 24, {}},
        ConditionCase{"LinuxKernel4", {4, 0, 0, false}, {1024, 768}, 24, {}},
        ConditionCase{"NarrowScreen", {6, 1, 0, false}, {639, 480}, 24,
                      {"You are runnning Windows with a resolution of 639 * 480\r\nPlease set a minimum screen "
                       "resolution of 640 * 480"}},
        ConditionCase{"LowScreen", {6, 1, 0, false}, {640, 479}, 24,
                      {"You are runnning Windows with a resolution of 640 * 479\r\nPlease set a minimum screen "
                       "resolution of 640 * 480"}},
        ConditionCase{"SmallestScreen", {6, 1, 0, false}, {640, 480}, 16, {}},
        ConditionCase{"EightBitColour", {6, 1, 0, false}, {800, 600}, 8,
                      {"You are runnning Windows with 256 colours. This will significantly degrade the look of "
                       "Tidepost. Please set the number of colours to at least 65536."}},
        ConditionCase{"AllAtOnce", {4, 0, 0, true}, {320, 200}, 8,
                      {kRunning + "Windows 95" + kNotSupported,
                       "You are runnning Windows with a resolution of 320 * 200\r\nPlease set a minimum screen "
                       "resolution of 640 * 480",
                       "You are runnning Windows with 256 colours. This will significantly degrade the look of "
                       "Tidepost. Please set the number of colours to at least 65536."}}),
    tidepost::test::ByName());

}  // namespace
