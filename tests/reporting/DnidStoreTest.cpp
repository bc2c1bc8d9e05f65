/*
 * Tests the DNID store, which SaveData fills from the text of a DNID listing and GetDnids reads
 * back as records. It takes the lines between a header ending in "Rd" (in any case) and the
 * trailer. Each line must be 58 characters long with its fields in range, and the first line that
 * is not ends the list. When nothing is read, one empty record remains and the store is not
 * loaded. DnidBlock finds the listing inside a longer reply.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "ReportingFixture.h"
#include "reporting/DnidListReply.h"
#include "reporting/cDnid.h"

using namespace tidepost;
using test::ReportingFixture;

namespace {

struct DnidStore : ReportingFixture {
    cDnid& Store() { return tidepost::DnidStore(r); }
    // The providers of the store's records, in order.
    QStringList Providers() {
        QStringList names;
        for (const DnidRecord& d : Store().GetDnids()) names << d.Provider;
        return names;
    }
};

const QString kNorth = ReportingFixture::DnidLine("North Sea Fleet Services", 1, 12, 12345, 1, 0, 1, 0);
const QString kHarbour = ReportingFixture::DnidLine("Harbour Data Ltd", 1, 102, 12345, 3, 0, 1, 0);

TEST_F(DnidStore, SaveDataReadsTheUnbrokenRunOfDnidLines) {
    ASSERT_EQ(kHarbour, "Harbour Data Ltd            1 102  12345    3   0     1  0");
    const QString full = "Twenty-seven characters abc";
    struct Case {
        const char* what;
        QString end;     // the echo's line end
        QString header;  // the header line, without its end
        QStringList lines;
        QStringList providers;  // "" for the one empty record
        int errorLines = 0;
    } cases[] = {
        {"header then trailer", "\r\n", "Provider Name St LES DNID Mem Sa Ch Rd", {}, {""}},
        {"two DNIDs", "\r\n", "Provider Name St LES DNID Mem Sa Ch Rd", {kNorth, kHarbour}, {"North Sea Fleet Services", "Harbour Data Ltd"}},
        {"57 characters end the list", "\r\n", "Name Rd", {kNorth, kHarbour.left(57), kHarbour}, {"North Sea Fleet Services"}},
        {"59 characters end it too", "\r\n", "Name Rd", {kHarbour + ' ', kNorth}, {""}},
        {"CR CR LF", "\r\r\n", "Name Rd", {kNorth, kHarbour}, {"North Sea Fleet Services", "Harbour Data Ltd"}},
        {"LF alone", "\n", "Name Rd", {kHarbour}, {"Harbour Data Ltd"}},
        {"RD", "\r\n", "NAME ST LES DNID MEM SA CH RD", {kHarbour}, {"Harbour Data Ltd"}},
        {"rd", "\r\n", "name st les dnid mem sa ch rd", {kHarbour}, {"Harbour Data Ltd"}},
        {"no Rd before the line end", "\r\n", "Name St LES DNID", {kHarbour}, {""}},
        {"a full provider stays whole", "\r\n", "Name Rd", {DnidLine(full, 1, 101, 5, 2)}, {full}},
        {"member 300 ends the list", "\r\n", "Name Rd", {kNorth, DnidLine("Too Big", 1, 102, 7, 300), kHarbour},
         {"North Sea Fleet Services"}, 1},
        {"a negative status ends it", "\r\n", "Name Rd", {DnidLine("Minus", 1, 102, 7, 1).replace(27, 2, "-1")}, {""}, 1},
        {"a negative member ends it", "\r\n", "Name Rd", {kHarbour, DnidLine("Minus", 1, 102, 7, 1).replace(42, 3, "-12")},
         {"Harbour Data Ltd"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's echo line end must match the one this buffer is built with.
        UseLineEnd(c.end);
        // Removed so that each case counts only its own overflow lines.
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        QString buffer = c.header + c.end;
        for (const QString& line : c.lines) buffer += line + c.end;
        // The trailer counts the lines sent, not the lines kept.
        buffer += QString("%1 DNID(s) stored").arg(c.lines.size());
        Store().SaveData(buffer);
        EXPECT_EQ(Providers(), c.providers);
        // Loaded means at least one record was read; the empty record alone leaves the count at 0.
        const bool loaded = !c.providers.first().isEmpty();
        EXPECT_EQ(Store().m_IsLoaded, loaded);
        EXPECT_EQ(Store().m_CountDnids, loaded ? c.providers.size() : 0);
        const QString log = ReadDataFile("ErrorLog.txt");
        // A case that stops on an out-of-range field logs one overflow line. Member 300 does so,
        // while member 255 is still read.
        EXPECT_EQ(log.count("(cDnid.SaveData) Error '6': Overflow."), c.errorLines) << log.toStdString();
    }
}

TEST_F(DnidStore, EveryFieldIsReadFromItsColumns) {
    // The provider is trimmed, and every number is read from its own columns.
    Store().SaveData("Name Rd\r\n" + DnidLine("  A&B  ", 5, 399, 99999, 255, 9, 8, 7) + "\r\n1 DNID(s) stored");
    ASSERT_EQ(Store().m_CountDnids, 1);
    const DnidRecord d = Store().GetDnids().first();
    EXPECT_EQ(d.Provider, "A&B");
    EXPECT_EQ((QList<int>{d.Status, d.LES, d.DNID, d.Member, d.SubAdr, d.Channel, d.Random}),
              (QList<int>{5, 399, 99999, 255, 9, 8, 7}));
    // A copy: a later list does not change it.
    const QList<DnidRecord> copy = Store().GetDnids();
    // An empty listing replaces the store's records, but the earlier copy keeps its own.
    Store().SaveData("Name Rd\r\n0 DNID(s) stored");
    EXPECT_EQ(copy.first().Provider, "A&B");
}

TEST_F(DnidStore, ListingBlockTakesNameToTheTrailerInAnyCase) {
    // The block runs from the first "name" to the end of the trailer, both matched in any case.
    // Text before and after is dropped.
    EXPECT_EQ(DnidBlock("st -d\r\nxx NAME Rd\r\n2 dnid(S) STORED\r\nmore"), "NAME Rd\r\n2 dnid(S) STORED");
    // With no trailer, or a trailer before the name, there is no block.
    EXPECT_EQ(DnidBlock("st -d\r\nName Rd\r\n"), "");
    EXPECT_EQ(DnidBlock("DNID(s) stored Name"), "");
    EXPECT_EQ(DnidBlock(""), "");
}

TEST_F(DnidStore, AReplyWithoutTrailerEmptiesTheStore) {
    Dispatch(DnidReply({kHarbour}));
    // A second reply that ends at the prompt without a trailer empties the store that the first
    // reply filled.
    Dispatch("st -d\r\nProvider Name St LES DNID Mem Sa Ch Rd\r\n" + kHarbour + "\r\n" + link.Dialogue.CurrentPrompt);
    EXPECT_TRUE(ReadDataFile("ErrorLog.txt").endsWith("1 DNID(s) stored\r\n\r\n"));
    EXPECT_FALSE(Store().m_IsLoaded);
    EXPECT_EQ(Store().m_CountDnids, 0);
}

}  // namespace
