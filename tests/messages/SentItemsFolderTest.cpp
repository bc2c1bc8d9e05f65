#include <QFile>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <functional>
#include <optional>

#include "SendFixture.h"
#include "link/Link.h"
#include "messages/DeliveryStatusHandlers.h"
#include "messages/OneCallSend.h"
#include "messages/OutboxRecovery.h"
#include "messages/SendDialogue.h"
#include "messages/SendResult.h"
#include "messages/LogFolder.h"
#include "messages/cOutBox.h"
#include "support/HeldFlushes.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using test::SettleWrites;

namespace {

// The sent-items folder's owner under the send road, the views and the reports, on real files in
// a temporary data folder: the editor's message and the one-call send to a telex number, the
// folder read once by its owner before each act (as at a start).
class SentItemsOwner : public test::SendTest {
protected:
    SentItemsOwner() {
        f.gSession.SetMessagePriority(0);
        LoadSentItems();
    }

    // The send dialogue's OK as the dialogue calls it; its end, once it comes.
    SendEnd Ok() {
        ended.reset();
        return SendEditorMessage(m, SendingChoices{}, nullptr, [this](SendEnd e) { ended = e; });
    }
    // The one-call send to a telex number; its answer, once it comes.
    void OneCall(const QString& text = "Noon report") {
        answer.reset();
        CTransmission(m).SendMessageToAddress("4712345", 1, 1, "Noon", text, nullptr,
                                              [this](const CTransmission::SendAnswer& a) { answer = a; });
    }
    QString Queue() const { return link.Dialogue.CommandQueue; }
    qsizetype LogLines() { return QString::fromLatin1(Read("OUT.IDX")).split("\r\n", Qt::SkipEmptyParts).size(); }
    bool EditorCleared() const { return editor.Fields[0].isEmpty() && editor.Text.isEmpty(); }

    std::optional<SendEnd> ended;
    std::optional<CTransmission::SendAnswer> answer;
};

// Nothing the window does for a send, a view's delete, a status a report brings or a distress
// alert touches a file of the data folder: the sent items' owner holds the log and the names in
// memory and hands every write to its writer.
TEST_F(SentItemsOwner, TheWindowThreadTouchesNoDataFileForAnyVerb) {
    RegisterDeliveryStatusHandlers(m);
    const struct {
        const char* name;
        std::function<void()> act;
    } acts[] = {
        {"the send dialogue",
         [this] {
             Compose("Agent;Ops;");
             ASSERT_EQ(Ok(), SendEnd::Submitting);
         }},
        {"the one-call send", [this] { OneCall(); }},
        {"a report", [this] { link.Notifications.DeliveryStatus.HandleInfo82("INFO 82: File OUT.021"); }},
        {"a view's delete", [this] { m.SentItems.Remove("12070301.out", nullptr, {}); }},
        {"a distress alert", [this] { m.SentItems.AddDistressAlert(2); }},
        {"the view", [this] { LoadSentItemsGrid(m); }},
    };
    for (const auto& a : acts) {
        SCOPED_TRACE(a.name);
        test::HeldFlushes disk;
        test::WindowThreadDiskUse use(platform.DataFolder());
        a.act();
        disk.Release();
        SettleWrites(f.Writes);
        EXPECT_EQ(use.Uses(), QStringList{});
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    }
    EXPECT_EQ(ended, SendEnd::Sent);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Code, SendResult::Submitted);
}

// Durable before acknowledged: the editor is emptied, and the one-call send answered, only once the
// sent item's file and then its log line are flushed; its "tr", "ls" and "tx" reach the queue (and
// so the port) only then. Each flush is let go in turn.
TEST_F(SentItemsOwner, TheAnswerWaitsForTheLinesFlushAndNothingIsQueuedBefore) {
    const struct {
        const char* name;
        std::function<void()> send;
        std::function<bool()> answered;
    } cases[] = {
        {"the send dialogue",
         [this] {
             Compose("Agent;");
             ASSERT_EQ(Ok(), SendEnd::Submitting);
         },
         [this] { return ended.has_value(); }},
        {"the one-call send", [this] { OneCall(); }, [this] { return answer.has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.Dialogue.CommandQueue.clear();
        link.Requests.SentFileChecks.clear();
        test::HeldFlushes disk;
        c.send();
        // The list of uploads (its staging copy, its folder), then the file's staging copy, its
        // folder and the log: the sent item's one write, its one outcome after all.
        for (size_t flush = 1; flush <= 5; ++flush) {
            SCOPED_TRACE(flush);
            ASSERT_TRUE(QTest::qWaitFor([&] { return size_t(disk.Asked().size()) >= flush; }, 10000));
            EXPECT_FALSE(c.answered());
            EXPECT_EQ(Queue(), "") << "nothing for the transceiver before the file and its line are on the disk";
            EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
            if (QString(c.name) == "the send dialogue") EXPECT_FALSE(EditorCleared());
            disk.Let(1);
        }
        EXPECT_TRUE(disk.Asked().first().startsWith(outbox + "/Tidepost.uploads"))
            << "the upload is listed before anything of it can go";
        EXPECT_EQ(disk.Asked().last(), outbox + "/OUT.IDX");
        SettleWrites(f.Writes);
        EXPECT_TRUE(c.answered());
        EXPECT_TRUE(Queue().contains("tr ") && Queue().contains("ls ") && Queue().contains("tx ")) << Queue().toStdString();
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    }
    EXPECT_EQ(ended, SendEnd::Sent);
    EXPECT_TRUE(EditorCleared());
    EXPECT_EQ(answer->Code, SendResult::Submitted);
    EXPECT_EQ(answer->Ref, "12070302.out");
}

// A sent item deleted in the view keeps its name taken until its removal is on the disk: a send
// meanwhile takes another name, and a send after it may take the name again, its new file kept.
TEST_F(SentItemsOwner, ADeletedNameIsGivenAgainOnlyOnceItsRemovalIsOnTheDisk) {
    OneCall("first");
    SettleWrites(f.Writes);
    ASSERT_EQ(answer->Ref, "12070301.out");
    {
        test::HeldFlushes disk;
        std::optional<StoreFolder::Removal> removed;
        m.SentItems.Remove("12070301.out", nullptr, [&](const StoreFolder::Removal& r) { removed = r; });
        ASSERT_TRUE(disk.WaitForAsked(1));
        OneCall("second");
        QCoreApplication::sendPostedEvents();
        disk.Release();
        SettleWrites(f.Writes);
        ASSERT_TRUE(removed);
        EXPECT_FALSE(removed->Line);
        EXPECT_FALSE(removed->File);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Ref, "12070302.out") << "the name of the removal on its way stays taken";
    }
    m.SentItems.Remove("12070302.out", nullptr, {});
    SettleWrites(f.Writes);
    EXPECT_EQ(OutboxFiles(), QStringList{});

    // Every removal on the disk, and the submissions gone out (the transceiver holds no upload of
    // theirs unsubmitted): the day's first name is free again, and its new file stays.
    for (const QString name : {"12070301.out", "12070302.out"}) m.SentItems.UploadGone(name);
    OneCall("third");
    SettleWrites(f.Writes);
    EXPECT_EQ(answer->Ref, "12070301.out");
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_TRUE(Read("12070301.out").endsWith("third\r\n"));
    EXPECT_TRUE(Read("OUT.IDX").startsWith("12070301.out;"));
}

// The sent-items folder stops answering during a send: the window goes on (nothing of it waits,
// nothing of the folder is used on it), the send is neither answered nor queued, and once the
// folder answers again it is answered and queued, its file and line on the disk; nothing lost.
TEST_F(SentItemsOwner, ASentItemsFolderThatHangsHoldsTheAnswerNotTheWindow) {
    QStringList queuedBeforeAnswer;
    {
        test::HungFolder hung(outbox);
        Compose("Agent;");
        ASSERT_EQ(Ok(), SendEnd::Submitting);
        OneCall();
        ASSERT_TRUE(hung.WaitUntilHolding());
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(ended);
        EXPECT_FALSE(answer);
        EXPECT_FALSE(EditorCleared());
        EXPECT_EQ(Queue(), "");
        // The window answers meanwhile: a view of the sent items still shows what it holds.
        LoadSentItemsGrid(m);
        EXPECT_EQ(hung.OnWindowThread(), QStringList{});
        hung.Answer();
    }
    SettleWrites(f.Writes);
    EXPECT_EQ(ended, SendEnd::Sent);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Code, SendResult::Submitted);
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "12070302.out", "OUT.IDX"}));
    EXPECT_EQ(LogLines(), 2);
    EXPECT_EQ(Queue().count("tx "), 2);
}

// A folder that does not answer at the start: the view says its sent items are being read, a
// report of the transceiver waits in memory, and once the folder answers the view shows the sent
// items and the report reaches its line.
TEST_F(SentItemsOwner, UntilTheFolderIsReadTheViewSaysSoAndReportsWait) {
    RegisterDeliveryStatusHandlers(m);
    {
        QFile file(outbox + "/OUT.IDX");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12070301.out;47123456;112;Telex 7 Bit;12-07-03;09:05; 5;<None>;Initiated;0;0;0;0;03;07;09;05;"
                   "Agent;;;Noon\r\n");
    }
    views.Shown = 2;
    {
        test::HungFolder hung(outbox);
        m.SentItems.Reload();
        ASSERT_TRUE(hung.WaitUntilHolding());
        grid.SetRows(1);
        LoadSentItemsGrid(m);
        EXPECT_TRUE(views.SentItemsLoading);
        EXPECT_EQ(grid.Rows(), 1);
        link.Notifications.DeliveryStatus.HandleInfo82("INFO 82: File OUT.021");
        Compose("Agent;");
        EXPECT_EQ(Ok(), SendEnd::KeptOpen) << "no name to give yet";
        EXPECT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(hung.OnWindowThread(), QStringList{});
        views.Calls.clear();
        hung.Answer();
    }
    SettleWrites(f.Writes);
    EXPECT_TRUE(views.Calls.contains("OutboxButton_Click")) << "the view shown is loaded once the folder is read";
    LoadSentItemsGrid(m);
    EXPECT_FALSE(views.SentItemsLoading);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(Read("OUT.IDX").contains(";OUT.021;Sending;")) << Read("OUT.IDX").toStdString();
}

// A routine sent item's line joins the log's copy only once its write's outcome says its file and
// line are on the disk. What is written from the copy meanwhile (a status a report brings, a message
// to the rescue services, which goes at once) keeps that line after the bytes it knows: the copy and
// the file then hold the same lines in the same order, also where the log's last line was torn, and
// the writes after go on from the copy.
TEST_F(SentItemsOwner, ALineOnItsWayKeepsItsPlaceBehindWhatIsWrittenMeanwhile) {
    const QByteArray first = "12070301.out;47123456;112;Telex 7 Bit;12-07-03;09:05; 5;<None>;Initiated;0;0;0;0;03;07;"
                             "09;05;Agent;;;Noon";
    for (const bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "a torn last line" : "every line ended");
        for (const QString& name : QDir(outbox).entryList(QDir::Files)) QFile::remove(outbox + "/" + name);
        for (const auto& [name, bytes] : {std::pair<QString, QByteArray>{"OUT.IDX", first + (torn ? "" : "\r\n")},
                                          {"12070301.out", "first\r\n"}}) {
            QFile file(outbox + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        LoadSentItems();
        QString rescueName;
        QByteArray rescue;
        {
            test::HeldFlushes disk;
            OneCall("second");
            ASSERT_TRUE(disk.WaitForAsked(1));
            EXPECT_EQ(m.SentItems.Log()->Count(), 1) << "its line is not in the copy before its write's outcome";
            EXPECT_EQ(GetOutBox(m).UpdateOutBoxFile("12070301.out", "OUT.021", "Sending", false), 1);
            rescueName = m.SentItems.TakeNameAtOnce(QDate(2012, 7, 3));
            rescue = rescueName.toLatin1() + ";MRCC;112;Distress message;12-07-03;09:05; 6;<None>;Initiated;0;0;0;0;"
                                             "03;07;09;05;SEARCH & RESCUE;;;Mayday";
            m.SentItems.SubmitAtOnce(rescueName, "MAYDAY\r\n", rescue);
            EXPECT_EQ(m.SentItems.Log()->Count(), 2) << "the rescue message's line is in the copy at once";
            EXPECT_FALSE(answer);
            disk.Release();
            SettleWrites(f.Writes);
        }
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->Code, SendResult::Submitted);
        const QByteArray log = Read("OUT.IDX");
        EXPECT_EQ(log, m.SentItems.Log()->Bytes()) << "the copy is the file";
        const QList<QByteArray> lines = log.split('\n');
        ASSERT_EQ(lines.size(), 4) << log.toStdString();
        EXPECT_TRUE(lines[0].contains(";OUT.021;Sending;"));
        EXPECT_EQ(lines[1], rescue + "\r");
        EXPECT_TRUE(lines[2].startsWith(answer->Ref.toLatin1() + ";"));
        EXPECT_EQ(Read(rescueName), "MAYDAY\r\n");
        // Written from the copy, which now holds the sent item's line where the file does.
        EXPECT_EQ(GetOutBox(m).UpdateOutBoxFile(answer->Ref, "OUT.022", "Sending", false), 1);
        EXPECT_EQ(Read("OUT.IDX"), m.SentItems.Log()->Bytes());
        EXPECT_TRUE(Read("OUT.IDX").contains(answer->Ref.toLatin1() + ";")) << Read("OUT.IDX").toStdString();
        EXPECT_EQ(Read("OUT.IDX").count(";OUT.022;Sending;"), 1);
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// A line the log cannot take takes its file with it and frees its name: the next send goes on the
// disk it finds, and a failed one-call send answers 1013 and is told.
TEST_F(SentItemsOwner, ALineTheLogCannotTakeLeavesNoSentItem) {
    {
        QFile log(outbox + "/OUT.IDX");
        ASSERT_TRUE(log.open(QIODevice::Append));
        log.write("written behind its owner's back\r\n");
    }
    OneCall();
    SettleWrites(f.Writes);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Code, SendResult::LogFailed);
    EXPECT_EQ(answer->Ref, "");
    EXPECT_EQ(Queue(), "");
    EXPECT_EQ(OutboxFiles(), QStringList{"OUT.IDX"});
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("These sent items could not be added to the log of sent items: 12070301.out"))
        << told[0].toStdString();

    OneCall();
    SettleWrites(f.Writes);
    EXPECT_EQ(answer->Code, SendResult::Submitted);
    EXPECT_EQ(answer->Ref, "12070301.out");
    EXPECT_EQ(LogLines(), 2);
}

}  // namespace
