/*
 * Tests PadLeft, which pads on the left to the width, writes the result back into the caller's
 * string and leaves text at or past the width as it is, and SlotOcean, which gives an LES's first
 * digit 0 to 3 as the ocean and -1 for "000", a first digit of 4 or more, a non-digit or empty
 * text.
 */
#include <gtest/gtest.h>

#include "reporting/ProgramListReply.h"

using namespace tidepost;

namespace {

TEST(PadLeft, PadsShortTextsAndChangesTheCallersText) {
    struct Case {
        QString text;
        int width;
        QString padded;
    } cases[] = {{"", 3, "000"}, {"1", 3, "001"}, {"12", 3, "012"}, {"123", 3, "123"}, {"1234", 3, "1234"}, {"ab", 0, "ab"}};
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(PadLeft(text, c.width, '0'), c.padded) << c.text.toStdString();
        EXPECT_EQ(text, c.padded);
    }
}

TEST(SlotOcean, TheFirstDigitOfTheLesNamesTheOcean) {
    const std::pair<QString, int> cases[] = {{"012", 0}, {"000", -1}, {"001", 0}, {"101", 1}, {"299", 2}, {"300", 3},
                                             {"400", -1}, {"999", -1}, {"0123", 0}, {"x01", -1}, {"", -1}};
    for (const auto& [les, ocean] : cases) EXPECT_EQ(SlotOcean(les), ocean) << les.toStdString();
}

}  // namespace
