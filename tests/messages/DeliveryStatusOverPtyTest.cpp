/*
 * Runs the delivery-status path end to end over a pseudo-terminal to a simulator shell. Commands
 * are queued on the link, and its timer is driven until the dialogue is idle. INFO entries added
 * to the shell's status list then change lines of OUT.IDX. Each test writes the log directly,
 * makes SentItems reload it, and compares the whole file, so the unrelated kOther line and every
 * field that should stay are checked byte for byte.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/OutboxOverPtyFixture.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "sim/SimShell.h"

using namespace tidepost;

namespace {

// The transceiver's reports on a submission and a distress alert, read from the simulator's
// status list over a pseudo-terminal, move the outbox log's lines; every other byte stays.
class DeliveryStatusOverPty : public test::OutboxOverPty {
protected:
    void SetUp() override {
        PrepareOutbox();
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        // A first status run comes before any test, so the link already knows the shell's line end
        // and prompt.
        ASSERT_TRUE(Run("st -l"));  // learns the shell's line end and prompt
    }

    // Queues the command with the flags true and false. It drives Timer1_Timer on every poll and
    // is done once the queue is empty and DialogueState is 0. It returns false if that has not
    // happened within 10 seconds.
    bool Run(const QString& command) {
        QueueCommand(link, command, true, false);
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0;
            },
            10000);
    }
    // The log written behind its owner's back: the owner reads it again, as at a start.
    void WriteLog(const QByteArray& bytes) {
        {
            // The inner scope closes the file before the writes are settled and the log is
            // reloaded.
            QFile file(outbox + "OUT.IDX");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        test::SettleWrites(f.Writes);
        // Settling on both sides of the reload means no queued write of the old log lands after
        // the new bytes.
        messages.SentItems.Reload();
        test::SettleWrites(f.Writes);
    }
};

// A delivered line with another file and reference, which no report in these tests may change.
const QByteArray kOther = "AB000001.TXT;Telex 123;112;Telex;10-12-26;08:00; 40;777;Delivered;0;0;0;0;;;;Bob;;;Bob\r\n";

// Counting from zero, the reference is field 7, the status field 8 and the confirmation flag field
// 9, so the tests vary only those fields.
QByteArray Submission(const QByteArray& reference, const QByteArray& status, const QByteArray& confirmation = "0") {
    return "AB123456.TXT;ops@ship.example;112;Email;10-12-26;09:05; 250;" + reference + ";" + status + ";" +
           confirmation + ";0;0;0;;;;Ops;;;Ops\r\n";
}

TEST_F(DeliveryStatusOverPty, SubmissionIsFollowedToItsConfirmation) {
    // Runs the same sequence once without a confirmation request and once with one.
    for (const QByteArray confirmation : {"0", "1"}) {
        SCOPED_TRACE(confirmation.toStdString());
        WriteLog(kOther + Submission("<None>", "Initiated", confirmation));
        shell.AddInfo("82", "Message transfer started. File OUT.021");
        ASSERT_TRUE(Run("st -l"));
        // INFO 82 gives the waiting line the transceiver file OUT.021 and the status Sending.
        EXPECT_EQ(Read("OUT.IDX").toStdString(), QByteArray(kOther + Submission("OUT.021", "Sending", confirmation)).toStdString());

        shell.AddInfo("81", "Message delivered.\r\nReference number 4711\r\nLES 112 File OUT.021");
        ASSERT_TRUE(Run("st -l"));
        const QByteArray delivered = confirmation == "1" ? "ConfReq" : "Delivered";
        // INFO 81 swaps the file name for reference 4711. The status becomes ConfReq or Delivered,
        // depending on the line's confirmation flag.
        EXPECT_EQ(Read("OUT.IDX").toStdString(), QByteArray(kOther + Submission("4711", delivered, confirmation)).toStdString());

        shell.AddInfo("141", "Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.021");
        ASSERT_TRUE(Run("st -l"));
        EXPECT_EQ(Read("OUT.IDX").toStdString(), QByteArray(kOther + Submission("4711", "Conf.OK", confirmation)).toStdString());

        shell.AddInfo("140", "Delivery failed.\r\nReference number 4711\r\nLES 112 File OUT.021 failure code: 12");
        ASSERT_TRUE(Run("st -l"));
        // The failure code from the INFO 140 text is quoted inside the status.
        EXPECT_EQ(Read("OUT.IDX").toStdString(), QByteArray(kOther + Submission("4711", "Failed. Error code: '12'", confirmation)).toStdString());
    }
}

// The link is connected and the SOLAS type is set before the alert, which makes logging the line
// wait for the generator settings.
TEST_F(DeliveryStatusOverPty, DistressAlertIsLoggedAfterTheGeneratorSettingsAndConfirmed) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetSolasType(2);
    WriteLog(kOther);
    shell.AddInfo("22", "Distress alert being sent");
    ASSERT_TRUE(Run("st -l"));  // the alert's line waits for "se -g", which this run also sends
    EXPECT_TRUE(shell.Received.contains("se -g"));
    const QString log = QString::fromLatin1(Read("OUT.IDX"));
    ASSERT_TRUE(log.startsWith(QString::fromLatin1(kOther)));
    const QString line = log.mid(kOther.size());
    EXPECT_TRUE(line.startsWith("-;MRCC;Auto;Distress Alert;")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(";-;-;Sending;0;0;0;0;0;0;0;0;SEARCH & RESCUE;;;SEARCH & RESCUE\r\n")) << line.toStdString();
    // The alert also writes a file named "-" that holds its text.
    EXPECT_EQ(Read("-"), "Distress Alert");

    shell.AddInfo("21", "Distress alert acknowledged");
    ASSERT_TRUE(Run("st -l"));
    QString confirmed = line;
    // INFO 21 changes only the status field of the alert's line.
    confirmed.replace(";Sending;", ";Conf.Ok;");
    EXPECT_EQ(QString::fromLatin1(Read("OUT.IDX")), QString::fromLatin1(kOther) + confirmed);
}

}  // namespace
