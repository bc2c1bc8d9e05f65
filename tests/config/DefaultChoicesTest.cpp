/*
 * Tests for the configuration's default choices: storing each ocean's default LES, and loading the
 * default provider from the settings file against the providers the fixture's isp.dat lists. The
 * loaded choices carry the offered names, the current default and whether the provider file was
 * read. These choices are checked both in memory and in the settings file's text.
 */
#include "DefaultProviderFixture.h"
#include "config/DefaultIsp.h"
#include "config/DefaultLes.h"
#include "platform/IMessageBoxes.h"

namespace tidepost::test {
namespace {

TEST_F(ConfigCore, DefaultLesChoicesStoreTheirFirstThreeCharacters) {
    // Each choice keeps its first three characters, so "102, Test Name" is stored as "102"; "000"
    // and the empty choice stand as they are.
    StoreDefaultLes(f, {"001, Southbury", "102, Test Name", "000", ""});
    const char* const keys[4] = {"[Default LES West]", "[Default LES East]", "[Default LES Pacific]",
                                 "[Default LES Indian]"};
    const char* const values[4] = {"001", "102", "000", ""};
    // Read once after the store; the checks at the end look at the CR LF layout, not only the
    // parsed values.
    const QByteArray ini = IniText(platform);
    for (int ocean = 0; ocean < 4; ++ocean) {
        EXPECT_EQ(GetIniValue(f, keys[ocean]), values[ocean]);
        EXPECT_EQ(f.gConfiguration.DefaultLes(OceanIndex(ocean)), values[ocean]);
    }
    EXPECT_TRUE(ini.contains("[Default LES East]\r\n102\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[Default LES Pacific]\r\n000\r\n"));
}

using DefaultProvider = DefaultProviderCore;

TEST_F(DefaultProvider, OfferedProvidersServeTheCurrentOcean) {
    const struct {
        qint16 tdm;
        QStringList names;
    } cases[] = {{0, {"Alpha", "Bravo", "Charlie"}}, {44, {"Alpha"}}, {244, {"Alpha", "Bravo"}}, {344, {"Alpha"}}};
    SetIniValue(f, "[Default ISP]", "Charlie", true);
    for (const auto& k : cases) {
        f.gSession.SetTDMOrigin(k.tdm);
        const DefaultIspChoices choices = LoadDefaultIspChoices(f);
        EXPECT_EQ(choices.Names, k.names) << k.tdm;
        // The default stays shown even where it is not offered.
        EXPECT_EQ(choices.Current, "Charlie");
    }
}

TEST_F(DefaultProvider, ADefaultNoLongerListedIsClearedAtOpening) {
    // "alpha" does not match the listed "Alpha" in case, so it counts as unlisted: cleared in
    // memory and written back as an empty value.
    SetIniValue(f, "[Default ISP]", "alpha", true);
    EXPECT_EQ(LoadDefaultIspChoices(f).Current, "");
    EXPECT_EQ(GetIniValue(f, "[Default ISP]"), "");
    EXPECT_TRUE(IniText(platform).contains("[Default ISP]\r\n\r\n"));
}

// The start kept an isp.dat of an old version (the operator declined renewing it): the dialog
// knows none of its providers, asks nothing again and clears nothing.
TEST_F(DefaultProvider, AnUnreadIspFileClearsNothing) {
    SetIniValue(f, "[Default ISP]", "Alpha", true);
    const QByteArray old = "VERSION 099\r\nOld|||||||||||||||\r\n";
    platform.WriteDataFile("isp.dat", old);
    platform.Boxes.Answer(MsgAnswer::Cancel);
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        ReadIspFile(f);
    }
    // Drops the box the start showed, so the check below sees only what the dialog showed.
    platform.Boxes.Shown.clear();
    const DefaultIspChoices choices = LoadDefaultIspChoices(f);
    EXPECT_TRUE(choices.ReadFailed);
    EXPECT_EQ(choices.Current, "Alpha");
    EXPECT_EQ(GetIniValue(f, "[Default ISP]"), "Alpha");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(Data("isp.dat"), old);
}

}  // namespace
}  // namespace tidepost::test
