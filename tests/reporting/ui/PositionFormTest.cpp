/*
 * Tests the position dialog that a reply to "se -p" shows once a position form has been requested:
 * how the reply's fields, time and status fill its boxes, what a screen reader hears, the checks
 * CheckTypedPosition makes on typed text, and what OK, Cancel and the close box send or end. OK
 * sends "se -p" with ten comma-separated fields and then a bare "se -p" to read it back, only when
 * connected and every check passes; a refusal shows a box and keeps the dialog. The last test
 * parts the reply's time text into a time and a zone.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "link/CommandQueue.h"
#include "reporting/ui/PositionForm.h"
#include "support/Spoken.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

// Control characters that wrap the position, course and speed values in the Reply text.
const QString kStx = QString(QChar(2));
const QString kEtx = QString(QChar(3));

struct Position : ReportingUiFixture {
    // Connected with GPS status "OK", the state in which a reply fills the fields; tests that need
    // otherwise change it themselves.
    Position() {
        f.gSession.SetMesConnected(true);
        f.gSession.SetGpsStatus("OK");
    }
    // Unloads and runs deferred deletions so no dialog carries into the next test.
    ~Position() override {
        reportingUi.PositionForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The reply to "se -p" for this position.
    QString Reply(const QString& position, int course = 90, int speed = 11, const QString& status = "Valid") const {
        // Uses the dialogue's own echo terminator and ends with its current prompt, so the text
        // dispatches as one complete reply.
        const QString& end = link.Dialogue.EchoTerminator;
        return "se -p" + end + "Position : " + kStx + position + kEtx + " at 12:34:56 UTC" + end + "Course   : " + kStx +
               QString::number(course) + kEtx + end + "Speed    : " + kStx + QString::number(speed) + kEtx + end +
               "Status   : " + status + end + link.Dialogue.CurrentPrompt;
    }
    // "Position info": asked for, then the reply.
    PositionForm& Open(const QString& position = "55 40 12 N 012 35 47 E") {
        // Without the request flag a reply does not show the dialog, as the close-box test shows.
        link.Requests.PositionFormRequested = true;
        Dispatch(Reply(position));
        return *reportingUi.PositionForms.loaded();
    }
    // Each hemisphere follows its three boxes; course and speed come last.
    static QStringList Fields(const PositionForm& form) {
        return {form.LatDegText->text(), form.LatMinText->text(), form.LatHundText->text(), form.NSHem->currentText(),
                form.LonDegText->text(), form.LonMinText->text(), form.LonHundText->text(), form.EWHem->currentText(),
                form.CourseText->text(), form.SpeedText->text()};
    }
    // Takes the eight boxes first and the two hemispheres last, an order unlike Fields.
    static void Type(PositionForm& form, const QStringList& values) {
        QLineEdit* boxes[] = {form.LatDegText, form.LatMinText, form.LatHundText, form.LonDegText,
                              form.LonMinText, form.LonHundText, form.CourseText, form.SpeedText};
        // value() gives an empty string past the end of a short list.
        for (int i = 0; i < 8; ++i) boxes[i]->setText(values.value(i));
        form.NSHem->setCurrentText(values.value(8));
        form.EWHem->setCurrentText(values.value(9));
    }
    QString Queue() const { return link.Dialogue.CommandQueue; }
};

TEST_F(Position, TheReplyShowsTheDialog) {
    // The title takes the platform clock, "Position updated at 09:05:07"; the date label takes the
    // session's system time; the time label takes the reply's time cut to hours and minutes,
    // "12:34:56 UTC" giving "12:34" and "UTC".
    platform.Clock.Set(QDateTime(QDate(2012, 7, 3), QTime(9, 5, 7)));
    f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 11), QTime(13, 0), Qt::UTC));
    PositionForm& form = Open();
    EXPECT_TRUE(form.isVisible());
    // Degrees and minutes lose leading zeros: "012" reads "12".
    EXPECT_EQ(Fields(form), (QStringList{"55", "40", "12", "N", "12", "35", "47", "E", "90", "11"}));
    EXPECT_EQ(form.DateLabel->text(), "2026-12-11");
    EXPECT_EQ(form.TimeLabel->text(), "12:34");
    EXPECT_EQ(form.TimeZone->text(), "UTC");
    EXPECT_EQ(form.StatusText->text(), "valid");
    EXPECT_EQ(form.windowTitle(), "Position updated at 09:05:07");
    // The reply takes down the wait window and raises none.
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
    EXPECT_EQ(form.LatHundText->accessibleName(), "Latitude: hundredths of a minute");
    EXPECT_EQ(form.EWHem->accessibleName(), "Longitude: hemisphere");
    EXPECT_EQ(form.SpeedText->accessibleName(), "Speed: knots");

    // Hundredths follow the minutes' point: 5 is shown "05", not "5" (which reads as 50).
    Dispatch(Reply("56 20 05 S 003 04 01 W", 180, 12, "Not Valid"));
    EXPECT_EQ(Fields(form), (QStringList{"56", "20", "05", "S", "3", "4", "01", "W", "180", "12"}));
    // "Not Valid" is shown lower-cased and in red.
    EXPECT_EQ(form.StatusText->text(), "not valid");
    EXPECT_EQ(form.StatusText->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// When the fix was taken and whether it is valid are heard as values under their captions, the
// time whole (date, time and zone) though it is shown in three parts.
TEST_F(Position, TheTimeAndTheStatusAreHeardUnderTheirCaptions) {
    f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 11), QTime(13, 0), Qt::UTC));
    PositionForm& form = Open();
    // The three labels are heard as one name, date, time and zone joined by blanks.
    EXPECT_EQ(test::SpokenName(form.TimeLabel), "2026-12-11 12:34 UTC");
    EXPECT_EQ(test::SpokenLabel(form.TimeLabel), "Updated:");
    EXPECT_EQ(test::SpokenName(form.StatusText), "valid");
    EXPECT_EQ(test::SpokenLabel(form.StatusText), "Status:");

    Dispatch(Reply("56 20 05 S 003 04 01 W", 180, 12, "Not Valid"));
    EXPECT_EQ(test::SpokenName(form.StatusText), "not valid");

    reportingUi.PositionForms.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A new load from a reply that carries no position.
    PositionForm& empty = Open("no position");
    EXPECT_EQ(test::SpokenName(empty.TimeLabel), "none") << "not the zone alone, nor the caption";
}

// With GPS status "FAIL" a reply leaves the typed text and the shown hemisphere alone.
TEST_F(Position, WithoutGpsTheFieldsAreKeptAndWithoutAPositionEmptied) {
    PositionForm& form = Open();
    f.gSession.SetGpsStatus("FAIL");
    form.LatDegText->setText("1");
    Dispatch(Reply("56 20 05 S 003 04 01 W"));
    EXPECT_EQ(form.LatDegText->text(), "1");
    EXPECT_EQ(form.NSHem->currentText(), "N");

    // No position: the boxes and the hemispheres are emptied at every reply.
    reportingUi.PositionForms.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PositionForm& empty = Open("no position");
    EXPECT_EQ(Fields(empty), (QStringList{"", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(empty.TimeZone->text(), "UTC");
    // A reply without a position leaves PositionShown false and the title without a time, though
    // the zone still reads UTC.
    EXPECT_FALSE(empty.PositionShown);
    EXPECT_EQ(empty.windowTitle(), "Position");
}

// Checks run in a fixed order: course, speed, each latitude part, then longitude, then the
// hemispheres, and the first failure names the box to focus. Whole values are checked as well:
// degrees "90", minutes "0", hundredths "1" make 90° 0.01', over 90, refused at LatDegText;
// hundredths "5" print as 60.05 in a minutes message.
TEST_F(Position, ChecksInOrder) {
    PositionForm& form = Open();
    struct Case {
        QStringList values;  // lat deg, min, hund, lon deg, min, hund, course, speed, N/S, E/W
        QString message;     // "" when it passes
        QString focus;
    } cases[] = {
        {{"90", "0", "0", "180", "0", "0", "360", "200", "N", "E"}, "", ""},
        {{"0", "0", "0", "0", "0", "0", "361", "0", "N", "E"},
         "Error: Course field must contain a value between 0 and 360", "CourseText"},
        {{"0", "0", "0", "0", "0", "0", "0", "201", "N", "E"},
         "Error: Speed field must contain a value between 0 and 200", "SpeedText"},
        {{"91", "0", "0", "0", "0", "0", "0", "0", "N", "E"},
         "Error: Latitude degrees field must contain a value between 0 and 90", "LatDegText"},
        {{"90", "0", "1", "0", "0", "0", "0", "0", "S", "E"},
         "Error: Latitude is 90\u00b0 0.01' S\r\nIt must be between 0 and 90 degrees", "LatDegText"},
        {{"1", "60", "50", "0", "0", "0", "0", "0", "N", "E"},
         "Error: Latitude minutes are 60.50' N\r\nIt must be between 0 and 60 minutes", "LatMinText"},
        {{"1", "60", "5", "0", "0", "0", "0", "0", "N", "E"},
         "Error: Latitude minutes are 60.05' N\r\nIt must be between 0 and 60 minutes", "LatMinText"},
        {{"0", "0", "0", "180", "0", "1", "0", "0", "N", "W"},
         "Error: Longitude is 180\u00b0 0.01' W\r\nIt must be between 0 and 180 degrees", "LonDegText"},
        {{"0", "0", "0", "1", "60", "1", "0", "0", "N", "W"},
         "Error: Longitude minutes are 60.01' W\r\nIt must be between 0 and 60 minutes", "LonMinText"},
        {{"0", "0", "0", "0", "0", "0", "0", "0", "", "E"}, "Choose the hemispheres of the position: N or S, and E or W.",
         "NSHem"},
        {{"0", "0", "0", "0", "0", "0", "0", "0", "S", ""}, "Choose the hemispheres of the position: N or S, and E or W.",
         "EWHem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(' ').toStdString());
        // Reorders the case values into the order the check takes: latitude's three parts and N/S,
        // longitude's and E/W, then course and speed.
        const std::optional<PositionRefusal> refusal = CheckTypedPosition(f, {c.values[0], c.values[1], c.values[2], c.values[8],
                                                                           c.values[3], c.values[4], c.values[5], c.values[9],
                                                                           c.values[6], c.values[7]});
        EXPECT_EQ(refusal ? refusal->text : QString(), QString::fromUtf8(c.message.toUtf8()));
        EXPECT_EQ(refusal ? refusal->box : QString(), c.focus);
    }
    (void)form;
}

// A box's whole text is checked, not only the digits it begins with: text set from outside the
// keyboard (a screen reader, an automation tool) never meets the box's validator.
TEST_F(Position, EveryTextIsCheckedWhole) {
    // A value counts only as ASCII digits, possibly none: empty reads 0 and "0360" passes, but
    // "0361" still fails the range, and a blank, sign, point, letter, another script's digit, tab
    // or line end draws the box's range message. A hemisphere must be exactly "N", "S", "E" or
    // "W".
    const QString course = "Error: Course field must contain a value between 0 and 360";
    const QString hemispheres = "Choose the hemispheres of the position: N or S, and E or W.";
    struct Case {
        const char* what;
        int box;       // 0-7: lat deg, min, hund, lon deg, min, hund, course, speed; 8 N/S, 9 E/W
        QString text;
        QString message;  // "" when it passes
        QString focus;
    } cases[] = {
        {"digits", 6, "123", "", ""},
        {"leading zeros", 6, "0360", "", ""},
        {"empty counts as 0", 6, "", "", ""},
        {"leading zeros do not hide the range", 6, "0361", course, "CourseText"},
        {"a line end and a second command", 6, "1\r\n", course, "CourseText"},
        {"a bare CR", 6, "1\r", course, "CourseText"},
        {"a comma that makes two fields", 7, "5,S", "Error: Speed field must contain a value between 0 and 200",
         "SpeedText"},
        {"a blank", 0, "5 ", "Error: Latitude degrees field must contain a value between 0 and 90", "LatDegText"},
        {"a sign", 1, "+5", "Error: Latitude minutes field must contain a value between 0 and 60", "LatMinText"},
        {"a point", 2, "5.", "Error: Latitude minutes/100 field must contain a value between 0 and 99", "LatHundText"},
        {"a letter", 3, "1e2", "Error: Longitude degrees field must contain a value between 0 and 180", "LonDegText"},
        {"another script's digit", 4, QString::fromUtf8("\u0663"),
         "Error: Longitude minutes field must contain a value between 0 and 60", "LonMinText"},
        {"a tab", 5, "\t1", "Error: Longitude minutes/100 field must contain a value between 0 and 99", "LonHundText"},
        {"N", 8, "N", "", ""},
        {"S", 8, "S", "", ""},
        {"lower case", 8, "n", hemispheres, "NSHem"},
        {"a hemisphere with a line end", 8, "S\r\nse -p", hemispheres, "NSHem"},
        {"W", 9, "W", "", ""},
        {"a hemisphere with a comma", 9, "E,1", hemispheres, "EWHem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All valid, so only the box under test can refuse.
        QStringList v{"1", "2", "3", "4", "5", "6", "7", "8", "N", "E"};
        v[c.box] = c.text;
        const std::optional<PositionRefusal> refusal =
            CheckTypedPosition(f, {v[0], v[1], v[2], v[8], v[3], v[4], v[5], v[9], v[6], v[7]});
        EXPECT_EQ(refusal ? refusal->text : QString(), c.message);
        EXPECT_EQ(refusal ? refusal->box : QString(), c.focus);
    }
}

TEST_F(Position, TextSetFromOutsideTheKeyboardIsRefusedAndNothingSent) {
    PositionForm& form = Open();
    form.show();
    // Set as an accessibility client sets a box's value, and as a program sets it.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.CourseText);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->editableTextInterface(), nullptr);
    // Writes a value with a line end straight into the box, past the keyboard's validator.
    box->editableTextInterface()->replaceText(0, int(form.CourseText->text().size()), "1\r\n");
    EXPECT_EQ(form.CourseText->text(), "1\r\n");
    // With OK answered, the refusal moves the focus to the course box.
    platform.Boxes.Answer(MsgAnswer::Ok);
    form.OKButton->click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown.last().text, "Error: Course field must contain a value between 0 and 360");
    EXPECT_EQ(platform.Boxes.Shown.last().title, "Validation error");
    EXPECT_EQ(form.focusWidget(), form.CourseText);
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(reportingUi.PositionForms.isLoaded());

    form.CourseText->setText("90");
    // "5,S" would add a field to the command; it is refused as out of range.
    form.SpeedText->setText("5,S");
    form.OKButton->click();
    EXPECT_EQ(platform.Boxes.Shown.last().text, "Error: Speed field must contain a value between 0 and 200");
    EXPECT_EQ(Queue(), "");

    // Made good again, it is sent as a single command with its ten fields.
    form.SpeedText->setText("5");
    form.OKButton->click();
    // The command carries the position from the reply with the course and speed now typed, then
    // the read-back.
    EXPECT_EQ(Queue(), "se -p 55,40,12,N,12,35,47,E,90,5\r\nse -p\r\n");
    // Two refusal boxes, none for the accepted send.
    EXPECT_EQ(platform.Boxes.Shown.size(), 2);
}

// OK queues the fields as typed, hundredths "5" going as "5", then the read-back, unloads the
// dialog and clears the request flag.
TEST_F(Position, OkSendsTheTypedPositionAndReadsItBack) {
    PositionForm& form = Open();
    Type(form, {"56", "20", "5", "3", "4", "1", "180", "12", "N", "W"});
    form.OKButton_Click();
    EXPECT_EQ(Queue(), "se -p 56,20,5,N,3,4,1,W,180,12\r\nse -p\r\n");
    EXPECT_FALSE(reportingUi.PositionForms.isLoaded());
    EXPECT_FALSE(link.Requests.PositionFormRequested);

    // Empty numbers go as 0; without the link nothing is sent and the dialog closes all the same.
    link.Dialogue.CommandQueue.clear();
    PositionForm& again = Open();
    Type(again, {"", "", "", "", "", "", "", "", "S", "E"});
    again.OKButton_Click();
    // Empty boxes go as 0 while the chosen hemispheres go as they are.
    EXPECT_EQ(Queue(), "se -p 0,0,0,S,0,0,0,E,0,0\r\nse -p\r\n");
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetMesConnected(false);
    // Disconnected, OK closes without queuing and without a box.
    Open().OKButton_Click();
    EXPECT_EQ(Queue(), "");
    EXPECT_FALSE(reportingUi.PositionForms.isLoaded());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(Position, ARefusalKeepsTheDialogOpen) {
    PositionForm& form = Open();
    form.show();
    form.OKButton->setFocus();
    // A field's box answered Cancel: the focus stays; answered OK: the field takes it, selected.
    form.CourseText->setText("400");
    // Course "400" is over 360; Cancel on the refusal leaves the focus where it was, on OK.
    platform.Boxes.Answer(MsgAnswer::Cancel);
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown.last().title, "Validation error");
    EXPECT_EQ(platform.Boxes.Shown.last().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(platform.Boxes.Shown.last().text, "Error: Course field must contain a value between 0 and 360");
    EXPECT_EQ(form.focusWidget(), form.OKButton);
    // OK on the refusal moves the focus into the course box and selects its text.
    platform.Boxes.Answer(MsgAnswer::Ok);
    form.OKButton_Click();
    EXPECT_EQ(form.focusWidget(), form.CourseText);
    EXPECT_EQ(form.CourseText->selectedText(), "400");
    // Without hemispheres (empty fields sent "se -p ,,,,,,,,,"): refused, OK only.
    form.CourseText->setText("0");
    // Index 0 is the empty hemisphere entry.
    form.NSHem->setCurrentIndex(0);
    form.OKButton_Click();
    // The hemisphere refusal has only an OK button and still focuses the combo; nothing is sent
    // and the dialog and request stay.
    EXPECT_EQ(platform.Boxes.Shown.last().buttons, MsgButtons::Ok);
    EXPECT_EQ(form.focusWidget(), form.NSHem);
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(reportingUi.PositionForms.isLoaded());
    EXPECT_TRUE(link.Requests.PositionFormRequested);
}

TEST_F(Position, TheCloseBoxEndsTheRequestAsCancelDoes) {
    PositionForm& form = Open();
    form.show();
    form.close();
    // Closing clears the request flag as Cancel does.
    EXPECT_FALSE(link.Requests.PositionFormRequested);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next minute's reply no longer brings it back.
    Dispatch(Reply("55 40 12 N 012 35 47 E"));
    // After the close the same reply finds no request and loads nothing.
    EXPECT_FALSE(reportingUi.PositionForms.isLoaded());
    Open().CancelButton->click();
    EXPECT_FALSE(link.Requests.PositionFormRequested);
    EXPECT_FALSE(reportingUi.PositionForms.isLoaded());
}

TEST_F(Position, BoxesTakeDigitsOnly) {
    PositionForm& form = Open();
    form.LatDegText->clear();
    // Typed keys go through the box's validator: letters, comma, blank and minus are dropped, so
    // "1a,2 -34" leaves "123".
    QTest::keyClicks(form.LatDegText, "1a,2 -34");
    EXPECT_EQ(form.LatDegText->text(), "123");
    form.SpeedText->clear();
    // insert goes through the validator too, and "1,2" is rejected whole, leaving the box empty.
    form.SpeedText->insert("1,2");
    EXPECT_EQ(form.SpeedText->text(), "");
    QStringList names;
    QWidget* w = form.LatDegText;
    // Walks the focus chain once round from LatDegText, keeping enabled widgets that take Tab
    // focus.
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled()) names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.LatDegText);
    // Drops widgets without an object name.
    names.removeAll("");
    // The time and status labels sit in the Tab order, so the keyboard reaches them.
    EXPECT_EQ(names, (QStringList{"LatDegText", "LatMinText", "LatHundText", "NSHem", "LonDegText", "LonMinText",
                                  "LonHundText", "EWHem", "CourseText", "SpeedText", "TimeLabel", "StatusText",
                                  "OKButton", "CancelButton"}));
}

TEST(FixTime, SplitsTimeAndZone) {
    // Seconds are cut from the time: "12:34:56 UTC" gives "12:34" and "UTC", a time without
    // seconds such as "12:34 UTC" gives no time, a leading blank is kept, and an empty text gives
    // two empty parts.
    const std::tuple<QString, QString, QString> cases[] = {
        {"12:34:56 UTC", "12:34", "UTC"}, {"12:34:56", "12:34", ""}, {"12:34 UTC", "", "UTC"},
        {" 12:34:56", " 12:34", ""},      {"", "", ""},              {"1:2:3 GMT+1", "1:2", "GMT+1"}};
    for (const auto& [updated, time, zone] : cases) {
        const FixTimeText split = SplitFixTime(updated);
        EXPECT_EQ(split.Time, time) << updated.toStdString();
        EXPECT_EQ(split.Zone, zone) << updated.toStdString();
    }
}

}  // namespace
