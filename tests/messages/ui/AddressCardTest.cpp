/*
 * Drives the address card dialog as an operator would. It opens the card new, for an existing
 * entry or prefilled, clicks type and format buttons, types through the key filters and presses OK
 * or Cancel. It then checks the widgets, the message boxes shown, the table in memory and the book
 * file. NewCard clicks the type before filling the fields, because a type change puts back the
 * number typed earlier for that type and picks its format. Ok clicks OK and deletes unloaded
 * windows, so a closed card reads as null. Further tests cover the layout per type, keyboard moves
 * through the option groups, whole-field checks, name clashes, prefixes and how a saved card
 * renames typed text in the editor's fields.
 */
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "messages/ui/AddressWindowsFixture.h"
#include "messages/AddressBookTable.h"
#include "messages/AddressSearch.h"
#include "platform/ui/QtMessageBoxes.h"
#include "support/HiddenControls.h"

using namespace tidepost;

namespace {

// Fixture adding card helpers to the shared address windows fixture.
class AddressCardTest : public test::AddressWindowsTest {
protected:
    // A new card, filled as the operator would, type first.
    AddressCard& NewCard(const QString& name, int type, const QString& number, int format = -1) {
        ShowNewAddressCard(ui.Context);
        AddressCard& card = *Card();
        // Clicking a type refills the number field and resets the format (telex picks 5 bit), so
        // name and number are set afterwards to survive it.
        card.DestinationOptionButton(type)->click();
        card.NameTextField->setText(name);
        card.NumberTextField->setText(number);
        // A format of -1 keeps the one the type chose.
        if (format >= 0) card.FormatOptionButton(format)->click();
        return card;
    }
    // OK on the card; true when it closed.
    bool Ok() {
        Card()->OKButton->click();
        // Closing only schedules deletion; without DeleteUnloaded, Card() would still return the
        // closed card.
        DeleteUnloaded();
        return Card() == nullptr;
    }
    QStringList BoxTitles() const {
        QStringList out;
        // Titles are collected in the order the boxes were shown.
        for (const MessageBoxRequest& box : platform.Boxes.Shown) out << box.title;
        return out;
    }
};

TEST_F(AddressCardTest, NewCardShowsAnEmptySevenBitEmailEntry) {
    ShowNewAddressCard(ui.Context);
    AddressCard& card = *Card();
    EXPECT_EQ(card.Tag, "New");
    // A new card starts on type 0 with format 1, and PrevDest holds "0" to match.
    EXPECT_EQ(card.DestinationOption->checkedId(), 0);
    EXPECT_EQ(card.FormatOption->checkedId(), 1);
    EXPECT_EQ(card.NameTextField->text(), "");
    EXPECT_TRUE(card.NameTextField->isEnabled());
    EXPECT_EQ(card.NumberTextField->text(), "");
    EXPECT_TRUE(card.MemberNo->isHidden());
    EXPECT_TRUE(card.PrefixCheck->isHidden());
    EXPECT_TRUE(card.TwoDigitPrefix->isHidden());
    EXPECT_EQ(card.PrevDest, "0");
    EXPECT_EQ(card.windowTitle(), "Address Card");
    EXPECT_EQ(card.DestinationLabel->text(), "E-Mail Address:");
}

// The keyboard enters the types and the formats at the one chosen, from either side, and the arrows
// change the choice (with all that a click on it does), round the group past the hidden 8 bit.
TEST_F(AddressCardTest, TheKeyboardEntersEachGroupAtItsChoiceAndTheArrowsChangeIt) {
    struct Case {
        const char* what;
        int type;  // the card's type before the keys
        const char* from;
        QList<QKeyCombination> keys;
        const char* focused;
        int typeAfter;
        int formatAfter;
    };
    const QKeyCombination tab(Qt::Key_Tab), backTab(Qt::ShiftModifier, Qt::Key_Tab);
    // Each case gives the type set beforehand, the widget focused first, the keys, the widget
    // expected to hold focus and the checked type and format afterwards. Telex hides 8 bit, so
    // Left from 5 bit wraps round to 7 bit. Up from type 0 wraps round to type 8.
    const Case cases[] = {
        {"Tab to 7 bit", 0, "NumberTextField", {tab}, "FormatOption1", 0, 1},
        {"Shift+Tab to 7 bit", 0, "OKButton", {backTab}, "FormatOption1", 0, 1},
        {"Right chooses 8 bit", 0, "NumberTextField", {tab, QKeyCombination(Qt::Key_Right)}, "FormatOption2", 0, 2},
        {"Left chooses 5 bit", 0, "OKButton", {backTab, QKeyCombination(Qt::Key_Left)}, "FormatOption0", 0, 0},
        {"telex: 5 bit, and round past the hidden 8 bit", 1, "NumberTextField",
         {tab, QKeyCombination(Qt::Key_Left)}, "FormatOption1", 1, 1},
        {"Tab to the type", 3, "NameTextField", {tab}, "DestinationOption3", 3, 1},
        {"Shift+Tab to the type", 3, "NumberTextField", {backTab}, "DestinationOption3", 3, 1},
        {"Down chooses telex, which sets 5 bit", 0, "NameTextField", {tab, QKeyCombination(Qt::Key_Down)},
         "DestinationOption1", 1, 0},
        {"Up from e-mail goes round to SMS", 0, "NameTextField", {tab, QKeyCombination(Qt::Key_Up)},
         "DestinationOption8", 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowNewAddressCard(ui.Context);
        AddressCard& card = *Card();
        card.DestinationOptionButton(c.type)->click();
        // The card must be the active window, otherwise key clicks and Tab do not move focus
        // within it.
        card.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
        auto* from = card.findChild<QWidget*>(c.from);
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::OtherFocusReason);
        // Each key goes to whichever widget holds focus at that moment, since Tab moves it between
        // keys.
        for (QKeyCombination key : c.keys) QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
        EXPECT_TRUE(card.DestinationOptionButton(c.typeAfter)->isChecked());
        EXPECT_TRUE(card.FormatOptionButton(c.formatAfter)->isChecked());
        card.CancelButton->click();
        // The card is closed and deleted so the next case works on a fresh card.
        DeleteUnloaded();
    }
}

// Per type: the label, the number it presets, whether 8 bit shows, the number field width, and
// whether member and prefix controls show. Only type 6 narrows the number to 73 and shows the
// member field.
TEST_F(AddressCardTest, LayoutPerType) {
    struct Row {
        int type;
        const char* label;
        const char* preset;
        bool eightBit;
        int width;
        bool member;
        bool prefix;
    } rows[] = {
        {0, "E-Mail Address:", "", true, 145, false, false},
        {1, "Telex No.:", "", false, 145, false, true},
        {2, "Telefax No.:", "", true, 145, false, true},
        {3, "Inmarsat-C Mobile No.:", "580", true, 145, false, true},
        {4, "Telephone No.:", "", true, 145, false, true},
        {5, "Special Access Code Service:", "", true, 145, false, false},
        {6, "DNID No.:", "", true, 73, true, false},
        {7, "X.25 No.:", "", true, 145, false, true},
        {8, "SMS Mobile phone number:", "", false, 145, false, false},
    };
    ShowNewAddressCard(ui.Context);
    AddressCard& card = *Card();
    for (const Row& r : rows) {
        // Called directly on one card rather than through a click, so only the layout changes are
        // checked.
        card.SetUpForType(r.type);
        EXPECT_EQ(card.DestinationLabel->text(), r.label) << r.type;
        EXPECT_EQ(card.NumberTextField->text(), r.preset) << r.type;
        EXPECT_EQ(!card.FormatOptionButton(2)->isHidden(), r.eightBit) << r.type;
        EXPECT_EQ(card.NumberTextField->width(), r.width) << r.type;
        EXPECT_EQ(!card.MemberNo->isHidden(), r.member) << r.type;
        EXPECT_EQ(!card.MemLabel->isHidden(), r.member) << r.type;
        EXPECT_EQ(!card.PrefixCheck->isHidden(), r.prefix) << r.type;
        EXPECT_EQ(!card.TwoDigitPrefix->isHidden(), r.prefix) << r.type;
        // No control may be hidden yet still enabled, since it could then take input unseen.
        EXPECT_EQ(test::HiddenButEnabled(card), QStringList{}) << r.type;
    }
    // Any other type changes nothing.
    card.SetUpForType(9);
    // Type 9 changes nothing, so the label of type 8, set last, remains.
    EXPECT_EQ(card.DestinationLabel->text(), "SMS Mobile phone number:");
}

// The prefix box of a telex number, ticked, and then the type changed to e-mail: the hidden box
// cannot be typed into; back on telex it takes the prefix again.
TEST_F(AddressCardTest, APrefixHiddenWithItsTypeIsDisabledUntilShownAgain) {
    AddressCard& card = NewCard("Owner", 1, "123");
    card.PrefixCheck->click();
    EXPECT_TRUE(card.TwoDigitPrefix->isEnabled());
    card.DestinationOptionButton(0)->click();
    EXPECT_TRUE(card.TwoDigitPrefix->isHidden());
    EXPECT_FALSE(card.TwoDigitPrefix->isEnabled());
    EXPECT_FALSE(card.PrefixCheck->isEnabled());
    EXPECT_EQ(test::HiddenButEnabled(card), QStringList{});
    card.DestinationOptionButton(1)->click();
    EXPECT_FALSE(card.TwoDigitPrefix->isHidden());
    // On its return the prefix field is enabled exactly when the box is ticked.
    EXPECT_EQ(card.TwoDigitPrefix->isEnabled(), card.PrefixCheck->isChecked());
    EXPECT_TRUE(card.PrefixCheck->isEnabled());
}

TEST_F(AddressCardTest, EachTypeKeepsWhatWasTypedForIt) {
    ShowNewAddressCard(ui.Context);
    AddressCard& card = *Card();
    card.NameTextField->setText("Ops");
    card.NumberTextField->setText("ops@ship.example");

    card.DestinationOptionButton(1)->click();  // telex
    EXPECT_EQ(card.FormatOption->checkedId(), 0);
    EXPECT_TRUE(card.FormatOptionButton(2)->isHidden());
    // Telex starts with its own empty number. PrevDest records the type just left so its text can
    // be put back later.
    EXPECT_EQ(card.NumberTextField->text(), "");
    EXPECT_EQ(card.PrevDest, "1");
    card.NumberTextField->setText("123456");

    card.DestinationOptionButton(3)->click();  // Inmarsat-C
    EXPECT_EQ(card.NumberTextField->text(), "58");
    EXPECT_FALSE(card.FormatOptionButton(2)->isHidden());

    card.DestinationOptionButton(0)->click();  // back to e-mail
    // Back on type 0, the e-mail text and format 1 return, and the name is untouched throughout.
    EXPECT_EQ(card.NumberTextField->text(), "ops@ship.example");
    EXPECT_EQ(card.FormatOption->checkedId(), 1);
    EXPECT_EQ(card.NameTextField->text(), "Ops");
    card.DestinationOptionButton(1)->click();
    EXPECT_EQ(card.NumberTextField->text(), "123456");
}

TEST_F(AddressCardTest, KeyFiltersActOnTypedKeys) {
    ShowNewAddressCard(ui.Context);
    AddressCard& card = *Card();
    // The name filter drops ';' and '/', so "Ag;e/nt" becomes "Agent".
    QTest::keyClicks(card.NameTextField, "Ag;e/nt");
    EXPECT_EQ(card.NameTextField->text(), "Agent");

    card.DestinationOptionButton(3)->click();
    QLineEdit* number = card.NumberTextField;
    number->setCursorPosition(0);
    // A digit before the preset and Delete or Backspace into it are all refused, so the preset
    // stays.
    QTest::keyClicks(number, "9");
    QTest::keyClick(number, Qt::Key_Delete);
    number->setCursorPosition(1);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(number->text(), "58");
    number->end(false);
    // Tracing the filter: "51" keeps only 1, giving "581"; "34" keeps only 4, giving "5814"; 'x'
    // is dropped. That leaves 12 digits, so the next "9" is refused with a box.
    QTest::keyClicks(number, "51");  // 5 is no ocean digit
    QTest::keyClicks(number, "34");  // the mobile number begins with 4
    QTest::keyClicks(number, "x12345678");
    EXPECT_EQ(number->text(), "581412345678");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    QTest::keyClicks(number, "9");
    EXPECT_EQ(number->text(), "581412345678");
    ASSERT_EQ(BoxTexts(), QStringList{"Inmarsat-C mobile numbers consist of a 3 digit sat. code + 9 digits."});
    EXPECT_EQ(BoxTitles(), QStringList{"Tidepost"});

    card.DestinationOptionButton(6)->click();
    // The third digit would give 256, past 255, so it is refused and a box is shown.
    QTest::keyClicks(card.MemberNo, "256");
    EXPECT_EQ(card.MemberNo->text(), "25");
    EXPECT_EQ(BoxTexts().last(), "Member No. has to be within [1..255]!");
    card.DestinationOptionButton(2)->click();
    card.PrefixCheck->click();
    // The prefix takes digits only.
    QTest::keyClicks(card.TwoDigitPrefix, "a1b2");
    EXPECT_EQ(card.TwoDigitPrefix->text(), "12");
    // A '+' is kept only in front: the second '+' and the letter are dropped, giving "+471".
    QTest::keyClicks(card.NumberTextField, "+47+a1");
    EXPECT_EQ(card.NumberTextField->text(), "+471");
}

TEST_F(AddressCardTest, OkAddsTheEntryAndWritesTheFile) {
    // Each line is name:type word:format code:number, with a fifth field for the prefix or DNID
    // member. Format option 0 is written as 5, 1 as 7 and 2 as 8.
    NewCard("Agent", 1, "123456");
    Card()->PrefixCheck->click();
    Card()->TwoDigitPrefix->setText("12");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(), "Agent:Telex:5:123456:12\r\n");

    NewCard("Ops", 0, "ops@ship.example");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(), "Agent:Telex:5:123456:12\r\nOps:Email:7:ops@ship.example\r\n");

    NewCard("Fleet", 6, "12345", 2);
    Card()->MemberNo->setText("7");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(),
              "Agent:Telex:5:123456:12\r\nOps:Email:7:ops@ship.example\r\nFleet:DNID:8:12345:7\r\n");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(AddressCardTest, NameIsTrimmedAndTheFirstFreeSlotTaken) {
    // The empty entry at index 1 is the first free slot, so the new entry fills it rather than
    // being appended.
    m.AddressBookEntries = {test::Entry("Agent", 1, 0, "1"), AddressEntry{}, test::Entry("Ops", 1, 0, "2")};
    NewCard("  Harbour  ", 2, "4712");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(m.AddressBookEntries.at(1).Name, "Harbour");
    EXPECT_EQ(BookText(), "Agent:Telex:5:1\r\nHarbour:Fax:7:4712\r\nOps:Telex:5:2\r\n");
}

// Whatever reached a field past the key filters (pasted) is checked as a whole; the card stays
// open and the file stays as it was.
TEST_F(AddressCardTest, WholeFieldChecksKeepTheCardOpen) {
    Book({test::Entry("Agent", 1, 0, "123456")});
    // Limits traced: 65 characters is one over the name limit of 64; 242 + 13 = 255 characters is
    // one over the address limit of 254.
    const QByteArray longName = QByteArray(65, 'N');
    const char* kLongName = longName.constData();
    const QByteArray longAddress = QByteArray(242, 'o') + "@ship.example";
    const char* kLongAddress = longAddress.constData();
    const char* kGreekName = "Capt. \u03a9";
    const QByteArray before = BookBytes();
    struct Case {
        const char* what;
        const char* name;
        int type;
        const char* number;
        const char* member;
        const char* prefix;
        const char* boxText;
    } cases[] = {
        {"name with ;", "Ag;ent2", 1, "1", "", "", "A name can not hold ';', '/', ':', a line break or another control character."},
        {"name with :", "Ag:ent2", 1, "1", "", "", "A name can not hold ';', '/', ':', a line break or another control character."},
        {"name with LF", "Ag\nent2", 1, "1", "", "", "A name can not hold ';', '/', ':', a line break or another control character."},
        {"name with a tab", "Ag\tent2", 1, "1", "", "", "A name can not hold ';', '/', ':', a line break or another control character."},
        {"name of 65 characters", kLongName, 1, "1", "", "", "A name can be at most 64 characters long."},
        {"name the code page lacks", kGreekName, 1, "1", "", "",
         "The character '\u03a9' (U+03A9) cannot be saved in the code page windows-1252. Nothing has been saved: "
         "remove or replace it, then try again."},
        {"e-mail with ESC", "Ops", 0, "ops@ship.example\x1b", "", "",
         "An address can not hold ':', a line break or another control character."},
        {"e-mail of 255 characters", "Ops", 0, kLongAddress, "", "", "An address can be at most 254 characters long."},
        {"empty name", "   ", 1, "1", "", "", "The name field can not be empty."},
        {"e-mail with :", "Ops", 0, "ops:x@ship.example", "", "", "An address can not hold ':', a line break or another control character."},
        {"telex with CR", "Tx", 1, "12\r34", "", "", "An address can not hold ':', a line break or another control character."},
        {"DNID with a letter", "Fleet", 6, "12a45", "7", "", "This number can hold digits only."},
        {"DNID member 0", "Fleet", 6, "12345", "0", "", "Member No. has to be within [1..255]!"},
        {"DNID member 312", "Fleet", 6, "12345", "312", "", "Member No. has to be within [1..255]!"},
        {"DNID member with :", "Fleet", 6, "12345", "7:", "", "Member No. has to be within [1..255]!"},
        {"X.25 with letters", "Net", 7, "12ab", "", "", "This number can hold digits only."},
        {"SMS with +", "Cell", 8, "+4790", "", "", "This number can hold digits only."},
        {"fax with + inside", "Fax", 2, "47+12", "", "", "This number can hold digits only, with one '+' in front."},
        {"Inm-C with letters", "Ship", 3, "5814abcdefgh", "", "",
         "Inm-C addresses needs to be a 12 digits No., 3 digit for Ocean Region & 9 digit for the Mobile No."},
        {"one-digit prefix", "Tx", 1, "123", "", "1", "Two digit prefix must have exactly two digits"},
        {"prefix with :", "Tx", 1, "123", "", "1:", "Two digit prefix must have exactly two digits"},
    };
    for (const Case& c : cases) {
        platform.Boxes.Shown.clear();
        NewCard(c.name, c.type, c.number);
        Card()->MemberNo->setText(c.member);
        // The prefix box is ticked only in cases that give a prefix.
        if (*c.prefix) {
            Card()->PrefixCheck->click();
            Card()->TwoDigitPrefix->setText(c.prefix);
        }
        EXPECT_FALSE(Ok()) << c.what;
        // Contains is used because only the expected box is required among those shown.
        EXPECT_TRUE(BoxTexts().contains(c.boxText)) << c.what << ": " << BoxTexts().join(" | ").toStdString();
        EXPECT_EQ(BookBytes(), before) << c.what;
        // A refused OK leaves the card open and both the file and the table unchanged.
        EXPECT_EQ(m.AddressBookEntries.size(), 1) << c.what;
    }
}

TEST_F(AddressCardTest, PrefixRules) {
    // Checked but empty: stored without a prefix.
    NewCard("Agent", 1, "123456");
    // Ticked with an empty prefix stores no prefix.
    Card()->PrefixCheck->click();
    ASSERT_TRUE(Ok());
    // Typed but not checked: not stored either.
    NewCard("Fax", 2, "4712");
    // A prefix typed but not ticked is not stored either.
    Card()->TwoDigitPrefix->setText("34");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(), "Agent:Telex:5:123456\r\nFax:Fax:7:4712\r\n");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(AddressCardTest, AChangedTypeDropsThePrefix) {
    Book({test::Entry("Agent", 1, 0, "123456", "12")});
    ShowAddressCardForEntry(ui.Context, 0, "Agent");
    AddressCard& card = *Card();
    EXPECT_EQ(card.Tag, "Existing");
    EXPECT_EQ(card.PrevDest, "1");
    // The existing entry's fifth field "12" loads as a ticked prefix.
    EXPECT_TRUE(card.PrefixCheck->isChecked());
    EXPECT_EQ(card.TwoDigitPrefix->text(), "12");
    card.DestinationOptionButton(0)->click();
    card.NumberTextField->setText("agent@port.example");
    ASSERT_TRUE(Ok());
    // With type 0 the prefix is dropped, so the line has no fifth field.
    EXPECT_EQ(BookText(), "Agent:Email:7:agent@port.example\r\n");
}

TEST_F(AddressCardTest, ANewNameInOtherLetterCaseIsRefused) {
    Book({test::Entry("Agent", 1, 0, "123456")});
    const QByteArray before = BookBytes();
    NewCard("agent", 2, "4712");
    // A new name clashes with an existing one when they differ only in letter case.
    EXPECT_FALSE(Ok());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown.first().text, "Name 'agent' already exists. Try a different name.");
    EXPECT_EQ(platform.Boxes.Shown.first().title, "Name already exists");
    EXPECT_EQ(BookBytes(), before);
}

TEST_F(AddressCardTest, AChangeMayNotTakeAnotherEntrysName) {
    struct Case {
        const char* what;
        int entry;
        const char* newName;
        bool saved;
        const char* book;
    } cases[] = {
        {"another entry's name, other case", 1, "agent", false, "Agent:Telex:5:1\r\nOps:Email:7:o@p.q\r\n"},
        {"another entry's name", 1, "Agent", false, "Agent:Telex:5:1\r\nOps:Email:7:o@p.q\r\n"},
        {"own name in other case", 1, "OPS", true, "Agent:Telex:5:1\r\nOPS:Email:7:o@p.q\r\n"},
        {"a free name", 1, "Harbour", true, "Agent:Telex:5:1\r\nHarbour:Email:7:o@p.q\r\n"},
        {"own name kept", 0, "Agent", true, "Agent:Telex:5:1\r\nOps:Email:7:o@p.q\r\n"},
    };
    // Each case starts from the same two entries and renames one. A clash with another entry
    // ignoring case is refused, while the entry's own name in another case is allowed.
    for (const Case& c : cases) {
        platform.Boxes.Shown.clear();
        Book({test::Entry("Agent", 1, 0, "1"), test::Entry("Ops", 0, 1, "o@p.q")});
        ShowAddressCardForEntry(ui.Context, c.entry, m.AddressBookEntries.at(c.entry).Name);
        Card()->NameTextField->setText(c.newName);
        EXPECT_EQ(Ok(), c.saved) << c.what;
        EXPECT_EQ(BookText(), c.book) << c.what;
        EXPECT_EQ(BoxTitles().contains("Name already exists"), !c.saved) << c.what;
        // A refused card stays open, so it is cancelled before the next case.
        if (!c.saved) Card()->CancelButton->click();
        DeleteUnloaded();
    }
}

// Remote configuration adds names letter case counting, so "Agent" and "agent" may both be in the
// book; each is changed as itself.
TEST_F(AddressCardTest, EntriesThatDifferInLetterCaseAreChangedEachAsItself) {
    Book({test::Entry("Agent", 1, 0, "111"), test::Entry("agent", 1, 0, "222")});
    // The index picks the second entry, not the first name that matches ignoring case.
    ShowAddressCardForEntry(ui.Context, 1, "agent");
    EXPECT_EQ(Card()->NumberTextField->text(), "222");
    Card()->NumberTextField->setText("333");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(), "Agent:Telex:5:111\r\nagent:Telex:5:333\r\n");
}

TEST_F(AddressCardTest, AChangeFindsItsEntryAfterTheTableChanged) {
    Book({test::Entry("Agent", 1, 0, "1"), test::Entry("Ops", 0, 1, "o@p.q")});
    ShowAddressCardForEntry(ui.Context, 1, "Ops");
    // Index 1 no longer exists after this removal, yet the save below still updates Ops.
    RemoveAddressEntryAt(m, 0);  // deleted in the dialog meanwhile
    Card()->NumberTextField->setText("ops@ship.example");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(BookText(), "Ops:Email:7:ops@ship.example\r\n");
}

TEST_F(AddressCardTest, PrefilledCards) {
    // A plain name is taken as the name and locked, and the number is left for the operator.
    EXPECT_TRUE(PrefillNewAddressCard(ui.Context, "Harbour"));
    EXPECT_EQ(Card()->NameTextField->text(), "Harbour");
    EXPECT_FALSE(Card()->NameTextField->isEnabled());
    EXPECT_EQ(Card()->NumberTextField->text(), "");
    EXPECT_EQ(Card()->Tag, "New");
    EXPECT_TRUE(ui.AddressCardVisible());

    // Text shaped like an address fills the number with type 0, leaving the name open.
    EXPECT_TRUE(PrefillNewAddressCard(ui.Context, "ops@ship.example"));
    EXPECT_EQ(Card()->NameTextField->text(), "");
    EXPECT_TRUE(Card()->NameTextField->isEnabled());
    EXPECT_EQ(Card()->NumberTextField->text(), "ops@ship.example");
    EXPECT_EQ(Card()->DestinationOption->checkedId(), 0);

    // A name the book could not hold is not taken as typed: the operator names the entry.
    EXPECT_FALSE(PrefillNewAddressCard(ui.Context, "Port/Office"));
    EXPECT_EQ(Card()->NameTextField->text(), "PortOffice");
    EXPECT_TRUE(Card()->NameTextField->isEnabled());
}

// A text typed in an address field that the book does not know opens the card for a new entry.
// Once that card is saved the field names the new entry, so that Send finds it; Cancel leaves the
// field as it was.
TEST_F(AddressCardTest, ACardSavedFromATypedTextNamesTheNewEntryInTheFields) {
    struct Case {
        const char* name;
        QString fields[3];  // as typed
        int left;           // the field whose text is resolved
        QString entryName;  // given on the card; empty keeps what the card shows
        bool save;
        QString after[3];
    };
    // Each case gives the three fields as typed, the field resolved, the name given on the card,
    // and whether it is saved. After a save, every item equal to the resolved text, trimmed,
    // becomes the new name, in any field. An item that only contains the text is left alone.
    const Case cases[] = {
        {"an address typed in To", {"Ops;new@example.org", "", ""}, 0, "Newco", true, {"Ops;Newco;", "", ""}},
        {"typed in Cc and standing in Bcc too", {"", " new@example.org ", "new@example.org;Ops;"}, 1, "Newco", true,
         {"", "Newco;", "Newco;Ops;"}},
        {"another item holding the text is left alone", {"new@example.org;Ops", "xnew@example.org;", ""}, 0,
         "Newco", true, {"Newco;Ops;", "xnew@example.org;", ""}},
        {"cancelled", {"Ops;new@example.org", "", ""}, 0, "Newco", false, {"Ops;new@example.org;", "", ""}},
        {"a typed name is the entry's name already", {"Harbour", "", ""}, 0, "", true, {"Harbour;", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book({test::Entry("Ops", 0, 1, "ops@ship.example")});
        for (int list = 0; list < 3; ++list) editor.Fields[list] = c.fields[list];
        // As the editor does when the field loses the focus.
        const AddressSearchResult resolved = ResolveAddressField(m, editor.Fields[c.left], ";", true);
        editor.Fields[c.left].clear();
        for (const QString& name : resolved.Names)
            if (!name.trimmed().isEmpty()) editor.Fields[c.left] += name.trimmed() + ";";
        ASSERT_NE(Card(), nullptr);
        if (!c.entryName.isEmpty()) Card()->NameTextField->setText(c.entryName);
        // A card prefilled with a name has no number yet, and OK needs one.
        if (Card()->NumberTextField->text().isEmpty()) Card()->NumberTextField->setText("harbour@example.org");
        if (c.save) {
            ASSERT_TRUE(Ok());
        } else {
            Card()->CancelButton->click();
            DeleteUnloaded();
        }
        EXPECT_EQ(editor.Fields[0], c.after[0]);
        EXPECT_EQ(editor.Fields[1], c.after[1]);
        EXPECT_EQ(editor.Fields[2], c.after[2]);
        EXPECT_EQ(m.AddressBookEntries.size(), c.save ? 2 : 1);
    }
}

TEST_F(AddressCardTest, CancelStoresNothing) {
    Book({test::Entry("Agent", 1, 0, "123456")});
    const QByteArray before = BookBytes();
    const QList<AddressEntry> table = m.AddressBookEntries;
    NewCard("Ops", 0, "ops@ship.example");
    Card()->CancelButton->click();
    DeleteUnloaded();
    EXPECT_EQ(Card(), nullptr);
    ShowAddressCardForEntry(ui.Context, 0, "Agent");
    Card()->NumberTextField->setText("999");
    // Escape cancels an existing entry's card just as the Cancel button does for a new one.
    QTest::keyClick(Card(), Qt::Key_Escape);
    DeleteUnloaded();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(BookBytes(), before);
    EXPECT_EQ(m.AddressBookEntries, table);
}

// OK with an e-mail address without "@" asks whether to go on; a screen reader can press the card's
// Cancel while that question waits. The card must not be deleted under its own question: the
// question answers No, nothing is stored, and the card closes once the question has returned.
TEST_F(AddressCardTest, CancelPressedWhileTheCardsQuestionWaits) {
    Book({test::Entry("Agent", 1, 0, "123456")});
    const QByteArray before = BookBytes();
    // Real message boxes make the question a modal QMessageBox with its own event loop, in which
    // the poll timer keeps firing.
    QtMessageBoxes realBoxes;
    platform.Os.Boxes = &realBoxes;
    NewCard("Ops", 0, "ops.ship.example");
    QPointer<AddressCard> card = Card();
    card->show();
    bool pressed = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Cancel is pressed once only, only while the question is the active modal widget, and
        // only if the card still exists.
        if (pressed || !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) || !card) return;
        pressed = true;
        QAccessibleInterface* cancel = QAccessible::queryAccessibleInterface(card->CancelButton);
        QAccessibleActionInterface* actions = cancel ? cancel->actionInterface() : nullptr;
        // The accessibility press action stands for the screen reader. The plain click is used
        // only where no action interface is found.
        if (actions) actions->doAction(QAccessibleActionInterface::pressAction());
        else card->CancelButton->click();
    });
    poll.start();
    // This click returns only after the question has returned, answering No.
    card->OKButton->click();
    poll.stop();
    EXPECT_TRUE(pressed);
    // The card is already out of the fixture's reach, but the QPointer shows it is deleted only by
    // DeleteUnloaded.
    EXPECT_EQ(Card(), nullptr);
    DeleteUnloaded();
    EXPECT_TRUE(card.isNull());
    EXPECT_EQ(BookBytes(), before);
    // The fake boxes are put back for the tests that follow.
    platform.Os.Boxes = &platform.Boxes;
}

TEST_F(AddressCardTest, CaptionsFollowTheLanguage) {
    ShowNewAddressCard(ui.Context);
    // Type 6 shows the member label, so its translated caption can be checked.
    Card()->DestinationOptionButton(6)->click();
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(Card()->windowTitle(), "Карточка адреса");
    EXPECT_EQ(Card()->DestinationLabel->text(), "Номер DNID:");
    EXPECT_EQ(Card()->MemLabel->text(), "Номер участника:");
}

}  // namespace
