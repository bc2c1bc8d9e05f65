/*
 * Tests the general routines against a Foundation built on a TestPlatform fake: the tray icon, the
 * stamped status line, wave playback from the program folder, free disk space, the system version,
 * colour depth, caption pairs, the disclaimer text and grid row highlighting. Each test gets a
 * fresh fixture whose platform owns the fakes (tray, clock, sound, disk, system facts) that the
 * routines reach through `f`. Most tests are tables walked with SCOPED_TRACE, so a failing case
 * names itself.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/IFlexGrid.h"
#include "support/FakeMainForm.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Member order matters: `platform` is declared first because `f` is built from `platform.Os`, and
// members are constructed in declaration order.
class GeneralRoutines : public ::testing::Test {
protected:
    test::TestPlatform platform;
    Foundation f{platform.Os};

    // The default bytes "RIFF" make a non-empty file. A failing ASSERT here returns only from this
    // helper, so the test goes on with the file missing.
    void WriteProgramFile(const QString& name, const QByteArray& bytes = "RIFF") {
        QFile file(platform.ProgramFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // SetUp runs after the members are constructed, so the guard is armed only once the fixture is
    // built and before each test body.
    void SetUp() override { platform.ArmDiskGuard(); }
};

TEST_F(GeneralRoutines, NewMessageIconReachesTheNotificationArea) {
    EXPECT_FALSE(f.Windows.TrayIconShown);
    ShowNewMessageTrayIcon(f);
    EXPECT_TRUE(f.Windows.TrayIconShown);
    EXPECT_EQ(platform.Tray.ShownTips, QStringList{"New messages in Tidepost inbox"});
    EXPECT_TRUE(platform.Tray.Visible);
}

TEST_F(GeneralRoutines, StatusMessageIsStampedAndFlattenedIntoPanelTwo) {
    test::FakeMainForm mainForm;
    f.Windows.MainForm = &mainForm;
    platform.Clock.Set(QDateTime(QDate(2012, 7, 3), QTime(14, 7, 9)));
    // The expected text shows the routine's steps: the clock's time stamped as "yyyy-MM-dd
    // hh:mm:ss: ", the "\r\n" pair turned into one space, the trailing \x02 dropped, and panel 2
    // as the only panel written.
    ShowStatusMessage(f, "INFO 12: line one\r\nline two\x02");
    EXPECT_EQ(mainForm.StatusPanels.keys(), QList<int>{2});
    EXPECT_EQ(mainForm.StatusPanels[2], "2012-07-03 14:07:09: INFO 12: line one line two");

    platform.Clock.Set(QDateTime(QDate(2013, 1, 9), QTime(8, 0, 5)));
    // An empty message still gets its stamp, which replaces the earlier text in panel 2.
    ShowStatusMessage(f, "");
    EXPECT_EQ(mainForm.StatusPanels[2], "2013-01-09 08:00:05: ");
}

TEST_F(GeneralRoutines, StatusMessageWithoutMainWindowIsDropped) {
    ASSERT_EQ(f.Windows.MainForm, nullptr);
    // No assertion follows: the test passes only if the call returns without touching a missing
    // main form.
    ShowStatusMessage(f, "nothing to show it on");
}

TEST_F(GeneralRoutines, PlayWaveFilePlaysOnlyWaveFilesOfTheProgramFolderThatCouldBeRead) {
    WriteProgramFile("alarm.wav");
    WriteProgramFile("Beep.WAV", "RIFF beep");
    WriteProgramFile("tune.mp3");
    WriteProgramFile("empty.wav", "");
    // A file whose every read fails: this process's memory at address 0.
    ASSERT_TRUE(QFile::link("/proc/self/mem", platform.ProgramFolder() + "/unreadable.wav"));
    {
        // 16 * 1024 * 1024 + 1 = 16777217 bytes, one byte past 16 MiB, so the case tests a length
        // just over that size.
        QFile huge(platform.ProgramFolder() + "/huge.wav");
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(16 * 1024 * 1024 + 1));
    }
    // A folder whose name ends in ".wav" must be refused like a missing file.
    ASSERT_TRUE(QDir(platform.ProgramFolder()).mkdir("folder.wav"));
    const struct {
        const char* name;
        QByteArray played;  // "" when nothing may play
    } cases[] = {
        {"alarm.wav", "RIFF"},
        {"ALARM.WAV", "RIFF"},  // looked up without regard to case
        {"beep.wav", "RIFF beep"},
        {"tune.mp3", ""},
        {"missing.wav", ""},
        {"", ""},
        {"empty.wav", ""},
        {"unreadable.wav", ""},
        {"huge.wav", ""},  // far longer than any sound the alarm lets play to its end
        {"folder.wav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.Sound.Played.clear();
        int finished = 0;
        // This starts as true so that a callback reporting false is visible; a callback that never
        // runs leaves `finished` at 0.
        bool wasPlayed = true;
        const bool started = PlayWaveFile(f, c.name, [&](bool whole) {
            ++finished;
            wasPlayed = whole;
        });
        // The return value is true exactly when some bytes were expected to play.
        EXPECT_EQ(started, !c.played.isEmpty());
        if (c.played.isEmpty()) {
            EXPECT_TRUE(platform.Sound.Played.isEmpty());
            EXPECT_EQ(finished, 1);  // a caller waiting for the end is not left waiting
            EXPECT_FALSE(wasPlayed);
        } else {
            EXPECT_EQ(platform.Sound.Played, QList<QByteArray>{c.played});
            EXPECT_EQ(finished, 0);  // the call returns while the sound plays
            // FinishAll ends the fake's sounds, and only then does the end callback run, with
            // whole = true.
            platform.Sound.FinishAll();
            EXPECT_EQ(finished, 1);
            EXPECT_TRUE(wasPlayed);
        }
    }
}

// The sound is read once, when it is first asked for (the start asks for the alarm's): what becomes
// of its file afterwards changes nothing, and a file that was not there then does not play.
TEST_F(GeneralRoutines, AWaveFileIsReadOnceAndPlayedFromMemory) {
    WriteProgramFile("alarm.wav", "RIFF first");
    // KeepWaveFile returns the bytes read on the first request. A file that is absent then yields
    // "", and that empty result is kept too.
    EXPECT_EQ(KeepWaveFile(f, "alarm.wav"), "RIFF first");
    EXPECT_EQ(KeepWaveFile(f, "late.wav"), "");
    // Rewriting, then deleting, alarm.wav, and creating late.wav, all come after the first reads,
    // so playback must use the bytes kept in memory.
    WriteProgramFile("alarm.wav", "RIFF second");
    WriteProgramFile("late.wav");
    EXPECT_TRUE(PlayWaveFile(f, "alarm.wav"));
    ASSERT_TRUE(QFile::remove(platform.ProgramFolder() + "/alarm.wav"));
    EXPECT_TRUE(PlayWaveFile(f, "Alarm.wav"));
    EXPECT_FALSE(PlayWaveFile(f, "late.wav"));
    EXPECT_EQ(platform.Sound.Played, (QList<QByteArray>{"RIFF first", "RIFF first"}));
}

// Relative and drive-letter paths give -1 whatever the disk reports. Otherwise bytes are rounded
// to the nearest kilobyte: 1535/1024 ≈ 1.499 gives 1, and 1537/1024 ≈ 1.501 gives 2. A report of
// -1 bytes gives 0. 5 TiB gives 5368709120 kB, which needs more than 32 bits.
TEST_F(GeneralRoutines, FreeDiskSpaceInKilobytes) {
    const struct {
        const char* label;
        QString path;
        qint64 bytes;  // what the file system reports
        qint64 kb;
    } cases[] = {
        {"empty path", "", 4096, -1},
        {"relative path", "egc", 4096, -1},
        {"relative with dots", "./egc", 4096, -1},
        {"drive letter names no place here", "C:\\Tidepost\\egc", 4096, -1},
        {"whole kilobytes", "/data/egc", 2048 * 1024, 2048},
        {"rounded down", "/data/egc", 1024 + 511, 1},
        {"rounded up", "/data/egc", 1024 + 513, 2},
        {"full disk", "/data/egc", 0, 0},
        {"beyond 32-bit kilobytes", "/data", 5LL * 1024 * 1024 * 1024 * 1024, 5LL * 1024 * 1024 * 1024},
        {"unreadable", "/media/gone", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform.Disk.Bytes = c.bytes;
        EXPECT_EQ(GetFreeDiskSpaceKB(&platform.Disk, c.path), c.kb);
    }
}

TEST_F(GeneralRoutines, FreeDiskSpaceTakesBackslashesAsSeparators) {
    platform.Disk.Asked.clear();
    // Backslashes become slashes before the disk is asked, as the recorded path shows; the
    // expected value is the fake's default byte count divided by 1024 with integer division.
    EXPECT_EQ(GetFreeDiskSpaceKB(&platform.Disk, "\\data\\egc"), platform.Disk.Bytes / 1024);
    EXPECT_EQ(platform.Disk.Asked, QStringList{"/data/egc"});
}

TEST_F(GeneralRoutines, OsVersionComesFromTheSystemFacts) {
    // The fake's values must come through unchanged, and the call must leave no error flagged.
    platform.OsFacts.SetEmbeddedEdition();
    const OsVersionRecord v = GetOsVersion(f);
    EXPECT_EQ(v.MajorVersion, 5);
    EXPECT_EQ(v.MinorVersion, 1);
    EXPECT_EQ(v.SuiteMask, 64);
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(GeneralRoutines, ColorDepthIsTwoToTheBitsOfTheMainWindowsDisplay) {
    // Without a main window the depth is 0. Otherwise it is 2 to the power of ColorBits: 16 bits
    // give 65536 and 32 bits give 4294967296, a count a 32-bit integer could not hold.
    EXPECT_EQ(GetColorDepth(f), 0.0);
    test::FakeMainForm mainForm;
    f.Windows.MainForm = &mainForm;
    mainForm.ColorBits = 16;
    EXPECT_EQ(GetColorDepth(f), 65536.0);
    mainForm.ColorBits = 32;
    EXPECT_EQ(GetColorDepth(f), 4294967296.0);
}

TEST_F(GeneralRoutines, CaptionPairPutsTheParentFirst) {
    const auto text = [&](int id) { return f.Strings.GetMlString(id); };
    // A parent of 0 or below gives the child's text alone; a positive parent puts its text first,
    // joined by " -> ".
    EXPECT_EQ(GetCaptionPair(f, 2046, 0), text(2046));
    EXPECT_EQ(GetCaptionPair(f, 2046, -3), text(2046));
    EXPECT_EQ(GetCaptionPair(f, 1990, 1989), text(1989) + " -> " + text(1990));
}

TEST_F(GeneralRoutines, DisclaimerTextIsExact) {
    // The comparison is exact, so the CRLF line ends, the double space and the trailing ", "
    // before one line break are all part of what must match.
    const QString expected =
        "Disclaimer of Warranty!\r\n"
        "\r\n"
        "Tidepost and all of the accompanying files are delivered as is and without warranties as to performance or "
        "merchantability or any other warranties whether expressed or implied.\r\n"
        "Because of the various hardware and software environments into which Tidepost may be put, no warranty of "
        "fitness for a particular purpose is offered.\r\n"
        "Kalvenor & Kalvenor cannot be held responsible for any problems occurring during installation or operation. "
        "This includes but is not limited to reception and transmission of\r\n"
        "\r\n"
        "- Routine, safety, urgent or distress priority messages\r\n"
        "- Messages not sent or not received\r\n"
        "- FleetNET and  SafetyNET EGC's\r\n"
        "- Information contained in messages, \r\n"
        "- distress editor,\r\n"
        "- distress generator,\r\n"
        "- alarm reset,\r\n"
        "- latest distress information,\r\n"
        "- distress test mode,\r\n"
        "- system information,\r\n"
        "- inbox log,\r\n"
        "- sent items log,\r\n"
        "- egc log,\r\n"
        "- info log,\r\n"
        "- options and configuration settings.\r\n"
        "\r\n"
        "In case software problems are reported, general problems or problems particular to a specific usage, "
        "Kalvenor & Kalvenor reserves the right to decide whether or not a software update should be issued.";
    EXPECT_EQ(GetDisclaimerText(f), expected);
}

// Records what is asked of the grid, in order.
class RecordingGrid : public IFlexGrid {
public:
    // The grid reports 5 rows, 4 columns and 1 fixed column. Each setter appends "Name=value" to
    // Calls, and a bool argument is written as 1 or 0.
    int Rows() const override { return 5; }
    int Cols() const override { return 4; }
    int FixedCols() const override { return 1; }
    void SetRow(int row) override { Calls << QString("Row=%1").arg(row); }
    void SetCol(int col) override { Calls << QString("Col=%1").arg(col); }
    void SetRowSel(int row) override { Calls << QString("RowSel=%1").arg(row); }
    void SetColSel(int col) override { Calls << QString("ColSel=%1").arg(col); }
    void SetFillStyle(int style) override { Calls << QString("FillStyle=%1").arg(style); }
    void SetCellForeColor(int colour) override { Calls << QString("ForeColor=%1").arg(colour); }
    void SetCellFontBold(bool bold) override { Calls << QString("Bold=%1").arg(bold); }
    void SetRows(int rows) override { Calls << QString("Rows=%1").arg(rows); }
    void SetCols(int cols) override { Calls << QString("Cols=%1").arg(cols); }
    void SetCellAlignment(int alignment) override { Calls << QString("Alignment=%1").arg(alignment); }
    void SetText(const QString& text) override { Calls << "Text=" + text; }
    void SetRedraw(bool redraw) override { Calls << QString("Redraw=%1").arg(redraw); }
    void SetSort(int order) override { Calls << QString("Sort=%1").arg(order); }
    QStringList Calls;
};

// For row 4: Row=4, Col=1 (the first non-fixed column), RowSel=4, ColSel=3 (the last column, Cols
// - 1), then fill style, colour 0xFF = 255 and bold. Rows 5 (equal to Rows) and -1 produce no
// calls at all.
TEST_F(GeneralRoutines, HighlightGridRowFormatsTheRowFromTheFirstNonFixedColumn) {
    const struct {
        int row;
        QStringList calls;
    } cases[] = {
        {4, {"Row=4", "Col=1", "RowSel=4", "ColSel=3", "FillStyle=1", "ForeColor=255", "Bold=1"}},
        {1, {"Row=1", "Col=1", "RowSel=1", "ColSel=3", "FillStyle=1", "ForeColor=255", "Bold=1"}},
        {5, {}},   // beyond the last row
        {-1, {}},  // before the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        RecordingGrid grid;
        HighlightGridRow(grid, c.row, 0xFF, true);
        EXPECT_EQ(grid.Calls, c.calls);
    }
}

}  // namespace
