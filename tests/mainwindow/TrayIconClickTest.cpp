/*
 * Tests clicking the new-message tray icon on a main window started through the StartUp fixture
 * with a FakeWorkArea, which counts the calls the form makes. A click opens the inbox once and
 * removes the icon. A minimised window comes back maximised, while a shown one keeps its size.
 * Once TrayIconShown is false, a click does nothing.
 */
#include <gtest/gtest.h>

#include "foundation/GeneralRoutines.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/StartUpFixture.h"

namespace tidepost {
namespace {

struct TrayIconClick : StartUp {
    test::FakeWorkArea parts;
    // Set before Load builds the form, so the window is built with the fake parts.
    TrayIconClick() { workArea = &parts; }
    // The window goes before the parts it was built with.
    ~TrayIconClick() override { form.reset(); }
    void Start() {
        LoadAccepted({{"[HOST Interface]", "COM"}});
        // The form's LeaveEventLoop becomes a no-op for the test.
        form->LeaveEventLoop = [] {};
        form->show();
    }
};

TEST_F(TrayIconClick, AClickShowsTheInboxBringsTheWindowUpAndRemovesTheIcon) {
    Start();
    ShowNewMessageTrayIcon(f);
    ASSERT_TRUE(platform.Tray.Visible);
    form->showMinimized();

    platform.Tray.Activate();
    EXPECT_EQ(parts.Count("InboxButton_Click"), 1);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isMaximized()) << "a minimised window comes back maximised";
    EXPECT_FALSE(platform.Tray.Visible);
    EXPECT_FALSE(f.Windows.TrayIconShown);

    // A second click finds no icon: nothing happens.
    const int removed = platform.Tray.RemoveCount;
    platform.Tray.Activate();
    EXPECT_EQ(parts.Count("InboxButton_Click"), 1);
    EXPECT_EQ(platform.Tray.RemoveCount, removed);
}

TEST_F(TrayIconClick, AShownWindowStaysItsSize) {
    Start();
    ShowNewMessageTrayIcon(f);
    platform.Tray.Activate();
    EXPECT_EQ(parts.Count("InboxButton_Click"), 1);
    EXPECT_FALSE(form->isMaximized());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(f.Windows.TrayIconShown);
}

TEST_F(TrayIconClick, TheLostLinkRemovesTheIconAndLaterClicksDoNothing) {
    Start();
    ShowNewMessageTrayIcon(f);
    f.Windows.TrayIconShown = false;  // as closing the connection leaves it
    platform.Tray.Activate();
    EXPECT_EQ(parts.Count("InboxButton_Click"), 0);
}

}  // namespace
}  // namespace tidepost
