/*
 * Drives a simulated shell through typed commands and control lines, then checks its DNID store
 * and reporting programs. Each test gets a fresh SimShell from the fixture. Body sends a command
 * through ReplyTo and returns only the text between the echoed command and the trailing prompt.
 * Control splits a control line at its first space and passes the keyword and the rest to
 * DnidControl, returning the problem text. Entries added by control lines are indexed in the order
 * they were added, so the tests rely on that order when reading List[0] and List[1].
 */
#include <gtest/gtest.h>

#include "sim/SimDnidCommands.h"
#include "sim/SimReportingCommands.h"
#include "sim/SimShell.h"

using namespace tidepost::sim;

namespace {

struct DnidShell : ::testing::Test {
    // The body between the echo line and the prompt.
    QString Body(const QString& command) {
        const QString reply = shell.ReplyTo(command);
        const QString head = command + shell.EchoTerminator;
        EXPECT_TRUE(reply.startsWith(head)) << command.toStdString();
        EXPECT_TRUE(reply.endsWith(shell.Prompt)) << command.toStdString();
        // The body starts after the command plus its echo terminator and stops before the prompt.
        // For example, a five-character command with a two-character terminator skips the first 7
        // characters, then the prompt's length is cut from the end.
        return reply.mid(head.size(), reply.size() - head.size() - shell.Prompt.size());
    }
    QString Control(const QString& line) {
        QString problem;
        // section(' ', 0, 0) is the keyword before the first space, and section(' ', 1) is
        // everything after it, so provider names that contain spaces stay whole. The EXPECT checks
        // that DnidControl claims the keyword; problem stays empty when the line is accepted.
        EXPECT_TRUE(DnidControl(shell, line.section(' ', 0, 0), line.section(' ', 1).trimmed(), problem));
        return problem;
    }
    SimShell shell;
};

TEST_F(DnidShell, TheListHasFixedColumnsAndEndsLinesAsTheEcho) {
    // An empty store still prints the column header and a count of zero.
    EXPECT_EQ(Body("st -d"), "Provider Name St LES DNID Mem Sa Ch Rd\r\n0 DNID(s) stored\r\n");
    EXPECT_EQ(Control("dnid North Sea Fleet Services|1|12|12345|1|0|1|0"), "");
    EXPECT_EQ(Control("dnid Harbour Data Ltd|1|102|12345|3|0|1|0"), "");
    // Every numeric field here is within its range, and the 34-character name is the only
    // difference from the 27-character one accepted below, so the name's length causes the refusal
    // and the usage line.
    EXPECT_EQ(Control("dnid A Provider Named To The Full Width|7|5|9|999|9|8|7"), "?"
              " dnid <provider>|<status 0-99>|<les 0-999>|<dnid 0-99999>|<member 0-999>|<sub 0-9>|<channel 0-9>|<random 0-9>");
    EXPECT_EQ(Control("dnid Twenty-seven characters abc|17|5|9|999|9|8|7"), "");
    // The header and rows below end with the echo terminator, not with LineEnd.
    shell.EchoTerminator = "\r\r\n";
    shell.LineEnd = "\n";
    const QString body = Body("st -d");
    // Fixed widths: the name padded to 27, then status in 2, so status 17 runs straight into the
    // name. LES is zero-padded to 3 after one space, then DNID, member, sub, channel and random
    // are right-aligned in 7, 5, 4, 6 and 3 characters including their leading spaces.
    EXPECT_EQ(body, "Provider Name St LES DNID Mem Sa Ch Rd\r\r\n"
                    "North Sea Fleet Services    1 012  12345    1   0     1  0\r\r\n"
                    "Harbour Data Ltd            1 102  12345    3   0     1  0\r\r\n"
                    "Twenty-seven characters abc17 005      9  999   9     8  7\r\r\n"
                    "3 DNID(s) stored\r\r\n");
    // Each of the three rows is 27+2+4+7+5+4+6+3 = 58 characters.
    for (const QString& line : body.split("\r\r\n").mid(1, 3)) EXPECT_EQ(line.size(), 58);
}

TEST_F(DnidShell, EnableAndDisableSwitchOneDnid) {
    Control("dnid North Sea Fleet Services|1|12|12345|1|0|1|0");
    Control("dnid Harbour Data Ltd|1|102|12345|3|0|1|0");
    // Both entries share DNID 12345, so an entry is picked only when LES, DNID, member and sub all
    // match. E sets status 1 and D sets status 0. An unmatched member gives "no such DNID", and an
    // unknown letter or a missing sub gives the usage line; none of these changes either status.
    struct Step {
        QString command, body;
        int north, harbour;
    } steps[] = {
        {"st -d D102,12345,3,0", "", 1, 0},
        {"st -d E102,12345,3,0", "", 1, 1},
        {"st -d D12,12345,1,0", "", 0, 1},
        {"st -d D12,12345,2,0", "st: no such DNID\r\n", 0, 1},
        {"st -d X12,12345,1,0", "st: usage: st -d [E|D<les>,<dnid>,<member>,<sub>]\r\n", 0, 1},
        {"st -d E12,12345,1", "st: usage: st -d [E|D<les>,<dnid>,<member>,<sub>]\r\n", 0, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Body(s.command), s.body) << s.command.toStdString();
        EXPECT_EQ(shell.DnidStore.List[0].Status, s.north) << s.command.toStdString();
        EXPECT_EQ(shell.DnidStore.List[1].Status, s.harbour) << s.command.toStdString();
    }
    // The list shows the disabled entry with status 0.
    EXPECT_TRUE(Body("st -d").contains("North Sea Fleet Services    0 012"));
    // "dnids clear" empties the whole store.
    EXPECT_EQ(Control("dnids clear"), "");
    EXPECT_TRUE(shell.DnidStore.List.isEmpty());
}

TEST_F(DnidShell, SlotsThenTimingMakeALocalStoppedProgram) {
    // pg -o takes a quoted, space-separated list of les,dnid,member slots. pg -p then names the
    // program and its timing, and that program becomes local and stopped with those slots, leading
    // zeros dropped: 012,12345,001 becomes 12,12345,1.
    EXPECT_EQ(Body("pg -o \"012,12345,001 102,12345,003 \""), "");
    EXPECT_EQ(Body("pg -p 0,417"), "");
    const SimReportingProgram& p = shell.ReportingPrograms.Programs[0];
    EXPECT_EQ(p.Type, "local");
    EXPECT_EQ(p.Status, "stopped");
    EXPECT_EQ(p.Slots, (QStringList{"12,12345,1", "102,12345,3"}));
    EXPECT_EQ(shell.DnidStore.Timing[0], "417");
    // Starting the program changes its list line to PU[i, followed by its slots.
    EXPECT_EQ(Body("pg -i 0,P"), "");
    EXPECT_TRUE(Body("pg -d").contains("0  local   PU[i      12,12345,1 102,12345,3 \r\n"));

    // The slots from the latest pg -o go to whichever program pg -p names, here program 3. A
    // two-value timing is stored as typed, and 00777 is stored as 777.
    EXPECT_EQ(Body("pg -o \"305,00777,012\""), "");
    EXPECT_EQ(Body("pg -p 3,417,2708"), "");
    EXPECT_EQ(shell.ReportingPrograms.Programs[3].Slots, QStringList{"305,777,12"});
    EXPECT_EQ(shell.DnidStore.Timing[3], "417,2708");
}

TEST_F(DnidShell, BadSetUpsChangeNothing) {
    SetReportingProgram(shell.ReportingPrograms, 2, {"remote", "started", "300,555,7"});
    // The -o form is refused without quotes, with an empty list, with five slots, or with a slot
    // of two fields. The -p form is refused for program 4, a zero timing, a missing timing, a
    // second value of 10000, or a non-digit program.
    for (const QString command : {"pg -o 012,12345,001", "pg -o \"\"", "pg -o \"1,2,3 4,5,6 7,8,9 1,1,1 2,2,2\"",
                                  "pg -o \"1,2\""})
        EXPECT_TRUE(Body(command).startsWith("pg: usage: pg -o")) << command.toStdString();
    for (const QString command : {"pg -p 4,417", "pg -p 0,0", "pg -p 0", "pg -p 0,417,10000", "pg -p a,417"})
        EXPECT_TRUE(Body(command).startsWith("pg: usage: pg -p")) << command.toStdString();
    // A remote program takes no timing. Program 0 still being closed shows that none of the
    // refused commands assigned the slots.
    EXPECT_EQ(Body("pg -p 2,417"), "pg: program 2 is a remote program\r\n");
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Type, "closed");
    EXPECT_EQ(shell.ReportingPrograms.Programs[2].Type, "remote");

    // With Unsupported set, both -o and -p answer ERROR 120 instead of being parsed.
    shell.ReportingPrograms.Unsupported = true;
    EXPECT_EQ(Body("pg -o \"1,2,3\""), "ERROR 120: Command not supported\r\n");
    EXPECT_EQ(Body("pg -p 0,417"), "ERROR 120: Command not supported\r\n");
}

TEST_F(DnidShell, BadControlLinesAddNothing) {
    // Each line is refused: a missing field, an empty name, or a value past its range (status 100,
    // LES 1000, DNID 100000, member 1000 or -1, sub 10, a non-digit channel), or an unknown
    // argument to dnids.
    for (const QString line : {"dnid x|1|12|12345|1|0|1", "dnid |1|12|12345|1|0|1|0", "dnid x|100|12|12345|1|0|1|0",
                               "dnid x|1|1000|12345|1|0|1|0", "dnid x|1|12|100000|1|0|1|0", "dnid x|1|12|12345|1000|0|1|0",
                               "dnid x|1|12|12345|1|10|1|0", "dnid x|1|12|12345|-1|0|1|0", "dnid x|1|12|12345|1|0|a|0",
                               "dnids all"})
        EXPECT_NE(Control(line), "") << line.toStdString();
    // A refused line adds no entry.
    EXPECT_TRUE(shell.DnidStore.List.isEmpty());
    QString problem;
    // A keyword outside DNID's own, such as program, makes DnidControl return false.
    EXPECT_FALSE(DnidControl(shell, "program", "0 local started", problem));
}

}  // namespace
