/*
 * Tests RunHotListPopup against a stub in place of cPopupMenu::Exec. The stub records each offered
 * action's text and data id, and returns the action whose id equals choose, or none to stand for a
 * dismissal. The fixture gives every table row except 2064 a handler that records its id, and
 * gives the 2049 row under 2056 a separate one. Form picks arrive through the callback as an
 * index. The cases cover dispatch, ids, disabled entries, the empty list, the table itself, and
 * access keys that are unique in both languages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QWidget>
#include <optional>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "support/ListItems.h"
#include "support/TestPlatform.h"
#include "foundation/HotList.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/cPopupMenu.h"

using namespace tidepost;

namespace {

// Builds an entry that is enabled unless the caller says otherwise.
HotListItem Item(int id, int parent, const QString& caption, bool enabled = true) {
    HotListItem item;
    item.MenuId = id;
    item.ParentMenuId = parent;
    item.Caption = caption;
    item.Enabled = enabled;
    return item;
}

struct HotListPopup : ::testing::Test {
    QWidget owner;
    std::optional<int> choose;  // the item id to pick; none: dismissed
    QStringList offered;
    QList<int> offeredIds;
    int shown = 0;
    QStringList ran;
    QList<int> forms;
    HotListCommandTable table;

    HotListPopup() {
        owner.show();
        // The stub appends every action on every run, so a test making several runs must clear
        // offered between them. It returns nullptr when choose is empty or no action's data
        // matches it.
        cPopupMenu::Exec = [this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            QAction* pick = nullptr;
            for (QAction* action : menu.actions()) {
                offered << action->text();
                offeredIds << action->data().toInt();
                if (choose && action->data().toInt() == *choose) pick = action;
            }
            return pick;
        };
        // Row 2064 is left without a handler, so the "a row without handler" case offers the entry
        // but runs nothing.
        for (const HotListCommandTable::Row& row : table.Rows())
            if (row.id != 2064) table.Set(row.id, [this, id = row.id] { ran << QString::number(id); }, row.parentId);
        // Sets the handler on the 2049 row whose parent is 2056, which is a different row from the
        // 2049 found under 2048. The "login" case therefore records "2049", while the
        // "preferred-ocean" case records "PreferredEast".
        table.Set(2049, [this] { ran << "PreferredEast"; }, 2056);
    }
    // Removes the stub, which captures this fixture, so later code never calls into a destroyed
    // object.
    ~HotListPopup() override { cPopupMenu::Exec = nullptr; }
    void Run(const QList<HotListItem>& items, QChar::Script script = QChar::Script_Unknown) {
        RunHotListPopup(items, table, [this](int index) { forms << index; }, script);
    }
};

TEST_F(HotListPopup, ChoosingAnEntryRunsItsCommand) {
    struct Case {
        const char* what;
        QList<HotListItem> items;
        std::optional<int> choose;
        QStringList offered;
        QStringList ran;
        QList<int> forms;
    };
    // Each case chooses an entry's MenuId plus one. In "a command", the disabled 1990 entry is
    // left out, so only the send entry is offered, and choosing 2021 runs 2020. Entries 0 and 53
    // come back through the form callback, while 3000 reaches neither the table nor the callback.
    const QList<Case> cases = {
        {"a command", {Item(2020, 0, "&Send message"), Item(1990, 1989, "Insert -> &position", false)}, 2021,
         {"&Send message"}, {"2020"}, {}},
        {"a form", {Item(0, 0, "Weather"), Item(53, 0, "Last")}, 54, {"Weather", "Last"}, {}, {53}},
        {"form at position 0 has item id 1", {Item(0, 0, "Weather")}, 1, {"Weather"}, {}, {0}},
        {"a row without handler", {Item(2064, 0, "A&bout")}, 2065, {"A&bout"}, {}, {}},
        {"an id not in the table", {Item(3000, 0, "Other")}, 3001, {"Other"}, {}, {}},
        {"dismissed", {Item(2020, 0, "&Send message")}, std::nullopt, {"&Send message"}, {}, {}},
        {"all disabled", {Item(2020, 0, "&Send message", false)}, 2021, {}, {}, {}},
        {"a preferred-ocean entry", {Item(2049, 2056, "Set &Preferred ocean -> East")}, 2050,
         {"Set &Preferred ocean -> East"}, {"PreferredEast"}, {}},
        {"a login entry", {Item(2049, 2048, "&Login -> East")}, 2050, {"&Login -> East"}, {"2049"}, {}},
    };
    // The fixture's records accumulate across calls, so each case clears them first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offered.clear();
        ran.clear();
        forms.clear();
        choose = c.choose;
        Run(c.items);
        // Captions are compared without their access keys, because the popup assigns keys of its
        // own.
        QStringList shown;
        for (const QString& text : offered) shown << WithoutAccessKey(text);
        QStringList meant;
        for (const QString& text : c.offered) meant << WithoutAccessKey(text);
        EXPECT_EQ(shown, meant);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(test::Items(forms), test::Items(c.forms));
    }
}

// With nothing to offer, Exec is never called.
TEST_F(HotListPopup, EmptyListShowsNoPopup) {
    Run({});
    EXPECT_EQ(shown, 0);
}

TEST_F(HotListPopup, ItemIdsAreMenuIdPlusOneInListOrder) {
    // Ids follow list order, not sorted order: 2064, 2020 and 5 give 2065, 2021 and 6. Entry 2064
    // is offered even though it has no handler.
    Run({Item(2064, 0, "b"), Item(2020, 0, "a"), Item(5, 0, "f")});
    EXPECT_EQ(offeredIds, (QList<int>{2065, 2021, 6}));
}

TEST_F(HotListPopup, TableKeepsItsOrderAndKnowsItsRows) {
    // A fresh table, untouched by the fixture's Set calls.
    HotListCommandTable fresh;
    ASSERT_FALSE(fresh.Rows().isEmpty());
    EXPECT_EQ(fresh.Rows().first().id, 1914);
    EXPECT_EQ(fresh.Rows().last().id, 2061);
    // Set on an id the table does not hold returns false and adds no row, so Find on that id gives
    // null.
    EXPECT_FALSE(fresh.Set(4242, [] {}));
    EXPECT_EQ(fresh.Find(4242, 0), nullptr);
    ASSERT_NE(fresh.Find(2049, 2048), nullptr);
    // The same id 2049 exists under two parents; the row under 2048 reports parentId 0, while the
    // row under 2056 reports 2056.
    EXPECT_EQ(fresh.Find(2049, 2048)->parentId, 0);
    EXPECT_EQ(fresh.Find(2049, 2056)->parentId, 2056);
}

// The captions keep the keys of their own menus, which repeat across menus; in the popup each
// entry has its own key, of the language's letters, in both languages: the commands the operator
// uses most, and a list holding every command of the table.
TEST_F(HotListPopup, EveryEntryHasItsOwnKeyInBothLanguages) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    // Rows with their own parent keep it. Rows 1990 to 1997 go under 1989 and rows 2049 to 2053
    // under 2048, matching the Insert and Login entries used in the cases above.
    const auto parentOf = [](const HotListCommandTable::Row& row) {
        if (row.parentId != 0) return row.parentId;
        if (row.id >= 1990 && row.id <= 1997) return 1989;  // Insert
        if (row.id >= 2049 && row.id <= 2053) return 2048;  // Login
        return 0;
    };
    const QList<int> mostUsed{2020, 2007, 2010, 2011, 2043, 2044, 2008, 2058, 2009, 2017, 2029, 2002, 1991, 2028};
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const QChar::Script script = AccessKeyScript(language);
        // Two passes per language: the most-used commands only, then every row of the table.
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(language == 1049 ? "Russian" : "English") + (all ? ", every command" : ""));
            cHotList list(f);
            for (const HotListCommandTable::Row& row : table.Rows())
                if (all || mostUsed.contains(row.id)) list.add(row.id, parentOf(row));
            offered.clear();
            Run(list.GetItems(), script);
            // Every entry added must be offered; none may be dropped.
            ASSERT_EQ(offered.size(), list.GetItems().size());
            QMap<QChar, QString> keys;
            QStringList keyless;
            for (const QString& text : offered) {
                // Stripping twice equal to stripping once means the caption carries at most one
                // key marker.
                EXPECT_EQ(WithoutAccessKey(WithoutAccessKey(text)), WithoutAccessKey(text)) << "one key: " << text.toStdString();
                const QChar key = AccessKeyOf(text);
                if (key.isNull()) {
                    keyless << text;
                    continue;
                }
                // Keys are collected as they come; a second caption with the same key fails here,
                // naming both captions.
                EXPECT_FALSE(keys.contains(key)) << text.toStdString() << " and " << keys.value(key).toStdString();
                keys.insert(key, text);
            }
            // A key of another script, or none, only when every letter of the caption's own is taken.
            for (const QString& text : offered) {
                const QChar key = AccessKeyOf(text);
                if (!key.isNull() && key.script() == script) continue;
                // When an entry's key is missing or of another script, each letter of its caption
                // that could have served (any letter if it has no key, otherwise letters of the
                // language's script) must already be taken, compared in upper case.
                for (const QChar c : WithoutAccessKey(text))
                    if (c.isLetter() && (key.isNull() || c.script() == script))
                        EXPECT_TRUE(keys.contains(c.toUpper()))
                            << text.toStdString() << ": " << QString(c).toStdString() << " is free";
            }
            // Only the full list may leave entries without a key; the most-used list must key
            // every entry.
            if (!all) EXPECT_TRUE(keyless.isEmpty());
        }
    }
}

}  // namespace
