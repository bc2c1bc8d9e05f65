/*
 * Tests the "Communication setup..." entry of the configuration menu. The dialog is created on the
 * first open as a child of the main form, shown modeless, and the same object is shown again on
 * later opens. While the dialog is shown, LAN timer ticks leave the link idle. With no unit
 * address on the LAN interface, opening the dialog first starts an SLP service search.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/LanLink.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/MainForm.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

struct CommSettingsMenu : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    CommSettingsMenu() {
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        SetIniValue(f, "[IP Settings]", "10.0.0.5", false);
        platform.Socket.ConnectAtOnce = false;
    }
    // Finds the dialog by object name under the form. It returns nullptr before the first open.
    CommSettingsForm* Dialog() { return form.findChild<CommSettingsForm*>("CommSettingsForm"); }
};

TEST_F(CommSettingsMenu, SetupMenuOpensTheDialogModelessAndShowsTheSameOneAgain) {
    auto* menu = form.findChild<QMenu*>("ConfigMenu");
    auto* item = form.findChild<QAction*>("CommSettings");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(item->text(), "&Communication setup...");
    EXPECT_EQ(Dialog(), nullptr);  // created on first use

    item->trigger();
    CommSettingsForm* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Communication setup");
    EXPECT_TRUE(form.LinkHost().IsCommSettingsFormVisible());

    auto* address = dialog->findChild<QComboBox*>("TcuIpAdrList");
    dialog->CancelButton_Click();
    EXPECT_FALSE(form.LinkHost().IsCommSettingsFormVisible());
    form.CommSettings_Click();
    // The reopen shows the same dialog with the same address box, not a rebuilt one.
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(dialog->findChild<QComboBox*>("TcuIpAdrList"), address);
    EXPECT_TRUE(form.LinkHost().IsCommSettingsFormVisible());
}

TEST_F(CommSettingsMenu, LanLinkStandsStillWhileTheDialogIsShown) {
    form.CommSettings_Click();
    // Four ticks with the dialog shown leave LanLinkState at 0 and start no connect.
    for (int i = 0; i < 4; ++i) form.Winsock_timer_Timer();
    EXPECT_EQ(link.Lan.LanLinkState, 0);
    EXPECT_EQ(platform.Socket.ConnectCount, 0);

    Dialog()->CancelButton_Click();
    // After Cancel, one tick moves the link to state 1, aimed at the INI address.
    form.Winsock_timer_Timer();
    EXPECT_EQ(link.Lan.LanLinkState, 1);
    EXPECT_EQ(platform.Socket.Host, "10.0.0.5");
}

TEST_F(CommSettingsMenu, LanLinkWithoutAKnownUnitSearchesBeforeTheDialogOpens) {
    SetIniValue(f, "[IP Settings]", "", false);
    // Hold keeps the search pending, so the address box shows its placeholder text.
    platform.Slp.Hold = true;
    form.CommSettings_Click();
    ASSERT_EQ(platform.Slp.Requests.size(), 1);
    EXPECT_EQ(platform.Slp.Requests[0].Kind, "findsrvs");
    EXPECT_EQ(Dialog()->findChild<QComboBox*>("TcuIpAdrList")->currentText(), "<Getting IP addresses...>");

    // Serial: no search.
    Dialog()->CancelButton_Click();
    // Switching the interface to COM means the next open must not search.
    SetIniValue(f, "[HOST Interface]", "COM", false);
    platform.Slp.Release();
    // Once released, the search finishes on this tick with no address, so the count is 0 and
    // nothing is known.
    form.Winsock_timer_Timer();  // the search ends, having found nothing
    ASSERT_EQ(f.gConfiguration.SlpTcuAddressCount(), 0);
    form.CommSettings_Click();
    EXPECT_EQ(platform.Slp.Requests.size(), 1);
}

}  // namespace
