#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ChildProgram.h"
#include "platform/ui/ProcessSoundPlayer.h"
#include "support/HeldDataFolder.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// A stand-in "paplay" first on PATH, running `body`; the real PATH comes back at the end.
class PlayerOnPath {
public:
    explicit PlayerOnPath(const QByteArray& body, const QByteArray& head = "#!/bin/sh\n") : m_path(qgetenv("PATH")) {
        QFile script(m_folder.path() + "/paplay");
        if (script.open(QIODevice::WriteOnly)) script.write(head + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", (m_folder.path() + ":" + m_path).toLocal8Bit());
    }
    ~PlayerOnPath() { qputenv("PATH", m_path); }
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

struct Answer {
    int played = -1;  // -1 when no end was told
    int starts = 0;
    bool startedBeforeEnd = true;
};

// Plays and waits for the answer.
Answer PlayAndWait(ProcessSoundPlayer& player) {
    Answer answer;
    int answers = 0;
    player.Play(
        "/nowhere/alarm.wav",
        [&](bool played) {
            answer.played = played ? 1 : 0;
            ++answers;
        },
        [&] {
            ++answer.starts;
            if (answers > 0) answer.startedBeforeEnd = false;
        });
    (void)QTest::qWaitFor([&] { return answers > 0; }, 5000);
    // Once the player has gone, a second answer would have come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Idle(); }, 5000));
    EXPECT_LE(answers, 1);
    return answer;
}

// Whether the sound was played, and whether its player began, on either road a player takes.
TEST(ProcessSoundPlayer, TellsWhetherTheSoundBeganAndWasPlayed) {
    const struct {
        const char* what;
        QByteArray head;
        QByteArray body;
        int played;
        int starts;
    } cases[] = {
        {"played", "#!/bin/sh\n", "exit 0", 1, 1},
        {"player failed", "#!/bin/sh\n", "exit 1", 0, 1},
        {"player killed itself", "#!/bin/sh\n", "kill -9 $$", 0, 1},
        {"player hangs", "#!/bin/sh\n", "exec sleep 30", 0, 1},
        {"player cannot start", "#!/nowhere/sh\n", "exit 0", 0, 0},
    };
    for (const bool launcher : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(launcher ? "through the launcher: " : "from the program: ") + c.what);
            PlayerOnPath stand(c.body, c.head);
            ProcessSoundPlayer player;
            player.UseLauncher = launcher;
            player.PlayerTimeLimitMs = 300;
            const Answer answer = PlayAndWait(player);
            EXPECT_EQ(answer.played, c.played);
            EXPECT_EQ(answer.starts, c.starts);
            EXPECT_TRUE(answer.startedBeforeEnd);
        }
}

// The alarm's player starts and plays while this process holds files of a data folder whose disk
// does not answer, and it holds none of them: its start cannot wait on that disk.
TEST(ProcessSoundPlayer, APlayerStartsWhileTheDataFolderDoesNotAnswer) {
    HeldDataFolder folder;
    // The player lists its descriptors beside itself.
    PlayerOnPath stand("ls -l /proc/$$/fd > \"${0%/*}/fds.txt\"");
    ProcessSoundPlayer player;
    const Answer answer = PlayAndWait(player);
    EXPECT_EQ(answer.played, 1);
    EXPECT_EQ(answer.starts, 1);
    QFile listing(stand.Folder() + "/fds.txt");
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    const QByteArray fds = listing.readAll();
    EXPECT_TRUE(fds.contains("-> "));
    EXPECT_FALSE(folder.NamedIn(fds)) << fds.constData();
}

TEST(ProcessSoundPlayer, NoPlayerAtAllAnswersAtOnce) {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    ProcessSoundPlayer player;
    int answer = -1;
    EXPECT_EQ(player.Play("/nowhere/alarm.wav", [&](bool played) { answer = played ? 1 : 0; }), 0);
    qputenv("PATH", path);
    EXPECT_EQ(answer, 0);
}

// An acknowledged alarm ends its sound at once: the player goes, and the sound's end is not told.
// Another sound, and an id that names none, are left alone.
TEST(ProcessSoundPlayer, StopEndsOnlyThatSoundAndTellsNothing) {
    PlayerOnPath stand("exec sleep 30");
    ProcessSoundPlayer player;
    int firstAnswers = 0;
    int secondAnswers = 0;
    const ISoundPlayer::SoundId first = player.Play("/nowhere/alarm.wav", [&](bool) { ++firstAnswers; });
    const ISoundPlayer::SoundId second = player.Play("/nowhere/alarm.wav", [&](bool) { ++secondAnswers; });
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    player.Stop(first);
    player.Stop(first);
    player.Stop(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.findChildren<ChildProgram*>().size() == 1; }, 5000));
    EXPECT_EQ(firstAnswers, 0);
    EXPECT_EQ(secondAnswers, 0) << "the other sound still plays";
    player.Stop(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Idle(); }, 5000));
    EXPECT_EQ(secondAnswers, 0);
}

}  // namespace
