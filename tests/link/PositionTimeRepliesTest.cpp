/*
 * Feeds hand-built shell replies to the position, system-time, UTC-text, GPS, link-test and
 * signal-strength handlers through the shared reply fixture, then checks what each handler stored
 * in the session, the link or the recording windows. A reply is built as the echoed command, its
 * body and the prompt "can0:/$ ", with values wrapped in STX and ETX where the shell marks them.
 * Many tests loop over cases and reset the checked state before each call, so a handler that does
 * nothing cannot pass on an earlier case's leftovers. Each failure message carries its case's
 * name.
 */
#include <gtest/gtest.h>

#include "foundation/LanguageLocale.h"
#include "link/PositionTimeReplies.h"
#include "link/StatusReplyFixture.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The handlers read a marked value from after its STX up to its ETX; the cases with one of the two
// missing show that such a value is not taken.
const QString kStx(QChar(2));
const QString kEtx(QChar(3));

// Builds a complete CR LF "se -p" reply with course 123, speed 012 and fix time 10:22:33 UTC
// fixed, so a test varies only the position text and the status word, which defaults to "Valid".
QString PositionReply(const QString& position, const QString& status = "Valid") {
    return "se -p\r\nPosition : " + kStx + position + kEtx + " at 10:22:33 UTC\r\n" +  //
           "Course   : " + kStx + "123" + kEtx + "\r\n" +                             //
           "Speed    : " + kStx + "012" + kEtx + "\r\n" +                             //
           "Status   : " + status + "\r\ncan0:/$ ";
}

using Replies = StatusReplyFixture;

// "55 40 12 N 012 35 47 W" comes back from GetPosStr as "55,40.12N , 12,35.47W": the first two
// fields are joined by a comma and the third follows a dot, and the leading zero of 012 is
// dropped. Course and speed are read as integers, and Updated holds the text after " at " up to
// the line end.
TEST_F(Replies, PositionIsStoredWithCourseSpeedAndTime) {
    HandlePositionReply(link, PositionReply("55 40 12 N 012 35 47 W"));
    const PositionRecord p = f.gSession.GetPos();
    EXPECT_EQ(f.gSession.GetPosStr(), "55,40.12N , 12,35.47W");
    EXPECT_EQ(p.Course, 123);
    EXPECT_EQ(p.Speed, 12);
    EXPECT_EQ(p.Updated, "10:22:33 UTC");
    EXPECT_TRUE(p.Valid);
}

// A status other than "Valid" still stores the position and clears only Valid; the hemisphere
// letters S and E come through unchanged.
TEST_F(Replies, PositionMarkedNotValidIsStillStored) {
    HandlePositionReply(link, PositionReply("55 40 12 S 012 35 47 E", "NOT VALID"));
    EXPECT_EQ(f.gSession.GetPosStr(), "55,40.12S , 12,35.47E");
    EXPECT_FALSE(f.gSession.GetPos().Valid);
}

// Course and speed end at their ETX whether or not the shell pads them to three characters, and
// the fix time ends at its line end whichever line end that is.
TEST_F(Replies, PositionValuesPaddedOrNotWithEveryLineEnd) {
    // Each case pairs raw course, speed and time text with the integers expected from them; for
    // example, " 90" and "  5" must read as 90 and 5, just as "090" and "005" do.
    struct Case {
        const char* name;
        QString course;
        QString speed;
        QString time;
        int expectedCourse;
        int expectedSpeed;
    } cases[] = {
        {"padded with zeros", "090", "005", "10:22:33 UTC", 90, 5},
        {"padded with blanks", " 90", "  5", "10:22:33 UTC", 90, 5},
        {"not padded", "90", "5", "10:22:33 UTC", 90, 5},
        {"a short time", "7", "12", "10:22 UTC", 7, 12},
        {"a time alone", "359", "0", "10:22:33", 359, 0},
    };
    // Every case runs under LF, CR LF and CR CR LF, which makes 15 runs. Updated must equal the
    // time exactly, so no stray CR from the longer line ends may reach it.
    for (const QString& lineEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        for (const Case& c : cases) {
            // Resets the stored position to a different value before each run, so a handler that
            // silently did nothing fails the position check.
            f.gSession.SetPos("01 02 03 N 004 05 06 E", "1", "old", "1", false);
            HandlePositionReply(link, "se -p" + lineEnd + "Position : " + kStx + "55 40 12 N 012 35 47 W" + kEtx +
                                          " at " + c.time + lineEnd + "Course   : " + kStx + c.course + kEtx +
                                          lineEnd + "Speed    : " + kStx + c.speed + kEtx + lineEnd +
                                          "Status   : Valid" + lineEnd + "can0:/$ ");
            const PositionRecord p = f.gSession.GetPos();
            // The case name gets the line end's length appended (1, 2 or 3) to tell the three runs
            // of one case apart.
            const std::string name = c.name + std::string(" / ") + std::to_string(lineEnd.size());
            EXPECT_EQ(f.gSession.GetPosStr(), "55,40.12N , 12,35.47W") << name;
            EXPECT_EQ(p.Course, c.expectedCourse) << name;
            EXPECT_EQ(p.Speed, c.expectedSpeed) << name;
            EXPECT_EQ(p.Updated, c.time) << name;
            EXPECT_TRUE(p.Valid) << name;
        }
    }
}

// Each bad reply follows a good one and must leave the good position and its time in place. The
// bad replies have no STX, the key in lower case, no ETX, or a non-digit inside the position.
TEST_F(Replies, PositionRepliesThatChangeNothing) {
    struct Case {
        const char* name;
        QString reply;
    } cases[] = {
        {"no STX after the key", "se -p\r\nPosition : 55 40 12 N 012 35 47 E" + kEtx + " at 10:22:33 UTC\r\n"},
        {"key in another case", "se -p\r\nposition : " + kStx + "55 40 12 N 012 35 47 E" + kEtx + "\r\n"},
        {"no ETX after it", "se -p\r\nPosition : " + kStx + "55 40 12 N 012 35 47 E\r\ncan0:/$ "},
        {"a position the session cannot read", PositionReply("55 4x 12 N 012 35 47 E")},
    };
    for (const Case& c : cases) {
        // Seeds "01 02 03 N 004 05 06 E", which reads back as "1,2.03N , 4,5.06E", so the later
        // checks prove the bad reply was ignored.
        HandlePositionReply(link, PositionReply("01 02 03 N 004 05 06 E"));
        HandlePositionReply(link, c.reply);
        EXPECT_EQ(f.gSession.GetPosStr(), "1,2.03N , 4,5.06E") << c.name;
        EXPECT_EQ(f.gSession.GetPos().Updated, "10:22:33 UTC") << c.name;
    }
}

// The date line of a "ti -u" reply becomes SystemTime in UTC with the seconds dropped (10:22:33
// gives 10:22), and SystemTimeSet is raised. A two-digit year of 69 or less means 20xx and 70 or
// more means 19xx, while a four-digit year is taken as it is. The date may follow a label. A
// missing or out-of-range time, such as 10:77 or 24:00, keeps the date at midnight.
TEST_F(Replies, SystemTimeCenturyAndClock) {
    struct Case {
        const char* name;
        QString echoEnd;
        QString line;
        QDateTime expected;
    } cases[] = {
        {"CR LF", "\r\n", "25-03-14 10:22:33", QDateTime(QDate(2025, 3, 14), QTime(10, 22), Qt::UTC)},
        {"LF", "\n", "25-03-14 10:22:33", QDateTime(QDate(2025, 3, 14), QTime(10, 22), Qt::UTC)},
        {"CR CR LF", "\r\r\n", "25-03-14 10:22:33", QDateTime(QDate(2025, 3, 14), QTime(10, 22), Qt::UTC)},
        {"69 is 2069", "\r\n", "69-12-31 23:59:59", QDateTime(QDate(2069, 12, 31), QTime(23, 59), Qt::UTC)},
        {"70 is 1970", "\r\n", "70-01-01 00:01:00", QDateTime(QDate(1970, 1, 1), QTime(0, 1), Qt::UTC)},
        {"no time keeps midnight", "\r\n", "25-03-14 UTC", QDateTime(QDate(2025, 3, 14), QTime(0, 0), Qt::UTC)},
        {"a bad time keeps midnight", "\r\n", "25-03-14 10:77:00", QDateTime(QDate(2025, 3, 14), QTime(0, 0), Qt::UTC)},
        {"an hour padded with a blank", "\r\n", "25-03-14  9:05:00",
         QDateTime(QDate(2025, 3, 14), QTime(9, 5), Qt::UTC)},
        {"an hour padded with a blank, LF", "\n", "25-03-14  9:05:00",
         QDateTime(QDate(2025, 3, 14), QTime(9, 5), Qt::UTC)},
        {"a four-digit year", "\r\n", "2025-03-14 10:22:33", QDateTime(QDate(2025, 3, 14), QTime(10, 22), Qt::UTC)},
        {"after a label", "\r\n", "UTC time: 25-03-14 10:22:33",
         QDateTime(QDate(2025, 3, 14), QTime(10, 22), Qt::UTC)},
        {"hours out of range keep midnight", "\r\n", "25-03-14 24:00:00",
         QDateTime(QDate(2025, 3, 14), QTime(0, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        // The link's learnt line end is made to match each case's echo; the body after the echo
        // always ends in CR LF.
        link.Dialogue.EchoTerminator = c.echoEnd;
        // Lowered before each run, so the true check afterwards proves that this reply raised it.
        f.gSession.SetSystemTimeSet(false);
        HandleSystemTimeReply(link, "ti -u" + c.echoEnd + c.line + "\r\ncan0:/$ ");
        EXPECT_EQ(f.gSession.SystemTime(), c.expected) << c.name;
        EXPECT_TRUE(f.gSession.SystemTimeSet()) << c.name;
    }
}

// An impossible date (25-02-30), a date with nothing after it, a non-digit year, or no date at all
// must each leave both the time and its flag as they were.
TEST_F(Replies, SystemTimeRepliesThatChangeNothing) {
    const QDateTime before(QDate(2001, 2, 3), QTime(4, 5), Qt::UTC);
    link.Dialogue.EchoTerminator = "\r\n";
    for (const QString& reply : {QString("ti -u\r\n25-02-30 10:22:33\r\ncan0:/$ "), QString("ti -u\r\n25-03-14"),
                                QString("ti -u\r\nxx-03-14 10:22:33\r\ncan0:/$ "),
                                QString("ti -u\r\nno date here at all\r\ncan0:/$ ")}) {
        // Reset before each reply: the time to a known value and the flag to false.
        f.gSession.SetSystemTime(before);
        f.gSession.SetSystemTimeSet(false);
        HandleSystemTimeReply(link, reply);
        EXPECT_EQ(f.gSession.SystemTime(), before) << reply.toStdString();
        EXPECT_FALSE(f.gSession.SystemTimeSet()) << reply.toStdString();
    }
}

// The text of a "ti u" reply becomes "dd. Month yyyy hh:mm" in UtcTimeText and is inserted after
// "UTC Time: " with CR LF, then the wait window is unloaded. Years here split at 79/80: 79 means
// 2079 and 80 means 1980, unlike the 69/70 split of "ti -u". Month 13 gives empty text, yet the
// label line is still inserted.
TEST_F(Replies, UtcTextIsInsertedIntoTheEditor) {
    struct Case {
        const char* name;
        QString echoEnd;
        QString body;
        QString expected;
    } cases[] = {
        {"CR LF", "\r\n", "25-03-14  10:22:33\r\n", "14. March 2025 10:22"},
        {"LF", "\n", "25-03-14  10:22:33\r\n", "14. March 2025 10:22"},
        {"CR CR LF", "\r\r\n", "25-03-14  10:22:33\r\n", "14. March 2025 10:22"},
        {"79 is 2079", "\r\n", "79-12-01  00:05:00\r\n", "01. December 2079 00:05"},
        {"80 is 1980", "\r\n", "80-01-31  23:59:00\r\n", "31. January 1980 23:59"},
        {"not a month", "\r\n", "25-13-14  10:22:33\r\n", ""},
    };
    for (const Case& c : cases) {
        link.Dialogue.EchoTerminator = c.echoEnd;
        // Both recording lists are cleared for each case, so each comparison sees only this case's
        // work.
        window.Inserted.clear();
        window.Calls.clear();
        HandleUtcTextReply(link, "ti u" + c.echoEnd + c.body + "can0:/$ ");
        EXPECT_EQ(link.Transceiver.UtcTimeText, c.expected) << c.name;
        EXPECT_EQ(window.Inserted, QStringList{"UTC Time: " + c.expected + "\r\n"}) << c.name;
        EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"}) << c.name;
    }
}

// Without the echo line the date is not read: UtcTimeText goes from "old" to empty, yet the label
// line and the unload still happen.
TEST_F(Replies, UtcTextWithoutItsEchoLineStillInsertsTheLabel) {
    link.Dialogue.EchoTerminator = "\r\n";
    link.Transceiver.UtcTimeText = "old";
    HandleUtcTextReply(link, "25-03-14  10:22:33\r\ncan0:/$ ");
    EXPECT_EQ(link.Transceiver.UtcTimeText, "");
    EXPECT_EQ(window.Inserted, QStringList{"UTC Time: \r\n"});
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
}

// The output is cut from the "TEST SUMMARY" line through the mph line, without its line end. Every
// line end becomes CR LF (the lone LF after "7" too) and the STX/ETX marks are removed. An OK
// summary sets GpsStatus, and the caption shows the fixture clock in LanguageLocale(1033)'s short
// format.
TEST_F(Replies, GpsSummaryIsCutToItsBlock) {
    platform.Clock.Set(QDateTime(QDate(2025, 3, 14), QTime(11, 0, 5)));
    HandleGpsStatusReply(link, "ru -g\r\nRunning GPS test\r\nTEST SUMMARY: OK\r\nSatellites : 7\nSpeed : " + kStx +
                                   "3" + kEtx + " mph\r\nDone\r\ncan0:/$ ");
    EXPECT_EQ(views.GpsOutput, "TEST SUMMARY: OK\r\nSatellites : 7\r\nSpeed : 3 mph");
    EXPECT_TRUE(f.gSession.GpsStatus());
    EXPECT_EQ(views.GpsCaption, "GPS Status last updated at " +
                                    LanguageLocale(1033).toString(QDateTime(QDate(2025, 3, 14), QTime(11, 0, 5)),
                                                                  QLocale::ShortFormat));
}

// The texts a reply writes into a Russian window or message are Russian, months and all.
TEST_F(Replies, InRussianTheUtcLineAndTheGpsCaptionAreRussian) {
    // Switches the strings to language 1049; the expected texts are Russian, with a Russian label
    // and month name and no dot after the day.
    f.Strings.SetMlLanguage(1049);
    link.Dialogue.EchoTerminator = "\r\n";
    HandleUtcTextReply(link, "ti u\r\n26-12-12  10:22:33\r\ncan0:/$ ");
    EXPECT_EQ(window.Inserted, QStringList{"Время UTC: 12 декабря 2026 10:22\r\n"});

    // In Russian the caption shows the clock's time as dd.MM.yyyy hh:mm, without the seconds.
    platform.Clock.Set(QDateTime(QDate(2026, 12, 12), QTime(10, 22, 5)));
    HandleGpsStatusReply(link, "ru -g\r\nTest Summary: OK\r\nSpeed : 3 mph\r\n");
    EXPECT_EQ(views.GpsCaption, "Последнее обновление состояния GPS: 12.12.2026 10:22");
}

// Without a line holding "mph", the whole reply is kept with LF turned into CR LF. Without "Test
// Summary: ", the whole reply is kept and the status is read from two fixed characters. A FAIL
// summary is still cut to its block but clears the status. The key matches in either letter case,
// "Test Summary" here and "TEST SUMMARY" above.
TEST_F(Replies, GpsReplyWithoutItsSummaryBlock) {
    struct Case {
        const char* name;
        QString reply;
        QString output;
        bool ok;
    } cases[] = {
        {"no mph: the whole reply, cleaned", "ru -g\nTest Summary: OK\nNo fix\n", "ru -g\r\nTest Summary: OK\r\nNo fix\r\n",
         true},
        {"no summary: characters 14 and 15", "ru -g\r\nGPS: OK  \r\n", "ru -g\r\nGPS: OK  \r\n", false},
        {"failed", "ru -g\r\nTest Summary: FAIL\r\n5 mph\r\n", "Test Summary: FAIL\r\n5 mph", false},
    };
    // The cases run back to back without a reset, so each output and status must come from its own
    // reply.
    for (const Case& c : cases) {
        HandleGpsStatusReply(link, c.reply);
        EXPECT_EQ(views.GpsOutput, c.output) << c.name;
        EXPECT_EQ(f.gSession.GpsStatus(), c.ok) << c.name;
    }
    // A result the shell marks with STX and ETX is read without the marks.
    HandleGpsStatusReply(link, "ru -g\r\nTest Summary: " + kStx + "OK" + kEtx + "\r\nSpeed : " + kStx + "3" + kEtx +
                                   " mph\r\n");
    EXPECT_TRUE(f.gSession.GpsStatus());
    EXPECT_EQ(views.GpsOutput, "Test Summary: OK\r\nSpeed : 3 mph");
    // A marked FAIL with LF line ends and no mph line still clears the status.
    HandleGpsStatusReply(link, "ru -g\nTest Summary: " + kStx + "FAIL" + kEtx + "\n");
    EXPECT_FALSE(f.gSession.GpsStatus());

    // Without "Test Summary: " the status is read at characters 14 and 15 of the reply.
    HandleGpsStatusReply(link, "ru -g\r\nStatus OK\r\n");
    // Counting from 1, characters 14 and 15 of "ru -g\r\nStatus OK\r\n" are " O" and not "OK", so
    // the status is false. In "ru -g\r\nGPS : OK \r\n" below they are "OK", so it is true.
    EXPECT_FALSE(f.gSession.GpsStatus());
    HandleGpsStatusReply(link, "ru -g\r\nGPS : OK \r\n");
    EXPECT_TRUE(f.gSession.GpsStatus());
}

// The block runs from the "Latest Link Test results" line to the line end after "Test at UTC",
// with the marks removed, and goes both to the results window and to ReplyWorkText. "Next line"
// and the prompt are left out. The wait window is unloaded before the form is shown.
TEST_F(Replies, LinkTestResultsPieceByPiece) {
    link.Dialogue.EchoTerminator = "\r\n";
    HandleLinkTestReply(link, "st -m\r\nLatest Link Test results\r\n  Result      : " + kStx + "Passed" + kEtx +
                                  "\r\n  Test at UTC : 25-03-14 10:22\r\nNext line\r\ncan0:/$ ");
    EXPECT_EQ(views.LinkTestResult, "Latest Link Test results\r\n  Result      : Passed\r\n  Test at UTC : 25-03-14 10:22\r\n");
    EXPECT_EQ(link.Dialogue.ReplyWorkText, "Latest Link Test results\r\n  Result      : Passed\r\n  Test at UTC : 25-03-14 10:22\r\n");
    EXPECT_EQ(window.Calls, (QStringList{"UnloadWaitForm", "LinkTestForm.Show"}));
}

// The block ends at the line end of its "Test at UTC" line whichever line end the shell uses.
TEST_F(Replies, LinkTestResultsWithEveryLineEnd) {
    // Under each line end, the heading and keys in any letter case are found and rewritten with CR
    // LF after each line; the marked test time ends at the line end that follows its ETX.
    for (const QString& lineEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = lineEnd;
        // Overwritten each round, so an unchanged text shows up as a failure.
        views.LinkTestResult = "earlier";
        HandleLinkTestReply(link, "st -m" + lineEnd + "LATEST LINK TEST RESULTS" + lineEnd + "Result      : " + kStx +
                                      "Passed" + kEtx + lineEnd + "test at utc : " + kStx + "25-03-14 10:22" + kEtx +
                                      lineEnd + "can0:/$ ");
        EXPECT_EQ(views.LinkTestResult,
                  "LATEST LINK TEST RESULTS\r\nResult      : Passed\r\ntest at utc : 25-03-14 10:22\r\n")
            << lineEnd.size();
    }
    // One show per reply, three in all.
    EXPECT_EQ(views.LinkTestShows, 3);
}

// A reply without the results heading sets the fixed "No LINK Test results available" text and
// still shows the window once.
TEST_F(Replies, LinkTestWithoutResults) {
    link.Dialogue.EchoTerminator = "\r\n";
    views.LinkTestResult = "earlier";
    HandleLinkTestReply(link, "st -m\r\nno test results available\r\ncan0:/$ ");
    EXPECT_EQ(views.LinkTestResult, "No LINK Test results available");
    EXPECT_EQ(views.LinkTestShows, 1);

    // Results without the line of their test time leave the window's text as it was.
    views.LinkTestResult = "earlier";
    // The heading without a "Test at UTC" line leaves the earlier text, but the window is shown
    // again, which makes two shows.
    HandleLinkTestReply(link, "st -m\r\nLatest Link Test results\r\n  Result : Passed\r\ncan0:/$ ");
    EXPECT_EQ(views.LinkTestResult, "earlier");
    EXPECT_EQ(views.LinkTestShows, 2);
}

// A marked digit becomes the strength. A 0, or a mark that is not a digit, appends "st -w\r\n" to
// the queue unless the queue already holds it in any letter case. Each case starts from strength 9
// and its own queue.
TEST_F(Replies, SignalStrength) {
    struct Case {
        const char* name;
        QString reply;
        QString queueBefore;
        int strength;
        QString queueAfter;
    } cases[] = {
        {"a digit is stored", "st -s\r\nSignal : " + kStx + "3" + kEtx + "\r\n", "", 3, ""},
        {"0 asks for the status", "st -s\r\nSignal : " + kStx + "0" + kEtx + "\r\n", "ti -u\r\n", 0,
         "ti -u\r\nst -w\r\n"},
        {"not a digit counts 0", "st -s\r\nSignal : " + kStx + "-" + kEtx + "\r\n", "", 0, "st -w\r\n"},
        {"0 while the status is queued in another case", "st -s\r\nSignal : " + kStx + "0" + kEtx, "ST -W\r\n", 0,
         "ST -W\r\n"},
    };
    for (const Case& c : cases) {
        link.Dialogue.CommandQueue = c.queueBefore;
        f.gSession.SetSignalStrength(9);
        HandleSignalStrengthReply(link, c.reply);
        EXPECT_EQ(f.gSession.SignalStrength(), c.strength) << c.name;
        EXPECT_EQ(link.Dialogue.CommandQueue, c.queueAfter) << c.name;
    }
    // Without STX nothing changes.
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetSignalStrength(9);
    // Without STX the strength stays 9, even for a 0, and nothing is queued.
    HandleSignalStrengthReply(link, "st -s\r\nSignal : 0\r\n");
    EXPECT_EQ(f.gSession.SignalStrength(), 9);
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
}

}  // namespace
