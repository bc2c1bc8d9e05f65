/*
 * Tests ReadRoutingMenu, which turns the transceiver's routing menu reply into five optional
 * masks, one each for route classes 10, 30, 31, 32 and 33 in that order. It returns no value at
 * all when the "Configuration" header or the "Enter filenumber" prompt cannot be found. A class
 * whose line cannot be read is left empty while the others are still filled. The menu texts are
 * built with the RoutingMenuText helpers, so the line end and the colon's column can be varied.
 */
#include "ConfigCore.h"
#include "RoutingMenuText.h"
#include "config/Routing.h"

namespace tidepost::test {
namespace {

TEST(RoutingMenu, ReadsEachClassMaskWhateverTheLineEnd) {
    // Three line endings are tried, including a doubled CR before the LF.
    for (const char* end : {"\r\n", "\n", "\r\r\n"}) {
        for (int mask = 0; mask <= 7; ++mask) {
            const auto masks = ReadRoutingMenu("ro" + QString(end) +
                                               Menu(end, {{10, mask}, {30, mask}, {31, mask}, {32, mask}, {33, mask}}));
            ASSERT_TRUE(masks) << end;
            // Every class gets the same mask, so every element read must equal it.
            for (const auto& m : *masks) EXPECT_EQ(m, mask);
        }
    }
}

TEST(RoutingMenu, WhatCannotBeReadIsLeftUnread) {
    struct Case {
        const char* what;
        QString reply;
        bool readable;
        // The five slots follow the order of kAllClasses: 10, 30, 31, 32, 33.
        std::array<std::optional<int>, 5> masks;
    };
    const std::optional<int> none;
    const QString e = "\r\n";
    // mid(15) drops "Configuration\r\n" (13 + 2 characters) and chopped(19) drops "Enter
    // filenumber > ". The header must match its case, but the prompt may be in any case. Lines
    // after the prompt are not read.
    const Case cases[] = {
        {"class 31 missing", Menu(e, {{10, 3}, {30, 0}, {32, 5}, {33, 7}}), true, {3, 0, none, 5, 7}},
        {"no header", "ro\r\n" + Menu(e, kAllClasses).mid(15), false, {}},
        {"header in another case", "ro\r\nCONFIGURATION\r\n" + Menu(e, kAllClasses).mid(15), false, {}},
        {"no prompt", Menu(e, kAllClasses).chopped(19) + "can0:/$ ", false, {}},
        {"prompt in another case", Menu(e, kAllClasses).replace("Enter filenumber", "ENTER FILENUMBER"), true,
         {3, 0, 4, 5, 7}},
        // The value's colon must stand 34 or more characters after the item: nearer, the line
        // has no value and the next line's colon is not taken for it.
        {"colon 33 on", Menu(e, kAllClasses, 33), true, {none, none, none, none, none}},
        {"colon 34 on", Menu(e, kAllClasses, 34), true, {3, 0, 4, 5, 7}},
        {"value no mask", "Configuration\r\n" + MenuLine(10, "Mail", 9) + "\r\n" + MenuLine(30, "x", 0).replace(": 0", ":  ") +
                              "\r\nEnter filenumber > ",
         true, {none, 0, none, none, none}},
        {"class after the prompt", "Configuration\r\nEnter filenumber > \r\n" + MenuLine(10, "Mail", 3), true,
         {none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        const auto masks = ReadRoutingMenu(c.reply);
        // ASSERT stops at the first case whose readability is wrong, before its masks are
        // compared.
        ASSERT_EQ(masks.has_value(), c.readable) << c.what;
        if (masks) {
            EXPECT_EQ(*masks, c.masks) << c.what;
        }
    }
}

}  // namespace
}  // namespace tidepost::test
