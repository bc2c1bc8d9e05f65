/*
 * Tests saving the service provider list. The fixture writes a two-provider isp.dat, makes Bravo
 * the default, waits for that setting to reach the disk, then reads the file. SaveServiceProviders
 * stores the edited entry, rewrites isp.dat and applies the default provider's LESs. It refuses an
 * entry isp.dat cannot hold, and does nothing when its second argument is true. Each result is
 * checked through GetISPElement, the file's bytes and DefaultISPLes.
 */
#include <QDir>

#include "config/ConfigCore.h"
#include "config/ServiceProviders.h"
#include "foundation/IspFile.h"
#include "platform/AnsiCodec.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

// A version line, then one provider per line with 16 fields separated by "|", the name first.
const QByteArray kIsp = "VERSION 100\r\n"
                        "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:<CRLF>|SAC|28|;||||\r\n"
                        "Bravo|002|102|202|302|TO:|||SU:|STX:|X.25|29|,||||\r\n";

// isp.dat read, Bravo the default provider.
struct ServiceProvidersCore : ConfigCore {
    ServiceProvidersCore() {
        platform.WriteDataFile("isp.dat", kIsp);
        SetIniValue(f, "[Default ISP]", "Bravo", true);
        // That write is its writer's: on the disk before the test's own.
        f.Writes.WaitForAll();
        EXPECT_FALSE(ReadIspFile(f));
    }
    QByteArray Isp() { return Data("isp.dat"); }
    // Bravo as the dialog shows it, its Pacific LES changed.
    static IspFields BravoEdited() {
        // It differs from the file only in the fourth field, 210 instead of 202, and in field 10.
        return {"Bravo", "002", "102", "210", "302", "TO:", "", "", "SU:", "A<CRLF>B", "X.25", "29", ",", "", "", ""};
    }
};

TEST_F(ServiceProvidersCore, OkStoresTheProviderShownWritesIspDatAndAppliesTheDefault) {
    // Bravo's line is replaced where it stands, and both the version line and Alpha's line stay as
    // they were.
    EXPECT_EQ(SaveServiceProviders(f, false, BravoEdited()), ServiceProvidersSaved::Saved);
    EXPECT_EQ(Isp(), "VERSION 100\r\n"
                     "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:<CRLF>|SAC|28|;||||\r\n"
                     "Bravo|002|102|210|302|TO:|||SU:|A<CRLF>B|X.25|29|,||||\r\n");
    // Fields are numbered from 1, and "<CRLF>" in the file comes back as a real line break: field
    // 10 "A<CRLF>B" reads as "A\r\nB".
    EXPECT_EQ(GetISPElement(f, "Bravo", 10), "A\r\nB");
    // DefaultISPLes(2) follows the default provider's fourth field, now 210.
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "210");
}

TEST_F(ServiceProvidersCore, ANewNameIsAddedAndABlankOneIsNotStored) {
    // Value-initialized, so every field not set is empty; a new name is added after the existing
    // providers.
    IspFields added{};
    added[0] = "Charlie";
    added[1] = "004";
    EXPECT_TRUE(StoreServiceProvider(f, added));
    IspFields blank{};
    blank[0] = "  ";
    blank[1] = "005";
    // A name of blanks alone is not stored, but the save still succeeds and writes Charlie, who
    // was stored before it.
    EXPECT_EQ(SaveServiceProviders(f, false, blank), ServiceProvidersSaved::Saved);
    EXPECT_EQ(Isp(), kIsp + "Charlie|004|||||||||||||||\r\n");
}

TEST_F(ServiceProvidersCore, WhatIspDatCannotKeepIsRefusedAndNothingIsWritten) {
    // A Cyrillic code page, which has no 'é'.
    platform.Os.Codec = AnsiCodec("windows-1251");
    const struct {
        const char* what;
        int field;  // 1..16
        const char* text;
        const char* told;
    } cases[] = {
        {"a character the code page lacks", 7, "Copié:", "The character 'é' (U+00E9)"},
        {"a field separator", 6, "TO|", "Invalid procedure call or argument"},
        {"a line break", 12, "2\r\n9", "Invalid procedure call or argument"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        platform.Boxes.Shown.clear();
        IspFields fields = BravoEdited();
        // The case numbers fields from 1, and the array is indexed from 0.
        fields[k.field - 1] = k.text;
        EXPECT_FALSE(StoreServiceProvider(f, fields));
        EXPECT_EQ(SaveServiceProviders(f, false, fields), ServiceProvidersSaved::EntryRefused);
        // A refused entry leaves the stored field, the file and the default's LESs untouched.
        EXPECT_EQ(GetISPElement(f, "Bravo", 4), "202");
        EXPECT_EQ(Isp(), kIsp);
        EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "");
        // Two boxes are shown, and the second one carries the reason.
        ASSERT_EQ(platform.Boxes.Shown.size(), 2);
        EXPECT_TRUE(platform.Boxes.Shown[1].text.contains(k.told)) << platform.Boxes.Shown[1].text.toStdString();
    }
}

TEST_F(ServiceProvidersCore, AnIspDatNotReadAtOpeningIsNeitherStoredNorWritten) {
    // With the flag set, nothing is stored, written or applied, and no box is shown.
    EXPECT_EQ(SaveServiceProviders(f, true, BravoEdited()), ServiceProvidersSaved::NotRead);
    EXPECT_EQ(GetISPElement(f, "Bravo", 4), "202");
    EXPECT_EQ(Isp(), kIsp);
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A failed write is told by the write; the edited list stays in use and the default provider's LESs
// follow it.
TEST_F(ServiceProvidersCore, AFailedWriteIsToldAndTheDefaultIsStillApplied) {
    // With the data folder gone, the write fails, but the save still reports Saved because the
    // write is queued.
    ASSERT_TRUE(QDir(platform.DataFolder()).removeRecursively());
    EXPECT_EQ(SaveServiceProviders(f, false, BravoEdited()), ServiceProvidersSaved::Saved);
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "210");
    // Told when the write's outcome comes, by a queued box.
    SettleWrites(f.Writes);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    const QStringList told = DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(WriteIspFile) Error '76'")) << told[0].toStdString();
}

}  // namespace
}  // namespace tidepost::test
