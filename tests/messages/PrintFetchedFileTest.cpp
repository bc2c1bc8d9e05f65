/*
 * Tests Print_Fetched_File against the fixture's fake printer. A reply loses its echo line, for
 * each line end the echo may use, and a body prints whole; every job starts with an empty line. A
 * failed job or a refusal that comes later queues an error-box text. A dispatched "type" reply is
 * printed unless the Messages setting PrintReports is "0".
 */
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "messages/MessagesFixture.h"
#include "messages/PrintFetchedFile.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

struct PrintFetchedFile : test::MessagesFixture {
    // Returns whatever error-box texts test::DrainErrorQueue takes from the fixture's f at the
    // time of the call.
    QStringList Boxes() {
        QStringList texts;
        texts << test::DrainErrorQueue(f);
        return texts;
    }
};

// A reply loses its echo line on paper, whatever the transceiver's line end; every other text is
// printed whole. An empty line always comes first.
TEST_F(PrintFetchedFile, ReplyLosesItsEchoLineOtherTextsPrintWhole) {
    // Covers LF, CRLF and CR CR LF; the length is set to match, so "\r\r\n" gives 3.
    for (const QString end : {"\n", "\r\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(end.size());
        QString reply = "type MSG.TXT" + end + "First" + end + "Second";
        Print_Fetched_File(m, reply, PrintedText::Reply);
        EXPECT_EQ(platform.Printer.Jobs.last(), (QStringList{"", "First", "Second"}));
        // The echo line "type MSG.TXT" and its end are cut from the caller's own string, while the
        // body below is left unchanged.
        EXPECT_EQ(reply, "First" + end + "Second");

        QString body = "First" + end + "Second";
        Print_Fetched_File(m, body, PrintedText::Body);
        EXPECT_EQ(platform.Printer.Jobs.last(), (QStringList{"", "First", "Second"}));
        EXPECT_EQ(body, "First" + end + "Second");
    }
    link.Dialogue.EchoTerminator = "\r\n";
    // A reply with no line end prints whole as one line instead of being dropped as an echo.
    QString oneLine = "No line end here";
    Print_Fetched_File(m, oneLine, PrintedText::Reply);
    EXPECT_EQ(platform.Printer.Jobs.last(), (QStringList{"", "No line end here"}));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(PrintFetchedFile, FailedJobQueuesTheErrorBox) {
    platform.Printer.Failure = {482, "Printer error"};
    QString text = "Text";
    Print_Fetched_File(m, text, PrintedText::Body);
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
    EXPECT_EQ(Boxes(), QStringList{"(Print_Fetched_File) Error '482': Printer error.\r\nDue to this error, the EGC "
                                   "message might not be sent to the printer."});
}

// The job is handed over and the caller goes on at once. The print system's answer comes later:
// a job taken says nothing, a refused one is told with its reason and is not printed.
TEST_F(PrintFetchedFile, ThePrintSystemsLaterAnswerIsToldOnlyWhenItRefuses) {
    const QString refused = "Printer error: Destination \"Office\" is not accepting jobs";
    const struct {
        PrinterError answer;
        QStringList boxes;
    } cases[] = {
        {{}, {}},
        {{482, refused},
         {"(Print_Fetched_File) Error '482': " + refused +
          ".\r\nDue to this error, the EGC message might not be sent to the printer."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.description.toStdString());
        platform.Printer.Jobs.clear();
        // A silent printer keeps the job waiting until Answer(), so the test can check the gap
        // between hand-over and answer.
        platform.Printer.Silent = true;
        platform.Printer.Failure = {};
        QString body = "Text";
        Print_Fetched_File(m, body, PrintedText::Body);
        EXPECT_EQ(platform.Printer.Waiting(), 1);
        EXPECT_TRUE(Boxes().isEmpty()) << "nothing is said before the print system has answered";

        platform.Printer.Failure = c.answer;
        platform.Printer.Answer();
        // An empty PrinterError tests false: a taken job lands in Jobs, a refused one does not.
        EXPECT_EQ(platform.Printer.Jobs.size(), c.answer ? 0 : 1);
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

TEST_F(PrintFetchedFile, TypeReplyIsPrintedWithoutItsEchoUnlessReportsAreOff) {
    Dispatch("type IN.001\r\nReport line\r\ncan0:/$ ");
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    // The prompt after the report line is printed too; only the echo line is dropped.
    EXPECT_EQ(platform.Printer.Jobs[0], (QStringList{"", "Report line", "can0:/$ "}));

    SaveAppSetting(f, f.gProductName, "Messages", "PrintReports", "0");
    Dispatch("type IN.001\r\nReport line\r\ncan0:/$ ");
    // With PrintReports set to "0", the second dispatch adds no job.
    EXPECT_EQ(platform.Printer.Jobs.size(), 1);
}

}  // namespace
