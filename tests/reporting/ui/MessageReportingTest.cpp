/*
 * Unit tests of the message reporting dialog, the reading of the transceiver's "rs" listing and
 * the building of the command batch, all without a link. Listing builds a listing from option
 * rows, Reply wraps it in the echo and prompt, and Dispatch feeds it in. Tests then check the
 * dialog, the notice form, the read settings, and the commands queued or refused when OK is
 * pressed. The address book is written and loaded per test, and the destination list offers its
 * entries except e-mail ones. Batch adds helpers that open the dialog from the standard listing
 * and build the expected batch.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "foundation/IniFile.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/MessageReportingSetup.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

// One listing row: the fixed text up to the value, the value, and the label after it.
struct Option {
    const char* entry;
    QString value;
    const char* label;
};

// A listing as the transceiver gives it: each entry, the value padded to 21, its label.
QString Listing(const QString& end, const QList<Option>& options, int operation = 0) {
    // The listing opens with an "Illegal argument" line. Each row pads its value to 21 columns so
    // every label starts at the same place: "1-12" gets 17 blanks before "Month".
    QString text = "Illegal argument" + end;
    for (const Option& o : options) text += QString(o.entry) + o.value.leftJustified(21) + o.label + end;
    // The closing -f row carries the operation: 0 gives "Operation 0: disabled", any other number
    // "Operation 1: enabled".
    text += "-f (num)  value is " + QString::number(operation).leftJustified(21) +
            (operation ? "Operation 1: enabled" : "Operation 0: disabled") + end;
    return text;
}

// The nine rows the dialog reads, with only the destination address left open; the default "7"
// matches the book entries written as "007" or "7".
QList<Option> Standard(const QString& address = "7") {
    return {{"-m (str)  value is ", "1-12", "Month"},          {"-d (str)  value is ", "*", "Month day"},
            {"-w (str)  value is ", "*", "Day of week"},       {"-h (str)  value is ", "0,6,12,18", "Hour of day"},
            {"-u (str)  value is ", "0", "Minute of day"},     {"-n (num)  value is ", "0", "Print"},
            {"-v (num)  value is ", "1", "Confirmation"},      {"-p (str)  value is ", "1234", "PIN code"},
            {"-a (str)  value is ", address, "Destination Address"}};
}

struct MessageReporting : ReportingUiFixture {
    MessageReporting() {
        f.gSession.SetMesConnected(true);
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/addressbook", false);
    }
    // Unloading both forms and running the deferred deletes keeps any form of this test from
    // outliving the fixture.
    ~MessageReporting() override {
        reportingUi.MessageReportingForms.unload();
        reportingUi.NoMsgRepForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The book holds these lines, read as the start reads it.
    void AddressBook(const QByteArray& lines) {
        platform.WriteDataFile("addressbook/address.dat", lines);
        m.AddressBook.Load();
        test::SettleWrites(f.Writes);
    }
    QString Reply(const QString& listing) const {
        // The echo uses the link's own terminator so it is recognised as the echo of "rs", and the
        // prompt ends the reply.
        const QString& end = link.Dialogue.EchoTerminator;
        return "rs" + end + listing + link.Dialogue.CurrentPrompt;
    }
    MessageReportingForm* Form() { return reportingUi.MessageReportingForms.loaded(); }
    // False when no form is loaded, so tables can test it without a null check.
    bool Shown() { return Form() && Form()->isVisible(); }
    QStringList Names() {
        QStringList names;
        for (int i = 0; i < Form()->rsDestinationAddressText->count(); ++i) names << Form()->rsDestinationAddressText->itemText(i);
        return names;
    }
    QString Queue() const { return link.Dialogue.CommandQueue; }
};

TEST_F(MessageReporting, TheListingFillsTheDialog) {
    // Four lines: telex, e-mail, an empty line and fax.
    AddressBook("Ops:Telex:5:007\r\nMail:Email:7:ops@example.com\r\n\r\nFax office:Fax:8:00441234\r\n");
    Dispatch(Reply(Listing("\r\n", Standard())));
    ASSERT_TRUE(Shown());
    MessageReportingForm& form = *Form();
    EXPECT_EQ((QStringList{form.MonthText->text(), form.DayOfMonthText->text(), form.DayOfWeekText->text(),
                           form.HourOfDayText->text(), form.MinuteOfDayText->text(), form.PINCodeText->text()}),
              (QStringList{"1-12", "*", "*", "0,6,12,18", "0", "1234"}));
    EXPECT_FALSE(form.NoPrintCopyCheck->isChecked());
    EXPECT_TRUE(form.ConfirmationCheck->isChecked());
    EXPECT_FALSE(form.rsFunctionCheck->isChecked());
    EXPECT_EQ(form.rsDestinationAddressText->currentText(), "Ops");
    // The e-mail name is not offered; an empty line offers an empty item.
    EXPECT_EQ(Names(), (QStringList{"Ops", "", "Fax office"}));
    EXPECT_EQ(form.windowTitle(), "Message Reporting Setup");
    EXPECT_EQ(form.ScheduleFrame->title(), "Repeat the reports at UTC time:");
    EXPECT_EQ(form.MinuteOfDayText->accessibleName(), "Minute");
    EXPECT_EQ(form.rsDestinationAddressText->accessibleName(), "Address");
    EXPECT_TRUE(form.PINCodeText->toolTip().startsWith("Use '0' to '9' and 'A' to 'Z'."));
    // The reply shows the dialog itself, so unloading the wait form is the only window call.
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
}

// The book holds numbers written both with and without leading zeros, plus an e-mail entry, so the
// cases can check which name the reply's -a value selects.
TEST_F(MessageReporting, RepliesAsATable) {
    AddressBook("Ops:Telex:5:007\r\nDesk:InmC:7:0012\r\nMail:Email:7:12\r\nLater:Fax:8:7\r\n");
    struct Case {
        const char* what;
        QString reply;
        bool dialog;          // shown
        bool notice;          // NoMsgRepForm shown
        // "" means a form was loaded and left hidden without its minute filled; "-" means no form
        // was loaded.
        QString minute;       // MinuteOfDayText as left ("-" when not loaded)
        bool enabled;
        QString destination;
    } cases[] = {
        {"INFO 999 with a listing", "INFO 999: Message reporting not supported\r\n" + Listing("\r\n", Standard()),
         false, true, "-", false, ""},
        {"info 999 in any case", "info 999: no\r\n", false, true, "-", false, ""},
        {"operation 1", Listing("\r\n", Standard(), 1), true, false, "0", true, "Later"},
        {"operation 1 in lower case", Listing("\r\n", Standard()).replace("Operation 0", "operation 1"), true, false,
         "0", true, "Later"},
        {"an address with 00 before it in the book", Listing("\r\n", Standard("12")), true, false, "0", false, "Mail"},
        {"an -a value beginning with 00", Listing("\r\n", Standard("0012")), true, false, "0", false, ""},
        {"no listing", "ERROR 120: Unknown\r\n", false, false, "-", false, ""},
        {"no Operation", Listing("\r\n", Standard()).replace("Operation", "Op"), false, false, "-", false, ""},
        {"the minute's label missing",
         Listing("\r\n", Standard()).replace("Minute of day", "Minute"), false, false, "", false, ""},
        {"line ends LF", Listing("\n", Standard()), true, false, "0", false, "Later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no form, so Form() cannot return the previous case's dialog.
        reportingUi.MessageReportingForms.unload();
        reportingUi.NoMsgRepForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dispatch(Reply(c.reply));
        EXPECT_EQ(Shown(), c.dialog);
        EXPECT_EQ(reportingUi.NoMsgRepForms.isLoaded() && reportingUi.NoMsgRepForms.loaded()->isVisible(), c.notice);
        // "-" stands in for "no form" so one comparison covers both outcomes.
        EXPECT_EQ(Form() ? Form()->MinuteOfDayText->text() : QString("-"), c.minute);
        if (c.dialog) {
            EXPECT_EQ(Form()->rsFunctionCheck->isChecked(), c.enabled);
            EXPECT_EQ(Form()->rsDestinationAddressText->currentText(), c.destination);
            // "Mail" is an e-mail entry: chosen when its address matches, never offered.
            EXPECT_EQ(Names(), (QStringList{"Ops", "Desk", "Later"}));
        }
    }
}

TEST_F(MessageReporting, EachOptionIsReadFromItsOwnEntry) {
    // Read directly, without the dialog. The upper-case "-N (NUM)  VALUE IS " row checks that
    // entries match regardless of case, and the value "1, 3" comes back without its blank.
    const MessageReportingReply read = ReadMessageReportingReply(Listing(
        "\r\n", {{"-m (str)  value is ", "1, 3", "Month"},     {"-d (str)  value is ", "1-5", "Month day"},
                 {"-w (str)  value is ", "0", "Day of week"},  {"-h (str)  value is ", "23", "Hour of day"},
                 {"-u (str)  value is ", "30", "Minute of day"}, {"-N (NUM)  VALUE IS ", "1", "Print"},
                 {"-v (num)  value is ", "0", "Confirmation"}, {"-p (str)  value is ", "", "PIN code"},
                 {"-a (str)  value is ", "581234567", "Destination Address"}},
        1));
    ASSERT_TRUE(read.Complete());
    const MessageReportingSettings& s = read.Settings;
    EXPECT_EQ((QStringList{s.Month, s.DayOfMonth, s.DayOfWeek, s.Hour, s.Minute, s.PinCode, s.Address}),
              (QStringList{"1,3", "1-5", "0", "23", "30", "", "581234567"}));
    EXPECT_TRUE(s.Print);
    EXPECT_FALSE(s.Confirmation);
    EXPECT_TRUE(s.Enabled);
    // A missing label stops the reading where it fails: the rows before it are read.
    const MessageReportingReply cut = ReadMessageReportingReply(Listing("\r\n", Standard()).replace("PIN code", "PIN"));
    // With the PIN label gone, reading stops at the eighth row: seven rows (m, d, w, h, u, n, v)
    // count as read and keep their values.
    EXPECT_EQ(cut.Read, 7);
    EXPECT_EQ(cut.Settings.Hour, "0,6,12,18");
}

struct Batch : MessageReporting {
    // The dialog as the standard listing leaves it, with this address book.
    MessageReportingForm& Open(const QByteArray& book) {
        AddressBook(book);
        Dispatch(Reply(Listing("\r\n", Standard())));
        return *Form();
    }
    // The expected batch: -f 6, the schedule in two commands, then print, confirmation and PIN,
    // and last the destination command, which each case supplies.
    static QString Lines(const QString& last, const QString& fourth = "rs -u 0 -n 0 -v 1 -p 1234") {
        return "rs -f 6\r\nrs -m 1-12 -d *\r\nrs -w * -h 0,6,12,18\r\n" + fourth + "\r\n" + last + "\r\n";
    }
};

// Each book line is opened, "Dest" is chosen and OK is pressed. The fax number loses its leading
// "00", the X.25 number its "+", and "000" becomes "0". With two lines differing only in case, the
// later one is used.
TEST_F(Batch, EachTypeAndFormat) {
    struct Case {
        QByteArray line;
        QString last;
    } cases[] = {
        {"Dest:Telex:5:007", "rs -t 0 -l 6 -a 7 -f 0"},
        {"Dest:InmC:7:581234567", "rs -t 0 -l 0 -a 581234567 -f 0"},
        {"Dest:Fax:8:0044123456789012345678", "rs -e T30 -t 1 -l 7 -a 44123456789012345678 -f 0"},
        {"Dest:PSTN:9:4712", "rs -e V22B -t 1 -a 4712 -f 0"},
        {"Dest:SAC:5:0033", "rs -e 33 -t 6 -l 6 -a 33 -f 0"},
        {"Dest:DNID:5:12345", "rs -e 12345 -t 5 -l 6 -a 12345 -f 0"},
        {"Dest:X25:8:+4790", "rs -t 3 -l 7 -a 4790 -f 0"},
        {"Dest:Telex:05:000", "rs -t 0 -l 6 -a 0 -f 0"},
        {"dest:Telex:5:1\r\nDEST:Telex:7:2", "rs -t 0 -l 0 -a 2 -f 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        // Clearing the queue lets each case compare only its own batch.
        link.Dialogue.CommandQueue.clear();
        MessageReportingForm& form = Open(c.line);
        form.rsDestinationAddressText->setEditText("Dest");
        form.OKButton_Click();
        EXPECT_EQ(Queue(), Lines(c.last));
        EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
        // A valid destination shows no message box.
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
}

TEST_F(Batch, TicksAndTheFunctionPart) {
    // Default LES per ocean index. With the function box checked, the last command appends "-f 1"
    // and the four LES in the order of indices 1, 2, 3, 0; the print box gives "-n 1".
    for (auto [ocean, les] : {std::pair{1, "102"}, {2, "201"}, {3, "301"}, {0, "001"}})
        f.gConfiguration.SetDefaultLes(OceanIndex(ocean), les);
    MessageReportingForm& form = Open("Ops:Telex:5:007");
    form.NoPrintCopyCheck->setChecked(true);
    form.ConfirmationCheck->setChecked(true);
    form.rsFunctionCheck->setChecked(true);
    form.OKButton_Click();
    EXPECT_EQ(Queue(), Lines("rs -t 0 -l 6 -a 7 -f 1 102 201 301 001", "rs -u 0 -n 1 -v 1 -p 1234"));
    // mid(1) skips the wait form unload from opening; saving is wrapped in the please-wait box.
    EXPECT_EQ(window.Calls.mid(1), (QStringList{"ShowPleaseWait", "HidePleaseWait"}));
    EXPECT_EQ(window.PleaseWaitCaption, "Saving Message Reporting Setup in Modem.");
}

// Each refusal queues nothing, shows exactly one box whose text starts with the expected message,
// and keeps the dialog loaded. "mail" finds the "Mail" entry although the case differs, and is
// refused for its type.
TEST_F(Batch, RefusalsKeepTheDialogOpenAndSendNothing) {
    struct Case {
        const char* what;
        QByteArray book;
        QString destination;
        std::function<void(MessageReportingForm&)> edit;
        QString box;
    } cases[] = {
        {"a name not in the book", "Ops:Telex:5:007", "Nobody", {},
         "'Nobody' is not in the address book. Choose a destination from the list."},
        {"no address book", "", "Ops", {}, "'Ops' is not in the address book. Choose a destination from the list."},
        {"an e-mail entry", "Mail:Email:7:ops@example.com", "mail", {},
         "Position reports cannot be sent to 'mail': the transceiver sends them only to a telex, fax, PSTN, "
         "Inmarsat-C, special access code, DNID or X.25 address given as a number."},
        {"an SMS entry", "Phone:SMS:7:4790000000", "Phone", {}, "Position reports cannot be sent to 'Phone'"},
        {"letters in a telex number", "Ops:Telex:5:12ab", "Ops", {}, "Position reports cannot be sent to 'Ops'"},
        {"an empty address", "Ops:Telex:5:", "Ops", {}, "Position reports cannot be sent to 'Ops'"},
        {"an empty schedule box", "Ops:Telex:5:7", "Ops", [](MessageReportingForm& f) { f.DayOfWeekText->clear(); },
         "Days to transmit position report, Use '0' to '9'  ','  '-' and '*'. (0=Sunday)"},
        {"a blank from the reply", "Ops:Telex:5:7", "Ops",
         [](MessageReportingForm& f) { f.HourOfDayText->setText("1 -a 9"); },
         "Hours to transmit position report"},
        {"a blank in the password", "Ops:Telex:5:7", "Ops", [](MessageReportingForm& f) { f.PINCodeText->setText("12 -f"); },
         "Use '0' to '9' and 'A' to 'Z'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reportingUi.MessageReportingForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AddressBook("");
        platform.Boxes.Shown.clear();
        // The book was just emptied, so the no-book case opens from the standard listing without
        // writing a book.
        MessageReportingForm& form = c.book.isEmpty() ? (Dispatch(Reply(Listing("\r\n", Standard()))), *Form()) : Open(c.book);
        form.rsDestinationAddressText->setEditText(c.destination);
        if (c.edit) c.edit(form);
        form.OKButton_Click();
        EXPECT_EQ(Queue(), "");
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        // The full box text is streamed on failure, since only its start is compared.
        EXPECT_TRUE(platform.Boxes.Shown.first().text.startsWith(c.box)) << platform.Boxes.Shown.first().text.toStdString();
        EXPECT_TRUE(reportingUi.MessageReportingForms.isLoaded());
    }
}

TEST_F(Batch, NoLinkOrNoDestinationSendsNothingAndCloses) {
    MessageReportingForm& form = Open("Ops:Telex:5:007");
    // A blank destination closes the dialog without a box; a dropped connection does the same.
    form.rsDestinationAddressText->setEditText("   ");
    form.OKButton_Click();
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
    MessageReportingForm& again = Open("Ops:Telex:5:007");
    f.gSession.SetMesConnected(false);
    again.OKButton_Click();
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(Batch, TheBoxesTakeOnlyWhatTheCommandAllows) {
    MessageReportingForm& form = Open("Ops:Telex:5:007");
    form.MonthText->clear();
    // Typed keys are filtered per box: the month keeps digits and ",-*" and drops blanks and
    // letters.
    QTest::keyClicks(form.MonthText, "1 -a,3*x-");
    EXPECT_EQ(form.MonthText->text(), "1-,3*-");
    form.PINCodeText->clear();
    QTest::keyClicks(form.PINCodeText, "a1 -B*");
    // The PIN keeps letters and digits, in the case they were typed.
    EXPECT_EQ(form.PINCodeText->text(), "a1B");
    // Pasted text goes through the same check: a paste with a blank is refused whole.
    form.MinuteOfDayText->clear();
    // insert with a blank is refused whole, while "0,30" passes.
    form.MinuteOfDayText->insert("0 -f 1");
    EXPECT_EQ(form.MinuteOfDayText->text(), "");
    form.MinuteOfDayText->insert("0,30");
    EXPECT_EQ(form.MinuteOfDayText->text(), "0,30");
}

TEST_F(Batch, TabReachesEveryControlInOrder) {
    MessageReportingForm& form = Open("Ops:Telex:5:007");
    QStringList names;
    QWidget* w = form.rsFunctionCheck;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled()) names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.rsFunctionCheck);
    // Unnamed inner widgets are removed after the walk rather than skipped during it.
    names.removeAll("");
    EXPECT_EQ(names, (QStringList{"rsFunctionCheck", "MonthText", "DayOfMonthText", "DayOfWeekText", "HourOfDayText",
                                  "MinuteOfDayText", "NoPrintCopyCheck", "ConfirmationCheck", "PINCodeText",
                                  "rsDestinationAddressText", "OKButton", "CancelButton"}));
}

TEST_F(Batch, CancelAndTheCloseBoxSendNothing) {
    // Cancel and the close box both unload the dialog without queuing anything.
    Open("Ops:Telex:5:007").CancelButton->click();
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
    Open("Ops:Telex:5:007").close();
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
    EXPECT_EQ(Queue(), "");
}

}  // namespace
