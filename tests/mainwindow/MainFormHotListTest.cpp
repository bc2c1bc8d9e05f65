/*
 * Tests for the main window's hot list, a ranked list of menu commands. Each entry has a menu id,
 * a parent id and a hit count. The list is read from Hotlist.xml at start-up and written back only
 * on an orderly exit. MainFormHotList starts the window with a COM host interface and reads the
 * ranks as (id, hits) pairs. MainFormPopup swaps cPopupMenu::Exec for a recorder that counts
 * openings and picks an action by its data. The tests cover which stored entries survive loading,
 * how hits and order change, when the file is written or left alone, the F12 popup timer and the
 * Forms menu lookup.
 */
#include <QAction>
#include <QMenu>
#include <QTimer>
#include <optional>
#include <QTest>

#include "mainwindow/cPopupMenu.h"
#include "mainwindow/ActionsMenuCommands.h"

#include "foundation/HotList.h"
#include "mainwindow/SetupMenuCommands.h"
#include "support/ListItems.h"
#include "support/SettleWrites.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/HarbourPulse.h"
#include "mainwindow/StartUpFixture.h"
#include "mainwindow/cMainForm.h"

namespace tidepost {
namespace {

// These are the exact bytes written for a list with no items: CRLF line ends and version 2. Files
// are compared byte for byte, so every space and line end matters.
const QByteArray kEmptyFile = "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>2</Version>\r\n</HotList>\r\n";

// Builds one Item element, indented four spaces under HotList. The id is bytes rather than a
// number so that form entries, which are stored by file name such as "Weather.htm", can be built
// too.
QByteArray ItemText(const QByteArray& id, int parent, int hits) {
    return "    <Item>\r\n        <MenuId>" + id + "</MenuId>\r\n        <ParentMenuId>" + QByteArray::number(parent) +
           "</ParentMenuId>\r\n        <Hits>" + QByteArray::number(hits) + "</Hits>\r\n    </Item>\r\n";
}

// Wraps items in the same header and footer as kEmptyFile. The version can be overridden, for
// example with "x", to test a version that is not a number.
QByteArray FileWith(const QByteArray& items, const QByteArray& version = "2") {
    return "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>" + version + "</Version>\r\n" + items + "</HotList>\r\n";
}

struct MainFormHotList : StartUp {
    void Start() {
        LoadAccepted({{"[HOST Interface]", "COM"}});
        // The end-of-program hook is emptied, so a close can end the program and ProgramEnded can
        // still be checked afterwards.
        form->LeaveEventLoop = [] {};
        form->show();
        // The list's form entries are found once the Forms menu lists the forms read.
        test::SettleWrites(f.Writes);
    }
    // Gives the (MenuId, Hits) pairs in the list's stored order. It dereferences List(), so it is
    // only valid while the list is loaded; after the program ends List() is null.
    QList<std::pair<int, int>> Ranks() const {
        QList<std::pair<int, int>> out;
        for (const HotListItem& item : form->HotLists().List()->GetItems()) out.append({item.MenuId, item.Hits});
        return out;
    }
};

TEST_F(MainFormHotList, OrderlyExitWithoutCommandsWritesTheEmptyList) {
    Start();
    ASSERT_NE(form->HotLists().List(), nullptr);
    form->CloseWithoutQuestion();
    ASSERT_TRUE(form->ProgramEnded());
    EXPECT_EQ(form->HotLists().List(), nullptr);
    // No file existed before, yet the exit writes the empty list.
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), kEmptyFile);
}

// Four entries are seeded. Only 2020 and 1990 (parent 1989) survive loading; 986 and form.htm are
// dropped, as the test name says, because they have no caption.
TEST_F(MainFormHotList, SeededFileComesBackWithoutEntriesThatHaveNoCaption) {
    platform.WriteDataFile("Hotlist.xml", FileWith(ItemText("2020", 0, 5) + ItemText("986", 0, 4) +
                                                   ItemText("form.htm", 0, 3) + ItemText("1990", 1989, 1)));
    Start();
    EXPECT_EQ(Ranks(), (QList<std::pair<int, int>>{{2020, 5}, {1990, 1}}));
    // The first About click adds 2064 with 0 hits and the second raises it to 1. That ties with
    // 1990, and the newcomer stays below it.
    form->mnuAbout_Click();
    form->mnuAbout_Click();
    // Equal hits: the newcomer stays below.
    EXPECT_EQ(Ranks(), (QList<std::pair<int, int>>{{2020, 5}, {1990, 1}, {2064, 1}}));
    EXPECT_TRUE(form->close());
    // The close writes the survivors and the new entry in rank order, keeping 1990's parent 1989.
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"),
              FileWith(ItemText("2020", 0, 5) + ItemText("1990", 1989, 1) + ItemText("2064", 0, 1)));
}

TEST_F(MainFormHotList, VersionThatIsNoNumberStartsNormallyWithAnEmptyList) {
    // A version of "x" gives an empty list, but the start-up still opens the serial link. The exit
    // then overwrites the seeded item with the empty file.
    platform.WriteDataFile("Hotlist.xml", FileWith(ItemText("2020", 0, 5), "x"));
    Start();
    EXPECT_TRUE(form->HotLists().List()->GetItems().isEmpty());
    EXPECT_TRUE(platform.Serial.PortOpen()) << "the start-up went on to open the link";
    form->CloseWithoutQuestion();
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), kEmptyFile);
}

TEST_F(MainFormHotList, MenuCommandsAreWrittenWithTheirIdsAndParents) {
    Start();
    // Trace of the expected file. Two East clicks give 2049 under 2056 with 1 hit. One Login West
    // gives 2052 under 2048 with 0 hits. Abort is not counted. Set PC Time gives 2041 with parent
    // 0 and 0 hits. 2049 ranks first; the two entries at 0 hits follow in order of first use.
    form->ActionsMenu().PreferredEastMenu_Click();
    form->ActionsMenu().PreferredEastMenu_Click();
    form->ActionsMenu().LoginWestMenu_Click();
    form->ActionsMenu().mnuAbortTransmission_Click();  // never counted
    form->SetupMenu().SetPcTimeMenu_Click();
    form->CloseWithoutQuestion();
    // A new entry starts with no hits; each further use adds one.
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml").toStdString(),
              FileWith(ItemText("2049", 2056, 1) + ItemText("2052", 2048, 0) + ItemText("2041", 0, 0)).toStdString());
}

TEST_F(MainFormHotList, ResetWritesAtOnce) {
    Start();
    form->mnuAbout_Click();
    // ResetHotList writes the empty file at once, not at exit. The list stays loaded but empty.
    EXPECT_TRUE(form->ResetHotList());
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), kEmptyFile);
    EXPECT_TRUE(form->HotLists().List()->GetItems().isEmpty());
}

TEST_F(MainFormHotList, FormsMenuLookupOverItsItems) {
    Start();
    auto* forms = Find<QMenu>("mnuForms");
    ASSERT_NE(forms, nullptr);
    // A cMainForm built over the Forms menu reaches positions 0 to 63; position 64 gives null.
    cMainForm lookup(*forms);
    ASSERT_NE(lookup.mnuForm(0), nullptr);
    ASSERT_NE(lookup.mnuForm(63), nullptr);
    EXPECT_EQ(lookup.mnuForm(64), nullptr);
    EXPECT_FALSE(lookup.mnuForm(0)->isEnabled()) << "the placeholder of a Forms menu without forms";
    EXPECT_FALSE(lookup.mnuForm(1)->isVisible());
    lookup.mnuForm(4)->setText("Weather");
    lookup.mnuForm(4)->setData("Weather.htm");
    lookup.mnuForm(6)->setText("Hidden");
    lookup.mnuForm(6)->setData("hidden.htm");
    lookup.mnuForm(4)->setVisible(true);
    // The file-name lookup ignores case: "WEATHER.HTM" finds "Weather.htm" at position 4. An
    // unknown name gives -1.
    EXPECT_EQ(form->GetMnuFomsIndex("WEATHER.HTM"), 4);
    EXPECT_EQ(form->GetMnuFomsIndex("gone.htm"), -1);
    // The file name is read even at hidden position 6; out-of-range positions give "".
    EXPECT_EQ(form->GetMnuFomsFileName(6), "hidden.htm");
    EXPECT_EQ(form->GetMnuFomsFileName(60), "");
    EXPECT_EQ(form->GetMnuFomsName(4), "Weather");
    EXPECT_EQ(form->GetMnuFomsName(6), "") << "a hidden position holds no form";
    EXPECT_EQ(form->GetMnuFomsName(-1), "");
    // A form entry is counted by its position and stored by its file name.
    form->HotList.Add(4, 0);
    form->CloseWithoutQuestion();
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), FileWith(ItemText("Weather.htm", 0, 0)));
}

TEST_F(MainFormHotList, WindowGoneWithoutAnExitLeavesTheFile) {
    platform.WriteDataFile("Hotlist.xml", "old");
    Start();
    // Destroying the window without closing it writes nothing, so the unreadable "old" content
    // stays.
    form.reset();
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), "old");
}

}  // namespace
}  // namespace tidepost

namespace tidepost {
namespace {

// Builds the window on a FakeWorkArea, which records commands such as SendButton_Click. shown
// counts popup openings. timerActiveWhileOpen records the hot-list timer's state at the moment of
// opening. choose picks the action whose data equals it; when it is unset, nullptr is returned as
// if the popup were dismissed.
struct MainFormPopup : MainFormHotList {
    int shown = 0;
    bool timerActiveWhileOpen = true;
    std::optional<int> choose;
    test::FakeWorkArea parts;

    MainFormPopup() { workArea = &parts; }
    void StartWithPopup() {
        Start();
        cPopupMenu::Exec = [this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            timerActiveWhileOpen = form->HotLists().Timer()->isActive();
            for (QAction* action : menu.actions())
                if (choose && action->data().toInt() == *choose) return action;
            return nullptr;
        };
    }
    // Exec is cleared so that no later test calls a lambda that captures this destroyed fixture.
    ~MainFormPopup() override {
        cPopupMenu::Exec = nullptr;
        // The window goes before the parts it was built with.
        form.reset();
    }
};

TEST_F(MainFormPopup, F12ShowsTheListAndTheChoiceCountsAgain) {
    StartWithPopup();
    form->mnuAbout_Click();
    form->mnuAbout_Click();
    ASSERT_EQ(Ranks(), (QList<std::pair<int, int>>{{2064, 1}}));
    // F12 only arms the timer; the popup opens on the next tick, simulated here by calling
    // Timer_Timer.
    QTest::keyClick(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->HotLists().Timer()->isActive());
    EXPECT_EQ(shown, 0) << "the popup waits for the key to be handled";
    choose = 2065;
    form->HotLists().Timer_Timer();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(timerActiveWhileOpen) << "a tick while the popup is open opens no second one";
    EXPECT_FALSE(form->HotLists().Timer()->isActive());
    // The timer is already stopped when the popup opens, and the chosen entry is counted again,
    // taking 2064 from 1 to 2 hits.
    EXPECT_EQ(Ranks(), (QList<std::pair<int, int>>{{2064, 2}}));
}

TEST_F(MainFormPopup, KeyMap) {
    StartWithPopup();
    // Each case gives the key, its modifiers and the [InHarbourButton] value, then the expected
    // number of sends and whether the harbour pulse timer and the hot-list timer run afterwards.
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* harbour;  // nullptr: key absent
        int sends;
        bool pulse;
        bool hotListTimer;
    } cases[] = {
        {"Ctrl+Enter sends", Qt::Key_Return, Qt::ControlModifier, nullptr, 1, false, false},
        {"Ctrl+keypad Enter sends", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, nullptr, 1, false, false},
        {"Ctrl+Shift+Enter does not", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, nullptr, 0, false, false},
        {"Alt+Enter does not", Qt::Key_Return, Qt::AltModifier, nullptr, 0, false, false},
        {"F11 with 1", Qt::Key_F11, Qt::NoModifier, "1", 0, true, false},
        {"F11 with 0", Qt::Key_F11, Qt::NoModifier, "0", 0, false, false},
        {"F11 absent", Qt::Key_F11, Qt::NoModifier, nullptr, 0, false, false},
        {"F12 starts the hot-list timer", Qt::Key_F12, Qt::NoModifier, nullptr, 0, false, true},
    };
    // Keys go to a child widget, so they reach the window's handling from a focused control, not
    // from the window itself.
    auto* child = new QWidget(form.get());
    child->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parts.Calls.clear();
        // Both timers are stopped before each case so that a timer running afterwards is due to
        // this key alone. F11 starts the pulse only with "1", and Ctrl+Enter sends only without
        // Shift or Alt.
        form->HotLists().Timer()->stop();
        form->InHarbour().Timer()->stop();
        // An empty value stands for the case where the harbour key is absent.
        SetIniValue(f, "[InHarbourButton]", c.harbour ? c.harbour : "", false);
        QTest::keyClick(child, c.key, c.modifiers);
        EXPECT_EQ(parts.Count("SendButton_Click"), c.sends);
        // A press starts the pulse that lowers the output again.
        EXPECT_EQ(form->InHarbour().Timer()->isActive(), c.pulse);
        EXPECT_EQ(form->HotLists().Timer()->isActive(), c.hotListTimer);
    }
}

TEST_F(MainFormPopup, HandlerSettingKeyCodeZeroConsumesTheKey) {
    StartWithPopup();
    // The hook zeroes code 123, and an F12 press then leaves the timer stopped. A zeroed code
    // therefore ends the key's own handling.
    parts.ShortcutKeys = [](int& code, int) {
        if (code == 123) code = 0;
    };
    QTest::keyClick(form.get(), Qt::Key_F12);
    EXPECT_FALSE(form->HotLists().Timer()->isActive());
}

TEST_F(MainFormPopup, EmptyListShowsNothing) {
    StartWithPopup();
    // With no entries, a tick opens no popup at all.
    form->HotLists().Timer_Timer();
    EXPECT_EQ(shown, 0);
}

TEST_F(MainFormPopup, FormsButtonOpensTheLastFormWhenItIsShown) {
    StartWithPopup();
    cMainForm lookup(*Find<QMenu>("mnuForms"));
    // Only positions 0 and 2 are shown. An empty or non-numeric [LastForm] opens form 0. "2" and
    // "2 " open form 2. Hidden 3, negative -1 and out-of-range 64 and 70000 open nothing and leave
    // the stored value unchanged.
    lookup.mnuForm(0)->setVisible(true);
    lookup.mnuForm(2)->setVisible(true);
    struct Case {
        QString stored;
        const char* opened;  // the form's position, nullptr: none opened
    } cases[] = {{"", "0"}, {"2", "2"}, {"2 ", "2"}, {"3", nullptr}, {"-1", nullptr},
                 {"64", nullptr}, {"70000", nullptr}, {"x", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        form->MessageLogShown = 0;
        SetIniValue(f, "[LastForm]", c.stored, false);
        form->FormsButton_Click();
        // An opened form shows in the form view and is the one remembered.
        EXPECT_EQ(form->MessageLogShown, c.opened ? 5 : 0);
        EXPECT_EQ(GetIniValue(f, "[LastForm]"), c.opened ? QString(c.opened) : c.stored);
    }
}

}  // namespace
}  // namespace tidepost
