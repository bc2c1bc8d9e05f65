/*
 * Checks the helpers that turn the transceiver's DNID listing into choices for a new report
 * program, and a program setup into "pg" commands. A listing block is split into the lines between
 * its header and trailer. Each fixed-column line becomes an item with display text, an entry for
 * "pg -o" and an ocean. The chosen entries and the timing then become the command list, with times
 * counted in ten-thousandths of a day.
 */
#include <gtest/gtest.h>

#include "reporting/ReportingFixture.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/cDnid.h"

using namespace tidepost;

namespace {

using test::ReportingFixture;

// DnidLine builds a fixed-column line from the provider, status, LES, DNID and member.
const QString kNorth = ReportingFixture::DnidLine("North Sea Fleet Services", 1, 12, 12345, 1);
const QString kHarbour = ReportingFixture::DnidLine("Harbour Data Ltd", 1, 102, 12345, 3);
const QString kIndian = ReportingFixture::DnidLine("Indian Ocean Reports", 0, 305, 777, 12);

// For example, 1:00 is 10000/24 = 416.67, giving 417. Halves go to the even neighbour: 0:27 is
// 187.5, giving 188, and 0:45 is 312.5, giving 312. 23:59 is 9993.06, giving 9993.
TEST(DnidProgramTime, OneTenThousandthOfADayHalvesToEven) {
    struct Case {
        int hours, minutes, units;
    } cases[] = {{1, 0, 417}, {0, 30, 208}, {0, 27, 188}, {0, 45, 312}, {0, 2, 14}, {6, 30, 2708}, {0, 0, 0}, {23, 59, 9993}};
    for (const Case& c : cases) EXPECT_EQ(ReportTimeUnits(c.hours, c.minutes), c.units) << c.hours << ":" << c.minutes;
}

TEST(DnidProgramLine, ColumnsMakeTheItemAndTheEntry) {
    DnidProgramItem item;
    ASSERT_TRUE(ReadDnidProgramLine(kNorth, item));
    // The provider is padded or cut to 25 characters. LES, DNID and member follow, zero-padded to
    // 3, 5 and 3 digits.
    EXPECT_EQ(item.Text, "North Sea Fleet Services  012 12345 001");
    EXPECT_EQ(item.Entry, "012,12345,001");
    EXPECT_EQ(item.Ocean, 0);
    ASSERT_TRUE(ReadDnidProgramLine(ReportingFixture::DnidLine("Twenty-seven characters abc", 1, 399, 5, 2), item));
    EXPECT_EQ(item.Text, "Twenty-seven characters a 399 00005 002");
    // The ocean follows the LES hundreds digit: 012 gives 0, 102 gives 1, 200 gives 2 and 399
    // gives 3.
    EXPECT_EQ(item.Ocean, 3);
    struct Case {
        const char* what;
        QString line;
        int ocean;  // -1: adds nothing
    } cases[] = {
        {"East", kHarbour, 1},
        {"Pacific", ReportingFixture::DnidLine("P", 1, 200, 1, 1), 2},
        {"blank LES", QString(kNorth).replace(30, 3, "   "), -1},
        {"LES 400", ReportingFixture::DnidLine("X", 1, 400, 1, 1), -1},
        {"LES 000", ReportingFixture::DnidLine("X", 1, 0, 1, 1), -1},
        {"a quote in the DNID", QString(kNorth).replace(35, 1, "\""), -1},
        {"a comma in the member", QString(kNorth).replace(43, 1, ","), -1},
        {"a short line", kNorth.left(36), 0},
    };
    // A line is refused when its LES is blank, 000 or 400, or when a quote or comma sits in the
    // DNID or member columns. A line cut after 36 characters is still read.
    for (const Case& c : cases) {
        DnidProgramItem read;
        EXPECT_EQ(ReadDnidProgramLine(c.line, read), c.ocean >= 0) << c.what;
        if (c.ocean >= 0) {
            EXPECT_EQ(read.Ocean, c.ocean) << c.what;
        }
    }
}

// The set-up offers and sends the very DNID that the store lists for the same line, wherever in
// its six columns the transceiver puts it.
TEST(DnidProgramLine, TheDnidIsTheOneTheStoreReads) {
    struct Case {
        const char* what;
        QString dnidColumns;  // columns 35-40
        QString offered;      // the DNID in the item and in "pg -o"
        qint32 stored;
    } cases[] = {
        {"five digits reaching column 40", " 12345", "12345", 12345},
        {"four digits reaching column 40", "  4567", "04567", 4567},
        {"one digit in column 40", "     7", "00007", 7},
        {"five digits with column 40 blank", "12345 ", "12345", 12345},
        {"six digits", "123456", "123456", 123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the six DNID columns, 34 to 39 counted from zero, in a 58-character line.
        const QString line = ReportingFixture::DnidLine("North Sea Fleet Services", 1, 12, 0, 1).replace(34, 6, c.dnidColumns);
        ASSERT_EQ(line.size(), 58);
        DnidProgramItem item;
        ASSERT_TRUE(ReadDnidProgramLine(line, item));
        // Fewer than five digits are padded with zeros and six digits are kept as they are; the
        // store reads the same number.
        EXPECT_EQ(item.Entry, "012," + c.offered + ",001");
        EXPECT_EQ(item.Text, "North Sea Fleet Services  012 " + c.offered + " 001");
        DnidRecord record;
        ASSERT_TRUE(ReadDnidLine(line, record));
        EXPECT_EQ(record.DNID, c.stored);
    }
}

TEST(DnidProgramLines, EveryLineBetweenHeaderAndTrailerWithEachLineEnd) {
    // For each line end, the header and trailer are dropped and the empty line inside the list is
    // kept.
    for (const QString end : {"\r\n", "\n", "\r\r\n"}) {
        const QString block = "Name Rd" + end + "one" + end + end + "two" + end + "2 DNID(s) stored";
        EXPECT_EQ(DnidProgramLines(block, end), (QStringList{"one", "", "two"})) << end.size();
    }
    EXPECT_TRUE(DnidProgramLines("Name Rd\r\n0 DNID(s) stored", "\r\n").isEmpty());
    EXPECT_TRUE(DnidProgramLines("", "\r\n").isEmpty());
    // With an empty line end nothing is split, so nothing is returned.
    EXPECT_TRUE(DnidProgramLines("Name Rd\r\nx\r\n1 DNID(s) stored", "").isEmpty());
}

// A setup holds the program number, four entries in ocean slots, start and interval hours and
// minutes as text, and Immediately. In "pg -o" each of the first three slots' entries is followed
// by a blank, the fourth not. "pg -i" is sent when the start is 00:00 or Immediately is set;
// otherwise the start in units ends "pg -p" (6:30 gives 2708). An interval under 20 units is
// raised to 20, and hour 24 and minute 60 become 00.
TEST(DnidProgramCommands, TheListTimingAndStart) {
    struct Case {
        const char* what;
        NewProgramSetup setup;
        QStringList commands;
        QStringList repaired = {};  // start hour, start minute, interval hour, interval minute afterwards
    } cases[] = {
        {"West, an hour, at once",
         {0, {"012,12345,001", "", "", ""}, "00", "00", "01", "00", false},
         {"pg -o \"012,12345,001 \"", "pg -p 0,417", "pg -i 0,P"}},
        {"West and East for program 2",
         {1, {"012,12345,001", "102,12345,003", "", ""}, "00", "00", "01", "00", true},
         {"pg -o \"012,12345,001 102,12345,003 \"", "pg -p 1,417", "pg -i 1,P"}},
        {"Indian only: no trailing blank",
         {3, {"", "", "", "305,00777,012"}, "00", "00", "00", "30", true},
         {"pg -o \"305,00777,012\"", "pg -p 3,208", "pg -i 3,P"}},
        {"all four",
         {2, {"1", "2", "3", "4"}, "00", "00", "00", "45", true},
         {"pg -o \"1 2 3 4\"", "pg -p 2,312", "pg -i 2,P"}},
        {"a start time",
         {0, {"012,12345,001", "", "", ""}, "06", "30", "01", "00", false},
         {"pg -o \"012,12345,001 \"", "pg -p 0,417,2708"}},
        {"only start minutes",
         {0, {"012,12345,001", "", "", ""}, "00", "15", "00", "27", false},
         {"pg -o \"012,12345,001 \"", "pg -p 0,188,104"}},
        {"Immediately wins over an hour chosen before",
         {0, {"012,12345,001", "", "", ""}, "05", "00", "01", "00", true},
         {"pg -o \"012,12345,001 \"", "pg -p 0,417", "pg -i 0,P"}},
        {"a short interval is raised to 20",
         {0, {"012,12345,001", "", "", ""}, "00", "00", "00", "02", true},
         {"pg -o \"012,12345,001 \"", "pg -p 0,20", "pg -i 0,P"}},
        {"hour 24 counts as 0",
         {0, {"012,12345,001", "", "", ""}, "24", "60", "24", "30", false},
         {"pg -o \"012,12345,001 \"", "pg -p 0,208", "pg -i 0,P"},
         {"00", "00", "00", "30"}},
        {"negative and empty texts",
         {0, {"012,12345,001", "", "", ""}, "-3", "", "", "-1", false},
         {"pg -o \"012,12345,001 \"", "pg -p 0,20", "pg -i 0,P"},
         {"00", "", "", "00"}},
        {"no DNID chosen", {0, {"", "", "", ""}, "00", "00", "01", "00", true}, {}},
        {"no program", {-1, {"012,12345,001", "", "", ""}, "00", "00", "01", "00", true}, {}},
    };
    // Not const, because NewProgramCommands writes the repaired hour and minute texts back into
    // the setup, which the check below reads.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewProgramCommands(c.setup), c.commands);
        if (!c.repaired.isEmpty()) {
            EXPECT_EQ((QStringList{c.setup.StartHour, c.setup.StartMinute, c.setup.IntervalHour, c.setup.IntervalMinute}),
                      c.repaired);
        }
    }
}

}  // namespace
