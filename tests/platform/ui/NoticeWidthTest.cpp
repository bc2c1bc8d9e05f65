/*
 * Checks that NoticeTextWidth gives the advance of the text's widest line, is capped by the limit
 * given last, widens for a title beyond the title's own advance, and gives zero when text and
 * title are both empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "platform/ui/NoticeWidth.h"

using namespace tidepost;

namespace {

TEST(NoticeWidth, TheTextLiesAsWideAsItsLongestLineAndTheTitleNeeds) {
    const QFontMetrics fm(QApplication::font());
    const QString longLine = "Do you really want to close the program while messages are waiting?";
    // The CRLF breaks split the text into lines, so only longLine decides the width, not the whole
    // string.
    const QString text = "Close Tidepost?\r\n\r\n" + longLine + "\r\nshort";
    const int longest = fm.horizontalAdvance(longLine);

    EXPECT_EQ(NoticeTextWidth(fm, text, fm, "", 5000), longest) << "no line breaks again";
    // The limit caps the result even though a line is wider.
    EXPECT_EQ(NoticeTextWidth(fm, text, fm, "", 200), 200) << "never wider than the screen allows";
    const int forTitle = NoticeTextWidth(fm, "OK", fm, "Tidepost Info", 5000);
    EXPECT_GT(forTitle, fm.horizontalAdvance("Tidepost Info")) << "the title and the title bar's buttons fit";
    EXPECT_EQ(NoticeTextWidth(fm, "", fm, "", 5000), 0);
}

}  // namespace
