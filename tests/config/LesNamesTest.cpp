#include "ConfigCore.h"
#include "LesFileText.h"
#include "config/LesNames.h"
#include "foundation/LesLists.h"
#include "platform/AnsiCodec.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

TEST(LesItems, IdIsBeforeTheFirstCommaAndTheNameAllAfterIt) {
    EXPECT_EQ(LesItemText("101", "Southbury"), "101, Southbury");
    EXPECT_EQ(LesItemId(" 102 , Burum, NL"), "102");
    EXPECT_EQ(LesItemName(" 102 , Burum, NL "), "Burum, NL");
    EXPECT_EQ(LesItemName("102"), "");
}

TEST_F(ConfigCore, SavingNamesKeepsEveryUnlistedStationInFileOrder) {
    platform.WriteDataFile("les_aore.dat", kAore);
    // An empty file is no station.
    platform.WriteDataFile("les_ior.dat", "");
    ReadLesLists();
    test::DrainErrorQueue(f);
    EXPECT_FALSE(SaveLesNames(f, 1, {"101, Southbury", "102, Test Name", "112, Burum, NL", "121, Aussaguel"}));
    EXPECT_EQ(GetLesDisplayName(f, "102"), "102, Test Name") << "the list in memory has it at once";
    EXPECT_EQ(Data("les_aore.dat"), "101|Southbury\r\n102|Test Name\r\n103|Yamaguchi\r\n105|Fucino\r\n"
                                    "112|Burum, NL\r\n121|Aussaguel\r\n");
    // An empty list writes nothing; a missing file is created from the list.
    platform.WriteDataFile("les_aore.dat", "x");
    EXPECT_FALSE(SaveLesNames(f, 1, {}));
    EXPECT_EQ(Data("les_aore.dat"), "x");
    EXPECT_FALSE(SaveLesNames(f, 2, {"201, Southbury"}));
    EXPECT_EQ(Data("les_por.dat"), "201|Southbury\r\n");
    EXPECT_FALSE(SaveLesNames(f, 3, {"301, Southbury"}));
    EXPECT_EQ(Data("les_ior.dat"), "301|Southbury\r\n");
}

// Nothing is written over a file the owner has not read, or could not read; a write the disk
// refuses is told when its outcome comes.
TEST_F(ConfigCore, SavingNamesIntoAFolderThatIsGoneFails) {
    EXPECT_EQ(SaveLesNames(f, 1, {"101, Southbury"}).number, kErrPathFileAccess) << "not read yet";
    f.gConfiguration.DataPath = platform.DataFolder() + "/gone";
    ReadLesLists();
    EXPECT_EQ(test::DrainErrorQueue(f).size(), 4);
    EXPECT_EQ(SaveLesNames(f, 1, {"101, Southbury"}).number, kErrPathNotFound);
    WriteDefaultLesNames(f, 1);
    test::SettleWrites(f.Writes);
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(LESConfigForm.DefaultButton_Click) Error '76'")) << told[0].toStdString();
}

TEST_F(ConfigCore, SavingNamesKeepsTheFileEntryForANameTheCodePageLacks) {
    platform.Os.Codec = AnsiCodec("windows-1251");
    platform.WriteDataFile("les_aore.dat", kAore);
    ReadLesLists();
    EXPECT_FALSE(SaveLesNames(f, 1, {"101, Southbury", "102, Bérum"}));
    EXPECT_EQ(Data("les_aore.dat"), kAore);
}

// The poll's "st -n" replaces the region's available stations, which the LES dialogs then offer.
TEST_F(ConfigCore, PolledListingReachesTheAvailableStations) {
    for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = qint16(strlen(end));
        f.gConfiguration.SetavailableLESs(2, "");
        const QString stx(QChar(2)), etx(QChar(3)), e(end);
        Dispatch("st -n" + e + "LES id " + stx + "201" + etx + e + "Name     : " + stx + "A" + etx + e + e +
                 "LES id " + stx + "212" + etx + e + "can0:/$ ");
        EXPECT_EQ(f.gConfiguration.AvailableLESs(2), "201,212") << QString(end).size();
    }
}

}  // namespace
}  // namespace tidepost::test
