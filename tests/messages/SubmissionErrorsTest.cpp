/*
 * Checks how replies to uploads and submissions change the outbox. CheckUploadedFileSize reads an
 * "ls" reply in either of two listing layouts and compares the size it finds. Through
 * OutboxFixture, a size mismatch queues an error text and replaces the queued submission with a
 * delete. It also marks that file's OUT.IDX line Failed. A refused "tx" marks every line of its
 * file TX-Error and Failed, queues a notice and switches the view editor. An EGC-only refusal
 * keeps the view, and an accepted "tx" leaves the log untouched.
 */
#include <gtest/gtest.h>

#include "messages/OutboxFixture.h"
#include "link/UploadChecks.h"
#include "messages/SubmissionErrors.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

TEST(CheckUploadedFileSize, ReadsBothListingLayouts) {
    struct Case {
        const char* name;
        const char* reply;
        qint32 size;
        bool expected;
    } cases[] = {
        {"detailed listing", "ls AB123456.TXT\r\nAB123456.TXT : 250 bytes, 26-12-10 22:41\r\ncan0:/$ ", 250, true},
        {"detailed listing, other size", "ls AB123456.TXT\r\nAB123456.TXT : 249 bytes\r\n", 250, false},
        {"LF-only shell", "ls AB123456.TXT\nAB123456.TXT : 250 bytes\n", 250, true},
        {"no line end at all", "ls AB123456.TXT AB123456.TXT : 250 bytes", 250, false},
        {"no colon", "ls AB123456.TXT\r\nAB123456.TXT 250 bytes\r\n", 250, false},
        {"no bytes word", "ls AB123456.TXT\r\nAB123456.TXT : 250\r\n", 250, false},
        {"number not a number", "ls AB123456.TXT\r\nAB123456.TXT :x250 bytes\r\n", 250, false},
        {"summary layout", "ls AB123456.TXT\r\nAB123456.TXT      250  26-12-10  22:41\r\n  12345 bytes free\r\n", 250, true},
        {"summary layout, other size", "ls AB123456.TXT\r\nAB123456.TXT      251  26-12-10  22:41\r\n 9 bytes free\r\n", 250, false},
        {"summary layout, size too early", "ls AB123456.TXT\r\nAB 250 3456.TXT   26-12-10 22:41\r\n 9 bytes free\r\n", 250, false},
        {"summary layout without colon", "ls AB123456.TXT\r\nAB123456.TXT      250  26-12-10\r\n 9 bytes free\r\n", 250, false},
    };
    // The detailed layout needs "name : N bytes" ended by a line end, either CR LF or LF. The
    // summary layout takes the number right after the name and needs a time with a colon after it.
    // So "250  26-12-10" alone and a number inside the name both fail.
    for (const Case& c : cases)
        EXPECT_EQ(CheckUploadedFileSize(c.reply, "AB123456.TXT", c.size), c.expected) << c.name;
}

struct SubmissionErrorsTest : OutboxFixture {
    // Read back as std::string so a failed comparison prints both logs as text.
    std::string Log() { return Read("OUT.IDX").toStdString(); }
    // Builds the expected bytes with the same Lines helper that wrote the log.
    static std::string L(const QList<QByteArray>& lines) { return Lines(lines).toStdString(); }
};

TEST_F(SubmissionErrorsTest, MismatchedUploadIsReportedAndDeleted) {
    Write("OUT.IDX", Lines({SubmissionLine("AB123456.TXT", "112", "<None>", "Initiated"),
                            SubmissionLine("AB000001.TXT", "112", "4711", "Delivered")}));
    // Registers the expected size of 250 bytes, against which the "ls" reply below is checked.
    BeginSentFileCheck(link, "AB123456.TXT", 250);
    // The submission that would follow a good upload; a mismatch must drop it.
    link.Dialogue.CommandQueue = "tx AB123456.TXT -c 112 -n\n";
    Dispatch("ls AB123456.TXT\r\nAB123456.TXT : 200 bytes\r\ncan0:/$ ");
    EXPECT_EQ(QueuedTexts(), QStringList{"Error: The message 'AB123456.TXT' was possibly sent with errors."});
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete AB123456.TXT\r\n") << "the damaged upload is not submitted";
    // The check is used up by its reply.
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // Only the AB123456 line changes, from Initiated to Failed with "<None>" kept; the other
    // file's line stays as written.
    EXPECT_EQ(Log(), L({SubmissionLine("AB123456.TXT", "112", "<None>", "Failed"),
                        SubmissionLine("AB000001.TXT", "112", "4711", "Delivered")}));

    // A second check whose reply matches adds no text and no command; the earlier delete stays
    // queued as it was.
    BeginSentFileCheck(link, "AB123457.TXT", 250);
    Dispatch("ls AB123457.TXT\r\nAB123457.TXT : 250 bytes\r\ncan0:/$ ");
    EXPECT_TRUE(QueuedTexts().isEmpty());
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete AB123456.TXT\r\n");
}

TEST_F(SubmissionErrorsTest, RefusedSubmissionMarksEveryLineOfItsFile) {
    struct Case {
        const char* name;
        QString lineEnd;
        int code;
        QString text;
        bool hint;
    } cases[] = {
        {"DNID refused, CR LF", "\r\n", 121, "DNID not found", true},
        {"LF-only shell", "\n", 121, "DNID not found", true},
        {"CR CR LF", "\r\r\n", 121, "DNID not found", true},
        {"other error", "\r\n", 130, "Message too long", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view state is reset in every case, since the fixture is shared by the loop; starting
        // at 2 makes the drop to 0 visible.
        views.Shown = 2;
        views.Calls.clear();
        // AB123456 has two lines, split by another file's line, so each line naming the file must
        // be marked, not only the first.
        Write("OUT.IDX", Lines({SubmissionLine("AB123456.TXT", "112", "<None>", "Initiated"),
                                SubmissionLine("AB000001.TXT", "112", "4711", "Delivered"),
                                SubmissionLine("AB123456.TXT", "112", "<None>", "Initiated", "Bob")}));
        const QString le = c.lineEnd;
        // The same ERROR line must be found after LF, CR LF or CR CR LF line ends.
        Dispatch("tx AB123456.TXT -l 112" + le + "ERROR " + QString::number(c.code) + ": " + c.text + le + "can0:/$ ");
        EXPECT_EQ(Log(), L({SubmissionLine("AB123456.TXT", "112", "TX-Error", "Failed"),
                            SubmissionLine("AB000001.TXT", "112", "4711", "Delivered"),
                            SubmissionLine("AB123456.TXT", "112", "TX-Error", "Failed", "Bob")}));
        QString notice = "Message Transmission failed.\r\n\r\nError " + QString::number(c.code) + ": " + c.text + "\r\n";
        // Only the code 121 refusal gets the hint; code 130 ends after its error line.
        if (c.hint) notice += "Please check the message size and that the DNID exists in the transceiver.";
        EXPECT_EQ(QueuedTexts(), QStringList{notice});
        EXPECT_TRUE(views.Calls.contains("ChangeViewEditor"));
        EXPECT_EQ(views.Shown, 0);
    }
}

TEST_F(SubmissionErrorsTest, EgcOnlyRefusalKeepsTheView) {
    views.Shown = 2;
    Write("OUT.IDX", Lines({SubmissionLine("AB123456.TXT", "112", "<None>", "Initiated")}));
    // Code 250 is marked "EGC only" rather than TX-Error and gets its own text, with no change of
    // view.
    Dispatch("tx AB123456.TXT -l 112\r\nERROR 250: EGC receiver only\r\ncan0:/$ ");
    EXPECT_EQ(Log(), L({SubmissionLine("AB123456.TXT", "112", "EGC only", "Failed")}));
    EXPECT_EQ(QueuedTexts(), QStringList{"Not allowed to transmit as EGC receiver!"});
    EXPECT_FALSE(views.Calls.contains("ChangeViewEditor"));
    EXPECT_EQ(views.Shown, 2);
}

TEST_F(SubmissionErrorsTest, AcceptedSubmissionChangesNothing) {
    const QByteArray log = Lines({SubmissionLine("AB123456.TXT", "112", "<None>", "Initiated")});
    Write("OUT.IDX", log);
    Dispatch("tx AB123456.TXT -l 112\r\ncan0:/$ ");
    // A reply with no ERROR line leaves OUT.IDX byte for byte.
    EXPECT_EQ(Read("OUT.IDX"), log);
    EXPECT_TRUE(QueuedTexts().isEmpty());
}

}  // namespace
