/*
 * Tests the send path end to end: each test builds messages through CTransmission as the send
 * dialogue does, then drives the link against a simulated transceiver shell until a condition
 * holds. Send only queues work; nothing reaches the shell until RunUntil turns the clock, so tests
 * can inspect the queued file checks first. The shell records the raw bytes it received, its
 * stored uploads and its submissions. The outcome is judged on three things: those records, the
 * OUT.IDX log line read through Status, and the texts left in the error queue.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "foundation/Definitions.h"
#include "foundation/MessageBoxQueue.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/CTransmission.h"
#include "messages/MessageFileNames.h"
#include "messages/MessageHandlers.h"
#include "messages/OutboxOverPtyFixture.h"
#include "messages/Messages.h"
#include "sim/SimShell.h"
#include "sim/SimUploadCommands.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// Composed messages sent group by group to the simulator over a pseudo-terminal, as the send
// dialogue sends them: formatted, saved, uploaded, checked, submitted and logged. Whatever
// happens to the link, no cut file is submitted, and every message is submitted once or marked
// "Failed". The engine's timer runs as the main window's would, 60 ms a tick on the test's clock.
class UploadOverPty : public test::OutboxOverPty {
protected:
    void SetUp() override {
        PrepareOutbox();
        InitDestinationTypeNames(f);
        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
    }

    // Returns true once `done` holds, or false after `ms` of test-clock time (20 s by default), so
    // a hung link fails the assertion instead of the test.
    bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
        return test::RunLinkUntil(link, platform.Clock, done, ms);
    }
    // A pending sent-file check also counts as busy, so a wait cannot end between an upload and
    // its "ls" check.
    bool Idle() const { return test::LinkIdle(link) && link.Requests.SentFileChecks.isEmpty(); }

    // One telex group to `number`, through every step of the send road; its outbox file name.
    QString Send(const QString& number, const QString& text, quint8 format = 1) {
        CTransmission tx(messages);
        tx.SetParameters("", false, false, false);
        // This value reappears as "-c 112" in the tx command and as the third OUT.IDX field.
        tx.LESUsed = "112";
        EXPECT_TRUE(tx.SetPresentation(format));
        EXPECT_TRUE(tx.SetDestination(1, "", ""));
        tx.Message().SetAddressCell(number, 1, format, 0);
        tx.Message().Subject = "Report";
        tx.Message().TextField = text;
        // The name comes from Sent Items for the clock's date; the first send of a test gets
        // 12070301.out, as asserted below.
        tx.SetOutFileName(messages.SentItems.TakeNameAtOnce(platform.Clock.Now().date()));
        // The steps follow the send dialogue's order, because the upload reads the file that
        // SaveFileInOutBox wrote. EXPECT rather than ASSERT lets a failed step still return the
        // name.
        EXPECT_TRUE(tx.FormatMessage(1, format));
        EXPECT_TRUE(tx.SaveFileInOutBox());
        EXPECT_TRUE(tx.TransferMessage());
        EXPECT_TRUE(tx.SendMessage());
        EXPECT_TRUE(tx.WriteOutLog(1, format, "Agent", "", ""));
        SubmitNow(tx);
        return tx.OutFileName();
    }

    // Field 8 of the outbox-log line of a file.
    QString Status(const QString& name) {
        // Field 8 is counted from zero. In the line "12070301.out;4712345;112;Telex 7
        // Bit;12-07-03;09:05; 380;<None>;Initiated;...", field 8 is "Initiated". The trailing "\r"
        // never reaches it because later fields follow.
        for (const QByteArray& line : Read("OUT.IDX").split('\n'))
            if (line.startsWith(name.toLatin1() + ";")) return QString::fromLatin1(line).section(';', 8, 8);
        // A readable value, so a missing line shows up plainly in a failed comparison.
        return "<no line>";
    }
    // The file as the upload carries it, and how many characters "-b" announces.
    QByteArray File(const QString& name) { return Read(name); }
    // The closing "\r\n" is not announced. For a file of 10 bytes, "-b" is given "8".
    static QString Announced(const QByteArray& file) { return QString::number(file.size() - 2); }
};

// Twenty repeats of 19 characters make 380 characters, long enough to span more than one write.
const QString kLongText = QString("All well on board. ").repeated(20);

TEST_F(UploadOverPty, AGroupReachesTheTransceiverExactlyAndIsSubmittedOnce) {
    const QString name = Send("4712345", kLongText);
    ASSERT_EQ(name, "12070301.out");
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 1; }));

    const QByteArray file = File(name);
    EXPECT_EQ(file, ("4712345+\r\n\r\nSubject: Report\r\n" + kLongText + "\r\n").toLatin1());
    // Each step of the upload appears in order in the bytes the shell received: the tr command,
    // the file itself, the size check, then the submission.
    EXPECT_EQ(shell.ReceivedBytes, "tr 12070301.out -b " + Announced(file).toLatin1() + "\r" + file +
                                       "ls 12070301.out\r\ntx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n");
    const sim::SimUpload* stored = shell.Uploads.Find(name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Text.toLatin1(), file.left(file.size() - 2)) << "the transceiver holds the n characters announced";
    EXPECT_EQ(shell.Uploads.Submitted, QStringList{name});
    EXPECT_EQ(Read("OUT.IDX"), "12070301.out;4712345;112;Telex 7 Bit;12-07-03;09:05; " + Announced(file).toLatin1() +
                                   ";<None>;Initiated;0;0;0;0;03;07;09;05;Agent;;;Report\r\n");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(UploadOverPty, ALongMessageArrivesWholeThoughTheLineIsSlowerThanTheWrites) {
    // 30000 characters, so the pseudo-terminal has to drain the upload across many writes.
    const QString name = Send("4712345", QString("0123456789").repeated(3000));
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 1; }));
    const QByteArray file = File(name);
    ASSERT_NE(shell.Uploads.Find(name), nullptr);
    EXPECT_EQ(shell.Uploads.Find(name)->Text.toLatin1(), file.chopped(2));
    EXPECT_EQ(Status(name), "Initiated");
    EXPECT_TRUE(port.Serial.PortOpen());
}

TEST_F(UploadOverPty, EveryGroupOfASendIsCheckedAndSubmittedOnce) {
    const QString first = Send("4712345", kLongText, 1);
    const QString second = Send("4799999", "Short note", 0);
    // Both checks are already queued because Send runs no part of the link.
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 2);
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 2; }));
    EXPECT_EQ(shell.Uploads.Submitted, (QStringList{first, second}));
    EXPECT_EQ(Status(first), "Initiated");
    EXPECT_EQ(Status(second), "Initiated");
    EXPECT_EQ(shell.Uploads.Find(second)->Text.toLatin1(), File(second).chopped(2));
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(UploadOverPty, AnUploadThatArrivesDamagedIsDeletedAndNeverSubmitted) {
    // The transceiver lists a size other than the one sent.
    shell.ExtraCommands.append({"ls ", true, [](sim::SimShell& s, const QString& line) {
                                    return "Directory of x" + s.LineEnd + line.mid(3) + " : 3 bytes" + s.LineEnd;
                                }});
    const QString name = Send("4712345", kLongText);
    // The wait ends on the delete command the check sends for the damaged file.
    ASSERT_TRUE(RunUntil([&] { return Idle() && !shell.Received.isEmpty() && shell.Received.last().startsWith("delete"); }));
    EXPECT_TRUE(shell.Uploads.Submitted.isEmpty());
    EXPECT_EQ(shell.Uploads.Find(name), nullptr) << "deleted on the transceiver";
    EXPECT_EQ(Status(name), "Failed");
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"Error: The message '12070301.out' was possibly sent with errors."});
}

struct CutCase {
    const char* name;
    std::function<void(sim::SimShell&)> cut;
    bool stored;  // the whole file reached the transceiver
    // Its submission went out before the time-out told that the link was gone: whether the
    // transceiver took it is not known, so the message is not marked failed but may have been sent.
    bool submissionWentOut;
};

class LinkCut : public UploadOverPty, public ::testing::WithParamInterface<CutCase> {};

// The "ls" listing as the shell gives it, then the link is gone.
QString ListThenGoSilent(sim::SimShell& s, const QString& line) {
    QString body;
    // The reply is borrowed from the shell's own "ls " command, so the listing is correct and the
    // check passes.
    for (const sim::SimCommand& c : sim::SimUploadCommands())
        if (c.Text == "ls ") body = c.Reply(s, line);
    // Muting only after the listing leaves the submission that follows unanswered.
    s.Mute = true;
    return body;
}

TEST_P(LinkCut, NoCutFileIsSubmittedAndAMessageNotSubmittedIsMarkedFailed) {
    const CutCase& c = GetParam();
    // The cut is set up before sending, so it strikes at its moment during the first upload.
    c.cut(shell);
    const QString name = Send("4712345", kLongText);
    // The wait lasts until the session sees the link as gone, which is when the time-out has
    // decided the message's status.
    ASSERT_TRUE(RunUntil([&] { return Idle() && !f.gSession.MesConnected(); }));
    EXPECT_TRUE(shell.Uploads.Submitted.isEmpty());
    EXPECT_EQ(shell.Uploads.Find(name) != nullptr, c.stored);
    const QString status = c.submissionWentOut ? "Initiated" : "Failed";
    EXPECT_EQ(Status(name), status);
    EXPECT_EQ(test::DrainErrorQueue(f),
              QStringList{c.submissionWentOut
                              ? "The PC lost the connection to the mobile before the mobile answered the submission "
                                "of the message '" + name + "'. The message may have been sent: Sent Items shows "
                                "what the mobile reports of it. Look there before sending it again."
                              : "The PC has lost connection to the mobile. Due to this the message might not have "
                                "been sent."});

    // The link comes back: nothing of the failed message is left to go out.
    shell.Mute = false;
    shell.ExtraCommands.clear();
    // A status command makes the link talk to the now unmuted shell, so it can report itself
    // connected again.
    QueueCommand(link, "st -l", true, false);
    ASSERT_TRUE(RunUntil([&] { return Idle() && f.gSession.MesConnected(); }));
    EXPECT_TRUE(shell.Uploads.Submitted.isEmpty());
    // A reconnect leaves the status as it was and submits nothing.
    EXPECT_EQ(Status(name), status);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LinkCut,
    ::testing::Values(CutCase{"BeforeTheEcho", [](sim::SimShell& s) { s.Mute = true; }, false, false},
                      CutCase{"MidStream", [](sim::SimShell& s) { s.CutUploadAfter = 150; }, false, false},
                      CutCase{"BeforeTheListing",
                              [](sim::SimShell& s) {
                                  s.ExtraCommands.append({"ls ", true, [](sim::SimShell& sh, const QString&) {
                                                              // A cut after 0 characters means the check's reply
                                                              // never arrives.
                                                              sh.CutNextReplyAfter = 0;
                                                              return QString();
                                                          }});
                              },
                              true, false},
                      CutCase{"BeforeTheSubmission",
                              [](sim::SimShell& s) { s.ExtraCommands.append({"ls ", true, ListThenGoSilent}); }, true,
                              true}),
    tidepost::test::ByName());

TEST_F(UploadOverPty, PrinterTextGoesOutExactlyForThePrinterFileOnly) {
    // In raw mode the text goes out exactly as given; its 10 bytes match the "-b 10" of the
    // command queued next.
    link.Transfer.RawTransferMode = true;
    link.Transfer.RawTransferText = "Page one\r\n";
    QueueCommand(link, "tr tideprnt.txt -b 10", true, false);
    QueueCommand(link, "print tideprnt.txt -d", true, false);
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Printed.size() == 1; }));
    EXPECT_EQ(shell.ReceivedBytes, "tr tideprnt.txt -b 10\rPage one\r\nprint tideprnt.txt -d\r\n");
    EXPECT_EQ(shell.Printed, QStringList{"Page one\r\n"});
    // The mode is switched off again once the printer transfer is done.
    EXPECT_FALSE(link.Transfer.RawTransferMode);
    EXPECT_TRUE(window.Calls.contains("ShowWaitForm"));
    EXPECT_EQ(window.Calls.last(), "UnloadWaitForm") << "the print command's answer closes the wait window";
}

}  // namespace
