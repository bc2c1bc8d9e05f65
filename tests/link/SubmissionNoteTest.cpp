#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "DialogueFixture.h"
#include "link/CommandQueue.h"
#include "link/UploadChecks.h"
#include "platform/QtSettingsStore.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

// A submission ("tx") goes out only once its note (which submission went out last) is on the
// settings store's disk: a start after a power cut then knows that the transceiver may have taken
// it. The window never waits for that flush: the lines behind the submission go on meanwhile, and
// the store's word that the note is written wakes the dialogue. The settings store is the real one,
// in a folder of its own.
struct SubmissionNote : test::DialogueFixture {
    QTemporaryDir config;
    QtSettingsStore store{config.path()};

    SubmissionNote() { platform.Os.Settings = &store; }

    // An upload whose listing showed its size, and its submission queued behind `before`.
    void Queue(const QString& name, const QString& options = "-c 112 -s 0 -t 0 -l 0 -n") {
        BeginSentFileCheck(link, name, 5, "Hello\r\n");
        ASSERT_FALSE(link.Requests.SentFileChecks.isEmpty());
        link.Requests.SentFileChecks.last().SizeChecked = true;
        link.Dialogue.CommandQueue += "tx " + name + " " + options + "\n";
    }
    // The note as the settings file on the disk holds it.
    QString NoteOnDisk() const {
        QSettings file(store.FileOf("Tidepost"), QSettings::IniFormat);
        return file.value("Outbox/LastSubmission").toString();
    }
    // The line the engine sent last goes; its reply comes and the engine is idle again.
    void Answered() {
        Complete(link.Dialogue.LastCommandSent + "\r\ncan0:/$ ");
        Tick();
    }
    // The settings store's writes are done and their outcomes have run.
    void SettingsSettled() {
        store.WaitForWrites();
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(SubmissionNote, TheSubmissionWaitsForItsNoteWhileTheOtherLinesGoOn) {
    test::HeldFlushes disk;
    Queue("12070301.out");
    link.Dialogue.CommandQueue += "st -l\r\n";
    const int arrivals = window.WorkArrivals;

    Tick();
    EXPECT_EQ(Sent(), "st -l\r\n") << "the poll passes the submission waiting for its note";
    ASSERT_TRUE(disk.WaitForAsked(1)) << "the note is on its way";
    Answered();
    Tick(3);
    EXPECT_EQ(Sent(), "st -l\r\n") << "no submission before its note is on the disk";
    EXPECT_FALSE(DialogueHasWork(link)) << "the dialogue rests while only the submission waits";
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1) << "the upload is followed until its submission is answered";
    EXPECT_FALSE(link.Requests.SentFileChecks[0].Submitted);
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});

    disk.Release();
    SettingsSettled();
    EXPECT_GT(window.WorkArrivals, arrivals) << "the note's flush wakes the dialogue";
    EXPECT_EQ(NoteOnDisk(), "12070301.out");
    EXPECT_TRUE(DialogueHasWork(link));
    Tick();
    EXPECT_EQ(Sent(), "st -l\r\ntx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n");
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1);
    EXPECT_TRUE(link.Requests.SentFileChecks[0].Submitted);
}

// Submissions go out in the order of their lines, which the note counts on: none passes one that
// waits, while the other lines do.
TEST_F(SubmissionNote, NoSubmissionPassesOneThatWaits) {
    test::HeldFlushes disk;
    Queue("12070301.out");
    Queue("12070302.out");
    link.Dialogue.CommandQueue += "st -l\r\n";
    Tick();
    EXPECT_EQ(Sent(), "st -l\r\n");
    Answered();
    disk.Release();
    SettingsSettled();
    for (const char* name : {"12070301.out", "12070302.out"}) {
        SCOPED_TRACE(name);
        Tick();
        SettingsSettled();
        Tick();
        EXPECT_TRUE(Sent().endsWith(QString("tx ") + name + " -c 112 -s 0 -t 0 -l 0 -n\n")) << Sent().toStdString();
        EXPECT_EQ(NoteOnDisk(), name);
        Answered();
    }
}

// A distress message never waits: its note goes to the disk behind it.
TEST_F(SubmissionNote, ADistressMessageGoesAtOnce) {
    test::HeldFlushes disk;
    Queue("12070301.out", "-c 112 -s 0 -t 0 -l 0 -a -n -v");
    Tick();
    EXPECT_EQ(Sent(), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -a -n -v\n");
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1);
    EXPECT_TRUE(link.Requests.SentFileChecks[0].Submitted);
    disk.Release();
    SettingsSettled();
    EXPECT_EQ(NoteOnDisk(), "12070301.out");
}

// A store that refuses the note (its disk full) does not keep the message from going: the operator
// is told, once.
TEST_F(SubmissionNote, AStoreThatRefusesTheNoteLetsTheSubmissionGoAndIsTold) {
    platform.Os.Settings = &platform.Settings;
    platform.Settings.FailSaves = true;
    Queue("12070301.out");
    Tick();
    EXPECT_EQ(Sent(), "tx 12070301.out -c 112 -s 0 -t 0 -l 0 -n\n");
    EXPECT_EQ(test::DrainErrorQueue(f).size(), 1);
}

}  // namespace
