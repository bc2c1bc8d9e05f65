/*
 * Pins down WordWrapText, which reflows text to a width in characters and, in every case here,
 * ends its result with CR LF. One parameterised test runs two tables of cases, and a further test
 * checks a long text. Blanks alone separate words, and a word longer than the width is never cut.
 * A short line after a wrapped one flows on into it unless a full stop, an empty line or a list
 * item ends the paragraph.
 */
#include <gtest/gtest.h>

#include "foundation/WordWrapText.h"
#include "support/ParamNames.h"

using tidepost::WordWrapText;

namespace {

// The what field names the case in failure output and in test names, and expected is the whole
// result with its final CR LF.
struct WrapCase {
    const char* what;
    QString text;
    int width;
    QString expected;
};

// gtest calls this overload to print a failing parameter, so a failure shows just the case's
// description.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.what; }

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, Reflows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WordWrapText(c.text, c.width), c.expected) << c.what;
}

// At width 71 this is width plus one, the most a line may hold, so it stays whole.
const QString kFullLine = QString("abc ").repeated(18);  // exactly 72 characters
const QString k60 = QString("x").repeated(60);
const QString k61 = QString("x").repeated(61);

// "aaaa bbbbb ccc" at width 10 keeps "aaaa bbbbb " of 11 characters because bbbbb ends at the
// width, while in "aaaa bbbb ccc" the word ccc would pass it. The join cases put the limit at
// width minus 11: 9 of 20 and 60 of 71 characters join the next line, 10 and 61 do not. A width of
// 0 or less gives an empty first line, then each word alone.
INSTANTIATE_TEST_SUITE_P(
    WordWrapText, WordWrap,
    ::testing::Values(
        WrapCase{"empty text", "", 71, "\r\n"},
        WrapCase{"blanks only", "    ", 71, "\r\n"},
        WrapCase{"outer blanks trimmed", "  abc def  ", 71, "abc def\r\n"},
        WrapCase{"trailing break adds an empty line", "abc\r\n", 71, "abc\r\n\r\n"},
        WrapCase{"full line keeps the blank of its last word", "aaa bbb ccc ddd", 10, "aaa bbb \r\nccc ddd\r\n"},
        WrapCase{"line filled to width plus one", "aaaa bbbbb ccc", 10, "aaaa bbbbb \r\nccc\r\n"},
        WrapCase{"last word that does not fit", "aaaa bbbb ccc", 10, "aaaa bbbb \r\nccc\r\n"},
        WrapCase{"lone CR kept", "abc\rdef", 71, "abc\rdef\r\n"},
        WrapCase{"CR LF kept", "abc\r\ndef", 71, "abc\r\ndef\r\n"},
        WrapCase{"lone LF is an ordinary character", "abc\ndef", 71, "abc\ndef\r\n"},
        WrapCase{"tab does not separate words", "aaaa\tbbbb cc", 10, "aaaa\tbbbb \r\ncc\r\n"},
        WrapCase{"first line never joined", "short\r\nnext", 71, "short\r\nnext\r\n"},
        WrapCase{"short line after a full one joined", "aaaa bbbb cccc dddd eeee \r\nff gg\r\n\r\nhh ii", 20,
                 "aaaa bbbb cccc dddd \r\neeee ff gg\r\n\r\nhh ii\r\n"},
        WrapCase{"line ending with a full stop not joined", "aaaa bbbb cccc dddd eeee.\r\nff gg", 20,
                 "aaaa bbbb cccc dddd \r\neeee.\r\nff gg\r\n"},
        WrapCase{"full stop followed by blanks not joined", "aaaa bbbb cccc dddd ee. \r\nff gg", 20,
                 "aaaa bbbb cccc dddd \r\nee. \r\nff gg\r\n"},
        WrapCase{"full stop inside the line still joins", "aaaa bbbb cccc dddd e.e \r\nff gg", 20,
                 "aaaa bbbb cccc dddd \r\ne.e ff gg\r\n"},
        WrapCase{"empty line keeps the paragraphs apart", "aaaa bbbb cccc dddd eeee\r\n\r\nff gg", 20,
                 "aaaa bbbb cccc dddd \r\neeee\r\n\r\nff gg\r\n"},
        WrapCase{"9 characters joined at width 20", "aaaa bbbb cccc dddd 123456789\r\nzz yy", 20,
                 "aaaa bbbb cccc dddd \r\n123456789 zz yy\r\n"},
        WrapCase{"10 characters not joined at width 20", "aaaa bbbb cccc dddd 1234567890\r\nzz yy", 20,
                 "aaaa bbbb cccc dddd \r\n1234567890\r\nzz yy\r\n"},
        WrapCase{"60 characters joined at width 71", kFullLine + k60 + "\r\nzz yy", 71,
                 kFullLine + "\r\n" + k60 + " zz yy\r\n"},
        WrapCase{"61 characters not joined at width 71", kFullLine + k61 + "\r\nzz yy", 71,
                 kFullLine + "\r\n" + k61 + "\r\nzz yy\r\n"},
        WrapCase{"long word after gathered words comes after them", "ab cdefghijklmnop qr", 10,
                 "ab \r\ncdefghijklmnop qr\r\n"},
        WrapCase{"long line without a blank before its break not cut", "abcdefghijklmnop\r\nqr st", 10,
                 "abcdefghijklmnop\r\nqr st\r\n"},
        WrapCase{"single long word", "abcdefghijklmnop", 10, "abcdefghijklmnop\r\n"},
        WrapCase{"width 0", "a b", 0, "\r\na \r\nb\r\n"},
        WrapCase{"negative width counts as 0", "a b", -5, "\r\na \r\nb\r\n"}),
    [](const auto& info) { return tidepost::test::CaseName(info.param.what); });

// Text that an earlier, wider wrapping broke flows again; what its writer ended on purpose stays.
const QString kPilot = "Arriving at the pilot station at 0600 UTC on the 14th, requesting pilot and two tugs";

// Lines starting "- ", "1." or "2)" and empty lines begin anew. The two ratings cases show that a
// last line with a full stop flows while one without it stays as it is. A blank already present at
// a join is not doubled.
INSTANTIATE_TEST_SUITE_P(
    ParagraphEnds, WordWrap,
    ::testing::Values(
        WrapCase{"a long line followed by two short lines", kPilot + "\r\nMaster\r\nMV Nordic Star", 71,
                 "Arriving at the pilot station at 0600 UTC on the 14th, requesting pilot \r\n"
                 "and two tugs\r\nMaster\r\nMV Nordic Star\r\n"},
        WrapCase{"a paragraph wrapped wider flows, its last line too when it ends with a full stop",
                 "Please arrange fresh water and provisions for\r\nthe crew on arrival and a doctor for one of\r\n"
                 "the ratings.\r\nRegards\r\nMaster",
                 40,
                 "Please arrange fresh water and \r\nprovisions for the crew on arrival and a \r\n"
                 "doctor for one of the ratings.\r\nRegards\r\nMaster\r\n"},
        WrapCase{"a signature block right after the text keeps its lines",
                 "Please arrange fresh water and provisions for\r\nthe crew on arrival and a doctor for one of\r\n"
                 "the ratings\r\nRegards\r\nMaster",
                 40,
                 "Please arrange fresh water and \r\nprovisions for the crew on arrival and a \r\n"
                 "doctor for one of\r\nthe ratings\r\nRegards\r\nMaster\r\n"},
        WrapCase{"a list keeps its items apart",
                 "Please supply on arrival at the berth the following:\r\n- fuel oil 200 t\r\n"
                 "- fresh water 50 t for the crew and the galley\r\n- stores\r\n1. charts\r\n2) flags",
                 40,
                 "Please supply on arrival at the berth \r\nthe following:\r\n- fuel oil 200 t\r\n"
                 "- fresh water 50 t for the crew and the \r\ngalley\r\n- stores\r\n1. charts\r\n2) flags\r\n"},
        WrapCase{"an empty line between wrapped paragraphs stays",
                 "Please arrange fresh water and provisions for\r\nthe crew\r\n\r\n"
                 "We expect to berth at noon on Friday and sail\r\nthe next morning",
                 40,
                 "Please arrange fresh water and \r\nprovisions for the crew\r\n\r\n"
                 "We expect to berth at noon on Friday and \r\nsail the next morning\r\n"},
        WrapCase{"a line that ends with a blank gets no second one", "aaaa bbbb cccc dddd 12345 \r\nzz yy", 20,
                 "aaaa bbbb cccc dddd \r\n12345 zz yy\r\n"},
        WrapCase{"a next line that begins with a blank gets no second one",
                 "aaaa bbbb cccc dddd 12345\r\n zz yy", 20, "aaaa bbbb cccc dddd \r\n12345 zz yy\r\n"},
        WrapCase{"a break right after a full line adds neither a blank nor an empty line",
                 "aaaa bbbb cccc dddd \r\nff gg", 19, "aaaa bbbb cccc dddd \r\nff gg\r\n"},
        WrapCase{"a lone LF breaks no line and ends no paragraph",
                 "aaaa bbbb cccc dddd ee\nf\r\nhh ii jj kk", 20, "aaaa bbbb cccc dddd \r\nee\nf hh ii jj kk\r\n"}),
    [](const auto& info) { return tidepost::test::CaseName(info.param.what); });

// The text runs far past 65535 characters, and the check is that the call ends and no character
// other than blank, CR or LF is lost or added.
TEST(WordWrapText, LongTextEndsAndKeepsEveryCharacter) {
    // Far beyond 16-bit positions, with long words and breaks mixed in.
    QString text;
    // Every seventh word is 90 letters, longer than width 71, and every eleventh ends with CR LF.
    for (int i = 0; i < 20000; ++i)
        text += (i % 7 == 0 ? QString("w").repeated(90) : QString("word%1").arg(i)) + (i % 11 == 0 ? "\r\n" : " ");
    const QString out = WordWrapText(text, 71);
    EXPECT_TRUE(out.endsWith("\r\n"));
    // Taking the QString by value makes remove alter a copy, and stripping blanks and breaks
    // ignores where wrapping put them.
    auto letters = [](QString s) { return s.remove(' ').remove('\r').remove('\n'); };
    EXPECT_EQ(letters(out), letters(text));
}

}  // namespace
