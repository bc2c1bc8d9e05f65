#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/SettleWrites.h"

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "sim/SimShell.h"
#include "support/ClockDrivenTimers.h"
#include "support/LinkOnPty.h"

using namespace tidepost;

namespace {

// The program with the simulated transceiver on a pseudo-terminal, three messages waiting there,
// is told to end (a termination signal: the exit without a question) while it fetches the first.
// The manual clock moves only where the test moves it; the download's watchdog is the main
// window's own timer, kept to that clock.
class ExitDuringDownloadOverPty : public ::testing::Test, public test::LinkOnPty {
protected:
    void SetUp() override {
        for (const int number : {1, 2, 3}) {
            sim::SimMessage message;
            message.Number = number;
            message.Reference = 500 + number;
            message.Received = QDateTime(QDate(2024, 5, 6), QTime(7, number), Qt::UTC);
            message.Body = QString("Message %1 from the sea.").arg(number);
            ASSERT_TRUE(shell.Inbox.Add(message));
        }
        ReadIniFile(f);
        f.gInboxDir = platform.DataFolder() + "/Inbox";
        QDir().mkpath(f.gInboxDir);
        RegisterMessageHandlers(messages);
        // The store folders are read as at the start.
        LoadStoreFolders(messages);
        test::SettleWrites(f.Writes);
        form.LeaveEventLoop = [] {};
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        QueueCommand(link, "st -l", true, false);
        ASSERT_TRUE(RunEngineUntil([&] { return LinkIdle(); }));
        ASSERT_TRUE(f.gSession.MesConnected());
        // A slow line, on which a reply may keep quiet for minutes: the download's minute can run
        // out while the reply to a delete is on its way.
        link.Dialogue.CommandTimeOut = 600;
    }
    ~ExitDuringDownloadOverPty() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Runs the engine's ticks (and the busy wait's, as its timer would) until `done` holds or the
    // program has ended.
    bool RunEngineUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                if (form.ProgramEnded()) return true;
                form.Timer1_Timer();
                if (link.Dialogue.ClosingDown) form.CloseDownTimer_Timer();
                return form.ProgramEnded() || done();
            },
            10000);
    }
    bool LinkIdle() const { return link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0; }
    QStringList SentSince(const QString& line) const { return shell.Received.mid(shell.Received.indexOf(line)); }

    LinkUi linkUi{link};
    Messages messages{f, link};
    MainForm form{f, linkUi, &messages};
};

// The polls queued before the end are not sent, the three messages are fetched and stored, each
// is deleted on the transceiver, and the program ends with the last delete's reply, even though
// the download's minute runs out while its deletes still wait.
TEST_F(ExitDuringDownloadOverPty, TheProgramEndsWithTheLastDeletesReply) {
    test::ClockDrivenTimers timers(platform.Clock, {form.findChild<QTimer*>("MessageTimer")});
    QueueCommand(link, "ls IN.*", false, false);
    ASSERT_TRUE(RunEngineUntil([&] { return IsCommandQueued(link, "ty IN.003"); }));
    form.Timer2_Timer();  // the ten-second poll comes before the end is asked for
    ASSERT_TRUE(RunEngineUntil([&] { return shell.Received.contains("ty IN.001 -b -k"); }));

    form.CloseWithoutQuestion();
    ASSERT_FALSE(form.ProgramEnded()) << "the end waits for the download";
    // The third message stored, its delete queued behind the other two.
    ASSERT_TRUE(RunEngineUntil([&] { return IsCommandQueued(link, "delete IN.003"); }));
    EXPECT_FALSE(form.ProgramEnded());
    timers.AdvanceMs(60'000);  // the download's minute is over
    ASSERT_TRUE(RunEngineUntil([] { return false; }));

    EXPECT_TRUE(form.ProgramEnded());
    EXPECT_EQ(SentSince("ty IN.001 -b -k"), (QStringList{"ty IN.001 -b -k", "ty IN.002 -b -k", "ty IN.003 -b -k",
                                                         "delete IN.001", "delete IN.002", "delete IN.003"}));
    EXPECT_TRUE(shell.Inbox.Messages.isEmpty()) << "nothing is left to be fetched again";
    EXPECT_EQ(QDir(f.gInboxDir).entryList(QDir::Files).size(), 4) << "three messages and the index";
    EXPECT_FALSE(port.Serial.PortOpen());
}

}  // namespace
