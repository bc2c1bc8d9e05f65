/*
 * Tests how typed recipient text is matched against the address book. SearchAddressBook looks up
 * one item against the entries. ResolveAddressField splits a field and resolves each item, storing
 * the names on the Messages object. NamesToRecipientMatrix files resolved names into cells by
 * type, format and list. The fixture fills a small book and keeps a fake set of windows that
 * records what the chooser and the new-address card were given. Resolution runs without windows
 * until a test calls UseWindows, and the fake's answers (Selection, KeepsText, WhileChooserShown)
 * pick the branch under test.
 */
#include <functional>
#include <vector>

#include "AddressBookFixture.h"
#include "messages/AddressSearch.h"
#include "messages/IAddressBookWindows.h"

using namespace tidepost;

namespace {

// The chooser and the card as name resolution sees them: what they were shown, what they answer.
struct FakeAddressBookWindows : IAddressBookWindows {
    // Tests set ChooserVisible to make resolution act as if a chooser were already open.
    bool AddressListFormVisible() const override { return ChooserVisible; }
    // Records the item index, the prompt read back from Owner's ResolveNames at that index, and
    // the names of Owner's last search. This shows what resolution stored before it opened the
    // chooser. Owner must be set first, which the fixture constructor does.
    QString ChooseAddress(int nameIndex) override {
        ChooserIndexes << nameIndex;
        ChooserPrompts << Owner->ResolveNames.value(nameIndex);
        ChooserLists << Owner->LastSearchResult.Names;
        // Lets a test run another resolution while this chooser counts as open.
        if (WhileChooserShown) WhileChooserShown();
        return Selection;
    }
    bool AddressCardVisible() const override { return CardVisible; }
    // Opens the card at once, so a later check for an open card sees it. Returning KeepsText false
    // stands for a card that dropped the text, and the item then resolves to an empty name.
    bool PrefillNewAddressCard(const QString& text) override {
        Prefilled << text;
        CardVisible = true;  // the card stays open without waiting
        return KeepsText;
    }
    // Resolution opens neither of these.
    void ShowAddressBookDialog(const QString&) override {}
    void ShowSendingForm() override {}
    void EnableAddressBookCopies(bool, bool) override {}

    // Dereferenced by ChooseAddress, so it must point at the fixture's Messages before any chooser
    // opens.
    Messages* Owner = nullptr;
    bool ChooserVisible = false;
    bool CardVisible = false;
    QString Selection;
    bool KeepsText = true;
    std::function<void()> WhileChooserShown;
    QList<int> ChooserIndexes;
    QStringList ChooserPrompts;
    QList<QStringList> ChooserLists;
    QStringList Prefilled;
};

// Narrows type and format to the entry's 16-bit fields and leaves its last member default-built.
AddressEntry Entry(const QString& name, int type, int format, const QString& address) {
    return {name, static_cast<std::int16_t>(type), static_cast<std::int16_t>(format), address, {}};
}

class AddressSearchTest : public test::AddressBookTest {
protected:
    AddressSearchTest() {
        // Agent and Agent2 are type 1, format 0. Bagger is type 2, Ops is type 1 with format 1,
        // and Mail is type 0 with format 1. The fifth entry is a default AddressEntry with all
        // fields empty.
        m.AddressBookEntries = {Entry("Agent", 1, 0, "123456"), Entry("Agent2", 1, 0, "555"),
                                Entry("Bagger", 2, 0, "99887766"), Entry("Ops", 1, 1, "77"),
                                AddressEntry{}, Entry("Mail", 0, 1, "ops@ship.example")};
        windows.Owner = &m;
    }
    // Until this is called, the cases run the resolution path that has no chooser and no card.
    void UseWindows() { m.AddressBookWindows = &windows; }

    FakeAddressBookWindows windows;
};

// "ag" is contained in three names, Bagger included, so matching ignores case and position.
// "agent" returns only Agent even though Agent2 also contains it. "998877" and "SHIP" are found
// through the address field. A miss returns not-found with one empty name.
TEST_F(AddressSearchTest, SearchPrefersTheExactNameOverPartialMatches) {
    struct Case {
        const char* text;
        AddressSearchResult result;
    } cases[] = {
        {"agent", {true, {"Agent"}}},
        {"AGENT2", {true, {"Agent2"}}},
        {"ag", {true, {"Agent", "Agent2", "Bagger"}}},
        {"998877", {true, {"Bagger"}}},
        {"OPS", {true, {"Ops"}}},
        {"SHIP", {true, {"Mail"}}},
        {"zed", {false, {""}}},
    };
    // Streaming the text into the failure message names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(SearchAddressBook(m.AddressBookEntries, c.text), c.result) << c.text;
}

// Empty or blank fields return no names. Among the items, a blank one in the middle becomes an
// empty name, a trailing empty one is dropped, and surrounding blanks are trimmed. "1234" reaches
// Agent through the start of its address, and one unmatched item makes the whole result not-found.
TEST_F(AddressSearchTest, FieldsResolveToTheNamesOfTheirEntries) {
    struct Case {
        const char* field;
        AddressSearchResult result;
    } cases[] = {
        {"", {false, {}}},
        {"    ", {false, {}}},
        {";", {true, {""}}},
        {"Ops; ;Agent;", {true, {"Ops", "", "Agent"}}},
        {"  ops ;AGENT  ", {true, {"Ops", "Agent"}}},
        {"agent", {true, {"Agent"}}},
        {"1234", {true, {"Agent"}}},
        {"Agent;;Ops", {true, {"Agent", "", "Ops"}}},
        // Without the windows a name with several or no matches stays as typed.
        {"ag;Ops", {true, {"ag", "Ops"}}},
        {"Ops;zed", {false, {"Ops", "zed"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveAddressField(m, c.field, ";", true), c.result) << c.field;
        // ResolveNames holds the resolved names, or a single empty string when there are none.
        EXPECT_EQ(m.ResolveNames, c.result.Names.isEmpty() ? QStringList{""} : c.result.Names) << c.field;
    }
    // Without the windows, an unknown name shows no notice.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// The chooser is shown once, for item 1 ("ag"). Its prompt is the typed text, and its list is all
// three matches.
TEST_F(AddressSearchTest, SeveralMatchesAreSettledInTheChooser) {
    UseWindows();
    windows.Selection = "Bagger";
    EXPECT_EQ(ResolveAddressField(m, "Ops;ag", ";", true), (AddressSearchResult{true, {"Ops", "Bagger"}}));
    EXPECT_EQ(windows.ChooserIndexes, QList<int>{1});
    EXPECT_EQ(windows.ChooserPrompts, QStringList{"ag"});
    EXPECT_EQ(windows.ChooserLists, QList<QStringList>{(QStringList{"Agent", "Agent2", "Bagger"})});

    // Nothing chosen: the typed text goes.
    windows.Selection.clear();
    // An empty selection turns that item into an empty name, while the other items still resolve.
    EXPECT_EQ(ResolveAddressField(m, "ag;Ops", ";", true), (AddressSearchResult{true, {"", "Ops"}}));

    // A chooser already open is not opened again.
    windows.ChooserVisible = true;
    windows.ChooserIndexes.clear();
    // With a chooser already open, the trimmed text "ag" is kept as typed and no chooser is
    // requested.
    EXPECT_EQ(ResolveAddressField(m, " ag ", ";", true), (AddressSearchResult{true, {"ag"}}));
    EXPECT_TRUE(windows.ChooserIndexes.isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Selecting Agent2 for "ag" makes the hook resolve a second field mid-choice. Every item of that
// field has exactly one match, so it needs no chooser. Afterwards the outer result and
// ResolveNames still hold the outer field's names.
TEST_F(AddressSearchTest, AnotherFieldResolvedWhileTheChooserIsOpenDoesNotChangeThisField) {
    UseWindows();
    windows.Selection = "Agent2";
    AddressSearchResult other;
    windows.WhileChooserShown = [&] {
        windows.ChooserVisible = true;
        other = ResolveAddressField(m, "Mail;Bagger;Ops", ";", true);
        windows.ChooserVisible = false;
    };
    EXPECT_EQ(ResolveAddressField(m, "ag;agent", ";", true), (AddressSearchResult{true, {"Agent2", "Agent"}}));
    EXPECT_EQ(other, (AddressSearchResult{true, {"Mail", "Bagger", "Ops"}}));
    EXPECT_EQ(m.ResolveNames, (QStringList{"Agent2", "Agent"}));
}

// Only the first unknown name, Zed, gets the notice and the prefilled card. Yan stays as typed,
// and the result is still not-found because KeepsText is true.
TEST_F(AddressSearchTest, AnUnknownNameIsOfferedOnceAsANewEntry) {
    UseWindows();
    EXPECT_EQ(ResolveAddressField(m, "Zed;Ops;Yan", ";", true), (AddressSearchResult{false, {"Zed", "Ops", "Yan"}}));
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "'Zed' will be added to the address book . ");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Info");
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(windows.Prefilled, QStringList{"Zed"});
}

TEST_F(AddressSearchTest, AnUnknownNameGoesWhenTheCardDoesNotKeepIt) {
    UseWindows();
    windows.KeepsText = false;
    // The card refused the text, so Zed becomes an empty name while the result stays not-found.
    EXPECT_EQ(ResolveAddressField(m, "Ops;Zed", ";", true), (AddressSearchResult{false, {"Ops", ""}}));
    EXPECT_EQ(windows.Prefilled, QStringList{"Zed"});
}

TEST_F(AddressSearchTest, NoNoticeWithoutAllowAddOrWithTheCardOpen) {
    UseWindows();
    // allowAdd false suppresses the notice. An already open card suppresses it too, as the second
    // call shows.
    EXPECT_EQ(ResolveAddressField(m, "Zed", ";", false), (AddressSearchResult{false, {"Zed"}}));
    windows.CardVisible = true;
    EXPECT_EQ(ResolveAddressField(m, "Zed", ";", true), (AddressSearchResult{false, {"Zed"}}));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_TRUE(windows.Prefilled.isEmpty());
}

TEST_F(AddressSearchTest, SplitKeepsTheItemsAsTyped) {
    // An empty or all-blank field still splits into two empty items.
    EXPECT_EQ(SplitAddressField("", ";"), (QStringList{"", ""}));
    EXPECT_EQ(SplitAddressField("   ", ";"), (QStringList{"", ""}));
    EXPECT_EQ(SplitAddressField("A;B;", ";"), (QStringList{"A", "B", ""}));
    // Items keep their blanks, since trimming is left to resolution.
    EXPECT_EQ(SplitAddressField(" A ; B", ";"), (QStringList{" A ", " B"}));
}

// Cells are indexed as type, format, list, taken from each entry and the last argument. For
// example, Agent (type 1, format 0) with list 1 lands in Cell(1, 0, 1). Empty names are skipped.
TEST_F(AddressSearchTest, NamesGoIntoTheCellsOfTheirTypeFormatAndList) {
    RecipientMatrix matrix;
    EXPECT_TRUE(NamesToRecipientMatrix(m, {"Agent", "", "Ops"}, matrix, 1));
    RecipientMatrix expected;
    expected.Cell(1, 0, 1) = "Agent";
    expected.Cell(1, 1, 1) = "Ops";
    EXPECT_EQ(matrix, expected);

    // Lookup ignores case, but the name is stored as given, so the cell holds "agent2".
    EXPECT_TRUE(NamesToRecipientMatrix(m, {"agent2", "Mail"}, matrix, 0));
    expected.Cell(1, 0, 0) = "agent2";
    expected.Cell(0, 1, 0) = "Mail";
    EXPECT_EQ(matrix, expected);
    EXPECT_TRUE(NamesToRecipientMatrix(m, {"Agent"}, matrix, 0));
    // A second name for an occupied cell is appended after a ";".
    expected.Cell(1, 0, 0) = "agent2;Agent";
    EXPECT_EQ(matrix, expected);

    // An unknown name stops the filling; what was added before it stays.
    EXPECT_FALSE(NamesToRecipientMatrix(m, {"Bagger", "Zed", "Ops"}, matrix, 2));
    expected.Cell(2, 0, 2) = "Bagger";
    EXPECT_EQ(matrix, expected);
}

// With message priority 1, the existing Ops in Cell(1, 1, 0) is replaced by "00000;" and Bagger in
// list 1 stays. Neither given name is filed, and the unknown Zed does not make the call fail.
TEST_F(AddressSearchTest, ADistressMessageGoesOnlyToTelex00000) {
    f.gSession.SetMessagePriority(1);
    RecipientMatrix matrix;
    matrix.Cell(1, 1, 0) = "Ops";
    matrix.Cell(2, 0, 1) = "Bagger";
    EXPECT_TRUE(NamesToRecipientMatrix(m, {"Agent", "Zed"}, matrix, 2));
    RecipientMatrix expected;
    expected.Cell(1, 1, 0) = "00000;";
    expected.Cell(2, 0, 1) = "Bagger";
    EXPECT_EQ(matrix, expected);
}

}  // namespace
