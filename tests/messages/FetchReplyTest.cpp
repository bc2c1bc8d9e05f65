/*
 * Tests ReadFetchReply's split of a transceiver fetch reply into echo, header lines, text and
 * prompt, and FetchReply's verdicts on that text: whether it is whole, and which length it should
 * have. It also tests the error-log wording from ShortReplyText and the per-kind counting of short
 * copies by CountShortFetch and ClearShortFetchCount. Each test gets a fixture with a test
 * platform, a Foundation over its OS and a Link. UseLineEnd must set the learnt line end and
 * prompt on the link's dialogue before any reply is read. Cases are tables, several run under
 * three line ends, with SCOPED_TRACE naming the failing case.
 */
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/FetchReply.h"
#include "messages/RxErrorCounters.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

struct FetchReplyFixture : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    const QString prompt = "can0:/$ ";

    // Sets the terminator, its length and the prompt together, so the length always matches the
    // string; with an empty end nothing is framed (see WithoutTheLearntLineEndNothingIsFramed).
    void UseLineEnd(const QString& end) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(end.size());
        link.Dialogue.CurrentPrompt = prompt;
    }
};

// The reply is taken apart the same way whatever line end the transceiver puts after its echo.
TEST_F(FetchReplyFixture, PromptFrameBodyAndTheLengthTheHeaderGives) {
    // Expected results per reply: header is -1 where no length is found, and \x01 in body stands
    // for the line end under test.
    struct Case {
        const char* what;
        QStringList parts;  // joined with the line end; a "P" at the very end stands for the prompt
        bool prompt, framed;
        const char* body;
        qint64 header;
    };
    // Traced: "text of several lines" under "\r\n" becomes "ty IN.001\r\nFile IN.001, 9
    // bytes\r\nFrom\r\none\r\ntwo\r\n" plus the prompt, so the body must be "one\r\ntwo\r\n" and
    // the header length 9.
    const Case cases[] = {
        {"whole", {"ty IN.001 -b -k", "File IN.001, 12 bytes", "From LES 102, reference 5", "Twelve charsP"},
         true, true, "Twelve chars", 12},
        {"text of several lines", {"ty IN.001", "File IN.001, 9 bytes", "From", "one", "two", "P"}, true, true,
         "one\x01two\x01", 9},
        {"ended by the time-out", {"ty IN.001", "File IN.001, 12 bytes", "From", "Twelve"}, false, true, "Twelve", 12},
        {"another shell's prompt", {"ty IN.001", "File IN.001, 12 bytes", "From", "Twelvekv880:/$ "}, false, true,
         "Twelvekv880:/$ ", 12},
        {"echo only", {"ty IN.001 -b -kP"}, true, false, "", -1},
        {"echo and its line end", {"ty IN.001 -b -k", "P"}, true, false, "", -1},
        {"stopped in the header", {"ty IN.001 -b -k", "File IN.0P"}, true, false, "", -1},
        {"stopped after the header's first line", {"ty IN.001 -b -k", "File IN.001, 12 bytes", "P"}, true, false, "",
         -1},
        {"no text at all", {"ty IN.001", "File IN.001, 12 bytes", "From", "P"}, true, true, "", 12},
        {"the length in the second line", {"ty IN.001", "File IN.001", "Size 40 bytes", "xP"}, true, true, "x", 40},
        {"no length", {"ty IN.001", "File IN.001", "From LES 102", "xP"}, true, true, "x", -1},
        {"a number glued to the word", {"ty IN.001", "File IN.001, 12bytes", "IN12 bytes", "xP"}, true, true, "x",
         -1},
        {"a length in the text is none of the header's", {"ty IN.001", "File IN.001", "From", "Send 99 bytesP"}, true,
         true, "Send 99 bytes", -1},
    };
    for (const QString end : {"\n", "\r\n", "\r\r\n"}) {
        UseLineEnd(end);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + QString(end).toHtmlEscaped().toStdString());
            QString reply = c.parts.join(end);
            // Only a trailing 'P' becomes the prompt; "Twelve charsP" therefore gives the prompt
            // glued to the text, and parts without one end as a time-out would.
            if (reply.endsWith(u'P')) reply = reply.chopped(1) + prompt;
            const FetchReply r = ReadFetchReply(link, reply);
            EXPECT_EQ(r.EndsWithPrompt, c.prompt);
            EXPECT_EQ(r.Framed, c.framed);
            EXPECT_EQ(r.Body, QString(c.body).replace(u'\x01', end));
            EXPECT_EQ(r.HeaderLength, c.header);
        }
    }
}

// IsWhole and ExpectedLength combine the header's length with the listed one: ExpectedLength takes
// the header's when present, else the listing's, else -1.
TEST_F(FetchReplyFixture, WholeOnlyWithPromptFrameAndEveryLengthKnown) {
    UseLineEnd("\r\n");
    // Builds echo, header line, a "From" line and the text with "\r\n" line ends, the prompt only
    // when asked.
    const auto reply = [&](const QString& header, const QString& text, bool withPrompt = true) {
        return "ty IN.001 -b -k\r\n" + header + "\r\nFrom LES 102\r\n" + text + (withPrompt ? prompt : QString());
    };
    struct Case {
        const char* what;
        QString reply;
        qint64 listed;
        bool whole;
        qint64 expected;
    };
    // "the last line end lost": text "Hello\r" is 6 characters against 7 announced, so the reply
    // is not whole though both lengths agree.
    const Case cases[] = {
        {"as long as header and listing", reply("File IN.001, 5 bytes", "Hello"), 5, true, 5},
        {"longer than both", reply("File IN.001, 4 bytes", "Hello"), 4, false, 4},
        {"header and listing disagree", reply("File IN.001, 5 bytes", "Hello"), 4, false, 5},
        {"listing unknown", reply("File IN.001, 5 bytes", "Hello"), -1, true, 5},
        {"as long as the listing, no header length", reply("File IN.001", "Hello"), 5, true, 5},
        {"nothing gives a length", reply("File IN.001", "Hello"), -1, true, -1},
        {"one short of the header", reply("File IN.001, 6 bytes", "Hello"), 5, false, 6},
        {"one short of the listing", reply("File IN.001, 5 bytes", "Hello"), 6, false, 5},
        {"short of the listing, no header length", reply("File IN.001", "Hel"), 5, false, 5},
        {"the last line end lost", reply("File IN.001, 7 bytes", "Hello\r"), 7, false, 7},
        {"empty text", reply("File IN.001, 5 bytes", ""), 5, false, 5},
        {"no prompt", reply("File IN.001, 5 bytes", "Hello", false), 5, false, 5},
        {"no frame", "ty IN.001 -b -k\r\nHello" + prompt, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FetchReply r = ReadFetchReply(link, c.reply);
        EXPECT_EQ(r.IsWhole(c.listed), c.whole);
        EXPECT_EQ(r.ExpectedLength(c.listed), c.expected);
    }
}

// A text is whole only when it is exactly as long as announced; the line end the transceiver puts
// before its prompt is allowed, and is no part of the text. A text cut short and then padded by
// other output (the unit restarting, a notification) is not whole, however long it has become.
TEST_F(FetchReplyFixture, WholeOnlyWhenExactlyAsLongAsAnnounced) {
    // 30 characters with "\n" as the line end, 31 with "\r\n" and 32 with "\r\r\n".
    const QString text = "Position 12N 045W.\x01Course 270.";  // \x01: the line end
    struct Case {
        const char* what;
        QString body;  // \x01: the line end
        bool whole;
    };
    const Case cases[] = {
        {"exactly as announced", text, true},
        {"and the line end before the prompt", text + "\x01", true},
        {"cut, then the restart line", text.left(20) + "Starting application program.\x01", false},
        {"cut after its first character, then the restart line", text.left(1) + "Starting application program.\x01", false},
        {"cut, then a notification", text.left(20) + "\x01INFO 81: Message delivered.\x01", false},
        {"cut, then an error", text.left(10) + "\x01ERROR 255: Hardware fault\x01", false},
        {"whole, then the restart line", text + "\x01Starting application program.\x01", false},
        {"a character after the line end", text + "\x01x", false},
        {"two line ends", text + "\x01\x01", false},
        {"a blank instead of the line end", text + " ", false},
        {"one short", text.chopped(1), false},
    };
    for (const QString end : {"\n", "\r\n", "\r\r\n"}) {
        UseLineEnd(end);
        // The header announces this size, so it changes with the line end, as traced above.
        const QString announced = QString(text).replace(u'\x01', end);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + QString(end).toHtmlEscaped().toStdString());
            const QString body = QString(c.body).replace(u'\x01', end);
            const QString reply = "ty EGC.004 -b -k" + end + "File EGC.004, " + QString::number(announced.size()) +
                                  " bytes" + end + "From LES 102" + end + body + prompt;
            const FetchReply r = ReadFetchReply(link, reply);
            EXPECT_EQ(r.IsWhole(announced.size()), c.whole);
            // With the listing unknown (-1), the header's length alone must give the same verdict.
            EXPECT_EQ(r.IsWhole(-1), c.whole) << "the header alone";
            if (c.whole) {
                // Text() gives the announced text without any line end before the prompt, and
                // BodyStart is the index of the text's first character in the reply.
                EXPECT_EQ(r.Text(announced.size()), announced);
                EXPECT_EQ(reply.mid(r.BodyStart, announced.size()), announced);
            }
        }
    }
    // Where the line end of the unit's lines is other than the echo's, a line end of the other
    // kind is a character too many.
    UseLineEnd("\r\n");
    // "Hello\n" is 6 characters against 5 announced, because "\n" is not the learnt "\r\n".
    const FetchReply r = ReadFetchReply(link, "ty IN.001\r\nFile IN.001, 5 bytes\r\nFrom\r\nHello\n" + prompt);
    EXPECT_FALSE(r.IsWhole(5));
}

TEST_F(FetchReplyFixture, WithoutTheLearntLineEndNothingIsFramed) {
    UseLineEnd("");
    const FetchReply r = ReadFetchReply(link, "ty IN.001\r\nFile IN.001, 1 bytes\r\nFrom\r\nx" + prompt);
    EXPECT_FALSE(r.Framed);
    // Even with a header length present, an unframed reply is never whole.
    EXPECT_FALSE(r.IsWhole(-1));
}

// Each message quotes the echo line and then says how the reply failed, as the four calls below
// show.
TEST_F(FetchReplyFixture, ShortReplyTextForTheErrorLog) {
    UseLineEnd("\r\n");
    const QString cut = "ty IN.001 -b -k\r\nFile IN.001, 103 bytes\r\nFrom LES 102\r\nThirty characters of a message" + prompt;
    EXPECT_EQ(ShortReplyText(cut, ReadFetchReply(link, cut), 103),
              "The reply to \"ty IN.001 -b -k\" came short (30 of 103 characters)");
    // The text is 12 characters and the restart line with its "\r\n" is 31, giving the 43 of 20
    // expected below.
    const QString padded = "ty IN.001 -b -k\r\nFile IN.001, 20 bytes\r\nFrom LES 102\r\nTwelve chars" +
                           QString("Starting application program.\r\n") + prompt;
    EXPECT_EQ(ShortReplyText(padded, ReadFetchReply(link, padded), 20),
              "The reply to \"ty IN.001 -b -k\" came too long (43 of 20 characters)");
    // A listing of 19 against a header of 20 is reported as that disagreement rather than as a
    // length count.
    EXPECT_EQ(ShortReplyText(padded, ReadFetchReply(link, padded), 19),
              "The reply to \"ty IN.001 -b -k\" came with 20 bytes in its header where the listing gives 19");
    const QString unframed = "ty IN.001 -b -k\r\nFile IN" + prompt;
    EXPECT_EQ(ShortReplyText(unframed, ReadFetchReply(link, unframed), 100),
              "The reply to \"ty IN.001 -b -k\" came without its header lines");
}

// Ten repeats, then the user is told once; later short copies are left quietly, each cycle
// fetching the message once, until a whole copy clears the count.
TEST_F(FetchReplyFixture, ShortCopiesAreRepeatedTenTimesThenToldOnce) {
    // The first ten calls return FetchAgain, with Count rising from 0 to 9.
    for (int i = 0; i < 10; ++i) {
        const ShortFetchStep step = CountShortFetch(f, kRxErrorKindMessage, 12);
        EXPECT_EQ(step.What, ShortFetchStep::FetchAgain) << i;
        EXPECT_EQ(step.Count, i);
    }
    // The eleventh call is the only one that returns TellUser.
    ShortFetchStep step = CountShortFetch(f, kRxErrorKindMessage, 12);
    EXPECT_EQ(step.What, ShortFetchStep::TellUser);
    EXPECT_EQ(step.Count, 10);
    // After that every call returns Leave, and Count stays at 11.
    for (int i = 0; i < 3; ++i) {
        step = CountShortFetch(f, kRxErrorKindMessage, 12);
        EXPECT_EQ(step.What, ShortFetchStep::Leave);
        EXPECT_EQ(step.Count, 11);
    }
    // The store keeps the count per message number in a list read back by kind.
    EXPECT_EQ(ReadRxErrorList(f, kRxErrorKindMessage), ";12,11");
    // The EGC kind has its own list, so message 12 starts afresh there.
    EXPECT_EQ(CountShortFetch(f, kRxErrorKindEgc, 12).What, ShortFetchStep::FetchAgain) << "kinds count apart";

    // A whole copy clears the count; the store is not written for a message without one.
    ClearShortFetchCount(f, kRxErrorKindMessage, 12);
    EXPECT_EQ(ReadRxErrorList(f, kRxErrorKindMessage), "");
    // Clearing number 13, which has no entry, must not save the settings.
    const int saves = platform.Settings.SaveCount;
    ClearShortFetchCount(f, kRxErrorKindMessage, 13);
    EXPECT_EQ(platform.Settings.SaveCount, saves);
    // After clearing, message 12 counts from 0 again.
    step = CountShortFetch(f, kRxErrorKindMessage, 12);
    EXPECT_EQ(step.What, ShortFetchStep::FetchAgain);
    EXPECT_EQ(step.Count, 0);
}

// A count that cannot be kept would repeat the fetch without end within one cycle.
TEST_F(FetchReplyFixture, NoRepeatWhenTheCountCannotBeKept) {
    // With every save failing, CountShortFetch returns Leave from the first call rather than
    // FetchAgain.
    platform.Settings.FailSaves = true;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CountShortFetch(f, kRxErrorKindMessage, 5).What, ShortFetchStep::Leave);
    // Empties f's error queue after the failed saves.
    test::DrainErrorQueue(f);
}

}  // namespace
