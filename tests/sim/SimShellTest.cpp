/*
 * Tests the simulated shell's input and replies. ShellLineReader cuts received bytes into lines.
 * SimShell echoes each line and answers it with queued status entries, an error or a scripted
 * reply, and then its prompt. ShellFixture gathers everything the shell writes through its
 * callback, and Say clears that before each input, so each expectation sees only the reply to that
 * one input.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "sim/ShellLineReader.h"
#include "sim/SimShell.h"
#include "support/ParamNames.h"

using namespace tidepost::sim;

namespace {

// A CR or an LF ends a line, and a CR directly followed by an LF ends only one, even when the LF
// comes in the next Feed. "\n\r\n" is two ends (LF, then CR LF), and "\r\r\n" is two empty lines.
// Bytes with no end yet stay in Partial.
TEST(ShellLineReader, CutsLinesAtCrOrLfWithCrLfCountingOnce) {
    struct Case {
        QList<QByteArray> pieces;
        QList<QByteArray> lines;
        QByteArray partial;
    };
    const Case cases[] = {
        {{"st -l\r\n"}, {"st -l"}, ""},
        {{"st -l\n"}, {"st -l"}, ""},
        {{"tr IN.1 40\r"}, {"tr IN.1 40"}, ""},
        {{"st -n\n\r\n"}, {"st -n", ""}, ""},
        {{"\r\nX\r\nY\r\n"}, {"", "X", "Y"}, ""},
        {{"st -l\r", "\nver\r\n"}, {"st -l", "ver"}, ""},  // CR LF split over two writes
        {{"\n\n"}, {"", ""}, ""},
        {{"\r\r\n"}, {"", ""}, ""},
        {{"ver"}, {}, "ver"},
    };
    for (const Case& c : cases) {
        // A fresh reader for each case, so a half line or a pending CR cannot carry over into the
        // next case.
        ShellLineReader reader;
        QList<QByteArray> lines;
        for (const QByteArray& p : c.pieces) lines += reader.Feed(p);
        // The pieces joined by "|" name the failing case in the message.
        EXPECT_EQ(lines, c.lines) << c.pieces.join("|").toStdString();
        EXPECT_EQ(reader.Partial(), c.partial);
    }
}

struct ShellFixture : ::testing::Test {
    // written is declared before shell, so it is built before the shell that writes into it.
    ShellFixture() : shell([this](const QByteArray& b) { written += b; }) {}
    QByteArray Say(const QByteArray& input) {
        written.clear();
        shell.Receive(input);
        return written;
    }
    QByteArray written;
    SimShell shell;
};

struct StatusListCase {
    const char* name;
    EchoEnd end;
    QByteArray terminator;
};

class StatusListShape : public ShellFixture, public ::testing::WithParamInterface<StatusListCase> {};

TEST_P(StatusListShape, EchoTerminatorThenOneLinePerEntryThenThePrompt) {
    // Only the echo of the command takes the configured terminator. Entry lines end in CRLF, their
    // codes keep their leading spaces ("  80" gives "INFO   80"), and their text passes through as
    // given, embedded CRLF and control bytes included.
    shell.EchoTerminator = EchoEndText(GetParam().end);
    shell.AddInfo("21", "Distress Acknowledgement received");
    shell.AddInfo("  80", "Transmission failed.\r\nLES 112, ref 4711\r\nRetry later");
    shell.AddError("253", "Report written to REPORT.017");
    shell.AddInfo(" 811", "Message \x02" "queued\x03");

    const QByteArray t = GetParam().terminator;
    EXPECT_EQ(Say("st -l\r\n"), "st -l" + t +
                                    "INFO 21: Distress Acknowledgement received\r\n"
                                    "INFO   80: Transmission failed.\r\nLES 112, ref 4711\r\nRetry later\r\n"
                                    "ERROR 253: Report written to REPORT.017\r\n"
                                    "INFO  811: Message \x02" "queued\x03\r\n"
                                    "can0:/$ ");
    // Each entry is reported once.
    EXPECT_EQ(Say("st -l\r\n"), "st -l" + t + "can0:/$ ");
}

INSTANTIATE_TEST_SUITE_P(Sim, StatusListShape,
                         ::testing::Values(StatusListCase{"Lf", EchoEnd::Lf, "\n"},
                                           StatusListCase{"CrLf", EchoEnd::CrLf, "\r\n"},
                                           StatusListCase{"CrCrLf", EchoEnd::CrCrLf, "\r\r\n"}),
                         tidepost::test::ByName());

// Names match in any case, and "cr" names no ending.
TEST(EchoEnd, NamesAndTexts) {
    EXPECT_EQ(ParseEchoEnd("LF"), EchoEnd::Lf);
    EXPECT_EQ(ParseEchoEnd("crlf"), EchoEnd::CrLf);
    EXPECT_EQ(ParseEchoEnd("CrCrLf"), EchoEnd::CrCrLf);
    EXPECT_FALSE(ParseEchoEnd("cr").has_value());
    EXPECT_EQ(EchoEndText(EchoEnd::CrCrLf), "\r\r\n");
}

TEST_F(ShellFixture, EmptyLineGetsItsLineEndAndThePrompt) {
    EXPECT_EQ(Say("\r\n"), "\r\ncan0:/$ ");
}

TEST_F(ShellFixture, UnknownCommandGetsAnErrorLine) {
    // The error names only the first word of the line.
    EXPECT_EQ(Say("frobnicate -x\r\n"), "frobnicate -x\r\nfrobnicate: command not found\r\ncan0:/$ ");
}

TEST_F(ShellFixture, EachLineOfOneWriteIsAnsweredInTurn) {
    // A command queued with its own LF goes out as the command and an empty line.
    EXPECT_EQ(Say("st -l\n\r\n"), "st -l\r\ncan0:/$ \r\ncan0:/$ ");
    // Received keeps every line as read, the empty one too.
    EXPECT_EQ(shell.Received, (QStringList{"st -l", ""}));
}

TEST_F(ShellFixture, PromptIsConfigurable) {
    shell.Prompt = "can1:/$ ";
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\ncan1:/$ ");
}

TEST_F(ShellFixture, MuteReadsButNeverAnswers) {
    shell.Mute = true;
    shell.AddInfo("30", "Logged in");
    // The line is still read and recorded, and the queued entry stays, so the first reply after
    // unmuting carries it.
    EXPECT_EQ(Say("st -l\r\n"), QByteArray());
    EXPECT_EQ(shell.Received, QStringList{"st -l"});
    shell.Mute = false;
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\nINFO 30: Logged in\r\ncan0:/$ ");
}

TEST_F(ShellFixture, CutReplyStopsMidWayOnce) {
    shell.AddInfo("30", "Logged in");
    shell.CutNextReplyAfter = 12;
    // The 12 bytes count the echo too: "st -l" (5) + CRLF (2) + "INFO " (5). No prompt follows.
    // The cut reply used up the entry, so the next list is empty.
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\nINFO ");
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\ncan0:/$ ");
}

// Bytes lost on the line, or a reply the unit breaks off: the prompt follows what came.
TEST_F(ShellFixture, StoppedReplyEndsEarlyWithThePromptOnce) {
    shell.AddInfo("30", "Logged in");
    shell.StopNextReplyAfter = 12;
    // The same 12 bytes as the cut case, but the prompt is appended right after them.
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\nINFO can0:/$ ");
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\ncan0:/$ ");
    shell.StopNextReplyAfter = 1000;  // beyond the end: the reply is whole
    EXPECT_EQ(Say("\r\n"), "\r\ncan0:/$ ");
}

TEST_F(ShellFixture, RestartLineComesAfterTheEchoOfTheNextReplyOnce) {
    shell.AddInfo("30", "Logged in");
    shell.EchoTerminator = "\r\r\n";
    shell.LineEnd = "\n";
    shell.RestartPending = true;
    // The restart line comes after the echo and its terminator, and it and the entry end with
    // LineEnd rather than CRLF.
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\r\nStarting application program.\nINFO 30: Logged in\ncan0:/$ ");
    EXPECT_EQ(Say("ver\r\n").count("Starting application program."), 0);
}

TEST_F(ShellFixture, ExtraRowsComeBeforeTheCommonTable) {
    // Flagged true, this entry answers the longer line "ty IN.12". mid(6) drops the six characters
    // "ty IN." and leaves "12".
    shell.ExtraCommands.append({"ty IN.", true, [](SimShell& s, const QString& line) {
                                    return "fetched " + line.mid(6) + s.LineEnd;
                                }});
    // Flagged false and named like the built-in status list, this entry answers "st -l" in its
    // place.
    shell.ExtraCommands.append({"st -l", false, [](SimShell&, const QString&) { return QString("x\r\n"); }});
    EXPECT_EQ(Say("ty IN.12\r\n"), "ty IN.12\r\nfetched 12\r\ncan0:/$ ");
    EXPECT_EQ(Say("st -l\r\n"), "st -l\r\nx\r\ncan0:/$ ");
}

// "db usrrep 80 1" only queues an INFO 80 entry, which the next status list shows. A code that is
// not a number gets a usage line and queues nothing.
TEST_F(ShellFixture, UserReportComesWithTheNextStatusList) {
    struct Case {
        QByteArray input;
        QByteArray answer;
    } cases[] = {
        {"db usrrep 80 1\r\nst -l\r\n",
         "db usrrep 80 1\r\ncan0:/$ st -l\r\nINFO 80: Simulated user report 80\r\ncan0:/$ "},
        {"db usrrep x 1\r\nst -l\r\n", "db usrrep x 1\r\nusage: db usrrep <number> 1\r\ncan0:/$ st -l\r\ncan0:/$ "},
    };
    for (const Case& c : cases) EXPECT_EQ(Say(c.input), c.answer) << c.input.toStdString();
}

TEST_F(ShellFixture, CommandsMatchExactly) {
    // A longer line is another command, not the status list.
    shell.AddInfo("30", "Logged in");
    EXPECT_EQ(Say("st -lx\r\n"), "st -lx\r\nst: command not found\r\ncan0:/$ ");
    // The unmatched line left the queued entry in place.
    EXPECT_EQ(shell.Notifications.size(), 1);
}

}  // namespace
