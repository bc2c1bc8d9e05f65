// Cancel on a send whose groups wait for the disk, against the simulated transceiver on a
// pseudo-terminal: whenever the click comes among the disk's writes (each group's list entry, file
// and line, the notes of the submissions, the list's updates) and the transceiver's answers, no
// submission goes to the transceiver after it, and every upload of the send the transceiver holds
// unsubmitted is deleted there, once.
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <optional>

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "messages/OutboxRecovery.h"
#include "messages/SendDialogue.h"
#include "messages/SendOverPtyFixture.h"
#include "support/HeldFlushes.h"
#include "platform/ISerialControl.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

// More flushes than a send of two groups asks for from OK to its last submission.
constexpr int kMostFlushes = 40;

class CallOff : public test::SendOverPty {
protected:
    // Nothing moves without the disk: the dialogue has nothing it may send (a submission may wait
    // for its note), the writer waits for a flush or has nothing to do, and every outcome has run.
    // The clock moves only while the dialogue works, so a note held is never waited out.
    void Settle(const test::HeldFlushes& disk, size_t let) {
        for (int quiet = 0; quiet < 3;) {
            QCoreApplication::sendPostedEvents();
            const bool linkQuiet = link.Dialogue.DialogueState == 0 && !AnyCommandToSend(link);
            if (!linkQuiet) RunUntil([&] { return link.Dialogue.DialogueState == 0 && !AnyCommandToSend(link); });
            const bool writerQuiet = !f.Writes.Busy() || size_t(disk.Asked().size()) > let;
            quiet = linkQuiet && writerQuiet ? quiet + 1 : 0;
            if (!writerQuiet) QThread::msleep(1);
        }
    }
    // Everything runs to its end: the disk answers, the transceiver has had every command.
    void RunOut() {
        for (int round = 0; round < 5; ++round) {
            test::SettleWrites(f.Writes);
            ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        }
        test::SettleWrites(f.Writes);
    }
    // What went to the transceiver from `from` on.
    QByteArray SentSince(qsizetype from) const { return shell.ReceivedBytes.mid(from); }

    void Compose() {
        editor.Fields[0] = "Ops;Agent;";
        editor.Subject = "Noon";
        editor.Text = "All well";
    }
    // The transceiver holds only what it was given to submit, and was asked to delete each other
    // upload of the send once.
    void ExpectNoUploadLeft() {
        for (const sim::SimUpload& file : shell.Uploads.Files)
            EXPECT_TRUE(shell.Uploads.Submitted.contains(file.Name)) << file.Name.toStdString() << " left unsubmitted";
        for (const QString& name : {QStringLiteral("12070301.out"), QStringLiteral("12070302.out")})
            EXPECT_LE(shell.ReceivedBytes.count("delete " + name.toLatin1()), 1) << name.toStdString();
        EXPECT_EQ(Read("Tidepost.uploads"), QByteArray()) << "the list of uploads names nothing";
    }
};

class CallOffAmongTheWrites : public CallOff, public ::testing::WithParamInterface<int> {};

TEST_P(CallOffAmongTheWrites, NoSubmissionGoesAfterTheClick) {
    const size_t before = size_t(GetParam());
    LoadSentItems();
    Compose();
    std::optional<test::HeldFlushes> disk(std::in_place);
    SendCallOff callOff;
    std::optional<SendEnd> ended;
    ASSERT_EQ(SendEditorMessage(messages, SendingChoices{}, nullptr, [&](SendEnd end) { ended = end; }, &callOff),
              SendEnd::Submitting);
    // The disk takes `before` flushes, one at a time, the dialogue going as far as each lets it.
    size_t let = 0;
    Settle(*disk, let);
    for (; let < before && size_t(disk->Asked().size()) > let; ++let) {
        disk->Let(1);
        Settle(*disk, let + 1);
    }
    const bool afterEverything = size_t(disk->Asked().size()) <= let && !f.Writes.Busy();
    const qsizetype clicked = shell.ReceivedBytes.size();
    const QStringList submittedBefore = shell.Uploads.Submitted;
    const std::optional<SendEnd> endedBefore = ended;
    const SendCallOff::Outcome outcome = callOff.CallOff();
    disk.reset();
    ASSERT_NO_FATAL_FAILURE(RunOut());
    if (endedBefore) {
        // Every group was on the disk and queued: the send had ended, and its dialogue closed with
        // it, so no Cancel could come; every group goes.
        EXPECT_EQ(endedBefore, SendEnd::Sent);
        EXPECT_EQ(outcome, SendCallOff::Outcome::AlreadyEnded);
        EXPECT_EQ(shell.Uploads.Submitted, (QStringList{"12070301.out", "12070302.out"}));
        ASSERT_NO_FATAL_FAILURE(ExpectNoUploadLeft());
        if (before == kMostFlushes) EXPECT_TRUE(afterEverything) << "the last case clicks after every write";
        return;
    }

    EXPECT_FALSE(SentSince(clicked).contains("tx ")) << SentSince(clicked).toStdString();
    EXPECT_EQ(shell.Uploads.Submitted, submittedBefore);
    ASSERT_NO_FATAL_FAILURE(ExpectNoUploadLeft());
    // The log keeps the lines of what went, and nothing else; the note beside it names the last
    // submission that went, or none.
    const QByteArray log = Read("OUT.IDX");
    EXPECT_EQ(log.count("\r\n"), submittedBefore.size()) << log.toStdString();
    const QString note = QString::fromLatin1(Read("Tidepost.submission")).trimmed();
    EXPECT_EQ(note, submittedBefore.value(submittedBefore.size() - 1)) << note.toStdString();
    switch (outcome) {
    case SendCallOff::Outcome::NothingSent:
        EXPECT_TRUE(submittedBefore.isEmpty());
        EXPECT_EQ(editor.Fields[0], "Ops;Agent;") << "the editor keeps the message";
        EXPECT_FALSE(ended.has_value()) << "the end is not told";
        break;
    case SendCallOff::Outcome::SomeSent:
        EXPECT_EQ(submittedBefore.size(), 1);
        EXPECT_EQ(editor.Fields[0], "Agent;") << "the fields keep those not sent";
        break;
    case SendCallOff::Outcome::AlreadyEnded: ADD_FAILURE() << "a send not ended is called off"; break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, CallOffAmongTheWrites, ::testing::Range(0, kMostFlushes + 1));

// Cancel while the upload of the first group is under way, the second group still on its way to
// the disk: the upload still goes through whole (the transceiver, counting the bytes announced,
// would otherwise read the next commands as the file's text), and then the file is deleted there;
// no submission goes, and the second group never reaches the transceiver.
TEST_F(CallOff, AnUploadUnderWayIsDeletedOnceItIsThrough) {
    const struct {
        const char* name;
        std::function<bool()> reached;
    } cases[] = {
        {"its command sent, its echo not yet read",
         [&] {
             return link.Dialogue.DialogueState == 1 && link.Dialogue.LastCommandSent.startsWith("tr 12070301.out");
         }},
        {"its echo read, the text about to stream", [&] { return link.Dialogue.DialogueState == 3; }},
    };
    LoadSentItems();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.Uploads.Files.clear();
        shell.ReceivedBytes.clear();
        Compose();
        std::optional<test::HeldFlushes> disk(std::in_place);
        SendCallOff callOff;
        std::optional<SendEnd> ended;
        ASSERT_EQ(SendEditorMessage(messages, SendingChoices{}, nullptr, [&](SendEnd end) { ended = end; }, &callOff),
                  SendEnd::Submitting);
        // The disk lets the first group through; the second waits.
        size_t let = 0;
        for (; !link.Dialogue.CommandQueue.contains("tr 12070301.out") && let < size_t(kMostFlushes); ++let) {
            ASSERT_TRUE(disk->WaitForAsked(let + 1));
            disk->Let(1);
            while (size_t(disk->Done().size()) < let + 1) QThread::msleep(1);
            QCoreApplication::sendPostedEvents();
        }
        ASSERT_TRUE(RunUntil(c.reached));
        ASSERT_FALSE(ended.has_value());
        EXPECT_EQ(callOff.CallOff(), SendCallOff::Outcome::NothingSent);
        disk.reset();
        ASSERT_NO_FATAL_FAILURE(RunOut());

        const QByteArray text = "To: ops@owner.example\r\nSubject: Noon\r\nAll well";
        EXPECT_TRUE(shell.ReceivedBytes.startsWith("tr 12070301.out -b " + QByteArray::number(text.size()) + "\r" + text))
            << shell.ReceivedBytes.toStdString();
        EXPECT_EQ(shell.ReceivedBytes.count("delete 12070301.out\r\n"), 1) << shell.ReceivedBytes.toStdString();
        EXPECT_FALSE(shell.ReceivedBytes.contains("tx ")) << shell.ReceivedBytes.toStdString();
        EXPECT_FALSE(shell.ReceivedBytes.contains("12070302.out")) << shell.ReceivedBytes.toStdString();
        EXPECT_TRUE(shell.Uploads.Files.isEmpty());
        ASSERT_NO_FATAL_FAILURE(ExpectNoUploadLeft());
        EXPECT_EQ(Read("OUT.IDX"), QByteArray()) << "its sent items are taken back";
        EXPECT_EQ(editor.Fields[0], "Ops;Agent;");
        EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    }
}

// A cut between an upload and its submission: at the next start the list beside the log names
// the upload, whose line the start ends "PC Cleared" (or which the log never got): it is deleted
// in the transceiver, once, and the list is empty once the transceiver has answered.
TEST_F(CallOff, AStartAfterACutBetweenUploadAndSubmissionDeletesTheUpload) {
    const QByteArray line = "12070301.out;47123456;112;Telex 7 Bit;12-07-03;09:05; 36;<None>;Initiated;0;0;0;0;03;07;"
                            "09;05;Agent;;;Noon\r\n";
    for (const QByteArray& log : {line, QByteArray()}) {
        SCOPED_TRACE(log.isEmpty() ? "no line of it" : "its line Initiated");
        shell.ReceivedBytes.clear();
        shell.Uploads.Put({"12070301.out", "47123456+\r\n\r\nSubject: Noon\r\nAll", {}});
        platform.WriteDataFile("sent items/Tidepost.uploads", "12070301.out\r\n");
        platform.WriteDataFile("sent items/OUT.IDX", log);
        QFile::remove(outbox + "Tidepost.submission");
        messages.OutBoxInstance.reset();
        LoadSentItems();  // as at a start
        ClearOutboxAtStartUp(messages);
        // The start closes the port, which the next poll opens again.
        ASSERT_EQ(port.Serial.Open(), ISerialControl::OpenOk);
        ASSERT_NO_FATAL_FAILURE(RunOut());

        EXPECT_EQ(shell.ReceivedBytes, "delete 12070301.out\r\n");
        EXPECT_TRUE(shell.Uploads.Files.isEmpty());
        EXPECT_FALSE(QFile::exists(outbox + "Tidepost.uploads"));
        if (!log.isEmpty()) EXPECT_TRUE(Read("OUT.IDX").contains(";<None>;PC Cleared;"));
    }
}

}  // namespace
