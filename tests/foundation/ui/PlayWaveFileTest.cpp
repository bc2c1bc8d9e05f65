#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "platform/ui/ProcessSoundPlayer.h"
#include "support/FileBytes.h"
#include "support/HeldDataFolder.h"
#include "support/PlayerOnPath.h"
#include "support/TestPlatform.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The program's folder is the data folder (a writable program folder without DataPath.txt), so
// "alarm.wav" lies in it, and its disk stops answering while this process holds files of it. The
// sound read at the start plays on through the real player: the player is handed the bytes on
// its input, is given no file name, and holds no descriptor of the folder. A sound that could not
// be read at the start starts no player: the caller is told at once, and an alarm rings the bell.
TEST(PlayWaveFile, PlaysFromMemoryWhileTheDataFolderDoesNotAnswer) {
    // Larger than what the player's input takes before it reads.
    QByteArray wave("RIFF");
    for (int i = 0; i < 1024 * 1024; ++i) wave.append(char(i * 31 >> 4));
    const struct {
        const char* what;
        bool readable;
    } cases[] = {{"readable", true}, {"unreadable at the start", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldDataFolder folder;
        const QString path = folder.Path() + "/alarm.wav";
        if (c.readable) WriteBytes(path, wave);
        // A file whose every read fails: this process's memory at address 0.
        else ASSERT_TRUE(QFile::link("/proc/self/mem", path));
        PlayerOnPath stand("ls -l /proc/$$/fd > \"${0%/*}/fds.txt\"; echo \"$*\" > \"${0%/*}/arguments.txt\"; "
                           "cat > \"${0%/*}/got.wav\"");
        TestPlatform platform;
        ProcessSoundPlayer player;
        platform.Os.ProgramFolder = folder.Path();
        platform.Os.Sound = &player;
        Foundation f{platform.Os};
        f.gConfiguration.DataPath = folder.Path();
        // As the start reads it, before the event loop.
        KeepWaveFile(f, "alarm.wav");

        int played = -1;
        const bool started = PlayWaveFile(f, "alarm.wav", [&](bool whole) { played = whole ? 1 : 0; });
        EXPECT_EQ(started, c.readable);
        EXPECT_TRUE(QTest::qWaitFor([&] { return played >= 0; }, 10'000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.Idle(); }, 10'000));
        if (!c.readable) {
            EXPECT_EQ(played, 0);
            EXPECT_EQ(stand.Record("arguments.txt"), "<missing>") << "no player started";
            continue;
        }
        EXPECT_EQ(played, 1);
        EXPECT_TRUE(stand.Record("got.wav") == wave) << "got " << stand.Record("got.wav").size() << " bytes";
        EXPECT_EQ(stand.Record("arguments.txt"), "\n") << "no file named";
        const QByteArray fds = stand.Record("fds.txt");
        EXPECT_TRUE(fds.contains("-> "));
        EXPECT_FALSE(folder.NamedIn(fds)) << fds.constData();
    }
}

}  // namespace
