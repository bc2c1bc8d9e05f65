/*
 * Tests the View menu's Terminal Mode item on a real main window. The item is enabled only after
 * UpdateMenu(true). Triggering it sets the link's terminal-mode request, loads the busy wait
 * window and a hidden terminal form registered with the link; Escape in that form undoes all
 * three. With a configuration password stored, triggering only opens the password dialog, and the
 * request is made once RunConfigPasswordAction is given the purpose that dialog recorded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/ui/TerminalModeForm.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordingDialogs.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Declaration order matters: each member is built from the one before it.
struct TerminalModeMenu : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    // Gives the form a real data folder for the settings the password test saves.
    TerminalModeMenu() { f.gConfiguration.DataPath = platform.DataFolder(); }
    QAction* Item() { return form.findChild<QAction*>("TerminalModeMenu"); }
};

TEST_F(TerminalModeMenu, ViewMenuItemNeedsTheTransceiverAndHandsTheDialogueToTheWindow) {
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Terminal &Mode");
    EXPECT_TRUE(form.findChild<QMenu*>("mnuView")->actions().contains(item));
    // UpdateMenu's argument alone enables or disables the item.
    form.UpdateMenu(false);
    EXPECT_FALSE(item->isEnabled());
    form.UpdateMenu(true);
    EXPECT_TRUE(item->isEnabled());

    item->trigger();
    EXPECT_TRUE(link.Dialogue.TerminalModeRequested);
    EXPECT_TRUE(form.Busy().Wait.isLoaded());
    ASSERT_TRUE(form.TerminalMode().isLoaded());
    TerminalModeForm* terminal = form.TerminalMode().loaded();
    EXPECT_EQ(link.Windows.TerminalModeForm, terminal);
    EXPECT_FALSE(terminal->isVisible()) << "shown by the engine once the queue has run empty";

    // 27 is the Escape key code; it withdraws the request and unloads the form.
    terminal->TerminalWindow_KeyPress(27);
    EXPECT_FALSE(link.Dialogue.TerminalModeRequested);
    EXPECT_FALSE(form.TerminalMode().isLoaded());
    EXPECT_EQ(link.Windows.TerminalModeForm, nullptr);
}

TEST_F(TerminalModeMenu, OpensOnlyAfterTheConfigurationPassword) {
    // A stored password makes the item ask for it before acting.
    SaveAppSetting(f, f.gProductName, "Config", "Config Password", "x1y2");
    QStringList asked;
    test::RecordingDialogs dialogs{asked};
    form.Dialogs = dialogs.All();
    Item()->trigger();
    EXPECT_FALSE(link.Dialogue.TerminalModeRequested);
    EXPECT_FALSE(form.TerminalMode().isLoaded());
    EXPECT_EQ(asked, QStringList{"VerifyConfigPasswordForm"});
    EXPECT_EQ(dialogs.Purpose, 3);
    // The refusal goes through the dialog, not a message box.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // The right password runs the command's action.
    form.RunConfigPasswordAction(dialogs.Purpose);
    EXPECT_TRUE(link.Dialogue.TerminalModeRequested);
}

}  // namespace
