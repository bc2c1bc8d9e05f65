#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/FormPlacement.h"
#include "foundation/ui/WindowPlacement.h"
#include "mainwindow/MainWindowPlacement.h"
#include "support/ScreenSize.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// On a screen that holds the default size with room to spare.
struct Placement : ::testing::Test {
    test::ScreenSize screen{QSize(1280, 1024)};
    test::TestPlatform platform;
    Foundation f{platform.Os};
    QWidget window;

    Placement() {
        window.setObjectName("MainForm");
        window.setGeometry(10, 20, 300, 200);
    }
    void Store(const QString& key, const QString& value) { SaveAppSetting(f, "Tidepost", "MainForm", key, value); }
    // The frame centred on the screen.
    QPoint DefaultTopLeft() const {
        const QSize frame = QSize(821, 655).grownBy(WindowFrame(window));
        return {(1280 - frame.width()) / 2, (1024 - frame.height()) / 2};
    }
};

TEST_F(Placement, NothingStoredGivesTheDefaultSizeCentred) {
    RestoreMainWindowPlacement(f, "Tidepost", window);
    EXPECT_EQ(window.size(), QSize(821, 655));
    EXPECT_EQ(window.pos(), DefaultTopLeft());
}

TEST_F(Placement, StoredValuesAreAppliedInTwips) {
    Store("Left", "1500");
    Store("Top", "750");
    Store("Width", "9600");
    Store("Height", "7200");
    Store("WindowState", "0");
    RestoreMainWindowPlacement(f, "Tidepost", window);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(window.frameGeometry().size(), QSize(640, 480));
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(Placement, StoredStateTwoMaximises) {
    Store("Left", "1500");
    Store("Top", "750");
    Store("Width", "9600");
    Store("Height", "7200");
    Store("WindowState", "2");
    RestoreMainWindowPlacement(f, "Tidepost", window);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
}

// A window closed while minimised comes back normal: minimised, the next start would show only its
// notices on an empty desktop. It starts minimised only when the operator asks at this start.
TEST_F(Placement, OnlyAStartThatAsksForItIsMinimised) {
    struct Case {
        const char* storedState;  // "": nothing stored at all
        QStringList arguments;
        bool minimised;
        bool maximised;
    } cases[] = {
        {"1", {"tidepost"}, false, false},
        {"1", {"tidepost", "-log"}, false, false},
        {"0", {"tidepost"}, false, false},
        {"1", {"tidepost", "-minimized"}, true, false},
        {"0", {"tidepost", "-log", "-minimized"}, true, false},
        {"2", {"tidepost", "-minimized"}, true, true},
        {"", {"tidepost", "-minimized"}, true, false},
        {"1", {"tidepost", "-Minimized"}, false, false},
        {"1", {"-minimized"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedState) + " " + c.arguments.join(' ').toStdString());
        platform.Settings.DeleteApplication("Tidepost");
        QWidget window;
        window.setObjectName("MainForm");
        if (*c.storedState) {
            for (const char* key : {"Left", "Top", "Width", "Height"}) Store(key, "9000");
            Store("WindowState", c.storedState);
        }
        RestoreMainWindowPlacement(f, "Tidepost", window, StartMinimisedAsked(c.arguments));
        EXPECT_EQ(window.isMinimized(), c.minimised);
        EXPECT_EQ(window.windowState().testFlag(Qt::WindowMaximized), c.maximised);
        if (*c.storedState) {
            EXPECT_EQ(window.size(), QSize(600, 600)) << "placed as stored";
        }
    }
}

TEST_F(Placement, ValueThatIsNoNumberGivesTheDefaultSize) {
    const char* keys[] = {"Left", "Top", "Width", "WindowState"};
    for (const char* bad : keys) {
        SCOPED_TRACE(bad);
        window.setGeometry(10, 20, 300, 200);
        for (const char* key : {"Left", "Top", "Width", "Height"}) Store(key, "3000");
        Store("WindowState", "0");
        Store(bad, "x");
        RestoreMainWindowPlacement(f, "Tidepost", window);
        EXPECT_EQ(window.size(), QSize(821, 655));
        EXPECT_EQ(window.pos(), DefaultTopLeft());
    }
}

// The window system's frame is known only once the window is shown, and the offscreen platform
// draws none: the frame's thickness is given here. Each run stores the window as the window
// system framed it and the next run restores it; the window comes back the same every time.
TEST_F(Placement, FiveRunsGiveTheSameWindowWhateverTheFrame) {
    struct Case {
        const char* name;
        QMargins frame;
    } cases[] = {{"no frame", {0, 0, 0, 0}},
                 {"title bar and thin border", {1, 24, 1, 1}},
                 {"thick border", {4, 30, 4, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect first(200, 150, 821, 655);
        QRect client = first;
        for (int run = 0; run < 5; ++run) {
            SavePlacementValues(f, "Tidepost", "MainForm", MainWindowPlacement(client, c.frame), 0);
            window.setGeometry(10, 20, 300, 200);
            RestoreMainWindowPlacement(f, "Tidepost", window);
            // Asked to put the frame at the window's position, the window system frames the client
            // area there.
            client = PlacedClientArea(QRect(window.pos(), window.size()), c.frame);
            EXPECT_EQ(client, first) << "run " << run + 1;
        }
        EXPECT_EQ(platform.Settings.Get("Tidepost", "MainForm", "Height", ""), QString::number(655 * 15));
    }
}

TEST_F(Placement, StoredFrameCornerAndClientSizeAreApplied) {
    SavePlacementValues(f, "Tidepost", "MainForm", QRect(100, 50, 700, 500), 0);
    RestoreMainWindowPlacement(f, "Tidepost", window);
    EXPECT_EQ(window.pos(), QPoint(100, 50));
    EXPECT_EQ(window.size(), QSize(700, 500));
}

// At most what the screen holds with the window's frame.
TEST_F(Placement, LimitsHoldWhileHooked) {
    HookMainWindow(window);
    EXPECT_EQ(window.minimumSize(), QSize(640, 480));
    EXPECT_EQ(window.maximumSize(), QSize(1280, 1024).shrunkBy(WindowFrame(window)));
    window.resize(300, 200);
    EXPECT_EQ(window.size(), QSize(640, 480));
    UnhookWindow(window);
    window.resize(300, 200);
    EXPECT_EQ(window.size(), QSize(300, 200));
}

// Where the screen holds less than 640 x 480 with the frame (double scale on 1280 x 720), the
// least size is what it holds: the window is never larger than the screen.
TEST_F(Placement, OnAScreenSmallerThanTheLeastSizeTheLimitIsTheScreen) {
    const test::ScreenSize small(QSize(1280, 720), 2);
    HookMainWindow(window);
    const QSize room = QSize(640, 360).shrunkBy(WindowFrame(window));
    EXPECT_EQ(window.minimumSize(), QSize(640, 480).boundedTo(room));
    EXPECT_EQ(window.maximumSize(), room);
    RestoreMainWindowPlacement(f, "Tidepost", window);
    EXPECT_EQ(window.size(), room);
    EXPECT_EQ(FrameGeometry(window), QRect(0, 0, 640, 360)) << "the frame fills the screen, not above it";
    UnhookWindow(window);
}

}  // namespace
