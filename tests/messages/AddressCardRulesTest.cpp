/*
 * Checks the address card's rules as pure functions. Per-key filters decide whether a typed key
 * passes, and for member and number fields they see the text and selection the key would change.
 * Whole-field checks catch what pasting can bring in. A CardKeyVerdict pairs "passes" with a
 * second number, which is 0 for a silent pass or swallow and non-zero for the refusals that come
 * with a box. Filter routes each case to its field's function, so one table covers all four
 * fields.
 */
#include <gtest/gtest.h>

#include "messages/AddressCardRules.h"

using namespace tidepost;

namespace {

// The backspace key as a character, so it sits in the cases beside typed characters.
constexpr QChar kBack(kBackspaceKey);
// The key passes into the field.
constexpr CardKeyVerdict kPass{true, 0};
// The key is dropped with no box.
constexpr CardKeyVerdict kSwallow{false, 0};

// Chooses which filter a case goes through.
enum Field { Name, Prefix, Member, Number };

struct KeyCase {
    const char* what;
    Field field;
    int type;
    const char* text;
    // Caret position, or start of the selection, in text.
    int selStart;
    // Number of selected characters that the key would replace; 0 means a plain caret.
    int selLength;
    QChar key;
    CardKeyVerdict verdict;
};

// Name and prefix filters look only at the key. The member and number filters also get the text
// and selection, because their verdict depends on what the field would hold after the key.
CardKeyVerdict Filter(const KeyCase& c) {
    switch (c.field) {
    case Name: return NameKey(c.key);
    case Prefix: return PrefixKey(c.key);
    case Member: return MemberKey(c.text, c.selStart, c.selLength, c.key);
    case Number: return NumberKey(c.type, c.text, c.selStart, c.selLength, c.key);
    }
    // Reached only for a Field value outside the enum.
    return {};
}

}  // namespace

// Member keys are judged on the resulting number, which must be 1 to 255. For example, "25" with 6
// typed at position 2 gives 256 and is refused, while "12" with 3 at position 0 gives 312 and is
// refused too. Inm-C numbers keep their leading "58": keys and backspace there are swallowed, the
// shown third and fourth digits are restricted, and the length stops at 12 unless a selection is
// replaced. DNID numbers stop at 5 digits.
TEST(AddressCardRules, KeyFilters) {
    const KeyCase cases[] = {
        {"name takes letters and blanks", Name, 0, "", 0, 0, u'A', kPass},
        {"name refuses ;", Name, 0, "", 0, 0, u';', kSwallow},
        {"name refuses /", Name, 0, "", 0, 0, u'/', kSwallow},
        {"prefix takes digits", Prefix, 0, "", 0, 0, u'7', kPass},
        {"prefix takes backspace", Prefix, 0, "1", 1, 0, kBack, kPass},
        {"prefix refuses letters", Prefix, 0, "", 0, 0, u'a', kSwallow},
        {"member takes a first digit", Member, 6, "", 0, 0, u'2', kPass},
        {"member 25 then 5 gives 255", Member, 6, "25", 2, 0, u'5', kPass},
        {"member 25 then 6 is over 255", Member, 6, "25", 2, 0, u'6', {false, 2586}},
        {"member refuses letters with the box", Member, 6, "", 0, 0, u'x', {false, 2586}},
        {"member takes backspace", Member, 6, "25", 2, 0, kBack, kPass},
        // The digit goes where the caret is: 3 typed in front of 12 makes 312.
        {"member 3 in front of 12 is over 255", Member, 6, "12", 0, 0, u'3', {false, 2586}},
        {"member 1 in front of 12 gives 112", Member, 6, "12", 0, 0, u'1', kPass},
        {"member 0 alone is no member", Member, 6, "", 0, 0, u'0', {false, 2586}},
        {"member digit over a selection", Member, 6, "255", 0, 3, u'9', kPass},
        {"e-mail takes every character", Number, 0, "ops", 3, 0, u'@', kPass},
        {"e-mail takes even ;", Number, 0, "ops", 3, 0, u';', kPass},
        {"telex takes letters", Number, 1, "", 0, 0, u'x', kPass},
        {"special access code takes letters", Number, 5, "", 0, 0, u'x', kPass},
        {"fax takes + in front", Number, 2, "", 0, 0, u'+', kPass},
        {"fax refuses + later", Number, 2, "1", 1, 0, u'+', kSwallow},
        {"fax takes digits", Number, 2, "+1", 2, 0, u'5', kPass},
        {"fax refuses letters", Number, 2, "", 0, 0, u'a', kSwallow},
        {"PSTN takes + in front", Number, 4, "", 0, 0, u'+', kPass},
        {"X.25 refuses +", Number, 7, "", 0, 0, u'+', kSwallow},
        {"SMS refuses letters", Number, 8, "", 0, 0, u'a', kSwallow},
        {"SMS takes backspace", Number, 8, "12", 2, 0, kBack, kPass},
        {"DNID takes a fifth digit", Number, 6, "1234", 4, 0, u'5', kPass},
        {"DNID refuses a sixth digit with the box", Number, 6, "12345", 5, 0, u'6', {false, 2587}},
        {"DNID takes backspace when full", Number, 6, "12345", 5, 0, kBack, kPass},
        {"Inm-C keeps its 5", Number, 3, "58", 0, 0, u'5', kSwallow},
        {"Inm-C keeps its 8", Number, 3, "58", 1, 0, u'1', kSwallow},
        {"Inm-C backspace cannot remove the 5", Number, 3, "58", 1, 0, kBack, kSwallow},
        {"Inm-C backspace cannot remove the 8", Number, 3, "581", 2, 0, kBack, kSwallow},
        {"Inm-C ocean digit 4", Number, 3, "58", 2, 0, u'4', kPass},
        {"Inm-C ocean digit 5 refused", Number, 3, "58", 2, 0, u'5', kSwallow},
        {"Inm-C fourth digit 4", Number, 3, "581", 3, 0, u'4', kPass},
        {"Inm-C fourth digit 3 refused", Number, 3, "581", 3, 0, u'3', kSwallow},
        {"Inm-C backspace on the fourth", Number, 3, "5814", 3, 0, kBack, kPass},
        {"Inm-C twelfth digit", Number, 3, "58141234567", 11, 0, u'8', kPass},
        {"Inm-C thirteenth digit refused with the box", Number, 3, "581412345678", 12, 0, u'9', {false, 2588}},
        {"Inm-C digit over a selection when full", Number, 3, "581412345678", 11, 1, u'9', kPass},
        {"Inm-C letters refused", Number, 3, "5814", 4, 0, u'a', kSwallow},
    };
    // The case's name is printed on a mismatch, so the failing row can be found.
    for (const KeyCase& c : cases) EXPECT_EQ(Filter(c), c.verdict) << c.what;
}

TEST(AddressCardRules, DeleteKeyKeepsTheInmcPrefix) {
    // Delete on an Inm-C number is refused with 0 or 1 as the argument and passed from 2. DNID
    // (type 6) passes even at 0.
    EXPECT_FALSE(NumberDeleteKeyPasses(3, 0));
    EXPECT_FALSE(NumberDeleteKeyPasses(3, 1));
    EXPECT_TRUE(NumberDeleteKeyPasses(3, 2));
    EXPECT_TRUE(NumberDeleteKeyPasses(6, 0));
}

// What a pasted text can bring into a field is checked when the card is saved.
TEST(AddressCardRules, WholeFields) {
    // accepted holds what the rule function returned, and result holds what it should return. The
    // check compares the two.
    struct Case {
        const char* what;
        bool accepted;
        bool result;
    } cases[] = {
        {"plain name", IsAcceptableCardName("Agent 2"), true},
        {"name with ;", IsAcceptableCardName("Ag;ent"), false},
        {"name with /", IsAcceptableCardName("Ag/ent"), false},
        {"name with :", IsAcceptableCardName("Ag:ent"), false},
        {"name with CR", IsAcceptableCardName("Ag\rent"), false},
        {"name with LF", IsAcceptableCardName("Ag\nent"), false},
        {"name with NUL", IsAcceptableCardName(QString("Ag") + QChar(0) + "ent"), false},
        {"name with a tab", IsAcceptableCardName("Ag\tent"), false},
        {"name with ESC", IsAcceptableCardName("Ag\x1b[2Jent"), false},
        {"name with a line separator", IsAcceptableCardName(QString("Ag") + QChar::LineSeparator), false},
        {"name with letters of the code page's upper half", IsAcceptableCardName(QString::fromUtf8("Åse Øl")), true},
        {"e-mail with NUL", IsAcceptableCardNumber(0, QString("ops@y.z") + QChar(0)), false},
        {"telex with DEL", IsAcceptableCardNumber(1, "12\x7f"), false},
        {"e-mail with :", IsAcceptableCardNumber(0, "ops:x@y.z"), false},
        {"e-mail with LF", IsAcceptableCardNumber(0, "ops@y.z\n"), false},
        {"e-mail with ;", IsAcceptableCardNumber(0, "ops;@y.z"), true},
        {"telex with letters", IsAcceptableCardNumber(1, "12ab"), true},
        {"telex with :", IsAcceptableCardNumber(1, "12:3"), false},
        {"special access code with CR", IsAcceptableCardNumber(5, "3\r2"), false},
        {"Inm-C digits", IsAcceptableCardNumber(3, "581412345678"), true},
        {"Inm-C with letters", IsAcceptableCardNumber(3, "5814abcdefgh"), false},
        {"DNID digits", IsAcceptableCardNumber(6, "12345"), true},
        {"DNID with a letter", IsAcceptableCardNumber(6, "1234x"), false},
        {"X.25 with +", IsAcceptableCardNumber(7, "+123"), false},
        {"SMS with a blank", IsAcceptableCardNumber(8, "123 456"), false},
        {"fax with + in front", IsAcceptableCardNumber(2, "+4712345"), true},
        {"fax with two +", IsAcceptableCardNumber(2, "++4712345"), false},
        {"fax with + inside", IsAcceptableCardNumber(2, "47+12345"), false},
        {"PSTN with a letter", IsAcceptableCardNumber(4, "47a"), false},
        {"PSTN digits", IsAcceptableCardNumber(4, "4712345"), true},
        {"no member", IsAcceptableMemberNo(""), true},
        {"member 1", IsAcceptableMemberNo("1"), true},
        {"member 255", IsAcceptableMemberNo("255"), true},
        {"member 0", IsAcceptableMemberNo("0"), false},
        {"member 256", IsAcceptableMemberNo("256"), false},
        {"member 312", IsAcceptableMemberNo("312"), false},
        {"member with :", IsAcceptableMemberNo("7:"), false},
        {"member -1", IsAcceptableMemberNo("-1"), false},
        {"prefix 12", IsAcceptablePrefix("12"), true},
        {"prefix 1", IsAcceptablePrefix("1"), false},
        {"prefix 1:", IsAcceptablePrefix("1:"), false},
        {"prefix -1", IsAcceptablePrefix("-1"), false},
    };
    // Names refuse ';', '/', ':' and control characters such as CR, LF, NUL, tab, ESC and the line
    // separator, but take letters of the code page's upper half. Numbers always refuse ':' and
    // line breaks and apply type rules: e-mail allows ';', and fax or PSTN digits take one leading
    // '+'. Members must be empty or 1 to 255, and the prefix "1" is refused while "12" passes.
    for (const Case& c : cases) EXPECT_EQ(c.accepted, c.result) << c.what;
}
