/*
 * Tests the debug log: DebugLogWindow, reached through the ui.DebugLog holder that loads it on
 * first get(), and f.Windows.DebugLog, through which lines can be written without loading it. Each
 * added line is stamped from the test platform's clock and kept up to kMaxLines; a shown window's
 * box shows the kept lines with the caret at the end. A copy of each line goes to a DebugLog.txt
 * in DataPath, found under any letter case, and the folder is checked for that file at most once a
 * second. Line breaks and tabs inside a line are shown as <CR>, <LF> and <HT>.
 */
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "foundation/ui/DebugLogWindow.h"
#include "foundation/Foundation.h"
#include "foundation/ui/FoundationUi.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {
class DebugLogTest : public ::testing::Test {
protected:
    // The log file is looked for under DataPath, so it points at the test platform's folder before
    // any test adds a line.
    DebugLogTest() { f.gConfiguration.DataPath = platform.DataFolder(); }
    // Going through get() loads the window if it is not loaded yet.
    QPlainTextEdit* TextWindow() { return ui.DebugLog.get().findChild<QPlainTextEdit*>("TextWindow"); }
    QPushButton* Button(const char* name) { return ui.DebugLog.get().findChild<QPushButton*>(name); }

    test::TestPlatform platform;
    // Declared after platform, so platform.Os exists when f is built.
    Foundation f{platform.Os};
    FoundationUi ui{f};
    void SetUp() override { platform.ArmDiskGuard(); }
};
}  // namespace

TEST_F(DebugLogTest, ControlsAndCaptions) {
    EXPECT_FALSE(ui.DebugLog.isLoaded());
    DebugLogWindow& w = ui.DebugLog.get();
    EXPECT_TRUE(ui.DebugLog.isLoaded());
    EXPECT_EQ(&ui.DebugLog.get(), &w);
    EXPECT_EQ(w.windowTitle(), "Debug Log");
    ASSERT_NE(TextWindow(), nullptr);
    ASSERT_NE(Button("ClearButton"), nullptr);
    ASSERT_NE(Button("Command1"), nullptr);
    EXPECT_EQ(Button("ClearButton")->text(), "Clear");
    EXPECT_EQ(Button("Command1")->text(), "OK");
}

TEST_F(DebugLogTest, WithoutFileOnlyTheWindowGetsTheLine) {
    ui.DebugLog.get().AddLine("one");
    // Advancing 61 seconds puts the second stamp one minute and one second after the first.
    platform.Clock.AdvanceSeconds(61);
    ui.DebugLog.get().AddLine("two");
    EXPECT_EQ(ui.DebugLog.get().Text(), "2012-07-03 09:05:00  one\n2012-07-03 09:06:01  two\n");
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/DebugLog.txt"));
    EXPECT_FALSE(ui.DebugLog.get().isVisible());
    // The hidden window's box stays empty; showing it fills it.
    EXPECT_EQ(TextWindow()->toPlainText(), "");
    ui.DebugLog.get().show();
    EXPECT_EQ(TextWindow()->toPlainText(), "2012-07-03 09:05:00  one\n2012-07-03 09:06:01  two\n");
    // Showing leaves the caret after the last character, the trailing newline.
    EXPECT_EQ(TextWindow()->textCursor().position(), TextWindow()->toPlainText().size());
    ui.DebugLog.get().hide();
}

TEST_F(DebugLogTest, KeepsOnlyTheLatestLines) {
    DebugLogWindow& w = ui.DebugLog.get();
    // Five lines more than kMaxLines are added, so "0" to "4" are dropped and "5" is the oldest
    // kept.
    for (int i = 0; i < DebugLogWindow::kMaxLines + 5; ++i) w.AddLine(QString::number(i));
    const QStringList lines = w.Text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), DebugLogWindow::kMaxLines);
    EXPECT_EQ(lines.first(), "2012-07-03 09:05:00  5");
    w.show();
    w.AddLine("shown");
    // The box of a shown window is held to kMaxLines blocks as well, not only Text().
    EXPECT_EQ(TextWindow()->document()->blockCount(), DebugLogWindow::kMaxLines);
    EXPECT_TRUE(TextWindow()->toPlainText().endsWith("2012-07-03 09:05:00  shown\n"));
    w.hide();
}

TEST_F(DebugLogTest, TheFileIsLookedForAtMostOnceASecond) {
    DebugLogWindow& w = ui.DebugLog.get();
    w.AddLine("before");
    // The first line already looked and found no file; within the same second that result stands,
    // so "same second" is not written.
    platform.WriteDataFile("DebugLog.txt", "");
    w.AddLine("same second");
    EXPECT_EQ(platform.ReadDataFile("DebugLog.txt"), "");
    // A full second later the next line looks again, finds the file and is the only line written
    // to it.
    platform.Clock.AdvanceMs(1000);
    w.AddLine("later");
    EXPECT_EQ(platform.ReadDataFile("DebugLog.txt"), "2012-07-03 09:05:01  later\r\n");
}

TEST_F(DebugLogTest, AnExistingFileGetsACopyOfEachLine) {
    // The name matches regardless of letter case; the file gets CRLF endings while Text() keeps
    // plain newlines.
    platform.WriteDataFile("debuglog.TXT", "");
    ui.DebugLog.get().AddLine("one");
    EXPECT_EQ(platform.ReadDataFile("debuglog.TXT"), "2012-07-03 09:05:00  one\r\n");
    EXPECT_EQ(ui.DebugLog.get().Text(), "2012-07-03 09:05:00  one\n");
}

TEST_F(DebugLogTest, UnwritableDataFolderStillFillsTheWindow) {
    // A folder that does not exist: the line still reaches the window and no message box is shown.
    f.gConfiguration.DataPath = platform.DataFolder() + "/missing";
    ui.DebugLog.get().AddLine("one");
    EXPECT_EQ(ui.DebugLog.get().Text(), "2012-07-03 09:05:00  one\n");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(DebugLogTest, ClearEmptiesAndOkHides) {
    DebugLogWindow& w = ui.DebugLog.get();
    w.AddLine("one");
    w.show();
    ASSERT_TRUE(w.isVisible());
    // Clear empties the box and the kept text alike, since after it only the new line is shown; OK
    // hides the window but keeps it loaded.
    Button("ClearButton")->click();
    EXPECT_EQ(TextWindow()->toPlainText(), "");
    Button("Command1")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ui.DebugLog.isLoaded());
    w.AddLine("after");
    w.show();
    EXPECT_EQ(TextWindow()->toPlainText(), "2012-07-03 09:05:00  after\n");
    w.hide();
}

TEST_F(DebugLogTest, ShowingPutsTheCaretAtTheEnd) {
    DebugLogWindow& w = ui.DebugLog.get();
    w.AddLine("one");
    // The caret is put at the start while hidden; show must move it back to the end.
    TextWindow()->moveCursor(QTextCursor::Start);
    w.show();
    EXPECT_EQ(TextWindow()->textCursor().position(), TextWindow()->toPlainText().size());
    w.hide();
}

// Lines written through the holder go into the window only once it is loaded, and into
// DebugLog.txt only while that exists, under whatever spelling; with neither nothing is kept and
// the window stays unloaded.
TEST(DebugLogLines, GoWhereSomeoneReadsThem) {
    // A case sets where a reader may be: a file made before the first line, one made between the
    // lines, or a loaded window.
    struct Case {
        const char* what;
        QString fileBefore;  // made before the first line; "" none
        QString fileLater;   // made after the first line, a second before the second; "" none
        bool window;
        QByteArray inFile;   // of the file that exists at the end
        QString inWindow;
    } cases[] = {
        {"neither", "", "", false, "", ""},
        {"the file", "DebugLog.txt", "", false, "2012-07-03 09:05:00  one\r\n2012-07-03 09:05:01  two\r\n", ""},
        {"the file spelt otherwise", "debuglog.TXT", "", false,
         "2012-07-03 09:05:00  one\r\n2012-07-03 09:05:01  two\r\n", ""},
        {"a file spelt otherwise made later", "", "DEBUGLOG.txt", false, "2012-07-03 09:05:01  two\r\n", ""},
        {"the window", "", "", true, "", "2012-07-03 09:05:00  one\n2012-07-03 09:05:01  two\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestPlatform platform;
        Foundation f{platform.Os};
        FoundationUi ui{f};
        f.gConfiguration.DataPath = platform.DataFolder();
        if (!c.fileBefore.isEmpty()) platform.WriteDataFile(c.fileBefore, "");
        // Only get() loads the window; without it f.Windows.DebugLog has no window to fill.
        if (c.window) ui.DebugLog.get();
        f.Windows.DebugLog.AddLine("one");
        if (!c.fileLater.isEmpty()) platform.WriteDataFile(c.fileLater, "");
        // The second passes so the second line looks for the file again; a file made between the
        // lines gets only that line.
        platform.Clock.AdvanceMs(1000);
        f.Windows.DebugLog.AddLine("two");
        const QString file = c.fileBefore.isEmpty() ? c.fileLater : c.fileBefore;
        if (file.isEmpty()) {
            // When no file is wanted, none spelt debuglog in any case may have appeared in the
            // folder.
            EXPECT_TRUE(QDir(platform.DataFolder()).entryList(QDir::Files).filter("debuglog", Qt::CaseInsensitive).isEmpty());
        } else {
            EXPECT_EQ(platform.ReadDataFile(file), c.inFile);
        }
        EXPECT_EQ(ui.DebugLog.isLoaded(), c.window);
        if (c.window) {
            EXPECT_EQ(ui.DebugLog.get().Text(), c.inWindow);
        }
    }
}

// The lines carry what HTTP requests hold: a request's line breaks make no lines of their own,
// neither in the window nor in the file.
TEST(DebugLogLines, ShowLineBreaksOfWhatTheyCarry) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    FoundationUi ui{f};
    f.gConfiguration.DataPath = platform.DataFolder();
    platform.WriteDataFile("DebugLog.txt", "");
    ui.DebugLog.get();
    // The CR, LF and tab are shown as <CR>, <LF> and <HT>, so the text after them that looks like
    // a stamped line stays inside the one line.
    f.Windows.DebugLog.AddLine("GET /x HTTP/1.1\r\n2012-07-03 09:05:00  forged\t");
    const QString shown = "2012-07-03 09:05:00  GET /x HTTP/1.1<CR><LF>2012-07-03 09:05:00  forged<HT>";
    EXPECT_EQ(ui.DebugLog.get().Text(), shown + "\n");
    // The file holds the same escaped line with its own CRLF ending, as Latin-1 bytes.
    EXPECT_EQ(platform.ReadDataFile("DebugLog.txt"), (shown + "\r\n").toLatin1());
    ui.DebugLog.get().show();
    const auto* box = ui.DebugLog.get().findChild<QPlainTextEdit*>("TextWindow");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->document()->blockCount(), 2) << "the line and the empty one after it";
    ui.DebugLog.get().hide();
}
