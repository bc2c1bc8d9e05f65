/*
 * Follows a group from its formatted text to a submission. FormatMessage, SaveFileInOutBox,
 * TransferMessage, SendMessage and WriteOutLog run in that order and only prepare the submission
 * in memory. Submit then writes the outbox file, queues the tr, ls and tx command lines, records a
 * sent-file check and appends the line to OUT.IDX. Parameterised suites pin the options of the tx
 * line and the fields of the log line. The other tests show which bad names, missing folders,
 * changed texts or closing states stop the chain, and that nothing is queued when they do.
 */
#include <QDir>
#include <QFile>
#include <optional>
#include <ostream>

#include "TransmissionFixture.h"
#include "foundation/Definitions.h"
#include "link/CommandQueue.h"
#include "link/UploadChecks.h"
#include "messages/MessageFileNames.h"
#include "messages/MessageHandlers.h"
#include "support/FakeFlexGrid.h"
#include "support/ParamNames.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// A group on its way from the recipient grouping to the outbox log, with the sent-items folder
// "sent items" of the data folder (also the settings file's "[outbox]") and its grid. The manual
// clock stands at 3 July 2012, 09:05.
class Submission : public test::TransmissionTest {
protected:
    Submission() {
        // The folder is created on disk and handed to the foundation with a trailing '/', both as
        // the outbox directory and as the '[outbox]' settings entry, so files land directly under
        // it.
        outbox = platform.DataFolder() + "/sent items";
        QDir().mkpath(outbox);
        f.gOutboxDir = outbox + "/";
        f.gIniEntries.Items.append({"[outbox]", f.gOutboxDir});
        InitDestinationTypeNames(f);
        // The sent-items grid is attached so that a test can see it reloaded after a submission.
        m.OutboxMSGrid = &grid;
    }

    QByteArray Read(const QString& name) {
        // Writes go through a background writer, so they are settled before reading. A file that
        // cannot be opened reads as '<missing>', which tests compare against to show that nothing
        // was written.
        test::SettleWrites(f.Writes);
        QFile file(outbox + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(outbox + "/" + name);
        // ASSERT_TRUE works here only because the helper returns void; when it fails, it leaves
        // just this helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A telex group of one 7-bit number, ready to be formatted.
    CTransmission Telex(const QString& name = "12070301.out") {
        CTransmission tx = Transmission();
        // This LES appears as '-c 112' in the queued tx line.
        tx.LESUsed = "112";
        EXPECT_TRUE(tx.SetPresentation(1));
        EXPECT_TRUE(tx.SetDestination(1, "", ""));
        tx.Message().SetAddressCell("4712345", 1, 1, 0);
        tx.Message().TextField = "Hello";
        // The name given here becomes the outbox file name and the file named in the tr, ls and tx
        // lines.
        tx.SetOutFileName(name);
        return tx;
    }
    // A telex group made into a submission, every step done.
    CTransmission PreparedTelex(const QString& name = "12070301.out") {
        CTransmission tx = Telex(name);
        EXPECT_TRUE(tx.FormatMessage(1, 1));
        EXPECT_TRUE(tx.SaveFileInOutBox());
        EXPECT_TRUE(tx.TransferMessage());
        EXPECT_TRUE(tx.SendMessage());
        EXPECT_TRUE(tx.WriteOutLog(1, 1, "Agent", "", ""));
        return tx;
    }
    // Submits and waits for the end, as its caller would.
    CTransmission::SubmitEnd Submitted(CTransmission& tx) {
        std::optional<CTransmission::SubmitEnd> end;
        // Submit reports how it ended only through the callback. Writes are settled before the end
        // is read. value_or only supplies something to compare with when the EXPECT_TRUE below has
        // already failed.
        tx.Submit(true, nullptr, [&end](CTransmission::SubmitEnd e) { end = e; });
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(end);
        return end.value_or(CTransmission::SubmitEnd::NotLogged);
    }

    QString outbox;
    test::FakeFlexGrid grid;
};

TEST_F(Submission, AGroupIsSavedUploadedSubmittedAndLogged) {
    UseBook("Ops:Email:7:ops@owner.example\r\nCrew:Email:7:crew@owner.example\r\n");
    CTransmission tx = Transmission("Sea Mail");
    tx.SetParameters("Sea Mail", true, false, false);
    tx.LESUsed = "112";
    tx.Message().Subject = "Hi; there";
    tx.Message().TextField = "Hello";
    tx.SortRecipients(Names({"Ops"}, {"Crew"}));
    ASSERT_TRUE(tx.ConvertAddresses());
    const TypeAndFormat group = tx.CurrentGroup();
    // The name is taken from the sent-items store for the manual clock's date. The first name of
    // that day is 12070301.out: the date digits followed by 01.
    tx.SetOutFileName(m.SentItems.TakeNameAtOnce(platform.Clock.Now().date()));
    ASSERT_EQ(tx.OutFileName(), "12070301.out");

    ASSERT_TRUE(tx.FormatMessage(group.Type, group.Format));
    // With this provider, each address and the subject stand on their own CR LF lines before the
    // text, with no prefixes.
    const QString text = "ops@owner.example\r\ncrew@owner.example\r\nHi; there\r\nHello";
    EXPECT_EQ(tx.Message().TextField, text);
    ASSERT_TRUE(tx.SaveFileInOutBox());
    ASSERT_TRUE(tx.TransferMessage());
    ASSERT_TRUE(tx.SendMessage());
    ASSERT_TRUE(tx.WriteOutLog(group.Type, group.Format, "Ops", "Crew", ""));
    EXPECT_EQ(tx.Status(), 116);
    // The steps make the submission; nothing of it is written or queued yet.
    EXPECT_EQ(Read("12070301.out"), "<missing>");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());

    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    // The file holds one more CR LF than the formatted text. Yet tr announces text.size() bytes
    // and the check records the same size, so the closing line end is not counted. The tr and ls
    // lines end in CR LF, while this tx line ends in a bare LF.
    EXPECT_EQ(Read("12070301.out"), text.toLatin1() + "\r\n");
    const QString n = QString::number(text.size());
    EXPECT_EQ(link.Dialogue.CommandQueue, "tr 12070301.out -b " + n + "\r\nls 12070301.out\r\n"
                                          "tx 12070301.out -c 112 -s 0 -t 6 -l 0 -e 1234 -n -v\n");
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1);
    EXPECT_EQ(link.Requests.SentFileChecks[0].SentFileName, "12070301.out");
    EXPECT_EQ(link.Requests.SentFileChecks[0].SentFileSize, text.size());
    EXPECT_EQ(link.Requests.SentFileChecks[0].Text, text.toLatin1() + "\r\n") << "what the upload streams";
    // In order, the line holds: the joined addresses, the LES, the type name, the date and time,
    // the size with a leading blank, and '1;0;0;0', where the 1 comes from the confirm argument
    // true given to SetParameters. These are followed by the date split into fields, the aliases
    // and the subject. The subject keeps its ';' because it is the last field.
    EXPECT_EQ(Read("OUT.IDX"), ("12070301.out;ops@owner.example,crew@owner.example;112;E-Mail 7 Bit;12-07-03;09:05; " +
                                n + ";<None>;Initiated;1;0;0;0;03;07;09;05;Ops;Crew;;Hi; there\r\n")
                                   .toLatin1());
    // Row 1 holds the new file, which shows the grid was loaded again from the outbox after the
    // submission.
    ASSERT_EQ(grid.Rows(), 2) << "the sent-items view is loaded again";
    EXPECT_EQ(grid.Text(1, 0), "12070301.out");
}

// ---- the "tx" line ----

struct TxCase {
    const char* name;
    quint8 type;
    QString address, member;  // for SetDestination
    // Priority, print and confirm feed the tx options. The cases show that priority 1 adds -a,
    // confirm adds -v, and print left off adds -n.
    quint8 priority;
    bool print, confirm;
    QString les;
    QString expected;  // the queued line; "" when the submission is refused
};
void PrintTo(const TxCase& c, std::ostream* os) { *os << c.name; }

class TxLine : public Submission, public ::testing::WithParamInterface<TxCase> {};

TEST_P(TxLine, OptionsInTheirOrderEndingInABareLf) {
    const TxCase& c = GetParam();
    CTransmission tx = Telex();
    tx.SetParameters("Sea Mail", c.confirm, c.print, false);
    tx.Priority = c.priority;
    tx.LESUsed = c.les;
    ASSERT_TRUE(tx.SetDestination(c.type, c.address, c.member));
    ASSERT_TRUE(tx.FormatMessage(c.type, 1));
    ASSERT_TRUE(tx.SaveFileInOutBox());
    ASSERT_TRUE(tx.TransferMessage());
    // A line already in the queue shows that the submission is appended after it instead of
    // replacing the queue.
    link.Dialogue.CommandQueue = "st -l\r\n";
    EXPECT_EQ(tx.SendMessage(), !c.expected.isEmpty());
    // A refused line leaves the status at the 16 from formatting, while an accepted SendMessage
    // raises it to 48.
    EXPECT_EQ(tx.Status(), c.expected.isEmpty() ? 16 : 48);
    // Refused cases end here, because nothing was prepared to submit.
    if (c.expected.isEmpty()) return;
    ASSERT_TRUE(tx.WriteOutLog(c.type, 1, "Agent", "", ""));
    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    EXPECT_TRUE(link.Dialogue.CommandQueue.startsWith("st -l\r\ntr 12070301.out -b "));
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("\r\nls 12070301.out\r\n" + c.expected))
        << link.Dialogue.CommandQueue.toStdString();
}

// The refused rows are an empty LES, an LES with a blank or a line break, and an extension
// carrying an option or a line break. Placed in the tx line, each of these would add an option or
// a further command line.
INSTANTIATE_TEST_SUITE_P(
    Options, TxLine,
    ::testing::Values(
        TxCase{"DistressNotPrintedWithConfirmation", 1, "", "", 1, false, true, "112",
               "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n"},
        TxCase{"PrintedWithoutConfirmation", 1, "", "", 0, true, false, "112", "tx 12070301.out -c 112 -s 0 -t 0 -l 0\n"},
        TxCase{"FaxExtension", 2, "", "", 0, false, false, "001", "tx 12070301.out -c 001 -s 0 -t 1 -l 0 -e T30 -n\n"},
        TxCase{"DnidAndMember", 6, "12345", "7", 0, false, false, "312",
               "tx 12070301.out -c 312 -s 0 -t 5 -l 0 -e 12345,7 -n\n"},
        TxCase{"EmptyLes", 1, "", "", 0, false, false, "", ""},
        TxCase{"LesWithABlank", 1, "", "", 0, false, false, "1 -v", ""},
        TxCase{"LesWithALineBreak", 1, "", "", 0, false, false, "112\r\ndelete IN.001", ""},
        TxCase{"ExtensionWithAnOption", 5, "32 -a", "", 0, false, false, "112", ""},
        TxCase{"ExtensionWithALineBreak", 5, "32\nst -l", "", 0, false, false, "112", ""}),
    tidepost::test::ByName());

TEST_F(Submission, ASubmissionIsAppendedWithoutTheDuplicateTest) {
    // An identical tx line is already queued, and the submission still appends its own copy. So
    // two are counted, and the first line taken is the older one.
    link.Dialogue.CommandQueue = "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n";
    CTransmission tx = PreparedTelex();
    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    EXPECT_EQ(link.Dialogue.CommandQueue.count("tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n"), 2);
    EXPECT_EQ(TakeFirstCommandLine(link), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n");
}

// ---- the upload ----

TEST_F(Submission, UploadOfTheFormattedText) {
    CTransmission tx = Telex();
    // TransferMessage needs the formatted text, so it fails before FormatMessage has run.
    EXPECT_FALSE(tx.TransferMessage()) << "not formatted yet";
    ASSERT_TRUE(tx.FormatMessage(1, 1));
    ASSERT_TRUE(tx.SaveFileInOutBox());
    ASSERT_TRUE(tx.TransferMessage());
    ASSERT_TRUE(tx.SendMessage());
    ASSERT_TRUE(tx.WriteOutLog(1, 1, "Agent", "", ""));
    EXPECT_EQ(tx.Status(), 112) << "the upload adds nothing to the progress";

    link.Dialogue.CommandQueue = "tr 12070301.out -b 16\r\n";  // duplicates are allowed
    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    // Trace: '4712345+\r\n\r\nHello' is 7+1+2+2+5 = 17 characters. The new tr line therefore
    // announces 17, while the file holds 19 bytes including its closing CR LF.
    EXPECT_TRUE(link.Dialogue.CommandQueue.startsWith("tr 12070301.out -b 16\r\ntr 12070301.out -b 17\r\nls 12070301.out\r\n"));
    EXPECT_EQ(Read("12070301.out"), "4712345+\r\n\r\nHello\r\n");

    // A second group gets a check of its own.
    CTransmission second = Telex("12070302.out");
    second.Message().TextField = "Second";
    ASSERT_TRUE(second.FormatMessage(1, 1));
    ASSERT_TRUE(second.SaveFileInOutBox());
    ASSERT_TRUE(second.TransferMessage());
    ASSERT_TRUE(second.SendMessage());
    ASSERT_TRUE(second.WriteOutLog(1, 1, "Agent", "", ""));
    ASSERT_EQ(Submitted(second), CTransmission::SubmitEnd::Submitted);
    // Each submission adds a check of its own, in order. 'Second' is one character longer than
    // 'Hello', hence 18.
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 2);
    EXPECT_EQ(link.Requests.SentFileChecks[0].SentFileName, "12070301.out");
    EXPECT_EQ(link.Requests.SentFileChecks[0].SentFileSize, 17);
    EXPECT_EQ(link.Requests.SentFileChecks[1].SentFileName, "12070302.out");
    EXPECT_EQ(link.Requests.SentFileChecks[1].SentFileSize, 18);
    EXPECT_EQ(link.Requests.SentFileChecks[1].Text, "4712345+\r\n\r\nSecond\r\n");
}

TEST_F(Submission, UploadIsRefusedWhenItsFileWouldNotBeWhatItAnnounces) {
    // Each row reaches Submit with a transmission whose upload cannot match what the outbox holds,
    // or whose name is refused.
    const struct {
        const char* name;
        bool saved;            // SaveFileInOutBox made the file
        const char* changed;   // the text changed since; nullptr: not
        const char* outFileName;
        bool nameRefused;
    } cases[] = {
        {"no outbox file made", false, nullptr, "12070301.out", false},
        {"a text changed since the file was made", true, "4712345+\r\n\r\nHellO!", "12070301.out", false},
        {"name the transceiver would list otherwise", true, nullptr, "120703100.out", true},
        {"name with a path", true, nullptr, "../120703.out", true},
    };
    // All rows share one fixture. So the empty queue and empty check list at the end of each row
    // also show that no earlier row left anything behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTransmission tx = Telex(c.outFileName);
        ASSERT_TRUE(tx.FormatMessage(1, 1));
        // Without SaveFileInOutBox there is no file, and a text changed afterwards no longer
        // matches the saved one. Either way, TransferMessage fails.
        if (c.saved) tx.SaveFileInOutBox();
        if (c.changed) tx.Message().TextField = c.changed;
        EXPECT_FALSE(tx.TransferMessage());
        // Only the bad names also make SendMessage fail; for the other rows, SendMessage is never
        // called.
        if (c.nameRefused) EXPECT_FALSE(tx.SendMessage());
        EXPECT_EQ(Submitted(tx), CTransmission::SubmitEnd::NotLogged) << "nothing to submit";
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    }
}

TEST_F(Submission, WhileClosingDuringADownloadNothingIsQueuedAndBothStepsFail) {
    CTransmission tx = Telex();
    ASSERT_TRUE(tx.FormatMessage(1, 1));
    ASSERT_TRUE(tx.SaveFileInOutBox());
    // The link is closing down while messages are being processed, both set after the file was
    // saved. TransferMessage and SendMessage then fail, and the status stays at 16 from
    // formatting.
    link.Dialogue.ClosingDown = true;
    f.gSession.SetProcessingMsgs(true);
    EXPECT_FALSE(tx.TransferMessage());
    EXPECT_FALSE(tx.SendMessage());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    EXPECT_EQ(tx.Status(), 16);
}

// A queue that refuses the lines once the file and line are on the disk (the exit began
// meanwhile): nothing goes out, and the line says the submission failed.
TEST_F(Submission, AQueueThatRefusesTheSubmissionLeavesItsLineFailed) {
    RegisterMessageHandlers(m);
    CTransmission tx = PreparedTelex();
    // This is set only after every preparation step succeeded, so only Submit meets the closing
    // queue.
    link.Dialogue.ClosingDown = true;
    EXPECT_EQ(Submitted(tx), CTransmission::SubmitEnd::UploadRefused);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    EXPECT_TRUE(Read("OUT.IDX").contains(";<None>;Failed;")) << Read("OUT.IDX").toStdString();
}

TEST_F(Submission, SavingReplacesAnOldFileAndNeedsItsFolder) {
    // An older file that is longer than the new text is replaced completely; nothing of its tail
    // remains after the submission.
    Write("12070301.out", "an older, longer text\r\n");
    CTransmission tx = PreparedTelex();
    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    EXPECT_EQ(Read("12070301.out"), "4712345+\r\n\r\nHello\r\n");

    // A folder that is not there takes no file, and nothing is queued.
    link.Dialogue.CommandQueue.clear();
    // The missing folder is not created. Submit ends with FileNotWritten and queues nothing.
    f.gOutboxDir = platform.DataFolder() + "/missing/";
    CTransmission lost = PreparedTelex("12070302.out");
    EXPECT_EQ(Submitted(lost), CTransmission::SubmitEnd::FileNotWritten);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    // With no outbox directory at all, saving fails, even for a transmission that was saved
    // before.
    f.gOutboxDir.clear();
    EXPECT_FALSE(tx.SaveFileInOutBox());
}

// ---- the outbox log ----

struct LogCase {
    const char* name;
    quint8 type;
    quint8 format;
    QString to, cc, bcc;  // address cells
    // The aliases go into fields 17 to 19 with ';' replaced by ',' and each line break replaced by
    // one blank, so each alias stays in its own field.
    QString toAlias, ccAlias, bccAlias;
    QString subject;
    QString head;  // fields 0 to 3
    QString tail;  // fields 17 to 20
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class OutLogLine : public Submission, public ::testing::WithParamInterface<LogCase> {};

TEST_P(OutLogLine, HasTheFieldsOfTheSubmission) {
    const LogCase& c = GetParam();
    CTransmission tx = Transmission();
    tx.SetParameters("Sea Mail", false, true, false);
    tx.LESUsed = "212";
    ASSERT_TRUE(tx.SetPresentation(c.format));
    ASSERT_TRUE(tx.SetDestination(c.type, "12345", "7"));
    tx.SetOutFileName("12070301.out");
    tx.Message().SetAddressCell(c.to, c.type, c.format, 0);
    tx.Message().SetAddressCell(c.cc, c.type, c.format, 1);
    tx.Message().SetAddressCell(c.bcc, c.type, c.format, 2);
    tx.Message().Subject = c.subject;
    // 250 characters of text give the size field ' 250', with its leading blank.
    tx.Message().TextField = QString(250, 'x');
    // WriteOutLog runs without any earlier step and only builds the line in Prepared(), so the
    // status of 64 and the line are checked without a submission.
    ASSERT_TRUE(tx.WriteOutLog(c.type, c.format, c.toAlias, c.ccAlias, c.bccAlias));
    EXPECT_EQ(tx.Status(), 64);
    // The middle part is fixed. The confirm and print arguments given to SetParameters (false,
    // true) appear as '0;1' in fields 9 and 10.
    EXPECT_EQ(tx.Prepared().LogLine, c.head + ";12-07-03;09:05; 250;<None>;Initiated;0;1;0;0;03;07;09;05;" + c.tail);
}

// Traced rows: with no addresses, field 1 is '-'. A DNID shows its address and member as
// '12345,7'. A 7-bit telex (format 1) to '00000' is logged as a distress message to MRCC, while
// the 5-bit one stays a plain telex. A subject keeps its ';', but its CR LF becomes a blank.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutLogLine,
    ::testing::Values(
        LogCase{"EmailAddressesJoined", 0, 1, "a@x.example;b@x.example", "", "c@x.example", "A,B", "", "C", "Hi",
                "12070301.out;a@x.example,b@x.example,c@x.example;212;E-Mail 7 Bit", "A,B;;C;Hi"},
        LogCase{"EmailWithoutAddresses", 0, 0, "", "", "", "", "", "", "", "12070301.out;-;212;E-Mail 5 Bit", ";;;"},
        LogCase{"DnidShowsItsExtension", 6, 2, "12345", "", "", "Fleet", "", "", "",
                "12070301.out;12345,7;212;DNID 8 Bit", "Fleet;;;"},
        LogCase{"DistressTelexToSearchAndRescue", 1, 1, "00000", "", "", "SEARCH & RESCUE", "", "", "Mayday",
                "12070301.out;MRCC;212;Distress message", "SEARCH & RESCUE;;;Mayday"},
        LogCase{"FiveBitTelexToSearchAndRescueIsNoDistressMessage", 1, 0, "00000", "", "", "SEARCH & RESCUE", "", "", "",
                "12070301.out;MRCC;212;Telex 5 Bit", "SEARCH & RESCUE;;;"},
        LogCase{"SemicolonsAndLineBreaksStayInTheirField", 1, 1, "4712345", "4799", "", "Ops;Crew", "Agent\r\nTwo",
                "Cc\nBcc", "Re: a; b\r\nc", "12070301.out;4712345,4799;212;Telex 7 Bit",
                "Ops,Crew;Agent Two;Cc Bcc;Re: a; b c"}),
    tidepost::test::ByName());

TEST_F(Submission, OutLogNeedsItsFolder) {
    CTransmission tx = Telex();
    f.gOutboxDir.clear();
    // Without an outbox directory, no log line is written and the status stays 0.
    EXPECT_FALSE(tx.WriteOutLog(1, 1, "Agent", "", ""));
    EXPECT_EQ(tx.Status(), 0);
}

TEST_F(Submission, OutLogLinesAreAppended) {
    // The existing lines are kept, and the new line follows them, ended by CR LF.
    Write("OUT.IDX", "kept;line\r\n");
    CTransmission tx = PreparedTelex();
    ASSERT_EQ(Submitted(tx), CTransmission::SubmitEnd::Submitted);
    EXPECT_EQ(Read("OUT.IDX"), "kept;line\r\n12070301.out;4712345;112;Telex 7 Bit;12-07-03;09:05; 17;<None>;Initiated;0;0;"
                               "0;0;03;07;09;05;Agent;;;\r\n");
}

}  // namespace
