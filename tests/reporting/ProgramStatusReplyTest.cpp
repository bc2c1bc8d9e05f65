/*
 * Tests CutProgramStatusReply, which takes the title from the last "pg -d N" echo, found in any
 * letter case, and cuts the status text out of the reply at fixed offsets.
 */
#include <gtest/gtest.h>

#include "reporting/ProgramStatusReply.h"

using namespace tidepost;

namespace {

TEST(ProgramStatusCut, TheTextStartsTwoCharactersAfterTheEchoLineAndEndsBeforeThePromptsLastCharacter) {
    const QString prompt = "can0:/$ ";
    struct Case {
        const char* what;
        QString reply;
        int terminatorLength;
        QString title;
        bool shown;
        QString text;
    } cases[] = {
        {"with the empty line: the text and the CR before the prompt", "pg -d 2\r\n\r\nReporting program 2\r\n" + prompt, 2,
         "Program 3 Status", true, "Reporting program 2\r"},
        {"without the empty line the text loses two characters", "pg -d 2\r\nReporting program 2\r\n" + prompt, 2,
         "Program 3 Status", true, "porting program 2\r"},
        {"LF after the echo and the lines", "pg -d 0\n\r\nReporting program 0: local, started\n" + prompt, 1,
         "Program 1 Status", true, "Reporting program 0: local, started"},
        {"CR CR LF after the echo", "pg -d 3\r\r\n\r\nText\r\n" + prompt, 3, "Program 4 Status", true, "Text\r"},
        {"a later program named in the text wins the title", "pg -d 1\r\n\r\nsee pg -d 3 too\r\n" + prompt, 2,
         "Program 4 Status", true, "see pg -d 3 too\r"},
        {"15 characters in all show nothing", "pg -d 1\r\nabcdef", 2, "Program 2 Status", false, ""},
        {"too short for the cut shows nothing", "pg -d 1\r\n\r\n" + prompt, 2, "Program 2 Status", false, ""},
        {"exactly long enough gives an empty text", "pg -d 1\r\n\r\nx" + prompt, 2, "Program 2 Status", true, ""},
        {"the echo is found in any letter case", "PG -D 2\r\n\r\nT\r\n" + prompt, 2, "Program 3 Status", true, "T\r"},
        {"no echo at all", QString(40, 'x'), 2, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text starts two characters after the echo's line end and stops prompt length plus
        // one before the reply's end. In the first case, of 40 characters, "pg -d 2" and its CR LF
        // end at 9, so the text runs from 11 to 31 and keeps the CR but not the LF; the title
        // names program 2 plus one. When the end falls before the start nothing is shown, and when
        // the two meet the text is empty.
        const ProgramStatusCut cut = CutProgramStatusReply(c.reply, c.terminatorLength, prompt.size());
        EXPECT_EQ(cut.Title, c.title);
        EXPECT_EQ(cut.Shown, c.shown);
        EXPECT_EQ(cut.Text, c.text);
    }
}

}  // namespace
