/*
 * Checks the simulated shell's reporting programs: the "pg -d" list and the text of one program,
 * the "pg -i", "pg -s" and "pg -c" commands that start, stop and close a program, and the control
 * lines that set programs up or make "pg" unsupported. The four programs, 0 to 3, all start
 * closed. Body strips the echo and the prompt from a reply. Control splits a control line at its
 * first space, passes the keyword and the rest to ReportingControl, and returns the problem text,
 * which is empty when the line is taken.
 */
#include <gtest/gtest.h>

#include "sim/SimReportingCommands.h"
#include "sim/SimShell.h"

using namespace tidepost::sim;

namespace {

struct ReportingShell : ::testing::Test {
    // The body between the echo line and the prompt.
    QString Body(const QString& command) {
        const QString reply = shell.ReplyTo(command);
        const QString head = command + shell.EchoTerminator;
        EXPECT_TRUE(reply.startsWith(head)) << command.toStdString();
        EXPECT_TRUE(reply.endsWith(shell.Prompt)) << command.toStdString();
        return reply.mid(head.size(), reply.size() - head.size() - shell.Prompt.size());
    }
    // A control line; "" when it was taken, else what the simulator prints.
    QString Control(const QString& line) {
        QString problem;
        EXPECT_TRUE(ReportingControl(shell, line.section(' ', 0, 0), line.section(' ', 1).trimmed(), problem));
        return problem;
    }
    SimShell shell;
};

TEST_F(ReportingShell, AllProgramsAreClosedAtStart) {
    // Each line shows the number, the type padded to 8, then "PU[" and a status letter, with "-"
    // for none. That head is padded to 21 characters and each slot follows with a trailing space;
    // a program with no slots still ends with one space after the 21.
    EXPECT_EQ(Body("pg -d"), "Prg Type    Status   Connection\r\n"
                             "0  closed  PU[-       \r\n"
                             "1  closed  PU[-       \r\n"
                             "2  closed  PU[-       \r\n"
                             "3  closed  PU[-       \r\n");
    // The text numbers programs from 1, so program 3 reads "Reporting program 4". A closed
    // program's status reads none.
    EXPECT_EQ(Body("pg -d 3"), "\r\nReporting program 4: closed, none\r\n");
}

TEST_F(ReportingShell, TheListPadsTheHeadOfEachLineTo21CharactersAndEndsLinesAsTheEcho) {
    shell.EchoTerminator = "\r\r\n";
    shell.LineEnd = "\n";
    // A control line gives the program, type, status and up to four les,dnid,member slots.
    EXPECT_EQ(Control("program 0 local started 12,12345,1 101,23456,2"), "");
    EXPECT_EQ(Control("program 2 remote stopped 300,555,7"), "");
    // ads-started and ads-stopped are listed as CN[ with i or s. Slot fields lose their leading
    // zeros, so 012,0012345,03 is shown as 12,12345,3.
    EXPECT_EQ(Control("program 3 local ads-started 012,0012345,03"), "");
    EXPECT_EQ(Control("program 1 local ads-stopped"), "");
    EXPECT_EQ(Body("pg -d"), "Prg Type    Status   Connection\r\r\n"
                             "0  local   PU[i      12,12345,1 101,23456,2 \r\r\n"
                             "1  local   CN[s       \r\r\n"
                             "2  remote  PU[s      300,555,7 \r\r\n"
                             "3  local   CN[i      12,12345,3 \r\r\n");
    // The text of one program: CR LF, then the text ended by the line end of a reply's lines.
    EXPECT_EQ(Body("pg -d 2"), "\r\nReporting program 3: remote, stopped\n");
    EXPECT_EQ(Body("pg -d 3"), "\r\nReporting program 4: local, ads-started\n");
}

TEST_F(ReportingShell, StartStopAndCloseChangeWhatTheListShows) {
    Control("program 0 local stopped 12,12345,1");
    Control("program 1 remote started 300,555,7");
    Control("program 2 local ads-stopped 101,1,1");
    struct Step {
        QString command;
        QString body;
        int program;
        QString status;
    } steps[] = {
        {"pg -i 0,P", "", 0, "started"},
        {"pg -s 0", "", 0, "stopped"},
        {"pg -i 2,P", "", 2, "ads-started"},
        {"pg -s 2", "", 2, "ads-stopped"},
        {"pg -s 1", "pg: program 1 is not a local program\r\n", 1, "started"},
        {"pg -i 3,P", "pg: program 3 is not a local program\r\n", 3, "none"},
        {"pg -i 0", "pg: usage: pg -i <0-3>,P\r\n", 0, "stopped"},
        {"pg -s 4", "pg: usage: pg -s <0-3>\r\n", 0, "stopped"},
        {"pg -d 9", "pg: usage: pg -d [0-3]\r\n", 0, "stopped"},
        {"pg -c 1", "", 1, "none"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Body(s.command), s.body) << s.command.toStdString();
        EXPECT_EQ(shell.ReportingPrograms.Programs[s.program].Status, s.status) << s.command.toStdString();
    }
    EXPECT_EQ(shell.ReportingPrograms.Programs[1].Type, "closed");
    EXPECT_TRUE(shell.ReportingPrograms.Programs[1].Slots.isEmpty());
    // Splitting the list on CR LF, piece 2 is program 1's line, back to closed.
    EXPECT_EQ(Body("pg -d").section("\r\n", 2, 2), "1  closed  PU[-       ");
}

TEST_F(ReportingShell, UnsupportedProgramsAnswerError120) {
    // The on/off value is read in any letter case: "on" and "OFF" are both taken.
    EXPECT_EQ(Control("pg-unsupported on"), "");
    for (const QString command : {"pg -d", "pg -d 1", "pg -i 0,P", "pg -s 0", "pg -c 0"})
        EXPECT_EQ(Body(command), "ERROR 120: Command not supported\r\n") << command.toStdString();
    EXPECT_EQ(Control("pg-unsupported OFF"), "");
    EXPECT_TRUE(Body("pg -d").startsWith("Prg Type"));
}

TEST_F(ReportingShell, BadControlLinesChangeNothing) {
    Control("program 0 local started 12,12345,1");
    // Refused: program 4, a non-digit program, an unknown type, an unknown status, a two-field
    // slot, a non-digit slot, five slots, a missing status, and an on/off value that is neither.
    for (const QString line : {"program 4 local started", "program x local started", "program 0 open started",
                               "program 0 local running", "program 0 local started 12,12345", "program 0 local started a,b,c",
                               "program 0 local started 1,1,1 2,2,2 3,3,3 4,4,4 5,5,5", "program 0 local",
                               "pg-unsupported maybe"})
        EXPECT_NE(Control(line), "") << line.toStdString();
    // Program 0 keeps its one slot and Unsupported stays false.
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Slots, QStringList{"12,12345,1"});
    EXPECT_FALSE(shell.ReportingPrograms.Unsupported);
    QString problem;
    // A keyword that ReportingControl does not handle makes it return false.
    EXPECT_FALSE(ReportingControl(shell, "mute", "", problem));
}

}  // namespace
