/*
 * Drives the message send dialogue, and the send behind it, through gtest cases over the
 * test::SendTest fixture, which supplies the editor, the platform's boxes, printer and file
 * dialog, the transceiver command queue and a real outbox folder. Each case composes a message
 * into the editor. It then either opens the SendingForm through ShowSendingForm and works its
 * controls, or calls the send directly through SendNow or SendEditorMessage. It checks the .out
 * files and OUT.IDX lines in the outbox, the tr/ls/tx commands queued for the transceiver, the
 * boxes shown or queued, and what the editor keeps. Disk work goes through a writer that ends
 * asynchronously, so cases settle it with test::SettleWrites or test::SettleDialogue before they
 * look at the disk. Cases about the waiting stage hold the flushes with test::HeldFlushes and
 * release them later.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <optional>

#include "messages/SendFixture.h"
#include "foundation/AppSettings.h"
#include "foundation/MlStrings.h"
#include "link/CommandQueue.h"
#include "messages/MessageFileNames.h"
#include "messages/SendDialogue.h"
#include "messages/SentItemsGrid.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/SendDialogueWindow.h"
#include "messages/ui/SendingForm.h"
#include "support/AssistiveActions.h"
#include "support/ClockDrivenTimers.h"
#include "support/HeldFlushes.h"
#include "support/HiddenControls.h"
#include "support/QueuedTexts.h"
#include "support/DialogueLooks.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"
#include "support/Spoken.h"

using namespace tidepost;

namespace {

// The send dialogue over the fake editor with real files; OK's work is called without the window
// where the window adds nothing.
class SendDialogue : public test::SendTest {
protected:
    // Built over the fixture's m, which the base class has constructed by the time this member is
    // initialised; every case reaches the dialogue through its Context.
    MessagesUi ui{m};

    // The folder's owner has read the sent items, as at a start.
    SendDialogue() { LoadSentItems(); }
    // Unloads the dialogue so no form outlives its case, then delivers the pending DeferredDelete
    // events so that widgets released with deleteLater are destroyed now; no event loop runs after
    // the case that would do it.
    ~SendDialogue() override {
        UnloadSendingForm(ui.Context);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The loaded SendingForm, or null when the dialogue is not open; cases assert it is not null
    // after each opening before they touch its controls.
    SendingForm* Form() { return ui.SendingForms.SendingForm.loaded(); }
    QString Setting(const QString& section, const QString& key) {
        return GetAppSetting(f, f.gProductName, section, key, "<none>");
    }
    // Builds the operator's choices for a direct send, with the confirmation on and printing off
    // by default; the other fields keep SendingChoices' own defaults.
    static SendingChoices Choices(bool confirmation = true, bool print = false) {
        SendingChoices c;
        c.Confirmation = confirmation;
        c.Print = print;
        return c;
    }
    // Splits a log read as Latin-1 at CRLF and drops the empty item left by the final CRLF:
    // "a\r\nb\r\n" gives {"a","b"}, and an empty log gives an empty list rather than {""}.
    QStringList Lines(const QByteArray& bytes) const {
        QStringList lines = QString::fromLatin1(bytes).split("\r\n");
        if (lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

// Where the text comes from is entered at the choice, from either side, whichever option had the
// focus before; an arrow changes it as a click does (the file from disk is asked for).
TEST_F(SendDialogue, TheKeyboardEntersTheTextSourceAtItsChoiceAndAnArrowChangesIt) {
    // Only a To name is given, so the dialogue opens and the text source options are the only
    // controls that change.
    Compose("Ops;", "");
    ShowSendingForm(ui.Context);
    SendingForm* form = Form();
    ASSERT_NE(form, nullptr);
    // Keyboard focus moves only inside the active window, so the form is made active and the case
    // waits for it before sending any key.
    form->activateWindow();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Focus sits on the text option while the file option is checked, so the next steps show that
    // a Shift+Tab into the pair lands on the checked option and not on the one that last had
    // focus.
    form->TextInEditorOption->setFocus(Qt::OtherFocusReason);
    form->FileFromDiskOption->setChecked(true);
    form->PrintCheck->setFocus(Qt::OtherFocusReason);
    // Backwards from the print check, the file name box comes first, then the option pair.
    QTest::keyClick(form->PrintCheck, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->FileNameText);
    QTest::keyClick(form->FileNameText, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->FileFromDiskOption);

    // Up moves to the text option and checks it, as a click does; the pair stays exclusive.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->TextInEditorOption);
    EXPECT_TRUE(form->TextInEditorOption->isChecked());
    // With the text option now checked, a Shift+Tab from the file name box enters the pair at that
    // option.
    form->FileNameText->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form->FileNameText, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->TextInEditorOption);

    // Choosing the file by the arrow asks for it, as choosing it any other way does.
    const qsizetype asked = platform.Boxes.FileRequests.size();
    // Down checks the file option; the file request is counted only after the dialogue settles,
    // because the open dialog waits for the drafts folder to be looked at first.
    QTest::keyClick(form->TextInEditorOption, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->FileFromDiskOption);
    EXPECT_TRUE(form->FileFromDiskOption->isChecked());
    test::SettleDialogue(f);  // the dialog opens once the drafts folder was looked at
    EXPECT_EQ(platform.Boxes.FileRequests.size(), asked + 1) << "the file is asked for";
}

// With all three address fields empty, ShowSendingForm never loads the form and shows a single
// information box instead.
TEST_F(SendDialogue, WithoutRecipientsTheDialogueDoesNotOpen) {
    Compose("", "", "");
    ShowSendingForm(ui.Context);
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "You have to select minimum one destination address!");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Tidepost");
    EXPECT_EQ(platform.Boxes.Shown[0].icon, MsgIcon::Information);
}

// Ops and Crew are e-mail names and Agent a telex name, so To and Cc yield one e-mail submission
// to both addresses and one telex submission; the files are numbered 01 and 02 for the day, in
// that order.
TEST_F(SendDialogue, AnEmailAndATelexNameMakeTwoSubmissions) {
    Compose("Ops;Agent;", "Crew;");
    // Priority 0 is an ordinary message, so neither group is turned into a distress submission.
    f.gSession.SetMessagePriority(0);
    ASSERT_EQ(SendNow(Choices(true, false)), SendEnd::Sent);

    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "12070302.out", "OUT.IDX"}));
    const QByteArray email = "To: ops@owner.example\r\nCc: crew@owner.example\r\nSubject: Noon\r\nAll well\r\n";
    const QByteArray telex = "47123456+\r\n\r\nSubject: Noon\r\nAll well\r\n";
    EXPECT_EQ(Read("12070301.out"), email);
    EXPECT_EQ(Read("12070302.out"), telex);
    // Each logged and uploaded size leaves out the file's final CRLF; for example the e-mail's
    // bytes minus 2.
    const QString e = QString::number(email.size() - 2), t = QString::number(telex.size() - 2);
    // Each submission queues an upload (tr with its byte count), a listing (ls) and a transmit
    // (tx). The e-mail goes through station 101 and the telex through station 112, the two
    // stations the dialogue shows as the provider and the default. Both tx lines end in "-n -v",
    // as in every case here without printing and with the confirmation on.
    EXPECT_EQ(link.Dialogue.CommandQueue, "tr 12070301.out -b " + e + "\r\nls 12070301.out\r\n"
                                          "tx 12070301.out -c 101 -s 0 -t 255 -l 0 -e 5678 -n -v\n"
                                          "tr 12070302.out -b " + t + "\r\nls 12070302.out\r\n"
                                          "tx 12070302.out -c 112 -s 0 -t 0 -l 0 -n -v\n");
    // One line per submission: file, destinations joined by commas, station, kind, date, time,
    // size, state, then the To, Cc and Bcc names as the operator typed them and the subject. The
    // e-mail line keeps Ops and Crew in their own fields.
    EXPECT_EQ(Lines(Read("OUT.IDX")),
              (QStringList{"12070301.out;ops@owner.example,crew@owner.example;101;E-Mail 7 Bit;12-07-03;09:05; " + e +
                               ";<None>;Initiated;1;0;0;0;03;07;09;05;Ops;Crew;;Noon",
                           "12070302.out;47123456;112;Telex 7 Bit;12-07-03;09:05; " + t +
                               ";<None>;Initiated;1;0;0;0;03;07;09;05;Agent;;;Noon"}));
    // After a full send, the main window is turned to the sent items exactly once, and nothing
    // else is called on it after that.
    EXPECT_EQ(views.Calls.count("OutboxButton_Click"), 1);
    EXPECT_EQ(views.Calls.last(), "OutboxButton_Click") << "then the sent items are shown";
    // A full send empties every address field, the subject and the text.
    EXPECT_EQ(editor.Fields[0] + editor.Fields[1] + editor.Fields[2] + editor.Subject + editor.Text, "");
    EXPECT_EQ(Setting("Settings", "MsgConfirmation"), "1");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Priority 1 marks a distress message; the dialogue shows the confirmation checked and locked.
TEST_F(SendDialogue, ADistressMessageMakesOneTelexSubmissionWithConfirmation) {
    f.gSession.SetMessagePriority(1);
    Compose("SEARCH & RESCUE;", "Ops;", "", "", "Fire on board");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(Form()->ConfirmationCheck->isChecked());
    EXPECT_FALSE(Form()->ConfirmationCheck->isEnabled());

    // The choices turn the confirmation off, yet the only tx carries "-a" and the "-v" of a
    // confirmed send, so the lock holds even without the form's check box.
    ASSERT_EQ(SendNow(Choices(false, false)), SendEnd::Sent);
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n"))
        << link.Dialogue.CommandQueue.toStdString();
    // One line only: the Cc name Ops is neither sent nor logged, the destination is MRCC through
    // 112, and the To field keeps just the distress name.
    const QStringList log = Lines(Read("OUT.IDX"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].section(';', 1, 3), "MRCC;112;Distress message");
    EXPECT_EQ(log[0].section(';', 9, 9), "1");
    EXPECT_EQ(log[0].section(';', 17, 19), "SEARCH & RESCUE;;");
    // The send puts the priority back to 0, so the next message is ordinary.
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
}

// The send turns the main window to the sent items before a distress message's line is on the
// disk (it never waits for it); the row comes once the line is there, once, whether the disk
// answers at once or only later.
TEST_F(SendDialogue, TheSentItemsShowADistressMessageOnceItsLineIsOnTheDisk) {
    // Each pass runs once with the disk answering at once and once with its flushes held until
    // released.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the flushes held" : "the disk answering");
        grid.SetRows(1);
        // The view number and the outbox-button hook make the main window reload the grid when the
        // send turns it to the sent items, so the case can count rows as the operator would see
        // them.
        views.Shown = 2;  // the sent items are on screen
        views.OnOutboxButton = [this] { LoadSentItemsGrid(m); };
        f.gSession.SetMessagePriority(1);
        Compose("SEARCH & RESCUE;", "", "", "", "Fire on board");
        std::optional<test::HeldFlushes> hold;
        if (held) hold.emplace();
        std::optional<SendEnd> ended;
        // SendEditorMessage returns Submitting while the disk still works and reports the final
        // end through the callback; any other return value is already final, so it is recorded
        // directly.
        const SendEnd end = SendEditorMessage(m, Choices(), nullptr, [&ended](SendEnd e) { ended = e; });
        if (end != SendEnd::Submitting) ended = end;
        const auto rowsNaming = [this](const QString& file) {
            int n = 0;
            // Counts the grid rows below the fixed ones whose first column names the file; each
            // comparison adds 1 or 0, so a repeated row would count 2.
            for (int row = grid.FixedRowCount; row < grid.Rows(); ++row) n += grid.Text(row, 0) == file;
            return n;
        };
        // The first pass leaves its file in the outbox, so the second pass's send takes the day's
        // next number.
        const QString file = held ? "12070302.out" : "12070301.out";
        if (held) {
            // With flushes held, the send still ends Sent, its tx is queued and the view is shown,
            // but its row waits until the log line reaches the disk.
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }));
            EXPECT_EQ(*ended, SendEnd::Sent) << "it never waits for the disk";
            EXPECT_TRUE(link.Dialogue.CommandQueue.contains("tx " + file)) << "it went at once";
            EXPECT_EQ(views.Calls.count("OutboxButton_Click"), 1);
            EXPECT_EQ(rowsNaming(file), 0) << "its line still waits for the disk";
            hold->Release();
        }
        // Settling the writes lets the log line land, which must add the row once and only once.
        test::SettleWrites(f.Writes);
        EXPECT_EQ(rowsNaming(file), 1);
        // A later load of the view shows it once too.
        LoadSentItemsGrid(m);
        EXPECT_EQ(rowsNaming(file), 1);
        EXPECT_EQ(ended, SendEnd::Sent);
        // The queue and the view's calls are cleared so the second pass counts only its own send.
        link.Dialogue.CommandQueue.clear();
        views.Calls.clear();
    }
}

// The settings store refuses every save, so the dialogue cannot keep the operator's confirmation
// choice.
TEST_F(SendDialogue, AConfirmationChoiceTheStoreCannotKeepNeverHoldsADistressMessageBack) {
    platform.Settings.FailSaves = true;
    f.gSession.SetMessagePriority(1);
    Compose("SEARCH & RESCUE;", "Ops;", "", "", "Fire on board");
    ShowSendingForm(ui.Context);
    ASSERT_EQ(SendNow(Choices(false, false)), SendEnd::Sent);
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n"));
    // Told, but queued: no box stands between the operator and the send.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // The save error is queued rather than boxed, so nothing stops the distress send; the queued
    // text names the OK handler and error 75.
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("(SendingForm.OKButton_Click) Error '75': ")) << queued[0].toStdString();
}

// Clearing the provider station for the ocean leaves the e-mail group with no route.
TEST_F(SendDialogue, WithoutAProviderLesAnEmailIsNotSent) {
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "");
    Compose("Ops;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::Failed);
    // An information box names the missing provider station, then an error box ends the send; no
    // file, no command, and the To field keeps Ops.
    EXPECT_EQ(BoxTexts(), (QStringList{"Inmarsat Service Provider does not exist in this ocean, please choose another "
                                       "ISP or log into another ocean.",
                                       "An error occurred sending the message"}));
    EXPECT_EQ(BoxTitles(), (QStringList{"Info", "Error"}));
    EXPECT_EQ(platform.Boxes.Shown[0].icon, MsgIcon::Information);
    EXPECT_TRUE(OutboxFiles().isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(editor.Fields[0], "Ops;");
}

// The telex group is submitted first; the SMS group, which needs the provider station, fails after
// it, so the end is PartlySent.
TEST_F(SendDialogue, ATelexGoesBeforeAnSmsThatHasNoProviderLes) {
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "");
    f.gSession.SetMessagePriority(0);
    Compose("Skipper;Agent;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::PartlySent);
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n -v\n"));
    EXPECT_EQ(Lines(Read("OUT.IDX")).size(), 1);
    // Only the missing-station box is shown at once; the end box waits for the disk and is queued.
    EXPECT_EQ(BoxTexts().size(), 1) << "the missing station, at once";
    // The end comes from the disk's answer: its box is queued.
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("An error occurred sending the message"));
    // The telex name is taken out of To because its submission is queued; the SMS name stays, so a
    // second send reaches only Skipper.
    EXPECT_EQ(editor.Fields[0], "Skipper;") << "the editor keeps the recipient not sent";
    EXPECT_EQ(editor.Subject + "|" + editor.Text, "Noon|All well") << "and the message";
}

// A send that stops after some submissions were queued says which recipients went and which did
// not, and leaves in the fields only those that did not: sending again sends nobody twice.
TEST_F(SendDialogue, ASendFailingPartWayKeepsOnlyTheRecipientsNotSubmitted) {
    // A book of Name:Kind:…:address lines giving e-mail, telex, SMS and DNID entries, so the
    // groups below can fail at different stations.
    UseBook("Ops:Email:7:ops@owner.example\r\nCrew:Email:7:crew@owner.example\r\nAgent:Telex:7:47123456\r\n"
            "Skipper:SMS:7:4790000000\r\nMate:SMS:7:4790000001\r\nFleet:DNID:8:12345:7\r\n");
    const QString noLes = "Land Earth Station does not exist in this ocean, please choose another LES or log into "
                          "another ocean.";
    const QString noIsp = "Inmarsat Service Provider does not exist in this ocean, please choose another ISP or log "
                          "into another ocean.";
    struct Case {
        const char* name;
        bool defaultLes, providerLes;
        QString to, cc, bcc;
        QString firstBox;
        QStringList sent;        // destinations of the submissions made
        QString went, stayed;    // the names the final box gives
        QString toAfter, ccAfter, bccAfter;
        QStringList sentAgain;   // destinations when sent again
    };
    // In the first case there is no default station, so the telex fails right after the e-mail and
    // nothing after it is tried. In the second case telex and DNID go, and the SMS group fails for
    // want of a provider station. The resend in both follows the group order e-mail, telex, DNID,
    // SMS.
    const Case cases[] = {
        {"the e-mail goes, the telex station is missing", false, true, "Ops;Agent;Skipper;", "Crew;Mate;", "Fleet;",
         noLes, {"ops@owner.example,crew@owner.example"}, "Ops, Crew", "Agent, Skipper, Mate, Fleet",
         "Agent;Skipper;", "Mate;", "Fleet;", {"47123456", "12345,7", "4790000000", "4790000001"}},
        {"telex and DNID go, the SMS provider station is missing", true, false, "Agent;Skipper;", "Fleet;", "Mate;",
         noIsp, {"47123456", "12345,7"}, "Agent, Fleet", "Skipper, Mate", "Skipper;", "", "Mate;",
         {"4790000000", "4790000001"}},
    };
    // The final box is built from these pieces plus the names that went and those that stayed,
    // each list joined with ", ".
    const QString end = "An error occurred sending the message\r\n\r\n";
    const QString kept = "\r\n\r\nOnly the recipients not submitted are left in the address fields.\r\nSending "
                         "again sends the message to nobody twice.";
    // The second field of each log line is the destination of one submission, in the order they
    // were logged.
    auto destinations = [this] {
        QStringList out;
        for (const QString& line : Lines(Read("OUT.IDX"))) out << line.section(';', 1, 1);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the outbox and reloads the sent items so each case starts numbering and logging
        // afresh.
        for (const QString& file : OutboxFiles()) QFile::remove(outbox + "/" + file);
        LoadSentItems();
        link.Dialogue.CommandQueue.clear();
        platform.Boxes.Shown.clear();
        views.Calls.clear();
        // "112" and "101" are the stations used throughout; an empty string removes the station
        // for this ocean.
        f.gConfiguration.SetDefaultLes(kOceanAorW, c.defaultLes ? "112" : "");
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, c.providerLes ? "101" : "");
        Compose(c.to, c.cc, c.bcc);
        EXPECT_EQ(SendNow(Choices()), SendEnd::PartlySent);
        EXPECT_EQ(BoxTexts(), QStringList{c.firstBox});
        EXPECT_EQ(test::DrainErrorQueue(f), QStringList{end + "These recipients were submitted: " + c.went +
                                                        "\r\nThese recipients were not submitted: " + c.stayed + kept});
        // One tx per submission made, so a group that failed queued nothing for the transceiver.
        EXPECT_EQ(link.Dialogue.CommandQueue.count("tx "), c.sent.size());
        EXPECT_EQ(destinations(), c.sent);
        EXPECT_EQ(editor.Fields[0], c.toAfter);
        EXPECT_EQ(editor.Fields[1], c.ccAfter);
        EXPECT_EQ(editor.Fields[2], c.bccAfter);
        EXPECT_EQ(editor.Subject + "|" + editor.Text, "Noon|All well") << "the message stays";
        // A partial send leaves the editor in view rather than turning to the sent items.
        EXPECT_FALSE(views.Calls.contains("OutboxButton_Click")) << "the editor stays in view";

        // Sending again sends the rest only.
        f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
        link.Dialogue.CommandQueue.clear();
        EXPECT_EQ(SendNow(Choices()), SendEnd::Sent);
        // The resend's lines follow the first pass's, so the first c.sent.size() destinations are
        // skipped.
        EXPECT_EQ(destinations().mid(c.sent.size()), c.sentAgain);
    }
}

// A configuration made on a fresh platform has never seen an ocean; copying it in leaves no
// default or provider station known.
TEST_F(SendDialogue, BeforeAnyOceanIsKnownTheBoxSaysThereIsNoStation) {
    test::TestPlatform fresh;
    Foundation noOcean{fresh.Os};
    ASSERT_EQ(noOcean.gConfiguration.LastOcean(), kOceanNone);
    f.gConfiguration = noOcean.gConfiguration;
    f.gSession.SetMessagePriority(0);
    struct Case {
        QString to;
        QString box;
    };
    // A telex name hits the missing station box, an e-mail name the missing provider box; both end
    // with the error box and write nothing.
    for (const Case& c : {Case{"Agent;", "Land Earth Station does not exist in this ocean, please choose another LES or "
                                         "log into another ocean."},
                          Case{"Ops;", "Inmarsat Service Provider does not exist in this ocean, please choose another "
                                       "ISP or log into another ocean."}}) {
        platform.Boxes.Shown.clear();
        Compose(c.to);
        EXPECT_EQ(SendNow(Choices()), SendEnd::Failed) << c.to.toStdString();
        EXPECT_EQ(BoxTexts(), (QStringList{c.box, "An error occurred sending the message"}));
    }
    EXPECT_TRUE(OutboxFiles().isEmpty());

    // The dialogue opens all the same, with no station named.
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->DefaultLESLabel->text(), "<Not Available>");
}

// Every name is looked up before any group is sent, so the valid Ops and Agent are not sent either
// when Gone is missing from the book.
TEST_F(SendDialogue, ANameNoLongerInTheBookSendsNothing) {
    Compose("Ops;Gone;Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    Form()->OKButton->click();
    EXPECT_EQ(BoxTexts(), QStringList{"Entry was not found in Address Book: Gone"});
    EXPECT_EQ(BoxTitles(), QStringList{"Info"});
    EXPECT_TRUE(OutboxFiles().isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(editor.Fields[0], "Ops;Gone;Agent;");
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded()) << "the dialogue closes";
}

// The editor's fields are changed while the dialogue is open, so OK must read them again rather
// than trust what they held at opening.
TEST_F(SendDialogue, OkWithNobodyLeftInTheFieldsSendsNothingAndKeepsTheMessage) {
    // The dialogue does not block the editor: its fields may have changed since it opened.
    struct Case {
        const char* to;
        const char* cc;
    };
    // A field holding only separators counts as empty: ";" and ";;" name nobody.
    for (const Case& c : {Case{"", ""}, Case{";", ""}, Case{";;", ";"}}) {
        SCOPED_TRACE(std::string(c.to) + "|" + c.cc);
        Compose("Agent;");
        ShowSendingForm(ui.Context);
        ASSERT_NE(Form(), nullptr);
        platform.Boxes.Shown.clear();
        editor.Fields[0] = c.to;
        editor.Fields[1] = c.cc;
        Form()->OKButton->click();
        EXPECT_EQ(BoxTexts(), QStringList{"You have to select minimum one destination address!"});
        EXPECT_TRUE(OutboxFiles().isEmpty());
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        // The field keeps exactly what was typed, separators included.
        EXPECT_EQ(editor.Fields[0], c.to);
        EXPECT_EQ(editor.Subject + "|" + editor.Text, "Noon|All well") << "the message stays in the editor";
        EXPECT_FALSE(views.Calls.contains("OutboxButton_Click"));
    }
    // The direct send gives the same refusal as its own end value.
    Compose(";");
    EXPECT_EQ(SendNow(Choices()), SendEnd::NoRecipient);
}

// Each of the 360 entries is an SMS number and so a group of its own: one more than the day's 359
// outbox names.
TEST_F(SendDialogue, MoreGroupsThanOutboxNamesLeftTodaySendNothing) {
    // Every SMS number is a submission of its own, and the day has 359 outbox names.
    QByteArray book;
    QString to;
    for (int i = 0; i < 360; ++i) {
        // Names run Sms0 to Sms359 with distinct numbers, so no two entries share a group.
        book += "Sms" + QByteArray::number(i) + ":SMS:7:479" + QByteArray::number(1000000 + i) + "\r\n";
        to += "Sms" + QString::number(i) + ";";
    }
    UseBook(book);
    Compose(to);
    // The count is checked before anything is written, so the whole send is refused rather than
    // cut off part way.
    EXPECT_EQ(SendNow(Choices()), SendEnd::TooManyGroups);
    EXPECT_EQ(BoxTexts(), QStringList{"This message makes 360 submissions, but only 359 more can be sent today. "
                                      "Nothing has been sent: send it to fewer recipients, or again tomorrow."});
    EXPECT_TRUE(OutboxFiles().isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(editor.Fields[0], to);
    EXPECT_EQ(editor.Text, "All well");

    // With all but two of the day's names taken, three groups are refused and two go out.
    for (int i = 0; i < 357; ++i) {
        const QString name = NewMessageFileName(m.FileCounters, f.gOutboxDir, "out", platform.Clock.Now().date(),
                                                [&](const QString& n) { return QFileInfo::exists(outbox + "/" + n); });
        QFile taken(outbox + "/" + name);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    // The sent items are reloaded so the send sees the files just created.
    LoadSentItems();
    platform.Boxes.Shown.clear();
    Compose("Sms0;Sms1;Sms2;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::TooManyGroups);
    // Only the first 50 characters are compared: the counts 3 and 2 are what the case is about.
    EXPECT_EQ(BoxTexts().value(0).left(50), "This message makes 3 submissions, but only 2 more ");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    // Two groups fit in the two remaining names and both go.
    Compose("Sms0;Sms1;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::Sent);
    EXPECT_EQ(link.Dialogue.CommandQueue.count("tx "), 2);
}

TEST_F(SendDialogue, TheSentItemsAreLoadedOncePerSendNotOncePerGroup) {
    struct Case {
        const char* to;
        const char* providerLes;
        bool withView;
        SendEnd end;
    };
    // Telex, DNID and SMS: three groups; without a provider station the SMS fails last.
    for (const Case& c : {Case{"Agent;Fleet;Skipper;", "101", true, SendEnd::Sent},
                          Case{"Agent;Fleet;Skipper;", "101", false, SendEnd::Sent},
                          Case{"Agent;Fleet;Skipper;", "", true, SendEnd::PartlySent}}) {
        SCOPED_TRACE(std::string(c.providerLes) + (c.withView ? " view" : " no view"));
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, c.providerLes);
        // Without a main window there is no sent-items view to show, so the send must load the
        // grid itself.
        m.Window = c.withView ? &views : nullptr;
        views.Calls.clear();
        grid.RedrawCalls.clear();
        Compose(c.to);
        ASSERT_EQ(SendNow(Choices()), c.end);
        // Redraw calls recorded with false are counted as loads of the grid.
        const qsizetype loads = grid.RedrawCalls.count(false);
        // A full send with a window loads the grid only by showing the view; every other end loads
        // it exactly once, however many groups went.
        if (c.end == SendEnd::Sent && c.withView) {
            EXPECT_EQ(loads, 0);
            EXPECT_EQ(views.Calls.count("OutboxButton_Click"), 1) << "showing the view loads it";
        } else {
            EXPECT_EQ(loads, 1);
        }
    }
}

TEST_F(SendDialogue, HiddenCcAndBccFieldsSendNothing) {
    // Cc and Bcc are hidden in the editor, so Ops and Crew, both e-mail names, must not be sent or
    // logged.
    editor.Shown[1] = editor.Shown[2] = false;
    Compose("Agent;", "Ops;", "Crew;");
    ASSERT_EQ(SendNow(Choices()), SendEnd::Sent);
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_EQ(link.Dialogue.CommandQueue.count("tx "), 1);
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("tx 12070301.out -c 112 "));
    EXPECT_FALSE(Read("OUT.IDX").contains("owner.example"));

    // Only hidden names: nobody to send to, at the Send command and at OK.
    platform.Boxes.Shown.clear();
    Compose("", "Ops;", "Crew;");
    ShowSendingForm(ui.Context);
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    EXPECT_EQ(SendNow(Choices()), SendEnd::NoRecipient);
    EXPECT_EQ(BoxTexts(), QStringList(2, "You have to select minimum one destination address!"));
    EXPECT_EQ(editor.Fields[1], "Ops;");
}

TEST_F(SendDialogue, ACharacterTheCodePageLacksIsRefusedBeforeAnythingIsQueued) {
    struct Case {
        QString subject;
        QString text;
        QString named;
    };
    // Each case puts a character outside windows-1252 in a different place: a Cyrillic letter in
    // the text, an emoji in the subject.
    const QString tail = " cannot be sent in the code page windows-1252. Nothing has been sent: remove or replace it, "
                         "then send again.";
    for (const Case& c : {Case{"Noon", QString::fromUtf8("Ship Жук"), QString::fromUtf8("'Ж' (U+0416)")},
                          Case{QString::fromUtf8("Noon \U0001F600"), "All well",
                               QString::fromUtf8("'\U0001F600' (U+1F600)")}}) {
        SCOPED_TRACE(c.named.toStdString());
        platform.Boxes.Shown.clear();
        Compose("Agent;", "", "", c.subject, c.text);
        // The check comes before any file is written or command queued, and the editor keeps the
        // text as typed.
        EXPECT_EQ(SendNow(Choices()), SendEnd::CannotEncode);
        EXPECT_EQ(BoxTexts(), QStringList{"The character " + c.named + tail});
        EXPECT_TRUE(OutboxFiles().isEmpty());
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        EXPECT_EQ(editor.Subject + "|" + editor.Text, c.subject + "|" + c.text) << "the message stays as typed";
    }
}

TEST_F(SendDialogue, AFileThatCannotBeReadIsRefusedAndTheDialogueStays) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    struct Case {
        QString file;
        QString text;
    };
    // A path in the data folder that is never created, so reading it fails.
    const QString missing = platform.DataFolder() + "/drafts/none.txt";
    for (const Case& c : {Case{"", "(SendingForm.OKButton_Click) Error '53': File not found.\r\n"},
                          Case{missing, "(SendingForm.OKButton_Click) Error '53': File not found.\r\n"}}) {
        platform.Boxes.Shown.clear();
        Form()->FileFromDiskOption->setChecked(true);
        Form()->FileNameText->setText(c.file);
        Form()->OKButton->click();
        // The file is read by the writer first; OK waits for it meanwhile.
        EXPECT_EQ(Form()->OKButton->isEnabled(), c.file.isEmpty());
        test::SettleDialogue(f);
        EXPECT_TRUE(Form()->OKButton->isEnabled());
        // Both cases end in the same file-not-found box titled Error 53, and the dialogue stays
        // open for another try.
        EXPECT_EQ(BoxTexts(), QStringList{c.text}) << c.file.toStdString();
        EXPECT_EQ(BoxTitles(), QStringList{"Error 53"});
        ASSERT_NE(Form(), nullptr);
        EXPECT_TRUE(Form()->isVisible());
    }
    EXPECT_TRUE(OutboxFiles().isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(editor.Fields[0], "Agent;");
}

TEST_F(SendDialogue, AFileFromDiskIsSentAndTheEditorTextPrinted) {
    // The drafts folder set under [Drafts] is where the file dialog starts.
    const QString path = platform.WriteDataFile("drafts/report.txt", "Position 60N 5E");
    f.gIniEntries.Items.append({"[Drafts]", platform.DataFolder() + "/drafts/"});
    Compose("Agent;", "", "", "Noon", "Editor text");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // The answer carries spaces around the path; the name box shows the path without them, so the
    // answer is trimmed before use.
    platform.Boxes.AnswerFile(" " + path + " ");
    Form()->FileFromDiskOption->click();
    test::SettleDialogue(f);  // the dialog opens once the drafts folder was looked at
    ASSERT_EQ(platform.Boxes.FileRequests.size(), 1);
    const OpenFileRequest& asked = platform.Boxes.FileRequests[0];
    EXPECT_EQ(asked.title, "Open text file");
    EXPECT_EQ(asked.filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
    EXPECT_EQ(asked.fileName, "*.txt");
    EXPECT_EQ(asked.defaultSuffix, "txt");
    EXPECT_EQ(asked.folder, platform.DataFolder() + "/drafts/");
    EXPECT_EQ(Form()->FileNameText->text(), path);

    Form()->PrintCheck->setChecked(true);
    // Records any disk use under the drafts folder from the window thread; the chosen file must be
    // read by the writer only.
    test::WindowThreadDiskUse used(platform.DataFolder() + "/drafts");
    Form()->OKButton->click();
    test::SettleWrites(f.Writes);  // the send ends once the disk has its sent items
    EXPECT_EQ(used.Uses().join("\n").toStdString(), "") << "the chosen file is the writer's to read";
    // The telex carries the file's text under the editor's subject, not the editor's text.
    EXPECT_EQ(Read("12070301.out"), "47123456+\r\n\r\nSubject: Noon\r\nPosition 60N 5E\r\n");
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    // The printer gets the editor's own subject and text, with an empty first item, not the file
    // from disk.
    EXPECT_EQ(platform.Printer.Jobs[0], (QStringList{"", "Noon", "Editor text"})) << "the editor's text, whole";
    // With printing on the tx ends "-l 0 -v": the "-n" present in every unprinted send here is
    // left out.
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("-l 0 -v\n")) << "printed: no \"-n\"";
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    // A completed send leaves no default message loaded in the editor.
    EXPECT_EQ(editor.LoadedDefaultMessage, 0);
}

TEST_F(SendDialogue, TheOperatorsConfirmationChoiceHoldsOverRepaintsAndOpenings) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // Nothing is stored yet, so the check starts on.
    EXPECT_TRUE(Form()->ConfirmationCheck->isChecked()) << "nothing stored yet";
    Form()->ConfirmationCheck->click();
    // The click records its state in the tag as well as in the box.
    EXPECT_EQ(Form()->ConfirmationCheckTag, "UnChecked");
    ASSERT_FALSE(Form()->ConfirmationCheck->isChecked());
    Form()->repaint();
    QCoreApplication::processEvents();
    // A repaint must keep the check as the operator left it rather than set it again from the tag
    // or the settings.
    EXPECT_FALSE(Form()->ConfirmationCheck->isChecked()) << "a repaint keeps the operator's click";
    Form()->OKButton->click();
    test::SettleWrites(f.Writes);  // the send ends once the disk has its sent items
    // OK stores the choice as "0" and the tx loses its "-v".
    EXPECT_EQ(Setting("Settings", "MsgConfirmation"), "0");
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("-l 0 -n\n")) << link.Dialogue.CommandQueue.toStdString();

    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // The next opening reads the stored "0", so the check starts cleared, and it stays enabled for
    // an ordinary message.
    EXPECT_FALSE(Form()->ConfirmationCheck->isChecked()) << "the next opening starts cleared";
    EXPECT_TRUE(Form()->ConfirmationCheck->isEnabled());
}

// Switch access and voice control act through the controls' own actions, which click nothing:
// the confirmation choice is kept and the file from disk is asked for all the same.
TEST_F(SendDialogue, AnAssistiveToolsTogglesRunTheDialoguesRules) {
    const QString path = platform.WriteDataFile("drafts/report.txt", "Position 60N 5E");
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    ASSERT_TRUE(Form()->ConfirmationCheck->isChecked());
    // The toggle action flips the check without a click, and the tag follows just as it does for a
    // click.
    ASSERT_TRUE(test::DoAssistiveAction(Form()->ConfirmationCheck, QAccessibleActionInterface::toggleAction()));
    EXPECT_EQ(Form()->ConfirmationCheckTag, "UnChecked");
    platform.Boxes.AnswerFile(path);
    // Toggling the file option asks for the file just as clicking it does, and the chosen path
    // fills the name box.
    ASSERT_TRUE(test::DoAssistiveAction(Form()->FileFromDiskOption, QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(Form()->FileFromDiskOption->isChecked());
    test::SettleDialogue(f);
    EXPECT_EQ(platform.Boxes.FileRequests.size(), 1);
    EXPECT_EQ(Form()->FileNameText->text(), path);
}

TEST_F(SendDialogue, PresetsComeFromTheSettings) {
    // The stored print preset checks the print box at opening; the text source starts on the
    // editor.
    SaveAppSetting(f, f.gProductName, "Config", "PrintMessage", "1");
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(Form()->TextInEditorOption->isChecked());
    EXPECT_FALSE(Form()->FileFromDiskOption->isChecked());
    EXPECT_TRUE(Form()->PrintCheck->isChecked());
    // The DES box is hidden and disabled, so it cannot be set from outside.
    EXPECT_FALSE(Form()->DESCheckBox->isVisibleTo(Form()));
    EXPECT_FALSE(Form()->DESCheckBox->isEnabled());
    // Outside Russian the code page list is hidden too, and neither can be chosen from outside.
    EXPECT_FALSE(Form()->CodePageSelect->isVisibleTo(Form()));
    // No control of the form may be hidden yet still enabled, since such a control could still be
    // worked from outside.
    EXPECT_EQ(test::HiddenButEnabled(*Form()), QStringList{});
    // Without a loaded station list, the default station is shown by number and the provider label
    // keeps its own text.
    EXPECT_EQ(Form()->DefaultLESLabel->text(), "112");
    EXPECT_EQ(Form()->DefaultEMailLESLabel->text(), "Shore Mail (LES 101)");
    EXPECT_TRUE(Form()->isVisible());
    EXPECT_FALSE(Form()->isModal());
}

// Where the message goes is heard: each station as the value it is, under the title of its frame.
TEST_F(SendDialogue, TheStationsAreHeardAsTheStationsUnderTheirFrames) {
    // A station list for the ocean; its load ends through the writer, so it is settled before the
    // dialogue opens.
    platform.WriteDataFile("les_aore.dat", "101|Burum\r\n112|Eik\r\n");
    f.LesLists.Load();
    test::SettleWrites(f.Writes);
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // Each station label is read out with its value and labelled by its frame's title; it also
    // takes tab focus so a screen reader can reach it.
    const struct {
        QLabel* value;
        QGroupBox* frame;
        const char* heard;
    } cases[] = {{Form()->DefaultLESLabel, Form()->Frame2, "112, Eik"},
                 {Form()->DefaultEMailLESLabel, Form()->Frame3, "Shore Mail (LES 101)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(test::SpokenName(c.value), c.heard);
        EXPECT_EQ(test::SpokenLabel(c.value), c.frame->title());
        EXPECT_TRUE(c.value->focusPolicy() & Qt::TabFocus) << c.heard;
    }
}

// With the list loaded, the default station is shown as number and name: "112, Eik".
TEST_F(SendDialogue, TheStationNameComesFromTheStationLists) {
    platform.WriteDataFile("les_aore.dat", "101|Burum\r\n112|Eik\r\n");
    f.LesLists.Load();
    test::SettleWrites(f.Writes);
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->DefaultLESLabel->text(), "112, Eik");
}

TEST_F(SendDialogue, ALanguageChangeKeepsTheStationsNamed) {
    ASSERT_TRUE(f.Strings.InitMlStrings());
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // The language change reaches the open form: its title switches to the Russian string and both
    // station labels keep their values.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    ASSERT_EQ(f.Strings.CurrentLanguageId, 1049);
    EXPECT_EQ(Form()->windowTitle(), f.Strings.GetString(2433, 1049));
    EXPECT_EQ(Form()->DefaultLESLabel->text(), "112");
    EXPECT_EQ(Form()->DefaultEMailLESLabel->text(), "Shore Mail (LES 101)");
}

TEST_F(SendDialogue, TheCodePageIsOfferedWithTheRussianInterfaceOnly) {
    // A code page already set to 1; with an English interface the list stays hidden and a send
    // leaves the value alone.
    link.Transfer.SendCodePage = 1;
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_FALSE(Form()->CodePageSelect->isVisibleTo(Form()));
    EXPECT_FALSE(Form()->CodePageLabel->isVisibleTo(Form()));
    Form()->OKButton->click();
    test::SettleWrites(f.Writes);  // the send ends once the disk has its sent items
    EXPECT_EQ(link.Transfer.SendCodePage, 1) << "English keeps the code page";

    // With the Russian interface the list is shown, labelled by its caption, and offers two pages,
    // the second named in Russian.
    f.Strings.CurrentLanguageId = 1049;
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(Form()->CodePageSelect->isVisibleTo(Form()));
    EXPECT_EQ(Form()->CodePageLabel->buddy(), Form()->CodePageSelect);
    ASSERT_EQ(Form()->CodePageSelect->count(), 2);
    EXPECT_EQ(Form()->CodePageSelect->itemText(1), QString::fromUtf8("IBM/DOS 866 (кириллица)")) << "named in Russian";
    EXPECT_EQ(Form()->CodePageSelect->currentIndex(), 0);
    Form()->OKButton->click();
    test::SettleWrites(f.Writes);  // the send ends once the disk has its sent items
    // The send takes the list's current choice, index 0, in place of the 1 set before.
    EXPECT_EQ(link.Transfer.SendCodePage, 0);
}

// OK rests while the submissions are on their way to the disk, so that one press sends once; the
// editor is emptied and the dialogue closes only once they are on the disk. Closed meanwhile, the
// dialogue is gone at once and the send still ends.
TEST_F(SendDialogue, OkRestsUntilTheSubmissionsAreOnTheDisk) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // Holds every flush, so the submission stays on its way to the disk until released.
    test::HeldFlushes disk;
    Form()->OKButton->click();
    // Waits until the writer asks for its first flush, then delivers posted events so the form
    // shows the waiting state.
    ASSERT_TRUE(disk.WaitForAsked(1));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(editor.Fields[0], "Agent;") << "the editor keeps the message until it is on the disk";
    ASSERT_NE(Form(), nullptr);
    EXPECT_FALSE(Form()->OKButton->isEnabled());
    // OK is disabled, so this press does nothing and the dialogue stays loaded.
    Form()->OKButton->click();  // a second press sends nothing more
    EXPECT_TRUE(ui.SendingForms.SendingForm.isLoaded());
    disk.Release();
    // Once the disk has the submission, a single tx is queued, the editor is emptied and the
    // dialogue closes, with no box shown.
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    EXPECT_EQ(link.Dialogue.CommandQueue.count("tx "), 1);
    EXPECT_FALSE(EditorKept());
    EXPECT_TRUE(editor.Text.isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A send that waits for the disk says so in the dialogue, where a screen reader hears it, and Esc
// or Cancel calls it off: nothing of it goes to the transceiver, its files and lines are taken
// back, and the editor keeps the message.
TEST_F(SendDialogue, ASendWaitingForTheDiskSaysSoAndCancelCallsItOff) {
    // Each pass calls the waiting send off once, with Esc and then with Cancel.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        link.Dialogue.CommandQueue.clear();
        Compose("Ops;Agent;", "Crew;");
        ShowSendingForm(ui.Context);
        ASSERT_NE(Form(), nullptr);
        // Drives the form's writing timer from the platform clock, so advancing the clock fires it
        // without real waiting.
        test::ClockDrivenTimers timers(platform.Clock, {Form()->WritingTimer});
        test::HeldFlushes disk;
        Form()->OKButton->click();
        ASSERT_TRUE(disk.WaitForAsked(1));
        // The notice is held back for kWritingShownAfterMs, so a disk that answers quickly never
        // shows it.
        EXPECT_FALSE(Form()->WritingLabel->isVisible()) << "a quick disk shows nothing";
        timers.AdvanceMs(SendingForm::kWritingShownAfterMs);
        ASSERT_TRUE(Form()->WritingLabel->isVisible()) << "within a second the dialogue says the send waits";
        EXPECT_TRUE(Form()->WritingLabel->text().startsWith("The message is being written to the disk"));

        // Either way the form unloads at once, before the held flush is released.
        if (escape) QTest::keyClick(Form(), Qt::Key_Escape);
        else Form()->CancelButton->click();
        EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
        disk.Release();
        test::SettleWrites(f.Writes);
        // After release, no command from the called-off send reaches the transceiver, its .out
        // files are removed, the log is left with no lines, and no box or queued error remains.
        EXPECT_EQ(link.Dialogue.CommandQueue, "") << "nothing goes to the transceiver";
        EXPECT_EQ(editor.Fields[0], "Ops;Agent;") << "the editor keeps the message";
        EXPECT_EQ(editor.Fields[1], "Crew;");
        EXPECT_EQ(editor.Text, "All well");
        EXPECT_EQ(OutboxFiles().filter(".out"), QStringList{}) << "no sent item is left of it";
        EXPECT_TRUE(Lines(Read("OUT.IDX")).isEmpty());
        EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
}

// Called off once a group has gone to the transceiver: that group cannot be called back, the rest
// is; the operator is told who was sent it, and the address fields keep only those who were not.
TEST_F(SendDialogue, CancelAfterAGroupWentTellsWhatWasSent) {
    Compose("Ops;Agent;", "Crew;");
    test::HeldFlushes disk;
    // The call-off handle lets the case stop the send mid-way without any dialogue.
    SendCallOff callOff;
    SendEnd ended = SendEnd::Submitting;
    ASSERT_EQ(SendEditorMessage(m, Choices(), nullptr, [&](SendEnd end) { ended = end; }, &callOff),
              SendEnd::Submitting);
    // The first group reaches the disk and is queued, one flush at a time; the second's waits.
    for (int i = 0; i < 400 && !link.Dialogue.CommandQueue.contains("tx 12070301.out"); ++i) {
        if (i % 20 == 0) disk.Let(1);
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_TRUE(link.Dialogue.CommandQueue.contains("tx 12070301.out")) << link.Dialogue.CommandQueue.toStdString();
    ASSERT_FALSE(link.Dialogue.CommandQueue.contains("12070302.out"));
    // Its upload and submission have gone out.
    QString& queue = link.Dialogue.CommandQueue;
    while (!queue.isEmpty() && queue.contains("12070301.out")) queue.remove(0, queue.indexOf('\n') + 1);

    // One group has gone and cannot be taken back; the outcome says so, and the rest of the send
    // is stopped.
    EXPECT_EQ(callOff.CallOff(), SendCallOff::Outcome::SomeSent);
    disk.Release();
    test::SettleWrites(f.Writes);
    // The end callback is not called again: the call-off's own message, queued, tells the operator
    // instead.
    EXPECT_EQ(ended, SendEnd::Submitting) << "the send's end is not told again";
    EXPECT_FALSE(link.Dialogue.CommandQueue.contains("12070302.out"));
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The send was called off, but the message had already gone to some recipients."))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("These recipients were submitted: Ops, Crew")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("These recipients were not submitted: Agent")) << told[0].toStdString();
    // Crew went with Ops in the e-mail group, so Cc is emptied and only Agent stays.
    EXPECT_EQ(editor.Fields[0], "Agent;");
    EXPECT_EQ(editor.Fields[1], "");
    EXPECT_EQ(editor.Text, "All well");
    // The sent group's file and its log line stay; the stopped group leaves neither.
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_EQ(Lines(Read("OUT.IDX")).size(), 1);
}

TEST_F(SendDialogue, CancelSendsNothingAndForgetsTheDefaultMessage) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    // Esc closes the dialogue without sending and clears the loaded default message.
    QTest::keyClick(Form(), Qt::Key_Escape);
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    EXPECT_EQ(editor.LoadedDefaultMessage, 0);
    EXPECT_TRUE(OutboxFiles().isEmpty());
    EXPECT_EQ(editor.Fields[0], "Agent;");
}

TEST_F(SendDialogue, EveryControlCanBeReachedAndIsNamed) {
    // The Russian interface shows the code page list, so it takes its place in the tab order.
    f.Strings.CurrentLanguageId = 1049;
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    SendingForm* form = Form();
    QStringList order;
    QWidget* w = form->TextInEditorOption;
    // Walks ten tab stops from the text option, skipping widgets that take no tab focus or are
    // hidden; the tenth stop wraps back to the start.
    for (int i = 0; i < 10; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(form)) w = w->nextInFocusChain();
        order << w->objectName();
    }
    // The two options are one stop, at the chosen one.
    EXPECT_EQ(order, (QStringList{"TextInEditorOption", "FileNameText", "PrintCheck", "ConfirmationCheck",
                                  "DefaultEMailLESLabel", "DefaultLESLabel", "CodePageSelect", "OKButton",
                                  "CancelButton", "TextInEditorOption"}));
    // Named by the captions beside them, without the colon, in the interface's language.
    EXPECT_EQ(form->FileNameText->accessibleName() + ":", form->FileFromDiskOption->text());
    EXPECT_FALSE(form->FileNameText->accessibleName().isEmpty());
    EXPECT_TRUE(form->OKButton->isDefault());
}

// ---- a pass that fails: its box, then the common end ----

// Every SMS number is a submission of its own with the number as the To item of its frame,
// wherever it stood; its log line names that one recipient in the field it stood in.
TEST_F(SendDialogue, EverySmsNumberInToCcOrBccIsSentAlone) {
    // Three SMS names, so each number becomes one submission whatever field it stands in.
    UseBook("Skipper:SMS:7:4790000000\r\nMate:SMS:7:4790000001\r\nCook:SMS:7:4790000002\r\n");
    struct Case {
        const char* name;
        QString to, cc, bcc;
        QStringList numbers;  // in the order of the submissions
        QStringList aliases;  // To;Cc;Bcc of each log line
    };
    const Case cases[] = {
        {"To and Cc", "Skipper;", "Mate;", "", {"4790000000", "4790000001"}, {"Skipper;;", ";Mate;"}},
        {"To and Bcc", "Skipper;", "", "Cook;", {"4790000000", "4790000002"}, {"Skipper;;", ";;Cook"}},
        {"Cc only", "", "Mate;", "", {"4790000001"}, {";Mate;"}},
        {"two in To, one in each other field", "Skipper;Mate;", "Cook;", "Skipper;",
         {"4790000000", "4790000001", "4790000002", "4790000000"},
         {"Skipper;;", "Mate;;", ";Cook;", ";;Skipper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's submissions went out: the transceiver holds none of its uploads unsent.
        for (const QString& name : QStringList(m.SentItems.UploadsOnUnit())) m.SentItems.UploadGone(name);
        // The outbox is emptied and remade, so each case numbers its files from 01 again, matching
        // the names built below.
        QDir(outbox).removeRecursively();
        QDir().mkpath(outbox);
        LoadSentItems();
        link.Dialogue.CommandQueue.clear();
        platform.Boxes.Shown.clear();
        Compose(c.to, c.cc, c.bcc);
        ASSERT_EQ(SendNow(Choices()), SendEnd::Sent);
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << BoxTexts().join("|").toStdString();

        QString queue;
        QStringList log;
        for (int i = 0; i < c.numbers.size(); ++i) {
            // The two-digit counter follows the day's prefix: submission 0 is 12070301.out.
            const QString file = QString("120703%1.out").arg(i + 1, 2, 10, QChar('0'));
            // The SMS file begins with the number and "#", followed by the subject and the text.
            const QByteArray text = "SMS:" + c.numbers[i].toLatin1() + "#\r\nNoon\r\nAll well\r\n";
            EXPECT_EQ(Read(file), text) << file.toStdString();
            const QString size = QString::number(text.size() - 2);
            queue += "tr " + file + " -b " + size + "\r\nls " + file + "\r\ntx " + file +
                     " -c 101 -s 0 -t 6 -l 0 -e 1255 -n -v\n";
            // Each line names its single number and, in the alias fields, only the name in the
            // field it came from.
            log << file + ";" + c.numbers[i] + ";101;SMS 7 Bit;12-07-03;09:05; " + size +
                       ";<None>;Initiated;1;0;0;0;03;07;09;05;" + c.aliases[i] + ";Noon";
        }
        EXPECT_EQ(link.Dialogue.CommandQueue, queue);
        EXPECT_EQ(Lines(Read("OUT.IDX")), log);
        EXPECT_EQ(editor.Fields[0] + editor.Fields[1] + editor.Fields[2] + editor.Text, "");
    }
}

TEST_F(SendDialogue, AnOutboxThatCannotBeWrittenStopsTheUpload) {
    // A folder that does not exist, so no sent item can be written.
    f.gOutboxDir = platform.DataFolder() + "/no such folder/";
    LoadSentItems();
    Compose("Agent;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::Failed);
    // Three boxes in order: the outbox save, the transfer and the send end; nothing is queued.
    EXPECT_EQ(BoxTexts(), (QStringList{"The message might not have been saved in the Outbox",
                                       "A TransferMessage error occurred", "An error occurred sending the message"}));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(SendDialogue, AQueueThatTakesNoUploadStopsTheSend) {
    // A queue that is closing down refuses the upload, so the transfer fails and the editor keeps
    // its names.
    link.Dialogue.ClosingDown = true;
    Compose("Agent;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::Failed);
    EXPECT_EQ(BoxTexts(), (QStringList{"A TransferMessage error occurred", "An error occurred sending the message"}));
    EXPECT_EQ(editor.Fields[0], "Agent;");
}

TEST_F(SendDialogue, AStationNumberThatIsNoNumberStopsTheSubmission) {
    // A station with a space in it is no number, so the submission fails and no tx is queued.
    f.gConfiguration.SetDefaultLes(kOceanAorW, "11 2");
    Compose("Agent;");
    EXPECT_EQ(SendNow(Choices()), SendEnd::Failed);
    EXPECT_EQ(BoxTexts(), (QStringList{"A SendMessage error occurred", "An error occurred sending the message"}));
    EXPECT_FALSE(link.Dialogue.CommandQueue.contains("tx "));
}

// A log its owner cannot add a line to (another program wrote it meanwhile): the sent item's file
// goes with its line, nothing is queued for the transceiver, and the end says so in queued boxes;
// the editor keeps the message. Its owner reads the log back, and the next send goes.
TEST_F(SendDialogue, AnOutboxLogThatCannotTakeTheLineSendsNothing) {
    // The second pass adds an e-mail Cc, so a send of two groups fails the same way.
    for (const auto& [to, cc] : {std::pair<QString, QString>{"Agent;", ""}, {"Agent;", "Ops;"}}) {
        SCOPED_TRACE(to.toStdString() + "|" + cc.toStdString());
        const QStringList before = OutboxFiles();
        {
            QFile log(outbox + "/OUT.IDX");
            ASSERT_TRUE(log.open(QIODevice::Append));
            log.write("written behind its owner's back\r\n");
        }
        link.Dialogue.CommandQueue.clear();
        platform.Boxes.Shown.clear();
        Compose(to, cc);
        // The failure is reported only through queued boxes: the log error second to last, the
        // send end last.
        EXPECT_EQ(SendNow(Choices()), SendEnd::Failed);
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
        const QStringList queued = test::DrainErrorQueue(f);
        ASSERT_GE(queued.size(), 2);
        EXPECT_EQ(queued[queued.size() - 2], "A WriteOutlog error occurred");
        EXPECT_EQ(queued.last(), "An error occurred sending the message");
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        // The .out file written for the failed send is removed; if the outbox was empty before,
        // only the log file remains.
        EXPECT_EQ(OutboxFiles(), before.isEmpty() ? QStringList{"OUT.IDX"} : before) << "no sent item without its line";
        EXPECT_EQ(editor.Fields[0] + "|" + editor.Fields[1], to + "|" + cc);
        EXPECT_EQ(editor.Text, "All well");

        // The owner reads the log back after the failure, so the next send goes without further
        // steps.
        EXPECT_EQ(SendNow(Choices()), SendEnd::Sent);
        EXPECT_TRUE(link.Dialogue.CommandQueue.contains("tx "));
        // Clears the queue so the next pass sees only its own errors.
        test::DrainErrorQueue(f);
    }
}

}  // namespace
