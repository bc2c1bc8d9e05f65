/*
 * Checks that MigrateLegacyGridWidths moves the grid widths from the data folder's Tidepost.dat
 * into the Tidepost/Config settings and deletes the file. The file's name is matched ignoring
 * case. A header line is matched in any letter case but must not carry extra spaces, and the line
 * after a header is taken as its value. A failed settings save leaves the file in place, and the
 * next run completes the move.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/Foundation.h"
#include "foundation/LegacyGridWidths.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

struct LegacyFiles : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};

    // The data path points at the test platform's folder, so Tidepost.dat is looked for and
    // deleted there.
    LegacyFiles() { f.gConfiguration.DataPath = platform.DataFolder(); }
    QStringList DataFiles() const { return QDir(platform.DataFolder()).entryList(QDir::Files, QDir::Name); }
    QString Setting(const char* key) { return platform.Settings.Get("Tidepost", "Config", key, "<none>"); }
};

struct LegacyCase {
    const char* name;
    QByteArray file;
    const char* inbox;
    const char* egc;
    const char* sentItems;
};

class LegacyWidths : public LegacyFiles, public ::testing::WithParamInterface<LegacyCase> {};

// Every case must end with the file gone and no error queued, even when no setting was taken from
// it.
TEST_P(LegacyWidths, MoveToTheSettingsAndTheFileGoes) {
    const LegacyCase& c = GetParam();
    platform.WriteDataFile("Tidepost.dat", c.file);
    MigrateLegacyGridWidths(f);
    EXPECT_EQ(Setting("INBOXGRID"), c.inbox);
    EXPECT_EQ(Setting("EGCGRID"), c.egc);
    EXPECT_EQ(Setting("SENTITEMSGRID"), c.sentItems);
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/Tidepost.dat"));
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// In OtherLinesAreSkipped the line after "[EGCGrid]" is itself a header and becomes the EGC value,
// so the inbox gets nothing. In AnyCaseNoTrimming, "[EGCGRID] " with its trailing space is no
// header, so "x" is never taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyWidths,
    ::testing::Values(
        LegacyCase{"EachHeader", "[InboxGrid]\r\n100:200\r\n[EGCGrid]\r\n1:2:3\r\n[SentItemsGrid]\r\n4:5\r\n",
                   "100:200:1000", "1:2:3", "4:5"},
        LegacyCase{"AnyCaseNoTrimming", "[inboxgrid]\r\n7:8\r\n[EGCGRID] \r\nx\r\n[sentitemsgrid]\n9\n", "7:8:1000",
                   "<none>", "9"},
        // The value keeps its own colon; the inbox's always gets ":1000".
        LegacyCase{"ValueEndingInAColon", "[InboxGrid]\r\n100:\r\n", "100::1000", "<none>", "<none>"},
        LegacyCase{"OtherLinesAreSkipped", "old\r\n[Grid]\r\n[EGCGrid]\r\n[InboxGrid]\r\n", "<none>", "[InboxGrid]",
                   "<none>"},
        // A header on the last line has no value: it is skipped and the file still goes.
        LegacyCase{"HeaderOnTheLastLine", "[EGCGrid]\r\n5:6\r\n[InboxGrid]\r\n", "<none>", "5:6", "<none>"},
        LegacyCase{"HeaderWithoutLineEnd", "[SentItemsGrid]", "<none>", "<none>", "<none>"}),
    tidepost::test::ByName());

// The save failure must leave the file byte for byte and queue one "Error '75'" text. The second
// run, with saves working, then finishes the move.
TEST_F(LegacyFiles, LegacyWidthsTheStoreCannotKeepLeaveTheFileForTheNextStart) {
    const QByteArray legacy = "[InboxGrid]\r\n100:200\r\n[EGCGrid]\r\n1:2:3\r\n";
    platform.WriteDataFile("Tidepost.dat", legacy);
    platform.Settings.FailSaves = true;
    MigrateLegacyGridWidths(f);
    EXPECT_EQ(platform.ReadDataFile("Tidepost.dat"), legacy);
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("(MainForm.Load) Error '75': ")) << queued[0].toStdString();
    platform.Settings.FailSaves = false;
    MigrateLegacyGridWidths(f);
    EXPECT_EQ(Setting("EGCGRID"), "1:2:3");
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/Tidepost.dat"));
}

TEST_F(LegacyFiles, NoLegacyFileChangesNothing) {
    MigrateLegacyGridWidths(f);
    // SaveCount 0 shows that the settings store is never saved when no legacy file exists.
    EXPECT_EQ(platform.Settings.SaveCount, 0);
}

TEST_F(LegacyFiles, LegacyFileIsFoundIgnoringCase) {
    platform.WriteDataFile("TIDEPOST.DAT", "[InboxGrid]\r\n1\r\n");
    MigrateLegacyGridWidths(f);
    // The inbox's "1" becomes "1:1000", and the empty folder listing proves the upper-case file
    // was deleted.
    EXPECT_EQ(Setting("INBOXGRID"), "1:1000");
    EXPECT_TRUE(DataFiles().isEmpty());
}

}  // namespace
