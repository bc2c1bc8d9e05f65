#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/SettingKeys.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "messages/OutboxFixture.h"
#include "messages/OutboxRecovery.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using OutboxRecovery = OutboxFixture;

QByteArray Cleared(const QByteArray& line, const QByteArray& oldStatus, const QByteArray& newStatus) {
    QByteArray changed = line;
    return changed.replace(";" + oldStatus + ";0;", ";" + newStatus + ";0;");
}

const QByteArray kUnreferenced1 = SubmissionLine("12070301.out", "102", "<None>", "Initiated");
const QByteArray kUnreferenced2 = SubmissionLine("12070302.out", "102", "<None>", "Initiated");
const QByteArray kSending = SubmissionLine("12070303.out", "102", "OUT.021", "Sending");
const QByteArray kSendingNoRef = SubmissionLine("12070304.out", "102", "", "Sending");
const QByteArray kConfReq = SubmissionLine("12070305.out", "102", "LES.77", "ConfReq");
const QByteArray kDelivered = SubmissionLine("12070306.out", "102", "LES.78", "Delivered");
const QByteArray kAlert = DistressLine("Sending");

TEST_F(OutboxRecovery, AtStartUpSubmissionsWithoutReferenceArePcCleared) {
    Write("OUT.IDX", Lines({kUnreferenced1, kSending, kAlert, kUnreferenced2, kSendingNoRef}));
    ClearOutboxAtStartUp(m);
    EXPECT_EQ(Read("OUT.IDX"), Lines({Cleared(kUnreferenced1, "Initiated", "PC Cleared"), kSending, kAlert,
                                      Cleared(kUnreferenced2, "Initiated", "PC Cleared"), kSendingNoRef}))
        << "the others stay byte for byte, also the Sending line without a reference";
    EXPECT_EQ(Entries(), QStringList{"OUT.IDX"});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(OutboxRecovery, AtStartUpWithoutThemOnlySendingLinesWithoutReferenceAre) {
    Write("OUT.IDX", Lines({kSending, kSendingNoRef, kAlert, kConfReq}));
    ClearOutboxAtStartUp(m);
    EXPECT_EQ(Read("OUT.IDX"), Lines({kSending, Cleared(kSendingNoRef, "Sending", "PC Cleared"), kAlert, kConfReq}));
}

// The program's restart does not stop the transceiver: a waiting line whose submission went out
// (the last one that did is noted beside the log) keeps waiting for the transceiver's reports;
// only those behind it, which never went out, are ended by the restart.
TEST_F(OutboxRecovery, AtStartUpSubmissionsThatWentOutKeepWaiting) {
    const QByteArray third = SubmissionLine("12070307.out", "102", "<None>", "Initiated");
    const QByteArray log = Lines({kUnreferenced1, kSending, kUnreferenced2, third});
    const QByteArray none = Lines({kUnreferenced1, kSending, Cleared(kUnreferenced2, "Initiated", "PC Cleared"),
                                   Cleared(third, "Initiated", "PC Cleared")});
    const struct {
        const char* name;
        QString lastSubmission;
        QByteArray log, after;
    } cases[] = {
        {"the last one that went out", "12070301.out", log, none},
        {"one of a file named twice: the later line",
         "12070307.out", Lines({third, kUnreferenced1, third, kUnreferenced2}),
         Lines({third, kUnreferenced1, third, Cleared(kUnreferenced2, "Initiated", "PC Cleared")})},
        {"all of them went out", "12070307.out", log, log},
        {"one the log does not hold: none is known to have gone out", "12070399.out", log,
         Lines({Cleared(kUnreferenced1, "Initiated", "PC Cleared"), kSending,
                Cleared(kUnreferenced2, "Initiated", "PC Cleared"), Cleared(third, "Initiated", "PC Cleared")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        Write("OUT.IDX", c.log);
        Write("Tidepost.submission", c.lastSubmission.toLatin1() + "\r\n");
        ClearOutboxAtStartUp(m);
        EXPECT_EQ(Read("OUT.IDX"), c.after);
    }
}

// The note lies beside the log in the data folder every account shares; one an earlier version
// kept in the account's settings counts only where the folder holds none.
TEST_F(OutboxRecovery, TheNoteBesideTheLogIsTheOneThatCounts) {
    const QByteArray log = Lines({kUnreferenced1, kUnreferenced2});
    const QByteArray firstWent = Lines({kUnreferenced1, Cleared(kUnreferenced2, "Initiated", "PC Cleared")});
    const struct {
        const char* name;
        QByteArray note;  // none: no file
        QString setting;
        QByteArray after;
    } cases[] = {
        {"the note beside the log, whatever this account's setting says", "12070301.out\r\n", "12070302.out",
         firstWent},
        {"a note without its line end", "12070301.out", "", firstWent},
        {"no note beside the log: the setting an earlier version kept", {}, "12070301.out", firstWent},
        {"neither: none is known to have gone out", {}, "",
         Lines({Cleared(kUnreferenced1, "Initiated", "PC Cleared"), Cleared(kUnreferenced2, "Initiated", "PC Cleared")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        QFile::remove(outbox + "/Tidepost.submission");
        if (!c.note.isNull()) Write("Tidepost.submission", c.note);
        ASSERT_TRUE(StoreSetting(f, kLastSubmission, c.setting));
        Write("OUT.IDX", log);  // the folder read again, as at a start
        ClearOutboxAtStartUp(m);
        EXPECT_EQ(Read("OUT.IDX"), c.after);
    }
}

// A message to the rescue services goes to the transceiver before its line or note can be on the
// disk: whatever the note says, the start never marks it "PC Cleared".
TEST_F(OutboxRecovery, AtStartUpADistressMessageIsNeverPcCleared) {
    const QByteArray distress = SubmissionLine("12070302.out", "102", "<None>", "Initiated", "SEARCH & RESCUE");
    const QByteArray later = SubmissionLine("12070303.out", "102", "<None>", "Initiated");
    for (const QByteArray& note : {QByteArray("12070301.out\r\n"), QByteArray("12070399.out\r\n")}) {
        SCOPED_TRACE(note.toStdString());
        m.OutBoxInstance.reset();
        Write("OUT.IDX", Lines({kUnreferenced1, distress, later}));
        Write("Tidepost.submission", note);
        ClearOutboxAtStartUp(m);
        const QByteArray first =
            note.startsWith("12070301") ? kUnreferenced1 : Cleared(kUnreferenced1, "Initiated", "PC Cleared");
        EXPECT_EQ(Read("OUT.IDX"), Lines({first, distress, Cleared(later, "Initiated", "PC Cleared")}));
    }
}

// An upload the last run left in the transceiver's memory without submitting it (a cut between
// its upload and its submission, a send called off) is deleted there at the start: the list beside
// the log names it, and its line was never submitted. One that may have been submitted (its line
// still waits for the transceiver's reports) is only dropped from the list. A listed name stays
// listed, and given to no new sent item, until the transceiver has answered its delete.
TEST_F(OutboxRecovery, AtStartUpUploadsNeverSubmittedAreDeletedInTheTransceiver) {
    const QByteArray failed = SubmissionLine("12070301.out", "102", "<None>", "Failed");
    const struct {
        const char* name;
        QByteArray log;
        QByteArray note;  // none: no file
        bool deleted;
    } cases[] = {
        {"its line left Initiated behind the last submission noted: now PC Cleared", Lines({kUnreferenced1}), {}, true},
        {"no line of it: taken back, or never logged", {}, {}, true},
        {"its line failed before its submission", Lines({failed}), {}, true},
        {"its line PC Cleared by an earlier start", Lines({Cleared(kUnreferenced1, "Initiated", "PC Cleared")}), {},
         true},
        {"its submission noted as going out: it may have been submitted", Lines({kUnreferenced1}), "12070301.out\r\n",
         false},
        {"the transceiver reports it", Lines({SubmissionLine("12070301.out", "102", "OUT.021", "Sending")}), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        link.Dialogue.CommandQueue.clear();
        QFile::remove(outbox + "/Tidepost.submission");
        if (!c.note.isNull()) Write("Tidepost.submission", c.note);
        Write("Tidepost.uploads", "12070301.out\r\n");
        Write("OUT.IDX", c.log);
        ClearOutboxAtStartUp(m);
        SettleWrites(f.Writes);
        if (!c.deleted) {
            EXPECT_EQ(link.Dialogue.CommandQueue, "");
            EXPECT_FALSE(Entries().contains("Tidepost.uploads")) << "the list names nothing any more";
            continue;
        }
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete 12070301.out\r\n");
        EXPECT_EQ(Read("Tidepost.uploads"), "12070301.out\r\n") << "listed until the transceiver answers";
        EXPECT_TRUE(Store().HasFile("12070301.out")) << "its name is no new sent item's meanwhile";
        Dispatch("delete 12070301.out\r\ncan0:/$ ");
        EXPECT_FALSE(Entries().contains("Tidepost.uploads"));
        EXPECT_FALSE(Store().HasFile("12070301.out")) << "its name is free again";
    }
}

TEST_F(OutboxRecovery, AtStartUpASettledLogIsNotRewritten) {
    const QByteArray log = kSending + "\n" + kAlert + "\n\n" + kDelivered;  // LF lines, no final line end
    Write("OUT.IDX", log);
    ClearOutboxAtStartUp(m);
    EXPECT_EQ(Read("OUT.IDX"), log);
    EXPECT_EQ(grid.Rows(), 1) << "nor the grid reloaded";
}

TEST_F(OutboxRecovery, AtStartUpAnOpenLinkIsClosed) {
    Write("OUT.IDX", {});
    ClearOutboxAtStartUp(m);
    EXPECT_EQ(platform.Serial.CloseCount, 0) << "nothing open, nothing closed";
    EXPECT_EQ(platform.Socket.CloseCount, 0);

    ASSERT_EQ(platform.Serial.Open(), ISerialControl::OpenOk);
    platform.Socket.State = ISocketControl::Connected;
    ClearOutboxAtStartUp(m);
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Socket.State, ISocketControl::Closed);
}

TEST_F(OutboxRecovery, AfterARestartUnfinishedSubmissionsAreMesCleared) {
    views.Shown = 2;  // the sent-items view is on screen
    const QByteArray queued = SubmissionLine("12070307.out", "102", "<None>", "Initiated");
    Write("OUT.IDX", Lines({kUnreferenced1, kSending, kAlert, kConfReq, kDelivered, queued, kSendingNoRef}));
    link.Dialogue.CommandQueue = "tr 12070307.out -b 12\r\nls 12070307.out\r\ntx 12070307.out -c 102 -t 0 -l 0\n";

    Dispatch("st -l\r\nStarting application program.\r\ncan0:/$ ");

    EXPECT_EQ(Read("OUT.IDX"),
              Lines({Cleared(kUnreferenced1, "Initiated", "MES Cleared"), Cleared(kSending, "Sending", "MES Cleared"),
                     kAlert, Cleared(kConfReq, "ConfReq", "MES Cleared"), kDelivered, queued,
                     Cleared(kSendingNoRef, "Sending", "MES Cleared")}))
        << "distress alerts and submissions still queued stay as they were";
    EXPECT_EQ(Entries(), QStringList{"OUT.IDX"});
    EXPECT_EQ(grid.Rows(), 8) << "the view on screen is reloaded";

    // A repeated restart finds nothing left to clear and leaves the log alone.
    const QByteArray after = Read("OUT.IDX");
    grid.SetRows(1);
    Dispatch("st -l\r\nSTARTING APPLICATION PROGRAM.\r\ncan0:/$ ");
    EXPECT_EQ(Read("OUT.IDX"), after);
    EXPECT_EQ(grid.Rows(), 1);
}

TEST(SubmissionQueued, FindsTheTxLineOfTheFile) {
    const QString queue = "tr 12070307.out -b 12\r\nls 12070308.out\r\n  tx 12070309.out -c 102\nst -l\r\ntx 12070310.out\n";
    EXPECT_FALSE(IsSubmissionQueued(queue, u"12070307.out")) << "an upload is no submission";
    EXPECT_FALSE(IsSubmissionQueued(queue, u"12070308.out"));
    EXPECT_TRUE(IsSubmissionQueued(queue, u"12070309.out"));
    EXPECT_TRUE(IsSubmissionQueued(queue, u"12070310.out"));
    EXPECT_FALSE(IsSubmissionQueued(queue, u"12070310"));
    EXPECT_FALSE(IsSubmissionQueued(queue, u""));
}

// The engine with the real serial adapter on a pseudo-terminal and the simulated transceiver on
// its other side, which restarts before the next status list.
struct OutboxRecoveryOverPty : ::testing::Test, LinkOnPtyWithFakeWindow {};

TEST_F(OutboxRecoveryOverPty, TheSimulatorsRestartClearsTheSendingLine) {
    const QString outbox = platform.DataFolder() + "/sent items/";
    ASSERT_TRUE(QDir().mkpath(outbox));
    f.gOutboxDir = outbox;
    Messages messages(f, link);
    RegisterMessageHandlers(messages);
    const QByteArray log = Lines({kSending, kAlert});
    {
        QFile file(outbox + "OUT.IDX");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(log);
    }
    ASSERT_NO_FATAL_FAILURE(OpenPort());

    QueueCommand(link, "st -l", true, false);
    const auto answered = [&](qsizetype commands) {
        return QTest::qWaitFor(
            [&] {
                Timer1_Timer(link);
                return shell.Received.size() >= commands && link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0;
            },
            10000);
    };
    ASSERT_TRUE(answered(1));
    QFile file(outbox + "OUT.IDX");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), log);
    file.close();

    shell.RestartPending = true;
    QueueCommand(link, "st -l", true, false);
    ASSERT_TRUE(answered(2));
    SettleWrites(f.Writes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Lines({Cleared(kSending, "Sending", "MES Cleared"), kAlert}));
}

}  // namespace
