/*
 * Tests reading the transceiver's distress generator reply to se -g and its se -m replies giving
 * the alert LES per ocean and the nature of distress, then how the link's dispatch hands the
 * results to the distress area. Replies are built from helpers: Line pads a label to 18 columns
 * before its colon, and Reply wraps lines in the echo, the line ends and the prompt. The parser
 * tests run every case over each line end; the handler fixture replaces the generator's windows
 * with counters and counts how often the busy window is unloaded.
 */
#include <gtest/gtest.h>

#include "distress/DistressGeneratorReplies.h"
#include "distress/IDistressGeneratorWindows.h"
#include "DistressFixture.h"
#include "support/FakeLinkWindow.h"

namespace tidepost::test {
namespace {

using Outcome = DistressGeneratorReading::Outcome;

// LF, CRLF and CR CR LF, each of which the reply readers must accept.
const char* const kLineEnds[] = {"\n", "\r\n", "\r\r\n"};

// Traced: Line("Speed", "11 knots") pads Speed with 13 blanks to 18 characters, then adds ": 11
// knots".
QString Line(const QString& label, const QString& value) { return label.leftJustified(18) + ": " + value; }

// A "se -g" reply: the echo, then the given lines, each ended by the line end, then the prompt.
QString Reply(const QString& end, const QStringList& lines) {
    QString text = "se -g" + end;
    for (const QString& line : lines) text += line + end;
    return text + ">";
}

// Indexes used by Replace and Without: 0 heading, 1 LES, 2 nature, 3 position, 4 time of position,
// 5 course, 6 speed.
QStringList FullBlock() {
    return {"Parameters for Distress Alert",
            Line("Current LES/NCS Id", "112"),
            Line("Nature of Distress", "F"),
            Line("Position", "55 40 12 N 012 35 47 E"),
            Line("Time of Position", "14:05"),
            Line("Course", "090 deg/true"),
            Line("Speed", "11 knots")};
}

// Both take the list by value, so FullBlock's result is never changed for another case.
QStringList Replace(QStringList lines, int at, const QString& line) {
    lines[at] = line;
    return lines;
}
QStringList Without(QStringList lines, int at) {
    lines.removeAt(at);
    return lines;
}

// What FullBlock must read as: nature, the position split into degrees, minutes, hundredths and
// hemisphere for latitude then longitude, hour and minute, course and speed, with deg/true and
// knots dropped.
DistressGeneratorValues Full() {
    return {"F", "55", "40", "12", "N", "012", "35", "47", "E", "14", "05", "090", "11"};
}

TEST(DistressGeneratorReply, ReadsEveryFormOverEachLineEnd) {
    // The three expected values built here differ from Full: the position emptied, the time 09:05
    // and the speed 0.
    DistressGeneratorValues noPosition = Full();
    for (QString* s : {&noPosition.LatDeg, &noPosition.LatMin, &noPosition.LatHund, &noPosition.NordSyd,
                       &noPosition.LonDeg, &noPosition.LonMin, &noPosition.LonHund, &noPosition.OestVest})
        s->clear();
    DistressGeneratorValues early = Full();
    early.TOPHour = "09";
    early.TOPMin = "05";
    DistressGeneratorValues zeroSpeed = Full();
    zeroSpeed.Speed = "0";

    const QStringList full = FullBlock();
    const QString lesOld = Line("LES/NCS Id", "102");
    // A well-formed block is Parsed even when a part is unusable: an unknown or out-of-range LES
    // leaves les empty, a position that does not split into exactly eight pieces by single blanks
    // is emptied, 9:5 is padded to 09 and 05, and an empty speed reads as 0. A missing label gives
    // Failed, keeping what was read before it; a time without a colon empties the position as
    // well. The current LES label wins over the old one.
    struct Case {
        const char* name;
        QStringList lines;
        Outcome outcome;
        std::optional<int> les;
        DistressGeneratorValues values;
    } cases[] = {
        {"full", full, Outcome::Parsed, 112, Full()},
        {"current label after the old one", Replace(full, 1, lesOld + "\x01" + Line("Current LES/NCS Id", "112")),
         Outcome::Parsed, 112, Full()},
        {"old label only", Replace(full, 1, lesOld), Outcome::Parsed, 102, Full()},
        {"000 is a number", Replace(full, 1, Line("Current LES/NCS Id", "000")), Outcome::Parsed, 0, Full()},
        {"400 is no ocean's", Replace(full, 1, Line("Current LES/NCS Id", "400")), Outcome::Parsed, std::nullopt, Full()},
        {"not a number", Replace(full, 1, Line("Current LES/NCS Id", "auto")), Outcome::Parsed, std::nullopt, Full()},
        {"single-digit time", Replace(full, 4, Line("Time of Position", "9:5")), Outcome::Parsed, 112, early},
        {"seven pieces", Replace(full, 3, Line("Position", "55 40 12 N 012 35 47")), Outcome::Parsed, 112, noPosition},
        {"nine pieces", Replace(full, 3, Line("Position", "55 40 12 N 012 35 47 E X")), Outcome::Parsed, 112,
         noPosition},
        {"double blank", Replace(full, 3, Line("Position", "55 40  12 N 012 35 47 E")), Outcome::Parsed, 112,
         noPosition},
        {"empty speed", Replace(full, 6, Line("Speed", "knots").left(19) + " knots"), Outcome::Parsed, 112, zeroSpeed},
        {"no LES label", Without(full, 1), Outcome::Failed, std::nullopt, {}},
        {"no nature label", Without(full, 2), Outcome::Failed, 112, {}},
        {"no position label", Without(Without(full, 3), 3), Outcome::Failed, 112,
         {"F", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"no course label", Without(full, 5), Outcome::Failed, 112,
         {"F", "55", "40", "12", "N", "012", "35", "47", "E", "14", "05", "", ""}},
        {"no speed label", Replace(full, 6, Line("Velocity", "11 knots")), Outcome::Failed, 112,
         {"F", "55", "40", "12", "N", "012", "35", "47", "E", "14", "05", "090", ""}},
        {"time without colon", Replace(full, 4, Line("Time of Position", "1405")), Outcome::Failed, 112,
         {"F", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"no block", {"Illegal argument"}, Outcome::Failed, std::nullopt, {}},
    };
    for (const char* end : kLineEnds) {
        for (const Case& c : cases) {
            QString reply = Reply(end, c.lines);
            // QChar(1) in a case marks where one given line is really two, so both get this run's
            // line end.
            reply.replace(QChar(1), end);  // two lines given as one take the same end
            // Empty starting values, so what a failing read leaves is only what it read itself.
            const DistressGeneratorReading r = ReadDistressGeneratorReply(reply, end, {});
            // The hex form of the line end names the run in a failure message.
            const QString what = QString(c.name) + " / " + QString(end).toUtf8().toHex();
            EXPECT_EQ(r.outcome, c.outcome) << what.toStdString();
            EXPECT_EQ(r.les, c.les) << what.toStdString();
            EXPECT_EQ(r.values, c.values) << what.toStdString();
        }
    }
}

// An ERROR line, even before a full block, ends the read: the outcome is ErrorLine, the starting
// values come back unchanged and no LES is given. A reply cut off after ERROR, with no line end,
// reports Unknown error occurred.
TEST(DistressGeneratorReply, ErrorLineStopsTheRead) {
    for (const char* end : kLineEnds) {
        const QString e(end);
        struct Case {
            QString reply;
            QString line;
        } cases[] = {
            {Reply(e, QStringList{"ERROR 301: Invalid parameter"} + FullBlock()), "ERROR 301: Invalid parameter"},
            {Reply(e, {"ERROR 550"}), "ERROR 550"},
            {"se -g" + e + "ERROR cut off", "Unknown error occurred"},
        };
        for (const Case& c : cases) {
            const DistressGeneratorReading r = ReadDistressGeneratorReply(c.reply, e, Full());
            EXPECT_EQ(r.outcome, Outcome::ErrorLine);
            EXPECT_EQ(r.errorLine, c.line);
            EXPECT_EQ(r.values, Full());
            EXPECT_FALSE(r.les);
        }
        // illegalArgument is set only for the Illegal argument line, not for another failure.
        const DistressGeneratorReading illegal = ReadDistressGeneratorReply(Reply(e, {"Illegal argument"}), e, {});
        EXPECT_TRUE(illegal.illegalArgument);
        EXPECT_FALSE(ReadDistressGeneratorReply(Reply(e, Without(FullBlock(), 2)), e, {}).illegalArgument);
    }
}

TEST(AlertLesReply, ReadsEachForm) {
    using Form = AlertLesReading::Form;
    const QString stx(QChar(2));
    const QString etx(QChar(3));
    // Maritime form: each ocean's LES sits between STX and ETX, and auto gives no LES for that
    // ocean.
    auto maritime = "se -m ALL_OCEANS\r\nAlert LES\r\nocean 0        " + stx + "002" + etx + "\r\nocean 1        " + stx +
                    "112" + etx + "\r\nocean 2        " + stx + "auto" + etx + "\r\nocean 3        " + stx + "305" + etx +
                    "\r\n>";
    AlertLesReading r = ReadAlertLesReply(maritime);
    EXPECT_EQ(r.form, Form::Maritime);
    EXPECT_EQ(r.les[0], "002");
    EXPECT_EQ(r.les[1], "112");
    EXPECT_FALSE(r.les[2]);
    EXPECT_EQ(r.les[3], "305");
    EXPECT_EQ(r.errorNumber, 0);

    // Land mobile form: the value ends at ETX, and an ocean not listed, here 1, stays empty.
    const QString landMobile = "se -m ALL_OCEANS\r\nLand Mobile alert\r\nocean 0      : 002" + etx +
                               "\r\nocean 2      : 212" + etx + "\r\n>";
    r = ReadAlertLesReply(landMobile);
    EXPECT_EQ(r.form, Form::LandMobile);
    EXPECT_EQ(r.les[0], "002");
    EXPECT_FALSE(r.les[1]);
    EXPECT_EQ(r.les[2], "212");
    EXPECT_EQ(r.errorNumber, 0);

    r = ReadAlertLesReply("se -m ALL_OCEANS\r\nLES IDs           : 002, 112, 212, 305\r\n>");
    EXPECT_EQ(r.form, Form::LesIds);
    EXPECT_EQ(r.les, (std::array<std::optional<QString>, 4>{"002", "112", "212", "305"}));

    // A cut-off list keeps what came before it and reports the rest.
    r = ReadAlertLesReply("se -m ALL_OCEANS\r\nLES IDs           : 002, 112");
    EXPECT_EQ(r.les[0], "002");
    EXPECT_NE(r.errorNumber, 0);
    // A maritime form missing an ocean is reported.
    EXPECT_NE(ReadAlertLesReply("se -m ALL_OCEANS\r\nAlert LES\r\nocean 0 " + stx + "002" + etx).errorNumber, 0);

    // A reply in no known form is not an error.
    r = ReadAlertLesReply("se -m ALL_OCEANS\r\nsomething else\r\n>");
    EXPECT_EQ(r.form, Form::None);
    EXPECT_EQ(r.errorNumber, 0);
}

// The reply is matched case-sensitively against the nature names, and when several match the last
// one decides: Unspecified, Danger gives 6, not 0. A text matching no name gives no nature.
TEST(NatureOfDistressReply, LastMatchingNatureWins) {
    struct Case {
        const char* reply;
        std::optional<int> nature;
    } cases[] = {
        {"se -m \r\nMaritime nature of distress: Sinking\r\n>", 6},
        {"se -m \r\nLand Mobile nature of distress: Unspecified\r\n>", 0},
        {"se -m \r\nLand Mobile nature of distress: Unspecified, Danger\r\n>", 6},
        {"se -m \r\nLand Mobile nature of distress: Severe weather\r\n>", 9},
        {"se -m \r\nLand Mobile nature of distress: nothing known\r\n>", std::nullopt},
        {"se -m \r\nMaritime nature of distress: sinking\r\n>", std::nullopt},  // the words are matched exactly
    };
    for (const Case& c : cases) EXPECT_EQ(ReadNatureOfDistressReply(c.reply), c.nature) << c.reply;
    // Nature 6 has a land mobile name that differs from its maritime one.
    EXPECT_STREQ(kDistressNatures[6].landMobile, "Dangerous cargo leak/spill");
}

// Stands in for the generator's windows: how often the replies asked for each.
struct CountedGeneratorWindows : IDistressGeneratorWindows {
    void ShowDistressGenerator() override { ++Shown; }
    void CloseDistressGenerator() override { ++Closed; }
    void FillAlertLes(const AlertLesReading&) override { ++Filled; }
    void ShowLmAlertSettings() override { ++Opened; }
    void ShowLandMobileNature(int) override { ++Natures; }
    int Shown = 0;
    int Closed = 0;
    int Filled = 0;
    int Opened = 0;
    int Natures = 0;
};

struct DistressGeneratorHandler : DistressFixture {
    DistressGeneratorHandler() {
        link.Windows.Window = &window;
        // The echo ends in CRLF, matching the replies these tests build with \r\n.
        link.Dialogue.EchoTerminator = "\r\n";
        f.gSession.SetMesConnected(true);
        // Mobile type 0 is the type for which a parsed reply opens the generator window;
        // LandMobileAndAeroStoreOnly covers 1 and 4.
        f.gSession.SetMobileType(0);
        distress.GeneratorWindows = &windows;
    }
    // The counters are destroyed before the base fixture's distress, so the pointer is cleared
    // first to leave distress without a dangling window.
    ~DistressGeneratorHandler() override { distress.GeneratorWindows = nullptr; }
    // UnloadWaitForm on the fake link window counts closings of the busy window.
    int Unloads() const { return int(window.Calls.count("UnloadWaitForm")); }
    FakeLinkWindow window;
    CountedGeneratorWindows windows;
    const int& shown = windows.Shown;
    const int& closed = windows.Closed;
};

TEST_F(DistressGeneratorHandler, FullReplyStoresAndOpensTheWindowOnce) {
    // The flag asks for the window on the next reply; the parsed reply consumes it, so the window
    // opens once.
    distress.ShowDistressGeneratorOnReply = true;
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", FullBlock()));
    EXPECT_EQ(distress.GeneratorValues, Full());
    // The parsed LES, 112, is kept for ocean 1, the last ocean.
    EXPECT_EQ(f.gConfiguration.LastOcean(), 1);
    EXPECT_EQ(f.gConfiguration.GetDistressGenLes(1), 112);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Unloads(), 1);
    EXPECT_FALSE(distress.ShowDistressGeneratorOnReply);
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(DistressGeneratorHandler, LandMobileAndAeroStoreOnly) {
    // For types 1 and 4 the values are stored, but no window opens, the busy window stays and the
    // flag is left for later.
    for (int type : {1, 4}) {
        f.gSession.SetMobileType(type);
        distress.ShowDistressGeneratorOnReply = true;
        distress.GeneratorValues = {};
        link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", FullBlock()));
        EXPECT_EQ(distress.GeneratorValues, Full());
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(Unloads(), 0);
        EXPECT_TRUE(distress.ShowDistressGeneratorOnReply);
    }
}

TEST_F(DistressGeneratorHandler, ErrorLinesAreQueuedAndCloseTheBusyWindow) {
    distress.ShowDistressGeneratorOnReply = true;
    distress.GeneratorValues = Full();
    // The error line is queued as a box rather than shown directly, and the generator window is
    // closed; values and flag stay.
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", QStringList{"ERROR 301: Invalid parameter"} + FullBlock()));
    EXPECT_EQ(Boxes(), QStringList{"ERROR 301: Invalid parameter"});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Unloads(), 1);
    EXPECT_TRUE(distress.ShowDistressGeneratorOnReply);

    // ERROR 550 queues no box and closes no window, yet the busy window is unloaded again and the
    // values stay.
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", {"ERROR 550"}));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Unloads(), 2);
    EXPECT_EQ(distress.GeneratorValues, Full());
}

TEST_F(DistressGeneratorHandler, FailureShowsWhatItHasUnlessTheUnitHasNoGenerator) {
    distress.ShowDistressGeneratorOnReply = true;
    // Without the course line the read fails, yet the window opens with what was read, such as the
    // time, and the failure is queued; the flag stays.
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", Without(FullBlock(), 5)));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Boxes(), QStringList{"Error: Distress generator values could not be loaded"});
    EXPECT_TRUE(distress.ShowDistressGeneratorOnReply);
    EXPECT_EQ(distress.GeneratorValues.TOPHour, "14");

    // Illegal argument queues the same message but opens no window.
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", {"Illegal argument"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Boxes(), QStringList{"Error: Distress generator values could not be loaded"});
    EXPECT_EQ(Unloads(), 2);
}

TEST_F(DistressGeneratorHandler, WithoutTheTransceiverOnlyLogs) {
    // Disconnected, the reply changes nothing and only an error log line is written.
    f.gSession.SetMesConnected(false);
    link.Dispatch.HandleDistressGeneratorReply(Reply("\r\n", FullBlock()));
    EXPECT_EQ(distress.GeneratorValues, DistressGeneratorValues{});
    EXPECT_TRUE(ErrorLogText().contains("DistressGenerator was NULL"));
}

TEST_F(DistressGeneratorHandler, AlertLesRepliesStoreOrOpenTheSettings) {
    const QString stx(QChar(2));
    const QString etx(QChar(3));
    const int& filled = windows.Filled;
    const int& opened = windows.Opened;
    distress.ShowLmAlertSettingsOnReply = true;
    // The maritime form stores each ocean's LES and opens nothing, leaving the flag set.
    link.Dispatch.ExtractOption112Les("se -m ALL_OCEANS\r\nAlert LES\r\nocean 0        " + stx + "002" + etx +
                                      "\r\nocean 1        " + stx + "112" + etx + "\r\nocean 2        " + stx + "212" +
                                      etx + "\r\nocean 3        " + stx + "305" + etx + "\r\n>");
    EXPECT_EQ(f.gConfiguration.GetDistressGenLes(3), 305);
    EXPECT_EQ(filled + opened, 0);
    EXPECT_TRUE(distress.ShowLmAlertSettingsOnReply);

    // The LES IDs form fills the alert LES list and opens the settings once, clearing the flag.
    link.Dispatch.ExtractOption112Les("se -m ALL_OCEANS\r\nLES IDs           : 002, 112, 212, 305\r\n>");
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(distress.ShowLmAlertSettingsOnReply);

    // A cut-off list queues an error naming ExtractOption112Les.
    link.Dispatch.ExtractOption112Les("se -m ALL_OCEANS\r\nLES IDs           : 002");
    EXPECT_EQ(Boxes(), QStringList{"(ExtractOption112Les) Error '5': Invalid procedure call or argument."});
}

}  // namespace
}  // namespace tidepost::test
