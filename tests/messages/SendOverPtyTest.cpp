/*
 * Sends messages end to end through the editor dialogue and the one-call path to the simulated
 * transceiver. For each group it expects an upload ("tr name -b size" followed by the text), a
 * listing ("ls") and then the submission ("tx"), plus the file and the log line in the sent-items
 * folder. Further cases cover a distress message that bypasses a folder that does not answer, the
 * choice of code page for each upload, a lost listing that blocks submission, a name missing from
 * the book, and the one-call send.
 */
#include <QDir>
#include <QTest>
#include <functional>
#include <optional>

#include "messages/OneCallSend.h"
#include "foundation/Definitions.h"
#include "foundation/UsefullCodePages.h"
#include "platform/AnsiCodec.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "messages/AddressBookFile.h"
#include "messages/CTransmission.h"
#include "messages/SendOverPtyFixture.h"
#include "messages/SendDialogue.h"
#include "messages/SendResult.h"
#include "support/FakeMessageEditor.h"
#include "support/HungFolder.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

using test::SendOverPty;

// Ops and Agent form two groups: the e-mail becomes 12070301.out and goes via LES 101, and the
// telex becomes 12070302.out and goes via the default LES 112.
TEST_F(SendOverPty, OkSendsEachGroupToTheTransceiverAndLogsIt) {
    editor.Fields[0] = "Ops;Agent;";
    editor.Subject = "Noon";
    editor.Text = "All well";
    SendingChoices choices;
    choices.Confirmation = false;
    ASSERT_EQ(SendNow(choices), SendEnd::Sent);
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 2; }));

    const QByteArray email = "To: ops@owner.example\r\nSubject: Noon\r\nAll well\r\n";
    const QByteArray telex = "47123456+\r\n\r\nSubject: Noon\r\nAll well\r\n";
    EXPECT_EQ(Read("12070301.out"), email);
    EXPECT_EQ(Read("12070302.out"), telex);
    EXPECT_EQ(Read("OUT.IDX"),
              "12070301.out;ops@owner.example;101;E-Mail 7 Bit;12-07-03;09:05; 46;<None>;Initiated;0;0;0;0;03;07;09;05;"
              "Ops;;;Noon\r\n"
              "12070302.out;47123456;112;Telex 7 Bit;12-07-03;09:05; 36;<None>;Initiated;0;0;0;0;03;07;09;05;"
              "Agent;;;Noon\r\n");
    // The announced sizes count the text without its final CRLF. For the e-mail that is 21+2 for
    // the To line, 13+2 for the Subject line and 8 for the body, which makes 46. The telex makes
    // 9+2+2+13+2+8 = 36. The e-mail's submission also carries -e 5678, the provider's address.
    EXPECT_EQ(shell.ReceivedBytes, "tr 12070301.out -b 46\r" + email +
                                       "ls 12070301.out\r\ntx 12070301.out -c 101 -s 0 -t 255 -l 0 -e 5678 -n\n"
                                       "tr 12070302.out -b 36\r" + telex +
                                       "ls 12070302.out\r\ntx 12070302.out -c 112 -s 0 -t 0 -l 0 -n\n");
    EXPECT_EQ(shell.Uploads.Submitted, (QStringList{"12070301.out", "12070302.out"}));
    // A sent message empties the editor's address field, subject and text.
    EXPECT_EQ(editor.Fields[0] + editor.Subject + editor.Text, "");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// A message to the rescue services goes to the transceiver at once, whether or not the folder of
// sent items answers: its upload streams from memory and its submission waits for no note; its
// file and line follow on the disk once the folder answers. The operator is told once that the
// folder does not answer. A routine message sent meanwhile waits for the folder.
TEST_F(SendOverPty, ADistressMessageReachesTheTransceiverWhileTheSentItemsFolderDoesNotAnswer) {
    LoadSentItems();
    test::HungFolder hung(outbox.chopped(1));
    f.gSession.SetMessagePriority(1);
    editor.Fields[0] = "SEARCH & RESCUE;";
    editor.Text = "Fire on board";
    std::optional<SendEnd> ended;
    ASSERT_EQ(SendEditorMessage(messages, SendingChoices{}, nullptr, [&](SendEnd end) { ended = end; }),
              SendEnd::Submitting);
    // The end is reported before SendEditorMessage returns, even though the folder is still hung.
    EXPECT_EQ(ended, SendEnd::Sent) << "the send ends at once";
    ASSERT_TRUE(RunUntil([&] { return shell.Uploads.Submitted.size() == 1; }));
    EXPECT_EQ(shell.Uploads.Submitted, QStringList{"12070301.out"});
    EXPECT_TRUE(shell.ReceivedBytes.contains("tx 12070301.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n"))
        << shell.ReceivedBytes.toStdString();
    EXPECT_EQ(editor.Text, "") << "the editor is emptied";
    EXPECT_TRUE(hung.WaitUntilHolding()) << "its file waits for the folder";

    platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
    messages.FolderWatch.Check();
    // The second Check adds no text, which shows the operator is told only once.
    messages.FolderWatch.Check();
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1) << "told once";
    EXPECT_TRUE(told[0].startsWith("The folder of sent items " + outbox + " does not answer."))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("12070301.out")) << told[0].toStdString();
    EXPECT_EQ(hung.OnWindowThread(), QStringList{});

    hung.Answer();
    EXPECT_TRUE(Read("12070301.out").contains("Fire on board")) << "its file follows";
    EXPECT_EQ(QString::fromLatin1(Read("OUT.IDX")).section(';', 0, 3), "12070301.out;MRCC;112;Distress message");
    // The submission note names the last file submitted, followed by CRLF.
    EXPECT_EQ(Read("Tidepost.submission"), "12070301.out\r\n");
}

TEST_F(SendOverPty, ARussianUsersCyrillicTextGoesOutInItsCodePage) {
    f.Strings.CurrentLanguageId = 1049;
    // With language 1049 and no stored code page, windows-1251 is chosen, which the expected bytes
    // below confirm.
    ChooseAnsiCodePage(f);  // no code page stored
    const QString text = QString::fromUtf8("Всё в порядке");
    editor.Fields[0] = "Agent;";
    editor.Text = text;
    ASSERT_EQ(SendNow(SendingChoices{}), SendEnd::Sent);
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 1; }));

    const QByteArray cyrillic = AnsiCodec("windows-1251").Encode(text);
    // If any character could not be encoded, this would fail here rather than letting the
    // comparison pass on '?' characters.
    ASSERT_FALSE(cyrillic.contains('?'));
    EXPECT_EQ(shell.Uploads.Find("12070301.out")->Text.toLatin1(), "47123456+\r\n\r\n" + cyrillic);
    // The upload carries no trailing CRLF, while the copy on disk does.
    EXPECT_EQ(Read("12070301.out"), "47123456+\r\n\r\n" + cyrillic + "\r\n");
}

TEST_F(SendOverPty, EachUploadKeepsTheCodePageChosenForItsMessage) {
    f.Strings.CurrentLanguageId = 1049;
    ChooseAnsiCodePage(f);
    const QString text = QString::fromUtf8("Шторм");
    // Both sends are queued before the first upload streams.
    for (int codePage : {1, 0}) {
        editor.Fields[0] = "Agent;";
        editor.Text = text;
        SendingChoices choices;
        // CodePage 1 is used for the first send and 0 for the second; the checks below show these
        // give IBM866 and windows-1251 respectively.
        choices.CodePage = codePage;
        ASSERT_EQ(SendNow(choices), SendEnd::Sent);
    }
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 2; }));

    const QByteArray cp1251 = AnsiCodec("windows-1251").Encode(text);
    const QByteArray cp866 = AnsiCodec("IBM866").Encode(text);
    // The two encodings must differ, or the test could not tell which upload got which.
    ASSERT_NE(cp1251, cp866);
    EXPECT_EQ(shell.Uploads.Find("12070301.out")->Text.toLatin1(), "47123456+\r\n\r\n" + cp866);
    EXPECT_EQ(shell.Uploads.Find("12070302.out")->Text.toLatin1(), "47123456+\r\n\r\n" + cp1251);
    EXPECT_EQ(Read("12070301.out"), "47123456+\r\n\r\n" + cp1251 + "\r\n") << "the PC's copy stays windows-1251";
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(SendOverPty, ASubmissionWaitsUntilItsUploadShowedItsSize) {
    editor.Fields[0] = "Agent;";
    editor.Text = "All well";
    ASSERT_EQ(SendNow(SendingChoices{}), SendEnd::Sent);
    // The listing that checks the upload is lost: the file on the transceiver may be cut.
    ASSERT_EQ(WithdrawCommands(link, [](const QString& line) { return line.startsWith("ls "); }), 1);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    EXPECT_FALSE(shell.ReceivedBytes.contains("tx ")) << shell.ReceivedBytes.toStdString();
    EXPECT_TRUE(shell.Uploads.Submitted.isEmpty());
    EXPECT_EQ(shell.Uploads.Find("12070301.out"), nullptr) << "the unchecked upload is deleted";
    // Fields 7 and 8 of the log line show the message ending as Failed.
    EXPECT_EQ(QString::fromLatin1(Read("OUT.IDX")).section(';', 7, 8), "<None>;Failed");
    EXPECT_EQ(test::DrainErrorQueue(f),
              QStringList{"The message '12070301.out' was not submitted: the transceiver did not confirm its upload."});
}

TEST_F(SendOverPty, ANameMissingFromTheBookSendsNothing) {
    editor.Fields[0] = "Ops;Nobody;";
    editor.Text = "All well";
    ASSERT_EQ(SendNow(SendingChoices{}), SendEnd::NotInBook);
    // The link runs for 300 ms to show that nothing is sent later either.
    RunUntil([&] { return false; }, 300);
    EXPECT_TRUE(shell.ReceivedBytes.isEmpty());
    EXPECT_EQ(QDir(outbox).entryList(QDir::Files), QStringList{"OUT.IDX"}) << "the log its owner made, only";
    EXPECT_TRUE(Read("OUT.IDX").isEmpty());
    EXPECT_EQ(editor.Fields[0], "Ops;Nobody;");
}

TEST_F(SendOverPty, AOneCallSendIsSubmittedWithConfirmation) {
    CTransmission tx(messages);
    QString text = "Log attached", ref;
    ASSERT_EQ(test::SendToAddressNow(f, tx, "ops@owner.example", 0, 1, "Log", text, ref), SendResult::Submitted);
    EXPECT_EQ(ref, "12070301.out");
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 1; }));
    // The one-call submission adds -v and ends in CRLF, whereas the editor's submissions above end
    // in a bare "\n".
    EXPECT_TRUE(shell.ReceivedBytes.endsWith("tx 12070301.out -c 101 -s 0 -t 255 -l 0 -e 5678 -n -v\r\n"))
        << shell.ReceivedBytes.toStdString();
    // The upload is the given text exactly, with no headers added.
    EXPECT_EQ(shell.Uploads.Find("12070301.out")->Text.toLatin1(), text.toLatin1());
}

}  // namespace
