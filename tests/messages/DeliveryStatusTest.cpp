/*
 * Tests the handlers that apply the transceiver's INFO reports to the outbox log OUT.IDX. Walk
 * builds a status-list reply and hands it to CInfo::CheckInfos, so no terminal is involved. A
 * report is matched to a log line by transceiver file, LES and reference, and falls back to the
 * first waiting line. A report never lands on a message whose submission is still queued. Distress
 * alerts and the INFO 552 count are covered too. A change the log cannot take waits in the outbox
 * object and is written by a later report, by the minute retry or at the exit. If it still cannot
 * be written at the exit, it is told and kept in the error log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>

#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "foundation/TimerTick.h"
#include "link/CInfo.h"
#include "link/CommandQueue.h"
#include "messages/DeliveryStatusHandlers.h"
#include "messages/OutboxFixture.h"
#include "support/FailingStaging.h"
#include "support/FakeMobileStatusField.h"
#include "support/FakeNotificationsWindow.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The outbox log moved by the transceiver's INFO reports, walked from real-shaped "st -l" replies.
struct DeliveryStatusTest : OutboxFixture {
    // A status list holding these entries, CR LF after each line, ended by the prompt.
    void Walk(const QStringList& entries) {
        // The reply starts with the echoed command and ends with the prompt, which is set on the
        // dialogue so CheckInfos sees where the reply ends.
        QString reply = "st -l\r\n";
        for (const QString& e : entries) reply += e + "\r\n";
        link.Dialogue.CurrentPrompt = "can0:/$ ";
        CInfo(link).CheckInfos(reply + link.Dialogue.CurrentPrompt);
    }
    // Converting to std::string gives readable diffs when a comparison fails.
    std::string Log() { return Read("OUT.IDX").toStdString(); }
    static std::string L(const QList<QByteArray>& lines) { return Lines(lines).toStdString(); }
    // Sets the tenth field, which these tests use as the confirmation flag, to "1".
    static QByteArray WithConfirmation(QByteArray line) {
        QList<QByteArray> fields = line.split(';');
        fields[9] = "1";
        return fields.join(';');
    }
};

const QString kInfo82 = "INFO 82: Message transfer to LES started. File OUT.021";
// Carries reference 4711, LES 112 and file OUT.021 on separate lines, all of which the handlers
// read.
const QString kInfo81 = "INFO 81: Message delivered to destination.\r\nReference number 4711\r\nLES 112 File OUT.021";

// From the waiting state, INFO 82 sets OUT.021 and Sending, and INFO 81 then finds the line by
// that name and sets 4711 and Delivered.
TEST_F(DeliveryStatusTest, SubmissionMovesFromSendingToDelivered) {
    Write("OUT.IDX", Lines({SubmissionLine("AB000001.TXT", "112", "<None>", "Initiated")}));
    Walk({kInfo82});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending")}));
    Walk({kInfo81});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "4711", "Delivered")}));
}

TEST_F(DeliveryStatusTest, ConfirmationRequestedGivesConfReq) {
    Write("OUT.IDX", Lines({WithConfirmation(SubmissionLine("AB000001.TXT", "112", "<None>", "Initiated"))}));
    // Both reports arrive in one reply and are applied in order, ending at ConfReq because the
    // line's flag is set.
    Walk({kInfo82, kInfo81});
    EXPECT_EQ(Log(), L({WithConfirmation(SubmissionLine("AB000001.TXT", "112", "4711", "ConfReq"))}));
}

// A transceiver file name comes round again: an old line that never heard back still carries it.
// The flag of the line being delivered decides, not the flag of the first line with that name.
TEST_F(DeliveryStatusTest, ConfirmationFlagIsTheChangedLinesOwn) {
    // The older Failed line with the same file name and a set flag stays as it is. The Sending
    // line becomes Delivered from its own flag.
    const QByteArray old = WithConfirmation(SubmissionLine("AB000001.TXT", "112", "OUT.021", "Failed"));
    Write("OUT.IDX", Lines({old, SubmissionLine("AB000002.TXT", "112", "OUT.021", "Sending")}));
    Walk({kInfo81});
    EXPECT_EQ(Log(), L({old, SubmissionLine("AB000002.TXT", "112", "4711", "Delivered")}));
}

// Every Sending line with the reported file changes, each getting its status from its own flag.
TEST_F(DeliveryStatusTest, MixedFlagsAmongSendingLinesEachGetTheirOwnStatus) {
    Write("OUT.IDX", Lines({WithConfirmation(SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending")),
                            SubmissionLine("AB000002.TXT", "112", "OUT.021", "Sending")}));
    Walk({kInfo81});
    EXPECT_EQ(Log(), L({WithConfirmation(SubmissionLine("AB000001.TXT", "112", "4711", "ConfReq")),
                            SubmissionLine("AB000002.TXT", "112", "4711", "Delivered")}));
}

TEST_F(DeliveryStatusTest, Info82TakesOnlyTheFirstWaitingLine) {
    Write("OUT.IDX", Lines({SubmissionLine("AB000001.TXT", "112", "<None>", "Initiated"),
                            SubmissionLine("AB000002.TXT", "112", "<None>", "Initiated")}));
    // The second waiting line keeps <None> until a later INFO 82.
    Walk({kInfo82});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending"),
                            SubmissionLine("AB000002.TXT", "112", "<None>", "Initiated")}));
}

TEST_F(DeliveryStatusTest, Info81ForAnUnknownFileGoesToTheFirstWaitingLine) {
    Write("OUT.IDX", Lines({SubmissionLine("AB000001.TXT", "112", "OUT.007", "Sending"),
                            WithConfirmation(SubmissionLine("AB000002.TXT", "112", "<None>", "Initiated")),
                            SubmissionLine("AB000003.TXT", "112", "<None>", "Initiated")}));
    // OUT.007 does not match the reported OUT.021, so the report goes to the first <None> line.
    // That line gets ConfReq from its flag, and the third line stays waiting.
    Walk({kInfo81});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "OUT.007", "Sending"),
                            WithConfirmation(SubmissionLine("AB000002.TXT", "112", "4711", "ConfReq")),
                            SubmissionLine("AB000003.TXT", "112", "<None>", "Initiated")}));
}

TEST_F(DeliveryStatusTest, Info81WithoutFileAlsoFallsBackToTheFirstWaitingLine) {
    Write("OUT.IDX", Lines({SubmissionLine("AB000001.TXT", "112", "<None>", "Initiated")}));
    // This report has only a reference, with no LES and no file, and still reaches the waiting
    // line.
    Walk({"INFO 81: Message delivered.\r\nReference number 99"});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "99", "Delivered")}));
}

// A report that names no line of its own belongs to a message the transceiver has had: never to
// one whose submission still waits in the command queue, whatever the log says before it.
TEST_F(DeliveryStatusTest, AReportNeverMovesOntoAMessageNotYetSubmitted) {
    // The refused line has status Failed and is never a target.
    const QByteArray refused = SubmissionLine("AB000001.TXT", "112", "TX-Error", "Failed");
    const QByteArray queued = SubmissionLine("AB000002.TXT", "112", "<None>", "Initiated");
    const struct {
        const char* name;
        QString entry;
        QByteArray afterItWentOut;
    } reports[] = {
        {"INFO 82", kInfo82, SubmissionLine("AB000002.TXT", "112", "OUT.021", "Sending")},
        {"INFO 81", "INFO 81: Message delivered.\r\nReference number 4711\r\nLES 112 File OUT.099",
         SubmissionLine("AB000002.TXT", "112", "4711", "Delivered")},
        {"INFO 80", "INFO 80: \x02Transmission failed. File OUT.099\x03",
         SubmissionLine("AB000002.TXT", "112", "OUT.099", "Failed")},
        {"INFO 141", "INFO 141: Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.099",
         SubmissionLine("AB000002.TXT", "112", "4711", "Conf.OK")},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        Write("OUT.IDX", Lines({refused, queued}));
        // The queued line's upload and submission commands for AB000002 are still waiting in the
        // command queue.
        link.Dialogue.CommandQueue = "tr AB000002.TXT -b 12\r\nls AB000002.TXT\r\ntx AB000002.TXT -c 112 -s 0 -t 0 -l 0\n";
        Walk({r.entry});
        EXPECT_EQ(Log(), L({refused, queued}));

        // Taking the first two command lines starts the upload, but the tx line stays queued.
        TakeFirstCommandLine(link);
        TakeFirstCommandLine(link);
        Walk({r.entry});
        EXPECT_EQ(Log(), L({refused, queued})) << "its upload is under way, its submission still queued";

        EXPECT_TRUE(TakeFirstCommandLine(link).startsWith("tx AB000002.TXT "));  // it goes out
        Walk({r.entry});
        // Once tx has left the queue, each report reaches the line it left waiting.
        EXPECT_EQ(Log(), L({refused, r.afterItWentOut}));
    }
}

TEST_F(DeliveryStatusTest, Info80NeedsItsEndMark) {
    const QByteArray log = Lines({SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending")});
    Write("OUT.IDX", log);
    // Without the 0x02 and 0x03 marks around its text, INFO 80 is ignored.
    Walk({"INFO 80: Transmission failed. File OUT.021"});
    EXPECT_EQ(Log(), log.toStdString());
    Walk({"INFO 80: \x02Transmission failed. File OUT.021\x03"});
    EXPECT_EQ(Log(), L({SubmissionLine("AB000001.TXT", "112", "OUT.021", "Failed")}));
}

// INFO 140 quotes the failure code in the status. INFO 141 sets Conf.OK on a line found by
// reference and LES whatever its status, on a line still under the transceiver's file name, or on
// the first waiting line. A different LES (212) leaves the line alone.
TEST_F(DeliveryStatusTest, Info140And141SetTheConfirmationResult) {
    struct Case {
        const char* name;
        QByteArray before;
        QString entry;
        QByteArray after;
    } cases[] = {
        {"failure code", SubmissionLine("A1.TXT", "112", "4711", "ConfReq"),
         "INFO 140: Delivery not confirmed.\r\nReference number 4711\r\nLES 112 File OUT.021 failure code: 12",
         SubmissionLine("A1.TXT", "112", "4711", "Failed. Error code: '12'")},
        {"reference already there, whatever its status", SubmissionLine("A1.TXT", "112", "4711", "Delivered"),
         "INFO 141: Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.021",
         SubmissionLine("A1.TXT", "112", "4711", "Conf.OK")},
        {"another LES keeps its line", SubmissionLine("A1.TXT", "212", "4711", "ConfReq"),
         "INFO 141: Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.021",
         SubmissionLine("A1.TXT", "212", "4711", "ConfReq")},
        {"still under the transceiver's name", SubmissionLine("A1.TXT", "112", "OUT.021", "Sending"),
         "INFO 141: Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.021",
         SubmissionLine("A1.TXT", "112", "4711", "Conf.OK")},
        {"waiting line", SubmissionLine("A1.TXT", "112", "<None>", "Initiated"),
         "INFO 141: Delivery confirmed.\r\nReference number 4711\r\nLES 112 File OUT.099",
         SubmissionLine("A1.TXT", "112", "4711", "Conf.OK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("OUT.IDX", Lines({c.before}));
        Walk({c.entry});
        EXPECT_EQ(Log(), L({c.after}));
    }
}

// With confirmations printed, the printer gets the whole report and the pieces on its first
// line are still read.
TEST_F(DeliveryStatusTest, PrintedConfirmationIsStillReadWhole) {
    // Product type 4 with the PrintMsgConf setting at "1" sends confirmations to the printer.
    f.gSession.SetProductType(4);
    SaveAppSetting(f, f.gProductName, "Settings", "PrintMsgConf", "1");
    Write("OUT.IDX", Lines({SubmissionLine("A1.TXT", "112", "4711", "ConfReq")}));
    Walk({"INFO 141: Reference number 4711\r\nLES 112 File OUT.021"});
    // The log still changes even though the printer took the report.
    EXPECT_EQ(Log(), L({SubmissionLine("A1.TXT", "112", "4711", "Conf.OK")}));
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    // The whole report went out as a single print job.
    EXPECT_TRUE(platform.Printer.LastJob().contains("Reference number 4711"));
}

TEST_F(DeliveryStatusTest, RepeatedConfirmationRequestAnswered) {
    const QByteArray log = Lines({SubmissionLine("A1.TXT", "112", "4711", "ConfReq")});
    Write("OUT.IDX", log);
    // No ConfReq entry is stored for A1.TXT yet, so INFO 130 changes nothing.
    Walk({"INFO 130: Confirmation received"});
    EXPECT_EQ(Log(), log.toStdString());  // no request pending
    SetIniValue(f, "ConfReq", "A1.TXT", false);
    Walk({"INFO 131: Confirmation received"});
    // Once the entry is stored, INFO 131 sets ConfOk, spelled without the dot used by INFO 141,
    // and clears the stored entry.
    EXPECT_EQ(Log(), L({SubmissionLine("A1.TXT", "112", "4711", "ConfOk")}));
    EXPECT_EQ(GetIniValue(f, "ConfReq"), "");
}

TEST_F(DeliveryStatusTest, DistressAlertConfirmedAndFailed) {
    Write("OUT.IDX", Lines({DistressLine("Sending"), DistressLine("Sending")}));
    Walk({"INFO 20: Distress alert failed"});
    // INFO 20 fails only the first Sending alert.
    EXPECT_EQ(Log(), L({DistressLine("Failed"), DistressLine("Sending")}));
    Write("OUT.IDX", Lines({DistressLine("Sending"), DistressLine("Sending")}));
    Walk({"INFO 21: Distress alert acknowledged"});
    // INFO 21 confirms every Sending alert. The two walks together record two outbox button clicks
    // and clear the pending-alert flag.
    EXPECT_EQ(Log(), L({DistressLine("Conf.Ok"), DistressLine("Conf.Ok")}));
    EXPECT_EQ(views.Calls.count("OutboxButton_Click"), 2);
    EXPECT_FALSE(f.gSession.AddDistressAlertToOutbox());
}

TEST_F(DeliveryStatusTest, DistressAlertBeingSentWhileConnectedWaitsForTheGeneratorSettings) {
    struct Case {
        int product;
        int solas;
        QString queued;
    } cases[] = {{3, 0, "se -g\r\n"}, {4, 0, "se -g\r\nse -m ALL_OCEANS\r\n"}, {5, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetMesConnected(true);
        f.gSession.SetProductType(c.product);
        f.gSession.SetSolasType(c.solas);
        Write("OUT.IDX", "");
        Walk({"INFO 22: Distress alert being sent"});
        EXPECT_EQ(link.Dialogue.CommandQueue, c.queued);
        // In every case the pending-alert flag and alert status 1 are set and nothing is logged
        // yet.
        EXPECT_TRUE(f.gSession.AddDistressAlertToOutbox());
        EXPECT_EQ(f.gSession.DistressAlertStatus(), 1);
        EXPECT_EQ(Log(), "");  // the line comes after the generator's reply
    }
}

TEST_F(DeliveryStatusTest, DistressAlertBeingSentWithoutConnectionIsLoggedAtOnce) {
    FakeNotificationsWindow notices;
    link.Windows.NotificationsWindow = &notices;
    f.gSession.SetMesConnected(false);
    Write("OUT.IDX", "");
    Walk({"INFO 22: Distress alert being sent"});
    // Without a connection the alert's line is written at once, along with the "-" file, and no
    // alert is left pending.
    EXPECT_NE(Log().find(";MRCC;Auto;Distress Alert;"), std::string::npos);
    EXPECT_NE(Log().find(";-;-;Sending;"), std::string::npos);
    EXPECT_EQ(Read("-"), "Distress Alert");
    EXPECT_FALSE(f.gSession.AddDistressAlertToOutbox());
    // The notice is hidden exactly once.
    EXPECT_EQ(notices.NoticeHidden, 1);
}

TEST_F(DeliveryStatusTest, ReportWithoutItsPieceGivesTheHandlersBoxAndChangesNothing) {
    const QByteArray log = Lines({SubmissionLine("A1.TXT", "112", "<None>", "Initiated")});
    Write("OUT.IDX", log);
    // Each report lacks what its handler needs: the file for INFO 82, the reference for INFO 81,
    // and LES and file for INFO 141. Each one queues a box naming its handler with error 5, and
    // the log stays unchanged.
    Walk({"INFO 82: Message transfer started", "INFO 81: Delivered, no reference", "INFO 141: Reference number 1"});
    EXPECT_EQ(Log(), log.toStdString());
    const QStringList texts = QueuedTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("(CInfo.HandleInfo82) Error '5': ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("(CInfo.HandleInfo81) Error '5': ")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("(CInfo.HandleInfo140_141) Error '5': ")) << texts[2].toStdString();
}

TEST_F(DeliveryStatusTest, Info80And81BalanceTheInfo552Alarm) {
    FakeMobileStatusField field;
    link.Windows.StatusField = &field;
    Write("OUT.IDX", "");
    // Each INFO 552 raises the count, and each INFO 80 lowers it by one.
    Walk({"INFO 552: Message not sent", "INFO 552: Message not sent", "INFO 552: Message not sent"});
    EXPECT_EQ(link.Notifications.Info552Count, 3);
    Walk({"INFO 80: \x02" "Failed\x03", "INFO 80: \x02" "Failed\x03"});
    EXPECT_EQ(link.Notifications.Info552Count, 1);
    // The field stays at alarm while the count is above zero.
    EXPECT_EQ(field.Paints.last(), StatusFieldColours::Alarm);
    Walk({kInfo81});
    // INFO 81 brings the count to zero and paints the field normal. The second INFO 81 shows that
    // the count does not drop below zero.
    EXPECT_EQ(link.Notifications.Info552Count, 0);
    EXPECT_EQ(field.Paints.last(), StatusFieldColours::Normal);
    Walk({kInfo81});
    EXPECT_EQ(link.Notifications.Info552Count, 0);
}

// The transceiver tells a delivery once. A report the log cannot take (a folder that cannot be
// written, a full disk) waits, in the order the reports came, and reaches the log when it can be
// written again: with the next report, on the minute or at the exit.
TEST_F(DeliveryStatusTest, AReportTheLogCannotTakeWaitsUntilTheLogCanBeWritten) {
    // The new log is staged in OUT.BAK, so a folder there or a failing staged write blocks every
    // write of OUT.IDX.
    const QString staging = outbox + "/OUT.BAK";
    std::optional<test::FailingStaging> full;
    const struct {
        const char* name;
        std::function<bool()> block;  // false: this machine cannot make the fault
        const char* error;
    } faults[] = {
        // A folder where the new log is staged makes every write fail, also for root.
        {"unwritable", [&] { return QFileInfo(staging).isDir() || QDir().mkdir(staging); },
         "(UpdateOutBox) Error '75': Path/File access error.\r\n"},
        // A full disk refuses the new log where it is staged.
        {"full disk",
         [&] {
             // The failing staging is set up only once, and reset lifts it later.
             if (!full) full.emplace(outbox + "/OUT.IDX", ENOSPC, staging);
             return true;
         },
         "(UpdateOutBox) Error '61': Disk full.\r\n"},
    };
    const QByteArray first = SubmissionLine("AB000001.TXT", "112", "<None>", "Initiated");
    const QByteArray second = SubmissionLine("AB000002.TXT", "112", "<None>", "Initiated");
    const QByteArray delivered = SubmissionLine("AB000001.TXT", "112", "4711", "Delivered");
    const struct {
        const char* name;
        std::function<void()> retry;
        QByteArray after;
    } retries[] = {
        {"the next report", [&] { Walk({"INFO 82: Message transfer to LES started. File OUT.022"}); },
         Lines({delivered, SubmissionLine("AB000002.TXT", "112", "OUT.022", "Sending")})},
        {"the minute", [&] { WriteWaitingOutboxChanges(m); }, Lines({delivered, second})},
        {"the exit",
         [&] {
             WriteWaitingOutboxChangesAtExit(m);
             SettleWrites(f.Writes);
             TellWaitingOutboxChangesAtExit(m);
         },
         Lines({delivered, second})},
    };
    const QString waiting = "Waiting to be written to the log of sent items as soon as it can be written again: ";
    for (const auto& fault : faults) {
        for (const auto& retry : retries) {
            SCOPED_TRACE(std::string(fault.name) + ", retried with " + retry.name);
            // A fresh outbox object and no shown boxes, so each fault and retry pair starts clean.
            m.OutBoxInstance.reset();
            platform.Boxes.Shown.clear();
            Write("OUT.IDX", Lines({first, second}));
            ASSERT_TRUE(fault.block());

            bool ticking = false;
            // Each report is handled inside a timer tick, where a failed write must queue its box
            // rather than show it.
            RunTimerTick(f, ticking, [&] { Walk({kInfo82}); });
            SettleWrites(f.Writes);  // the reports come seconds apart
            // Checks before the second report that the fault is still in place.
            ASSERT_TRUE(fault.block());
            RunTimerTick(f, ticking, [&] { Walk({kInfo81}); });
            EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no modal box inside the dialogue";
            EXPECT_EQ(Log(), L({first, second}));
            // One box for the episode: the second report's change joins it while it waits.
            const QStringList texts = QueuedTexts();
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts[0].startsWith(fault.error)) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].endsWith("\r\n" + waiting + "AB000001.TXT (alice@example.org): Sending.\r\n" +
                                          waiting + "AB000001.TXT (alice@example.org): Delivered."))
                << texts[0].toStdString();
            // Only the latest state of the line waits, which is Delivered, not Sending.
            EXPECT_EQ(OutBox().WaitingLines(),
                      std::vector<QByteArray>{SubmissionLine("AB000001.TXT", "112", "4711", "Delivered")});

            // The disk can be written again.
            if (QFileInfo(staging).isDir()) ASSERT_TRUE(QDir().rmdir(staging));
            full.reset();
            // Marks the view as shown and sets the grid to one row before the retry, so the rows
            // counted afterwards come from the refresh that follows the write.
            views.Shown = 2;
            grid.SetRows(1);
            retry.retry();
            SettleWrites(f.Writes);  // shown once written
            views.Shown = 0;
            EXPECT_EQ(Log(), retry.after.toStdString());
            EXPECT_EQ(grid.Rows(), 3) << "the sent-items view shows the status written";
            EXPECT_TRUE(OutBox().WaitingLines().empty());
            EXPECT_TRUE(QueuedTexts().isEmpty());
            EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
            // Neither a staged copy nor a waiting file is left in the outbox folder.
            EXPECT_EQ(Entries(), QStringList{"OUT.IDX"});
            // A change written in time leaves nothing in the error log.
            EXPECT_EQ(ErrorLogText(), "");
        }
    }
}

// At the exit the program tries once more; a change that still cannot be written is told with its
// sent item, and kept in the error log for when nobody is at the screen.
TEST_F(DeliveryStatusTest, AReportStillWaitingAtTheExitIsToldAndLogged) {
    const QString path = outbox + "/OUT.IDX";
    const QString told =
        "(UpdateOutBox) Error '75': Path/File access error.\r\nCould not open the file '" + path +
        "'.\r\nPlease make sure you have write access to this directory and file, and that the file is not opened by "
        "another process.\r\nThe program ends before the log of sent items could take these changes; there the sent "
        "items keep their old status: AB000001.TXT (alice@example.org): Delivered.";
    const struct {
        const char* name;
        bool withoutQuestion;
    } cases[] = {{"the operator closes the program", false}, {"a signal ends it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        platform.Boxes.Shown.clear();
        const QByteArray log = Lines({SubmissionLine("AB000001.TXT", "112", "OUT.021", "Sending")});
        Write("OUT.IDX", log);
        // OUT.BAK is made a folder so that every write of the log fails.
        ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.BAK"));
        // Nor can the change be kept for the next start: a folder stands where its file would.
        ASSERT_TRUE(QDir().mkdir(outbox + "/Tidepost.waiting"));
        bool ticking = false;
        RunTimerTick(f, ticking, [&] { Walk({kInfo81}); });
        // Drains the box queued by the failed write, so the next check sees only what the minute
        // retry adds.
        QueuedTexts();
        WriteWaitingOutboxChanges(m);  // the minute's retry fails quietly
        EXPECT_TRUE(QueuedTexts().isEmpty());

        // ExitWithoutQuestion decides how the unwritten change is told: a modal box when false, a
        // queued text when true.
        f.Windows.ExitWithoutQuestion = c.withoutQuestion;
        WriteWaitingOutboxChangesAtExit(m);
        SettleWrites(f.Writes);  // the exit's wait for the writer
        TellWaitingOutboxChangesAtExit(m);
        f.Windows.ExitWithoutQuestion = false;
        // The log keeps the Sending line, because the Delivered change never reached it.
        EXPECT_EQ(Log(), log.toStdString());
        if (c.withoutQuestion) {
            EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
            EXPECT_EQ(QueuedTexts(), QStringList{told});
        } else {
            ASSERT_EQ(platform.Boxes.Shown.size(), 1);
            EXPECT_EQ(platform.Boxes.Shown[0].text, told);
            EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 75");
            EXPECT_TRUE(QueuedTexts().isEmpty());
        }
        // The error log gets the told text on one line, with its line ends turned into spaces.
        EXPECT_TRUE(ErrorLogText().endsWith(QString(told).replace("\r\n", " ") + "\r\n")) << ErrorLogText().toStdString();
        // Removing the error log and both folders lets the next case start from the same state.
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        QDir().rmdir(outbox + "/OUT.BAK");
        QDir().rmdir(outbox + "/Tidepost.waiting");
    }
}

}  // namespace
