#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/SettleWrites.h"

#include "foundation/AppSettings.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

const QString kRefused = "Printer error: Destination \"Office\" is not accepting jobs";

// A 560 whose received messages are printed on the PC as they come in, with the real serial
// adapter on a pseudo-terminal and the simulated transceiver, holding two messages, at its other
// side. The PC's print system does not answer until the test says so.
class InboxPrintOverPty : public ::testing::Test, public test::LinkOnPtyWithFakeWindow {
protected:
    void SetUp() override {
        for (const int number : {4, 9}) {
            sim::SimMessage message;
            message.Number = number;
            message.Received = QDateTime(QDate(2024, 5, 6), QTime(7, number), Qt::UTC);
            message.Body = QString("Message %1\r\nfrom the sea.").arg(number);
            ASSERT_TRUE(shell.Inbox.Add(message));
        }
        ReplyInPieces(16);
        const QString inbox = platform.DataFolder() + "/Inbox";
        QDir().mkpath(inbox);
        f.gInboxDir = inbox;
        f.gSession.SetProductType(4);
        SaveAppSetting(f, f.gProductName, "Settings", "PrintIncomingMsg", "1");
        RegisterMessageHandlers(messages);
        // The store folders' owners read them, as at the start.
        LoadStoreFolders(messages);
        test::SettleWrites(f.Writes);
        platform.Printer.Silent = true;
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
    }

    // One download cycle, until the queue has run empty and the dialogue is idle.
    bool RunCycle() {
        QueueCommand(link, "ls IN.*", false, false);
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                // A stored message is printed, and its delete queued, once the disk holds it.
                return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 &&
                       !InboxStoresPending(link);
            },
            10000);
    }
    QStringList PrintErrors() { return test::DrainErrorQueue(f).filter("(Print_Fetched_File)"); }

    Messages messages{f, link};
};

// Both messages are fetched, stored and deleted, the next command going out after each print,
// while the print system has answered neither job.
TEST_F(InboxPrintOverPty, APrintSystemThatDoesNotAnswerHoldsUpNoCommand) {
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(shell.Received.mid(shell.Received.indexOf("ty IN.004 -b -k")),
              (QStringList{"ty IN.004 -b -k", "ty IN.009 -b -k", "delete IN.004", "delete IN.009"}));
    EXPECT_TRUE(shell.Inbox.Messages.isEmpty());
    EXPECT_EQ(platform.Printer.Handed, 2);
    EXPECT_EQ(platform.Printer.Waiting(), 2);
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
    EXPECT_TRUE(PrintErrors().isEmpty()) << "nothing is said before the print system has answered";

    // It takes both jobs at last: nothing to tell.
    platform.Printer.Answer();
    ASSERT_EQ(platform.Printer.Jobs.size(), 2);
    EXPECT_EQ(platform.Printer.Jobs[0], (QStringList{"", "Message 4", "from the sea."}));
    EXPECT_TRUE(PrintErrors().isEmpty());
}

// Jobs the print system refuses after the dialogue has gone on are told (the same text twice
// waits as one box); none of them counts as printed.
TEST_F(InboxPrintOverPty, JobsThePrintSystemRefusesLaterAreTold) {
    ASSERT_TRUE(RunCycle());
    ASSERT_EQ(platform.Printer.Waiting(), 2);
    platform.Printer.Failure = {kErrPrinter, kRefused};
    platform.Printer.Answer();
    EXPECT_EQ(PrintErrors(), QStringList{"(Print_Fetched_File) Error '482': " + kRefused +
                                         ".\r\nDue to this error, the EGC message might not be sent to the printer."});
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
}

}  // namespace
