#include <gtest/gtest.h>

#include "foundation/ControlCharacters.h"

using namespace tidepost;

TEST(ControlCharacters, AreWrittenOutAndNothingElseChanges) {
    struct Case {
        QString text;
        QString shown;
    } cases[] = {
        {"plain text, <br> and a \\ stay", "plain text, <br> and a \\ stay"},
        {"", ""},
        {"one\r\ntwo", "one<CR><LF>two"},
        {"a\rb\nc", "a<CR>b<LF>c"},
        {QString("name") + QChar(0) + "x", "name<NUL>x"},
        {"\t\x1b[2J\x07\x7f", "<HT><ESC>[2J<BEL><DEL>"},
        {"\x01\x02\x03\x0b\x0c\x1f", "<SOH><STX><ETX><VT><FF><US>"},
        {QString("next") + QChar(0x85) + "line" + QChar(0x9f), "next<U+0085>line<U+009F>"},
        {QString("a") + QChar::LineSeparator + "b" + QChar::ParagraphSeparator, "a<U+2028>b<U+2029>"},
        // What the code page gives for its printable upper half is kept.
        {QString::fromUtf8("Å ü € – Ж"), QString::fromUtf8("Å ü € – Ж")},
        // Text that already reads like a written-out character is not changed again.
        {"<CR><LF>", "<CR><LF>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(VisibleControls(c.text), c.shown);
        EXPECT_EQ(HasControlCharacter(c.text), c.text != c.shown);
        EXPECT_EQ(VisibleControls(c.shown), c.shown) << "written out once only";
    }
}
