#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "DialogueFixture.h"
#include "link/CommandQueue.h"
#include "link/UploadChecks.h"
#include "platform/AtomicFile.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// A submission ("tx") goes out only once its note (which submission goes out next) is on the disk,
// so that a start after a power cut knows the transceiver may have taken it; and it goes the moment
// the note is there: nothing queued behind it passes it meanwhile, so that no note names a
// submission that then waits behind another upload. The disk here is the test's: it answers a note
// when the test says so.
struct SubmissionNote : test::DialogueFixture {
    struct Asked {
        QString fileName;
        std::function<void(bool)> written;
    };
    std::vector<Asked> notes;

    SubmissionNote() {
        link.Dispatch.NoteSubmission = [this](const QString& fileName, std::function<void(bool)> written) {
            notes.push_back({fileName, std::move(written)});
        };
    }

    // An upload whose listing showed its size, and its submission queued behind what is queued.
    void Queue(const QString& name, const QString& options = "-c 112 -s 0 -t 0 -l 0 -n", bool distress = false) {
        BeginSentFileCheck(link, name, 5, "Hello\r\n", distress);
        link.Requests.SentFileChecks.last().SizeChecked = true;
        link.Dialogue.CommandQueue += "tx " + name + " " + options + "\n";
    }
    // The disk answers the oldest note not answered yet.
    void NoteAnswered(bool written = true) {
        for (Asked& asked : notes) {
            if (!asked.written) continue;
            auto answer = std::move(asked.written);
            asked.written = {};
            answer(written);
            return;
        }
        ADD_FAILURE() << "no note waits for the disk";
    }
    // The line the engine sent last goes; its reply comes and the engine is idle again.
    void Answered() {
        Complete(link.Dialogue.LastCommandSent + "\r\ncan0:/$ ");
        Tick();
    }
    QString LastSent() const { return link.Dialogue.LastCommandSent; }

    // The data disk's writer is held in its flushes (HeldFlushes), as by a disk that does not
    // answer or a slow one: `writes` writes of the data folder wait there, the first in its flush.
    std::optional<test::HeldFlushes> disk;
    void HoldTheDisk(int writes = 1) {
        disk.emplace();
        for (int i = 0; i < writes; ++i) {
            const QString path = platform.DataFolder() + "/held" + QString::number(i) + ".txt";
            f.Writes.Write(path, [path] { return WriteFileAtomic(path, "held"); });
        }
        ASSERT_TRUE(disk->WaitForAsked(1));
    }
    void LetTheDiskGo() {
        disk->Release();
        test::SettleWrites(f.Writes);
        disk.reset();
    }
};

TEST_F(SubmissionNote, NothingPassesASubmissionWaitingForItsNoteAndItGoesAsSoonAsTheNoteIsOnTheDisk) {
    Queue("12070301.out");
    link.Dialogue.CommandQueue += "tr 12070302.out -b 5\r\nst -l\r\n";
    const int arrivals = window.WorkArrivals;

    Tick();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].fileName, "12070301.out");
    TimerTick(10);
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1);
    EXPECT_EQ(Sent(), "") << "neither the next upload nor the poll passes the submission";
    EXPECT_TRUE(DialogueHasWork(link)) << "the dialogue keeps ticking to see the wait's bound";
    EXPECT_FALSE(link.Requests.SentFileChecks[0].Submitted);

    // Meanwhile a poll is queued at the front: the noted submission still goes first.
    QueueCommand(link, "st -w", false, true);
    NoteAnswered();
    EXPECT_GT(window.WorkArrivals, arrivals) << "the note's flush wakes the dialogue";
    Tick();
    EXPECT_EQ(LastSent(), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n");
    EXPECT_TRUE(link.Requests.SentFileChecks[0].Submitted);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// Submissions go out in the order of their lines, which the note counts on: each waits for its
// own note, and the next is noted only once the one before has gone.
TEST_F(SubmissionNote, EachSubmissionIsNotedInTurn) {
    Queue("12070301.out");
    Queue("12070302.out");
    for (const char* name : {"12070301.out", "12070302.out"}) {
        SCOPED_TRACE(name);
        Tick();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.back().fileName, name);
        NoteAnswered();
        Tick();
        EXPECT_EQ(LastSent(), QString("tx ") + name + " -c 112 -s 0 -t 0 -l 0 -n");
        Answered();
    }
    EXPECT_EQ(notes.size(), 2u);
}

// A message to the rescue services never waits for a disk: its note is handed over as its upload
// is queued, and its upload and submission pass a routine submission waiting for its note.
TEST_F(SubmissionNote, ADistressMessageNeverWaitsForANote) {
    Queue("12070301.out");
    Tick();
    ASSERT_EQ(notes.size(), 1u);
    BeginSentFileCheck(link, "12070302.out", 5, "Hello\r\n", true);
    ASSERT_EQ(notes.size(), 2u) << "noted before its upload goes";
    EXPECT_EQ(notes[1].fileName, "12070302.out");
    link.Dialogue.CommandQueue += "tr 12070302.out -b 5\r\nst -l\r\n";
    link.Dialogue.CommandQueue += "tx 12070302.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n";

    Tick();
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 2);
    EXPECT_EQ(LastSent(), "tr 12070302.out -b 5") << "its upload passes the waiting submission";
    link.Dialogue.DialogueState = 0;
    link.Requests.SentFileChecks.last().SizeChecked = true;
    Tick();
    EXPECT_EQ(LastSent(), "tx 12070302.out -c 112 -s 0 -t 0 -l 0 -a -n -v") << "and so does its submission";
    EXPECT_FALSE(link.Requests.SentFileChecks[0].Submitted);
    Answered();
    Tick();
    EXPECT_NE(LastSent(), "st -l") << "the poll still waits behind the routine submission";
}

// A disk that refuses the note (full) or does not answer within the bound does not keep the message
// from going; a silence is told once, and again only after a note reached the disk.
TEST_F(SubmissionNote, ANoteTheDiskRefusesOrHoldsLetsTheSubmissionGo) {
    Queue("12070301.out");
    Tick();
    NoteAnswered(false);
    Tick();
    EXPECT_EQ(LastSent(), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n") << "refused: it goes";
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty()) << "the refusal is told by the note's writer";
    Answered();

    HoldTheDisk();
    for (const char* name : {"12070302.out", "12070303.out"}) {
        SCOPED_TRACE(name);
        Queue(name);
        Tick();
        platform.Clock.AdvanceMs(kNoteWaitBoundMs - 100);
        Tick();
        EXPECT_FALSE(link.Requests.SentFileChecks.last().Submitted) << "within the bound it waits";
        platform.Clock.AdvanceMs(100);
        Tick();
        EXPECT_EQ(LastSent(), QString("tx ") + name + " -c 112 -s 0 -t 0 -l 0 -n");
        Answered();
    }
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1) << "told once while the disk stays silent";
    EXPECT_TRUE(told[0].contains("12070302.out")) << told[0].toStdString();

    // The disk answers again; a later silence is told again.
    LetTheDiskGo();
    NoteAnswered();
    NoteAnswered();
    Queue("12070304.out");
    Tick();
    NoteAnswered();
    Tick();
    Answered();
    HoldTheDisk();
    Queue("12070305.out");
    Tick();
    platform.Clock.AdvanceMs(kNoteWaitBoundMs);
    Tick();
    EXPECT_EQ(test::DrainErrorQueue(f).size(), 1);
    LetTheDiskGo();
}

// A slow disk is no silent one: where the note waits behind a queue of writes whose flushes each
// take 1.5 s, the submission goes at the bound all the same, and nothing says the disk does not
// answer.
TEST_F(SubmissionNote, ANoteASlowDiskHoldsLetsTheSubmissionGoUntold) {
    HoldTheDisk(4);
    Queue("12070301.out");
    Tick();
    for (size_t asked = 1; !link.Requests.SentFileChecks.last().Submitted && asked < 8;) {
        platform.Clock.AdvanceMs(1500);
        Tick();
        disk->Let(1);
        ASSERT_TRUE(disk->WaitForAsked(++asked));
    }
    EXPECT_EQ(LastSent(), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    LetTheDiskGo();
}

}  // namespace
