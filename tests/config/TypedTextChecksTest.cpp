/*
 * Tests two checks on typed text: that a mobile number is exactly nine ASCII digits starting with
 * 4, and whether a command line may be sent and what is sent for it.
 */
#include <gtest/gtest.h>

#include <QString>

#include "config/CommandLine.h"
#include "config/MobileNumber.h"

namespace tidepost::test {
namespace {

// Lengths 8 and 10, a first digit of 5, inner or leading blanks, letters and a fullwidth digit are
// all refused.
TEST(TypedTextChecks, MobileNumberIsNineDigitsFromFour) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"400000000", true},  {"499999999", true},  {"423456789", true}, {"", false},
        {"4", false},         {"41234567", false},  {"4123456789", false}, {"512345678", false},
        {"4123x5678", false}, {"4123 5678", false}, {" 41234567", false},  {"４12345678", false},
    };
    for (const auto& k : cases) EXPECT_EQ(IsValidMobileNumber(QString::fromUtf8(k.text)), k.valid) << k.text;
}

// Empty text is Empty, and blanks alone are sent as an empty line. Outer blanks are trimmed and
// inner ones kept. Any line break, including U+2028 and U+2029, or a tab, is Refused.
TEST(TypedTextChecks, CommandLineIsOneShellLineWithoutOuterBlanks) {
    const struct {
        QString typed;
        CommandLineCheck check;
        QString sent;  // for a line that is sent
    } cases[] = {
        {"", CommandLineCheck::Empty, ""},
        {"   ", CommandLineCheck::Send, ""},
        {"  ver -a ", CommandLineCheck::Send, "ver -a"},
        {"st  -l", CommandLineCheck::Send, "st  -l"},
        {"ver\r\ndir", CommandLineCheck::Refused, ""},
        {"ver\ndir", CommandLineCheck::Refused, ""},
        {"ver\t-a", CommandLineCheck::Refused, ""},
        {QString("ver") + QChar(0x2028) + "dir", CommandLineCheck::Refused, ""},
        {QString("ver") + QChar(0x2029), CommandLineCheck::Refused, ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CheckCommandLine(k.typed), k.check) << k.typed.toStdString();
        // Only a line that is sent has text to compare.
        if (k.check == CommandLineCheck::Send) {
            EXPECT_EQ(CommandLineToSend(k.typed), k.sent) << k.typed.toStdString();
        }
    }
}

}  // namespace
}  // namespace tidepost::test
