#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "distress/ui/IAlarmViews.h"
#include "editor/FlexGrid.h"
#include "editor/FolderGridFamily.h"
#include "editor/GridColumnWidths.h"
#include "editor/FolderViews.h"
#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/MainForm.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WholeGridValues.h"

using namespace tidepost;

TEST(MainFormFolderGrids, TheThreeGridsAndTheirPopupsAreThereByName) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    f.gEgcDir = platform.DataFolder() + "/egc";
    QDir().mkpath(f.gEgcDir);
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    {
        MainForm form{f, linkUi, &m};
        for (const char* name : {"InboxMSGrid", "OutboxMSGrid", "EGCMSGrid"}) {
            auto* grid = form.findChild<FlexGrid*>(name);
            ASSERT_NE(grid, nullptr) << name;
            EXPECT_FALSE(grid->accessibleName().isEmpty());
        }
        EXPECT_EQ(m.OutboxMSGrid, static_cast<IFlexGrid*>(form.findChild<FlexGrid*>("OutboxMSGrid")));
        ASSERT_NE(form.Folders(), nullptr);

        auto* egcPopup = form.findChild<QMenu*>("EGCPopup");
        auto* sentPopup = form.findChild<QMenu*>("SentItemsPopup");
        ASSERT_NE(egcPopup, nullptr);
        ASSERT_NE(sentPopup, nullptr);
        QStringList egcItems, sentItems;
        for (QAction* a : egcPopup->actions()) egcItems.append(a->text());
        for (QAction* a : sentPopup->actions()) sentItems.append(a->text());
        EXPECT_EQ(egcItems, (QStringList{"Open EGC", "Sort by Column", "Mark Unread", "Delete EGC"}));
        EXPECT_EQ(sentItems, (QStringList{"Open Message", "Sort by Column", "Request Confirmation", "Delete Message"}));
        EXPECT_FALSE(form.findChild<QAction*>("EGCSortColumn")->isVisible());

        form.Folders()->EGCButton_Click();
        EXPECT_EQ(form.findChild<FlexGrid*>("EGCMSGrid")->TextMatrix(0, 0), "Disk Filename");
    }
    EXPECT_EQ(m.OutboxMSGrid, nullptr) << "the message area lets the grid go with the window";
}

TEST(MainFormFolderGrids, ViewCommandsReachTheViewsAndTheInfoLogListsOnlyWhenShown) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    f.gInboxDir = platform.DataFolder() + "/inbox";
    QDir().mkpath(f.gInboxDir);
    {
        QFile index(f.gInboxDir + "/in.idx");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("MSG1:112:0:0:26-12-10 09:15: 512:4711:Direct:No:26121001.txt\r\n");
    }
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    // The store folders are read as at the start.
    LoadStoreFolders(m);
    test::SettleWrites(f.Writes);
    MainForm form{f, linkUi, &m};
    form.WorkArea().InboxButton_Click();
    EXPECT_EQ(form.MessageLogShown, 1);
    auto* inbox = form.findChild<FlexGrid*>("InboxMSGrid");
    ASSERT_EQ(inbox->Rows(), 2);
    EXPECT_TRUE(inbox->RowBold(1));
    EXPECT_NE(m.Window, nullptr) << "the message area reaches the views";

    auto* list = form.findChild<QTreeWidget*>("MessageGrid");
    ASSERT_NE(list, nullptr);
    form.LinkHost().AddMessageGridInfoEntry(QDateTime::currentDateTime(), 1, 80, "Sent");
    EXPECT_EQ(list->topLevelItemCount(), 0) << "not while the inbox is shown";
    form.findChild<QAction*>("mnuInfoLog")->trigger();
    EXPECT_EQ(form.MessageLogShown, 4);
    EXPECT_EQ(list->columnCount(), 4);
    form.LinkHost().AddMessageGridInfoEntry(QDateTime::currentDateTime(), 1, 80, "Sent");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "Sent");
}

// The main window over every area's store, shown at its usual size and then minimised.
struct MinimisedMainForm : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    bool folders = [this] {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gEgcDir = platform.DataFolder() + "/egc";
        return QDir().mkpath(f.gEgcDir);
    }();
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    bool read = [this] {
        // The store folders are read as at the start.
        LoadStoreFolders(m);
        test::SettleWrites(f.Writes);
        return true;
    }();
    MainForm form{f, linkUi, &m};
    MinimisedMainForm() {
        form.resize(821, 655);
        form.show();
        form.setWindowState(Qt::WindowMinimized);
    }
};

// An alarm confirmed while the main window is minimised brings the window back (not minimised,
// shown, active) and shows the folder laid out in it: the columns fit the window, not a grid
// in a corner; and whatever the grid had while minimised is never stored as the operator's widths.
TEST_F(MinimisedMainForm, AnAlarmConfirmedBringsTheWindowBackWithItsFolderLaidOut) {
    auto* grid = form.findChild<FlexGrid*>("EGCMSGrid");
    ASSERT_NE(grid, nullptr);

    form.AlarmViews().ShowEgcAfterAlarm(nullptr);
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.MessageLogShown, 3);
    EXPECT_TRUE(GridLaidOut(*grid));
    EXPECT_GT(grid->width(), 500) << "the grid takes the work area, not a corner";
    // The columns fit the grid as it now stands, as when the folder is opened in a window in view.
    EXPECT_EQ(GridWidthsText(*grid), FittingWidthsText(f, *grid, FolderGridKind::Egc));
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", "none"), "none");
}

// A view set up while the window is minimised is laid out when the window comes back from the
// taskbar, though its size does not change.
TEST_F(MinimisedMainForm, AViewSetUpMeanwhileIsLaidOutWhenTheWindowComesBack) {
    form.Folders()->EGCButton_Click();
    auto* grid = form.findChild<FlexGrid*>("EGCMSGrid");
    EXPECT_FALSE(GridLaidOut(*grid));
    form.Folders()->Grid_LostFocus(FolderGridKind::Egc);
    EXPECT_EQ(GetAppSetting(f, f.gProductName, "Config", "EGCGRID", "none"), "none") << "nothing stored while minimised";

    form.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(GridLaidOut(*grid));
    EXPECT_GT(grid->width(), 500);
}


// The main window over every area's store, shown and active.
struct AlarmViewMainForm : MinimisedMainForm {
    AlarmViewMainForm() {
        form.setWindowState(Qt::WindowNoState);
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

// An alarm confirmed while a dialog blocks the main window (a modal one, or one that disabled it
// while it is open): the dialog keeps the keyboard, and the view the alarm leads to comes once it
// has closed, not behind it.
TEST_F(AlarmViewMainForm, TheViewOfAnAlarmConfirmedUnderADialogComesWhenTheDialogHasClosed) {
    struct Case {
        const char* what;
        bool modal;
    };
    for (const Case& c : {Case{"modal dialog", true}, Case{"dialog that disabled the window", false}}) {
        SCOPED_TRACE(c.what);
        form.MessageLogShown = 0;
        QDialog dialog(&form);
        if (c.modal) {
            dialog.setWindowModality(Qt::WindowModal);
        } else {
            form.setEnabled(false);
            dialog.setEnabled(true);
        }
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

        form.AlarmViews().ShowEgcAfterAlarm(nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.MessageLogShown, 0) << "nothing changes behind the dialog";
        EXPECT_EQ(QApplication::activeWindow(), &dialog) << "the dialog keeps the keyboard";

        dialog.hide();
        form.setEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.MessageLogShown == 3; }, 2000));
        form.MessageLogShown = 0;
        form.AlarmViews().ShowEgcAfterAlarm(nullptr);
        EXPECT_EQ(form.MessageLogShown, 3) << "with no dialog the view comes at once";
    }
}

// The main window at its usual size, in Compact Mode and out of it, in both languages: the EGC
// view's widths show every value of a distress EGC, and follow when the mode gives the grid
// another width.
TEST(MainFormFolderGrids, ADistressEgcShowsWholeInAndOutOfCompactMode) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    f.gEgcDir = platform.DataFolder() + "/egc";
    QDir().mkpath(f.gEgcDir);
    {
        QFile index(f.gEgcDir + "/egc.idx");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("EGC.121:112:4:0:0:2026-12-10 14:05: 512:4711:0:Yes:26121001.egc\r\n"
                    "EGC.122:112:31:3:0:2026-12-10 14:06: 512:4712:0:No:26121002.egc\r\n");
    }
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    // The store folders are read as at the start.
    LoadStoreFolders(m);
    test::SettleWrites(f.Writes);
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const std::string name = language == 1033 ? "English" : "Russian";
        MainForm form{f, linkUi, &m};
        form.resize(821, 655);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* grid = form.findChild<FlexGrid*>("EGCMSGrid");
        bool first = true;
        for (const bool compact : {true, false, true}) {
            form.mnuCompactMode_Click();
            ASSERT_EQ(form.findChild<QAction*>("mnuCompactMode")->isChecked(), compact);
            if (first) form.Folders()->EGCButton_Click();
            first = false;
            ASSERT_EQ(grid->Rows(), 3);
            test::ExpectEveryValueWhole(*grid, name + (compact ? " compact" : " not compact"));
        }
    }
}
