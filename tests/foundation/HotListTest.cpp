/*
 * Tests cHotList, a ranked list of used menu entries with hit counts that is saved as XML in the
 * data folder. FormsMenu stands in for the main form's Forms menu and answers by position or by
 * file name. The fixture's Make wires a list to the file path and the menu. The tests show the
 * list writing its file when it is destroyed, so each test scopes its list to control when that
 * write happens and then reads the bytes back with FileText. Loading runs under NotTheWindow, and
 * the cases cover ranking, renormalising at 255, the file's exact bytes, validation on load, forms
 * that are listed late, and reset.
 */
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/HotList.h"
#include "platform/AtomicFile.h"
#include "support/FakeMainForm.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// A Forms menu: position -> {file name, title, visible}.
struct FormsMenu : test::FakeMainForm {
    // `visible` defaults to true, so a form that sets only a file name and a title is visible.
    struct Form {
        QString file;
        QString title;
        bool visible = true;
    };
    QMap<int, Form> forms;
    // Compares file names in lower case and returns the first matching position in key order, or
    // -1 when none matches.
    int GetMnuFomsIndex(const QString& fileName) const override {
        for (auto it = forms.begin(); it != forms.end(); ++it)
            if (it->file.toLower() == fileName.toLower()) return it.key();
        return -1;
    }
    // QMap::value on a missing position gives a default Form, so the file name is empty.
    QString GetMnuFomsFileName(int index) const override { return forms.value(index).file; }
    QString GetMnuFomsName(int index) const override {
        const Form form = forms.value(index);
        // A hidden form reports an empty title; LoadTable expects entries for such forms to be
        // dropped on load.
        return form.visible ? form.title : QString();
    }
};

class HotList : public ::testing::Test {
protected:
    test::TestPlatform platform;
    Foundation f{platform.Os};
    FormsMenu menu;
    QString path = platform.DataFolder() + "/Hotlist.xml";

    // Returning a unique_ptr lets a test decide, by scope or by reset, when the list is destroyed
    // and its file is written.
    std::unique_ptr<cHotList> Make() {
        auto list = std::make_unique<cHotList>(f);
        list->FilePath(path);
        list->MenuInterface(&menu);
        return list;
    }
    // As the list's writes, handed to the writer when it goes, leave it.
    QByteArray FileText() const {
        // The value returned by OwnFiles is kept alive for the whole read.
        const auto own = platform.OwnFiles();
        QByteArray bytes;
        return ReadFileBytes(path, bytes) ? QByteArray("<missing>") : bytes;
    }
    // Writes the given bytes as they are, with no escaping, so a test can plant malformed files.
    void WriteFile(const QByteArray& text) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Reduces the list to (MenuId, Hits) pairs in list order, so the comparisons check order as
    // well as counts.
    static std::vector<std::pair<int, int>> Ranks(const cHotList& list) {
        std::vector<std::pair<int, int>> out;
        for (const HotListItem& item : list.GetItems()) out.emplace_back(item.MenuId, item.Hits);
        return out;
    }
    // The start reads the list before the event loop runs, as it reads the settings file; from
    // then on the list touches no file on the window thread.
    void Load(cHotList& list) const {
        // The value from NotTheWindow is held only while Load runs.
        const auto start = platform.NotTheWindow();
        list.Load();
    }
    void SetUp() override { platform.ArmDiskGuard(); }
};

// The exact bytes of an empty list: CRLF line ends, four-space indentation and version 2.
const QByteArray kEmptyFile = "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>2</Version>\r\n</HotList>\r\n";

// The id is taken as bytes, so the same helper writes menu ids and form file names.
QByteArray ItemText(const QByteArray& id, int parent, int hits) {
    return "    <Item>\r\n        <MenuId>" + id + "</MenuId>\r\n        <ParentMenuId>" + QByteArray::number(parent) +
           "</ParentMenuId>\r\n        <Hits>" + QByteArray::number(hits) + "</Hits>\r\n    </Item>\r\n";
}

QByteArray FileWith(const QByteArray& items, const QByteArray& version = "2") {
    return "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>" + version + "</Version>\r\n" + items + "</HotList>\r\n";
}

// A new id enters at the bottom with 0 hits, and each later use adds a hit and moves the entry up
// at most one place, past an entry with fewer hits. Example: 2020, 2046 and 2064 all start at 0;
// one more use gives 2064 a hit, and it passes 2046 but not 2020.
TEST_F(HotList, RankingFollowsUse) {
    struct Case {
        const char* what;
        std::vector<int> uses;
        std::vector<std::pair<int, int>> ranks;
    };
    const std::vector<Case> cases = {
        {"a first use enters at the bottom with no hits", {2020, 2064}, {{2020, 0}, {2064, 0}}},
        {"a second use moves above an entry without hits", {2020, 2064, 2064}, {{2064, 1}, {2020, 0}}},
        {"equal hits never swap", {2020, 2064, 2020, 2064}, {{2020, 1}, {2064, 1}}},
        {"one place at most", {2020, 2046, 2064, 2064}, {{2020, 0}, {2064, 1}, {2046, 0}}},
        {"an id without text never enters", {986, 987, 988, 1854, 1855, 2716}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cHotList list(f);
        for (int id : c.uses) list.add(id, 0);
        EXPECT_EQ(Ranks(list), c.ranks);
    }
}

TEST_F(HotList, AddAnswersWhetherAnEntryWasCounted) {
    cHotList list(f);
    // False when the entry is new or refused, true when an existing entry's hit was counted.
    EXPECT_FALSE(list.add(2020, 0));
    EXPECT_TRUE(list.add(2020, 0));
    EXPECT_FALSE(list.add(986, 0));
}

// Ten entries, then 2020 is raised to 254 hits. The next use brings it to 255, and all hits are
// then replaced by rank: the top entry gets 10, down to 1 for the tenth.
TEST_F(HotList, TopReaching255RenormalisesInOrder) {
    cHotList list(f);
    const std::vector<int> ids = {2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029};
    for (int id : ids) ASSERT_FALSE(list.add(id, 0)) << id;
    ASSERT_EQ(list.GetItems().size(), 10);
    for (int i = 0; i < 254; ++i) list.add(2020, 0);
    EXPECT_EQ(list.GetItems().first().Hits, 254);
    list.add(2020, 0);
    std::vector<std::pair<int, int>> expected;
    for (int k = 0; k < 10; ++k) expected.emplace_back(ids[k], 10 - k);
    EXPECT_EQ(Ranks(list), expected);
}

TEST_F(HotList, EntryReaching255WhileMovingUpKeeps255) {
    cHotList list(f);
    list.add(2020, 0);
    list.add(2064, 0);
    for (int i = 0; i < 254; ++i) list.add(2020, 0);  // top at 254
    for (int i = 0; i < 254; ++i) list.add(2064, 0);  // second at 254, equal: stays below
    EXPECT_EQ(Ranks(list), (std::vector<std::pair<int, int>>{{2020, 254}, {2064, 254}}));
    // At 255 the entry still moves past the equal 254, and only the next use renormalises to 2 and
    // 1.
    list.add(2064, 0);  // reaches 255 and moves up; the one moved down has 254
    EXPECT_EQ(Ranks(list), (std::vector<std::pair<int, int>>{{2064, 255}, {2020, 254}}));
    list.add(2064, 0);  // no longer moves: renormalised
    EXPECT_EQ(Ranks(list), (std::vector<std::pair<int, int>>{{2064, 2}, {2020, 1}}));
}

TEST_F(HotList, LaterParentKeepsTheFirstCaption) {
    cHotList list(f);
    list.add(1990, 1989);
    // A repeat with another parent counts a hit but keeps the first parent and the caption built
    // from it.
    list.add(1990, 2056);
    ASSERT_EQ(list.GetItems().size(), 1);
    EXPECT_EQ(list.GetItems().first().ParentMenuId, 1989);
    EXPECT_EQ(list.GetItems().first().Caption, GetCaptionPair(f, 1990, 1989));
    EXPECT_EQ(list.GetItems().first().Hits, 1);
}

TEST_F(HotList, EnableSetsTheFirstEntry) {
    cHotList list(f);
    list.add(2020, 0);
    // Enable reports whether the id was found in the list.
    EXPECT_TRUE(list.Enable(2020, false));
    EXPECT_FALSE(list.GetItems().first().Enabled);
    EXPECT_FALSE(list.Enable(2064, true));
}

TEST_F(HotList, FileIsWrittenByteForByteWhenTheListGoes) {
    menu.forms[3] = {"Weather Report.htm", "Weather & sea", true};
    {
        // A list with no entries still writes the empty file when it goes.
        auto list = Make();
    }
    EXPECT_EQ(FileText(), kEmptyFile);
    {
        auto list = Make();
        // 3 is the position of a Forms menu entry, so it is written by its file name. Its second
        // use gives it one hit, which lifts it past 1990 but not past 2020, hence the order 2020,
        // form, 1990.
        list->add(2020, 0);
        list->add(1990, 1989);
        list->add(3, 0);
        list->add(3, 0);
    }
    EXPECT_EQ(FileText(),
              FileWith(ItemText("2020", 0, 0) + ItemText("Weather Report.htm", 0, 1) + ItemText("1990", 1989, 0)));
}

TEST_F(HotList, FileNamesAreEscaped) {
    menu.forms[0] = {"a&b<c>.htm", "Odd", true};
    {
        auto list = Make();
        list->add(0, 0);
    }
    // &, < and > are escaped in the file, and loading it back finds the form again at position 0.
    EXPECT_EQ(FileText(), FileWith(ItemText("a&amp;b&lt;c&gt;.htm", 0, 0)));
    auto list = Make();
    Load(*list);
    ASSERT_EQ(list->GetItems().size(), 1);
    EXPECT_EQ(list->GetItems().first().MenuId, 0);
}

// Form 5 is visible and form 7 is hidden, which drives the cases for forms gone or hidden.
TEST_F(HotList, LoadTable) {
    menu.forms[5] = {"Weather Report.htm", "Weather", true};
    menu.forms[7] = {"hidden.htm", "Hidden", false};
    struct Case {
        const char* what;
        QByteArray file;  // "<none>": no file
        std::vector<std::pair<int, int>> ranks;
    };
    const QByteArray two = ItemText("2020", 0, 7) + ItemText("2064", 0, 3);
    // The cases show that a missing, unnumbered, too-low or too-large version empties the list,
    // while 2 and 3 load. Hits of 256, -1 or non-numbers become 0 but keep the entry. An id that
    // is a number names the form at that position with parent 0, and the entry is dropped when no
    // form is there.
    const std::vector<Case> cases = {
        {"missing", "<none>", {}},
        {"malformed", "<?xml version='1.0'?>\r\n<HotList><Version>2</Version><Item>", {}},
        {"no version", "<?xml version='1.0'?>\r\n<HotList>\r\n" + two + "</HotList>\r\n", {}},
        {"version 1", FileWith(two, "1"), {}},
        {"version not a number", FileWith(two, "x"), {}},
        {"version too large", FileWith(two, "70000"), {}},
        {"version 2", FileWith(two), {{2020, 7}, {2064, 3}}},
        {"version 3", FileWith(two, "3"), {{2020, 7}, {2064, 3}}},
        {"an id without text", FileWith(ItemText("986", 0, 4) + two), {{2020, 7}, {2064, 3}}},
        {"a form by file name, any case, at its position now",
         FileWith(ItemText("weather report.htm", 12, 9)), {{5, 9}}},
        {"a form gone or hidden", FileWith(ItemText("gone.htm", 0, 9) + ItemText("hidden.htm", 0, 2) + two),
         {{2020, 7}, {2064, 3}}},
        {"hits out of range or not numbers",
         FileWith(ItemText("2020", 0, 256) + ItemText("2064", 0, -1) + "    <Item><MenuId>2046</MenuId>"
                                                                        "<ParentMenuId>0</ParentMenuId>"
                                                                        "<Hits>many</Hits></Item>\r\n"),
         {{2020, 0}, {2064, 0}, {2046, 0}}},
        {"a form position written as a number is that form, parent 0; no form there drops it",
         FileWith(ItemText("5", 2056, 3) + ItemText("2", 0, 1) + two), {{5, 3}, {2020, 7}, {2064, 3}}},
        {"an item without id", FileWith("    <Item><Hits>3</Hits></Item>\r\n" + two), {{2020, 7}, {2064, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so the "missing" case, and any case that writes nothing,
        // starts without a file.
        QFile::remove(path);
        if (c.file != "<none>") WriteFile(c.file);
        auto list = Make();
        Load(*list);
        EXPECT_EQ(Ranks(*list), c.ranks);
        for (const HotListItem& item : list->GetItems()) {
            EXPECT_FALSE(item.Caption.isEmpty());
            EXPECT_TRUE(item.Enabled);
        }
        // Clearing the path stops the destructor's write, which would otherwise leave a file
        // behind for the next case.
        list->FilePath(QString());  // no write on the way out
    }
}

// The Forms menu lists its forms after the list was read (their folder is read on the writer):
// the file's form entries wait for it and then take their places; a list let go before keeps them
// in the file as they were.
TEST_F(HotList, FormEntriesWaitForTheFormsMenu) {
    const QByteArray file = FileWith(ItemText("2020", 0, 9) + ItemText("Weather Report.htm", 0, 7) +
                                     ItemText("5", 0, 5) + ItemText("gone.htm", 0, 4) + ItemText("2064", 0, 3));
    using Ranking = std::vector<std::pair<int, int>>;
    WriteFile(file);
    {
        auto list = Make();
        // After AwaitForms the loaded form entries are held back, so only 2020 and 2064 show.
        list->AwaitForms();
        Load(*list);
        EXPECT_EQ(Ranks(*list), (Ranking{{2020, 9}, {2064, 3}}));
    }
    // A list destroyed before FormsListed writes the file back unchanged, gone.htm and the held
    // form entries included.
    EXPECT_EQ(FileText(), file) << "let go before the forms were listed";

    menu.forms[3] = {"Weather Report.htm", "Weather", true};
    menu.forms[5] = {"crew.htm", "Crew", true};
    auto list = Make();
    list->AwaitForms();
    Load(*list);
    // FormsListed places the held entries by hits: the file name maps to position 3, "5" maps to
    // crew at 5, and gone.htm is dropped.
    list->FormsListed();
    EXPECT_EQ(Ranks(*list), (Ranking{{2020, 9}, {3, 7}, {5, 5}, {2064, 3}}));
    list->FilePath(QString());
}

TEST_F(HotList, LoadedFormKeepsParentZeroAndItsTitle) {
    menu.forms[5] = {"Weather Report.htm", "Weather", true};
    // On load a form entry's parent 2056 becomes 0, and its caption is the menu title rather than
    // a caption pair.
    WriteFile(FileWith(ItemText("Weather Report.htm", 2056, 4) + ItemText("1990", 1989, 2)));
    auto list = Make();
    Load(*list);
    ASSERT_EQ(list->GetItems().size(), 2);
    EXPECT_EQ(list->GetItems().at(0).ParentMenuId, 0);
    EXPECT_EQ(list->GetItems().at(0).Caption, "Weather");
    EXPECT_EQ(list->GetItems().at(1).Caption, GetCaptionPair(f, 1990, 1989));
}

TEST_F(HotList, UnreadableVersionIsRewrittenAsAnEmptyList) {
    // The version "x" is unreadable, so the list loads empty and the file is overwritten with the
    // empty list when the list goes.
    WriteFile(FileWith(ItemText("2020", 0, 7), "x"));
    {
        auto list = Make();
        Load(*list);
        EXPECT_TRUE(list->GetItems().isEmpty());
    }
    EXPECT_EQ(FileText(), kEmptyFile);
}

TEST_F(HotList, LoadedListComesBackInOrderWithItsHits) {
    // 2064 and 2020 have equal hits, so the round trip must keep their file order, not sort them.
    const QByteArray items = ItemText("2064", 0, 9) + ItemText("2020", 0, 9) + ItemText("1990", 1989, 1);
    WriteFile(FileWith(items));
    {
        auto list = Make();
        Load(*list);
    }
    EXPECT_EQ(FileText(), FileWith(items));
}

TEST_F(HotList, ResetWritesAtOnceAndExitKeepsItEmpty) {
    auto list = Make();
    list->add(2020, 0);
    // Reset returns true, empties the list and writes the empty file at once, before the list
    // goes.
    EXPECT_TRUE(list->Reset());
    EXPECT_TRUE(list->GetItems().isEmpty());
    EXPECT_EQ(FileText(), kEmptyFile);
    list.reset();
    EXPECT_EQ(FileText(), kEmptyFile);
}

// The reset is written on the data disk's writer: a write the disk refuses is told when its
// outcome comes, once an episode of the disk's failures, and never by a modal box.
TEST_F(HotList, AResetTheDiskRefusesIsTold) {
    auto list = Make();
    // The path lies inside a missing folder, so the write fails. Reset still returns true and
    // empties the list, while the failure reaches the error queue only after the writes settle:
    // one entry, no box, and the store failures marked open.
    const QString gone = platform.DataFolder() + "/no such folder/Hotlist.xml";
    list->FilePath(gone);
    list->add(2020, 0);
    EXPECT_TRUE(list->Reset());
    EXPECT_TRUE(list->GetItems().isEmpty()) << "the list is empty at once";
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("(cHotList.Reset) Error '76'")) << told[0].toStdString();
    EXPECT_TRUE(f.StoreFailures.Open());
    list->FilePath(QString());
    // A list with no file path has nothing to write, so Reset returns false.
    EXPECT_FALSE(cHotList(f).Reset()) << "without a file there is nothing to write";
}

TEST_F(HotList, FilePathIsInTheDataFolder) {
    f.gConfiguration.DataPath = platform.DataFolder();
    // The path is the configured data path joined with "Hotlist.xml".
    EXPECT_EQ(HotListFilePath(f), platform.DataFolder() + "/Hotlist.xml");
}

}  // namespace
