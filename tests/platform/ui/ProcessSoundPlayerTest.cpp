#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ChildProgram.h"
#include "platform/ui/ProcessSoundPlayer.h"
#include "support/HeldDataFolder.h"
#include "support/LaunchedChildren.h"
#include "support/PlayerOnPath.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// Stands for the bytes of a wave file: the players under test are stand-ins that never decode it.
QByteArray Sound(qsizetype size) {
    QByteArray bytes("RIFF");
    bytes.reserve(size);
    for (qsizetype i = bytes.size(); i < size; ++i) bytes.append(char((i * 7919) >> 3));
    return bytes;
}

// Larger than what a socket or a pipe takes before its reader reads.
const qsizetype kLongSound = 4 * 1024 * 1024;

struct Answer {
    int played = -1;  // -1 when no end was told
    int starts = 0;
    bool startedBeforeEnd = true;
};

// Plays and waits for the answer.
Answer PlayAndWait(ProcessSoundPlayer& player, const QByteArray& wave = Sound(64)) {
    Answer answer;
    int answers = 0;
    player.Play(
        wave,
        [&](bool played) {
            answer.played = played ? 1 : 0;
            ++answers;
        },
        [&] {
            ++answer.starts;
            if (answers > 0) answer.startedBeforeEnd = false;
        });
    (void)QTest::qWaitFor([&] { return answers > 0; }, 15000);
    // Once the player has gone, a second answer would have come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Idle(); }, 5000));
    EXPECT_LE(answers, 1);
    return answer;
}

// Whether the sound was played, and whether its player began, on either road a player takes. A
// player that stops reading its sound is ended by the time limit like one that hangs otherwise.
TEST(ProcessSoundPlayer, TellsWhetherTheSoundBeganAndWasPlayed) {
    const struct {
        const char* what;
        QByteArray head;
        QByteArray body;
        qsizetype size;
        int played;
        int starts;
    } cases[] = {
        {"played", "#!/bin/sh\n", "cat > /dev/null", 64, 1, 1},
        {"played a long sound", "#!/bin/sh\n", "cat > /dev/null", kLongSound, 1, 1},
        {"played without reading it all", "#!/bin/sh\n", "exit 0", kLongSound, 1, 1},
        {"player failed", "#!/bin/sh\n", "exit 1", 64, 0, 1},
        {"player killed itself", "#!/bin/sh\n", "kill -9 $$", 64, 0, 1},
        {"player hangs", "#!/bin/sh\n", "exec sleep 30", 64, 0, 1},
        {"player stops reading", "#!/bin/sh\n", "head -c 1000 > /dev/null; exec sleep 30", kLongSound, 0, 1},
        {"player cannot start", "#!/nowhere/sh\n", "exit 0", 64, 0, 0},
    };
    for (const bool launcher : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(launcher ? "through the launcher: " : "from the program: ") + c.what);
            PlayerOnPath stand(c.body, c.head);
            ProcessSoundPlayer player;
            player.UseLauncher = launcher;
            // The players that hang are ended soon; the others have the time to play on a busy
            // machine.
            player.PlayerTimeLimitMs = c.played ? 10'000 : 300;
            const Answer answer = PlayAndWait(player, Sound(c.size));
            EXPECT_EQ(answer.played, c.played);
            EXPECT_EQ(answer.starts, c.starts);
            EXPECT_TRUE(answer.startedBeforeEnd);
        }
}

// The player is given the sound on its standard input, whole, and no file name: paplay takes
// that as it is, aplay (used where paplay is not installed) quietly.
TEST(ProcessSoundPlayer, HandsTheWholeSoundToThePlayersInput) {
    const QByteArray wave = Sound(kLongSound + 12345);
    const struct {
        const char* name;
        bool alone;  // the only player on PATH
        QByteArray arguments;
    } players[] = {{"paplay", false, "\n"}, {"aplay", true, "-q\n"}};
    for (const bool launcher : {true, false})
        for (const auto& p : players) {
            SCOPED_TRACE(std::string(launcher ? "through the launcher: " : "from the program: ") + p.name);
            PlayerOnPath stand("echo \"$*\" > \"${0%/*}/arguments.txt\"; cat > \"${0%/*}/got.wav\"", "#!/bin/sh\n",
                               QString::fromLatin1(p.name), p.alone);
            ProcessSoundPlayer player;
            player.UseLauncher = launcher;
            const Answer answer = PlayAndWait(player, wave);
            EXPECT_EQ(answer.played, 1);
            EXPECT_EQ(stand.Record("arguments.txt"), p.arguments);
            EXPECT_TRUE(stand.Record("got.wav") == wave) << "got " << stand.Record("got.wav").size() << " bytes";
        }
}

// The alarm's player starts and plays while this process holds files of a data folder whose disk
// does not answer, and it holds none of them: its start cannot wait on that disk. So too after the
// launcher that would have started it was killed.
TEST(ProcessSoundPlayer, APlayerStartsWhileTheDataFolderDoesNotAnswer) {
    for (const bool launcherKilled : {false, true}) {
        SCOPED_TRACE(launcherKilled ? "its launcher killed" : "as the program started");
        HeldDataFolder folder;
        if (launcherKilled) ASSERT_TRUE(KillAtOnce(AskedLauncher()));
        // The player lists its descriptors beside itself.
        PlayerOnPath stand("ls -l /proc/$$/fd > \"${0%/*}/fds.txt\"");
        ProcessSoundPlayer player;
        const Answer answer = PlayAndWait(player);
        EXPECT_EQ(answer.played, 1);
        EXPECT_EQ(answer.starts, 1);
        const QByteArray fds = stand.Record("fds.txt");
        EXPECT_TRUE(fds.contains("-> "));
        EXPECT_FALSE(folder.NamedIn(fds)) << fds.constData();
    }
}

TEST(ProcessSoundPlayer, NoPlayerAtAllAnswersAtOnce) {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    ProcessSoundPlayer player;
    int answer = -1;
    EXPECT_EQ(player.Play(Sound(64), [&](bool played) { answer = played ? 1 : 0; }), 0);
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
    const ISoundPlayer::SoundId first = player.Play(Sound(64), [&](bool) { ++firstAnswers; });
    const ISoundPlayer::SoundId second = player.Play(Sound(64), [&](bool) { ++secondAnswers; });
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
