/*
 * Tests for the main window's layout. They check where controls sit in twips, which header rows
 * and views show and stay enabled, and how compact mode follows the menu, the window size and the
 * stored [Compact Mode] key. They also check that view menu items and hot-list commands forward to
 * the work area. LayoutWindow builds an 800×600 window on a 1280×1024 screen without the start-up
 * sequence, and records each hot-list add as an (id, parent) pair. ProviderRule stands in for the
 * configuration dialogs to switch the Cc and Bcc rows on. CompactAtStart runs the full start-up
 * with a stored key and reads the written ini.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordingDialogs.h"
#include "mainwindow/StartUpFixture.h"
#include "support/HiddenControls.h"
#include "support/ScreenSize.h"
#include "support/TestPlatform.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// The configuration area's provider rule as the window asks for it: it allows the rows it is set to.
struct ProviderRule : test::RecordingDialogs {
    ProviderRule(MainForm& form, bool cc, bool bcc) : RecordingDialogs(opened), form(form), cc(cc), bcc(bcc) {}
    // The window calls this during set-up. It shows or hides the Cc and Bcc rows from the cc and
    // bcc fields, which the hidden-control test changes between set-ups.
    void ApplyIspCcBccAvailability() override {
        form.CcFieldVisible(cc);
        form.BCcFieldVisible(bcc);
    }
    QStringList opened;
    MainForm& form;
    bool cc, bcc;
};

struct LayoutWindow : ::testing::Test {
    // A screen that holds the whole main window with its frame.
    test::ScreenSize screen{QSize(1280, 1024)};
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    QList<std::pair<int, int>> counted;

    LayoutWindow() {
        f.gConfiguration.DataPath = platform.DataFolder();
        // Hot-list adds are recorded instead of counted. For example, compact mode from the menu
        // records {2011, 0}.
        form.HotList.Add = [this](int id, int parent) { counted.append({id, parent}); };
        form.resize(800, 600);
    }
    template <typename T>
    T* Find(const char* name) {
        return form.findChild<T*>(name);
    }
    // A control's place in twips.
    QPoint At(const char* name) {
        const QWidget* w = Find<QWidget>(name);
        // Pixel positions are scaled by the window's twips-per-pixel factors and rounded. At 15
        // twips per pixel, the one-pixel tolerance below, an x of 84 pixels becomes 1260.
        return {qRound(w->x() * form.TwipsPerPixelX()), qRound(w->y() * form.TwipsPerPixelY())};
    }
    // isHidden reads the control's own hidden state, so a control counts as shown even when the
    // window itself has not been shown.
    bool Shown(const char* name) { return !Find<QWidget>(name)->isHidden(); }
    QAction* Compact() { return Find<QAction>("mnuCompactMode"); }
};

// Positions are compared within one pixel: the window places whole pixels.
void ExpectNear(QPoint actual, QPoint expected, const char* what) {
    EXPECT_NEAR(actual.x(), expected.x(), 15) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 15) << what;
}

TEST_F(LayoutWindow, EditorWithoutProviderShowsToAndSubjectAboveTheEditor) {
    form.MainFormSetUp();
    EXPECT_TRUE(Shown("ToFieldText") && Shown("ToButton") && Shown("SubjectFieldText") && Shown("SubjectLabel"));
    EXPECT_FALSE(Shown("CCFieldText") || Shown("CCButton") || Shown("BccFieldText") || Shown("BccButton"));
    // Rows are 375 twips apart: To at 960, Subject at 1335 and the editor at 1710, level with the
    // views frame on the left.
    ExpectNear(At("ToFieldText"), {1260, 960}, "To");
    ExpectNear(At("ToButton"), {30, 980}, "To button");
    ExpectNear(At("SubjectFieldText"), {1260, 1335}, "Subject");
    ExpectNear(At("SubjectLabel"), {45, 1365}, "Subject label");
    ExpectNear(At("Editor"), {1260, 1710}, "Editor");
    ExpectNear(At("LogFrame"), {30, 1710}, "Views frame");
    for (const char* grid : {"InboxMSGrid", "OutboxMSGrid", "EGCMSGrid", "MessageGrid", "oWebBrowser"})
        EXPECT_FALSE(Shown(grid)) << grid;
    EXPECT_TRUE(Shown("Editor"));
}

TEST_F(LayoutWindow, TheProviderRuleBringsTheCcAndBccRows) {
    ProviderRule rule(form, true, true);
    form.Dialogs.Config = &rule;
    form.MainFormSetUp();
    // With both rows on, Cc and Bcc take 1335 and 1710. Subject moves to 2085 and the editor to
    // 2460, each one step of 375 lower than before.
    ExpectNear(At("CCFieldText"), {1260, 1335}, "Cc");
    ExpectNear(At("CCButton"), {30, 1355}, "Cc button");
    ExpectNear(At("BccFieldText"), {1260, 1710}, "Bcc");
    ExpectNear(At("BccButton"), {30, 1730}, "Bcc button");
    ExpectNear(At("SubjectFieldText"), {1260, 2085}, "Subject");
    ExpectNear(At("Editor"), {1260, 2460}, "Editor");
}

// What is sent and filled from the address book follows the rows the editor view shows, also
// while another view is shown.
TEST_F(LayoutWindow, TheEditorsCcAndBccRowsAreKnownInEveryView) {
    form.MainFormSetUp();
    // Row 0 is known in every case here. Rows 1 and 2 follow the provider rule, and compact mode
    // drops them.
    EXPECT_TRUE(form.EditorAddressRowShown(0));
    EXPECT_FALSE(form.EditorAddressRowShown(1) || form.EditorAddressRowShown(2)) << "no provider rule: no rows";

    ProviderRule rule(form, true, false);
    form.Dialogs.Config = &rule;
    form.MainFormSetUp();
    EXPECT_TRUE(form.EditorAddressRowShown(1));
    EXPECT_FALSE(form.EditorAddressRowShown(2));
    form.MessageLogShown = 2;
    form.MainFormSetUp();
    EXPECT_FALSE(Shown("CCFieldText"));
    EXPECT_TRUE(form.EditorAddressRowShown(1)) << "the sent-items view hides the row, the editor still has it";

    Compact()->trigger();
    EXPECT_FALSE(form.EditorAddressRowShown(1)) << "compact mode drops the rows";
    EXPECT_TRUE(form.EditorAddressRowShown(0));
}

// Whatever the view, the header rows and the buttons it does not show cannot be pressed or typed
// into from outside (a screen reader still finds hidden controls); shown again, they act.
TEST_F(LayoutWindow, EveryHiddenControlIsDisabledInEveryView) {
    ProviderRule rule(form, false, false);
    form.Dialogs.Config = &rule;
    for (bool ccBcc : {false, true}) {
        rule.cc = rule.bcc = ccBcc;
        for (bool compact : {false, true}) {
            if (Compact()->isChecked() != compact) Compact()->trigger();
            // Every view is visited for each combination of Cc/Bcc and compact mode. The list ends
            // on view 0 so that the checks after the loop see the editor again. HiddenButEnabled
            // names any control that is hidden yet enabled, and that list must stay empty.
            for (int view : {0, 1, 2, 3, 4, 5, 0}) {
                SCOPED_TRACE(testing::Message() << "view " << view << ", Cc and Bcc " << ccBcc << ", compact " << compact);
                form.MessageLogShown = view;
                form.MainFormSetUp();
                EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
            }
            // Back in the editor, what it shows acts again.
            for (const char* name : {"Editor", "ToFieldText", "ToButton", "SubjectFieldText", "SendButton"})
                EXPECT_TRUE(Shown(name) && Find<QWidget>(name)->isEnabled()) << name;
            EXPECT_EQ(Shown("LogFrame") && Find<QWidget>("InboxButton")->isEnabled(), !compact);
            EXPECT_EQ(Shown("CCButton") && Find<QWidget>("CCButton")->isEnabled(), ccBcc && !compact);
        }
    }
    // The distress editor's button of a unit that does not offer it, shown and hidden by the status
    // tick (in the views column, which compact mode hides).
    Compact()->trigger();
    ASSERT_FALSE(Compact()->isChecked());
    // After each status tick, the distress editor's button is shown and enabled only for SOLAS
    // type 2.
    for (int solas : {1, 2, 0}) {
        f.gSession.SetSolasType(solas);
        form.GUITimer_Timer();
        EXPECT_EQ(Shown("DistressEditorButton") && Find<QWidget>("DistressEditorButton")->isEnabled(), solas == 2);
        EXPECT_EQ(test::HiddenButEnabled(form), QStringList{});
    }
}

TEST_F(LayoutWindow, AFolderViewShowsItsGridAtTheFirstRowAndNoHeaderRows) {
    form.MessageLogShown = 1;
    form.MainFormSetUp();
    EXPECT_TRUE(Shown("InboxMSGrid"));
    EXPECT_FALSE(Shown("Editor") || Shown("ToFieldText") || Shown("SubjectFieldText"));
    ExpectNear(At("InboxMSGrid"), {1260, 960}, "grid");
    const int fullHeight = form.CurrentLayout().ViewControl.Height;

    form.LinkHost().ShowTestModeNotice("Automatic test mode");
    // The notice moves the grid down by 675 twips, from 960 to 1635, and shortens it by the same
    // amount.
    ExpectNear(At("InboxMSGrid"), {1260, 1635}, "grid below the notice");
    EXPECT_EQ(form.CurrentLayout().ViewControl.Height, fullHeight - 675);
}

TEST_F(LayoutWindow, CompactModeFromTheMenuDropsTheColumnAndIsRecorded) {
    SetIniValue(f, "[Compact Mode]", "0", false);
    form.MainFormSetUp();
    // The menu command checks the item, stores "1", hides the views column and moves the editor to
    // the left margin at 30. It is counted once on the hot list as 2011 with parent 0.
    form.mnuCompactMode_Click();
    EXPECT_TRUE(Compact()->isChecked());
    EXPECT_EQ(GetIniValue(f, "[Compact Mode]"), "1");
    EXPECT_FALSE(Shown("LogFrame"));
    ExpectNear(At("Editor"), {30, 1710}, "Editor at the left margin");
    EXPECT_EQ(counted, (QList<std::pair<int, int>>{{2011, 0}}));

    // The menu item itself does the same.
    Compact()->trigger();
    EXPECT_FALSE(Compact()->isChecked());
    EXPECT_EQ(GetIniValue(f, "[Compact Mode]"), "0");
    EXPECT_TRUE(Shown("LogFrame"));
    Compact()->trigger();
    EXPECT_TRUE(Compact()->isChecked());
    EXPECT_FALSE(Shown("LogFrame"));
}

TEST_F(LayoutWindow, ALowWindowTurnsCompactOnAndATallOneOffWithoutTouchingTheChoice) {
    SetIniValue(f, "[Compact Mode]", "0", false);
    form.MainFormSetUp();
    // Shrinking to 640×480 forces compact mode on and disables the item. Growing back to 800×600
    // turns it off again, and the stored "0" never changes, so the forced state is not recorded.
    form.resize(640, 480);
    form.Form_Resize();
    EXPECT_TRUE(Compact()->isChecked());
    EXPECT_FALSE(Compact()->isEnabled());
    EXPECT_FALSE(Shown("LogFrame"));

    form.resize(800, 600);
    form.Form_Resize();
    EXPECT_FALSE(Compact()->isChecked());
    EXPECT_TRUE(Compact()->isEnabled());
    EXPECT_TRUE(Shown("LogFrame"));
    EXPECT_EQ(GetIniValue(f, "[Compact Mode]"), "0");
}

TEST_F(LayoutWindow, TheOperatorsCompactChoiceHoldsAtEverySize) {
    SetIniValue(f, "[Compact Mode]", "0", false);
    // The operator's own choice stays checked at both sizes; only the item's enabled state follows
    // the size.
    form.mnuCompactMode_Click();
    form.resize(800, 600);
    form.Form_Resize();
    EXPECT_TRUE(Compact()->isChecked());
    EXPECT_TRUE(Compact()->isEnabled());
    form.resize(640, 480);
    form.Form_Resize();
    EXPECT_TRUE(Compact()->isChecked());
    EXPECT_FALSE(Compact()->isEnabled());
}

TEST_F(LayoutWindow, ATooSmallWindowGrowsToTheMinimum) {
    // The minimum is cleared, so the growth to the 640×480 frame comes from Form_Resize and not
    // from Qt's size limit.
    form.setMinimumSize(0, 0);
    form.resize(300, 200);
    form.Form_Resize();
    EXPECT_EQ(FrameGeometry(form).size(), QSize(640, 480)) << "the frame the window system will draw";
}

TEST_F(LayoutWindow, ResizingWhileMinimisedIsSilent) {
    form.MainFormSetUp();
    form.setWindowState(Qt::WindowMinimized);
    // Resizing while minimised shows no message box.
    form.resize(100, 100);
    form.Form_Resize();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(LayoutWindow, ViewMenuItemsForwardToTheViewButtons) {
    // A window built on the fake in place of its own parts.
    test::FakeWorkArea parts;
    MainForm window{f, linkUi, nullptr, &parts};
    window.resize(800, 600);
    const auto item = [&](const char* name) { return window.findChild<QAction*>(name); };
    const auto editor = [&] { return parts.Count("EditorButton_Click"); };
    const auto distress = [&] { return parts.Count("DistressEditorButton_Click"); };
    // The distress editor's item is hidden in the bar; shown, it forwards as the others do.
    item("mnuViewDistressEditor")->setVisible(true);
    // The menu item and the button each add one editor command, so the count is 2. The distress
    // item, made visible first, adds one.
    item("mnuViewEditor")->trigger();
    window.findChild<QPushButton*>("EditorButton")->click();
    item("mnuViewDistressEditor")->trigger();
    EXPECT_EQ(editor(), 2);
    EXPECT_EQ(distress(), 1);

    // The hot-list popup runs the same commands.
    window.HotListCommands.Find(2001, 0)->run();
    window.HotListCommands.Find(2002, 0)->run();
    EXPECT_EQ(editor(), 3);
    EXPECT_EQ(distress(), 2);
    window.HotListCommands.Find(2011, 0)->run();
    EXPECT_TRUE(item("mnuCompactMode")->isChecked());
}

TEST_F(LayoutWindow, ControlsAndItemsCarryTheirNames) {
    for (const char* name : {"ToFieldText", "CCFieldText", "BccFieldText", "SubjectFieldText"})
        EXPECT_NE(Find<QLineEdit>(name), nullptr) << name;
    EXPECT_NE(Find<QPlainTextEdit>("Editor"), nullptr);
    EXPECT_NE(Find<QGroupBox>("LogFrame"), nullptr);
    for (const char* name : {"ToButton", "CCButton", "BccButton", "EditorButton", "DistressEditorButton",
                             "InboxButton", "OutboxButton", "EGCButton", "FormsButton", "InHarbourButton"})
        EXPECT_NE(Find<QPushButton>(name), nullptr) << name;
    for (const char* name : {"InboxMSGrid", "OutboxMSGrid", "EGCMSGrid", "MessageGrid", "oWebBrowser"})
        EXPECT_NE(Find<QWidget>(name), nullptr) << name;
    for (const char* name :
         {"mnuCompactMode", "mnuViewEditor", "mnuViewDistressEditor", "mnuCut", "mnuCopy", "mnuPaste"})
        EXPECT_NE(Find<QAction>(name), nullptr) << name;
}

struct CompactStartCase {
    const char* name;
    const char* stored;
    const char* after;
};

class CompactAtStart : public StartUp, public ::testing::WithParamInterface<CompactStartCase> {};

TEST_P(CompactAtStart, TheKeyHoldsZeroOrOneAfterTheStart) {
    // The stored value is normalised at start-up: "1" stays, while "0", empty and "yes" all become
    // "0".
    LoadAccepted({{"[Compact Mode]", GetParam().stored}});
    ASSERT_TRUE(form);
    EXPECT_EQ(GetIniValue(f, "[Compact Mode]"), GetParam().after);
    EXPECT_EQ(Find<QAction>("mnuCompactMode")->isChecked(), QString(GetParam().after) == "1");

    // The orderly exit writes the key once, with its value on the next line.
    form->Form_Unload();
    // The ini is split on CRLF, and the key's value must be on the line right after its single
    // header line.
    const QStringList lines = QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")).split("\r\n");
    EXPECT_EQ(lines.count("[Compact Mode]"), 1);
    const qsizetype at = lines.indexOf("[Compact Mode]");
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1], GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Values, CompactAtStart,
                         ::testing::Values(CompactStartCase{"On", "1", "1"}, CompactStartCase{"Off", "0", "0"},
                                           CompactStartCase{"Empty", "", "0"},
                                           CompactStartCase{"Garbage", "yes", "0"}),
                         tidepost::test::ByName());

}  // namespace
