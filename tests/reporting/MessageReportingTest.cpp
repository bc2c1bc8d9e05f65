/*
 * Checks ReportingAddressNumber: after blanks are trimmed, one optional plus and then only digits
 * gives the digits without leading zeros, while empty text, a bare plus, a second plus or any
 * other character gives no number.
 */
#include <gtest/gtest.h>

#include "reporting/MessageReportingSetup.h"

using namespace tidepost;

namespace {

TEST(MessageReportingAddress, DigitsAfterAnOptionalPlus) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"007", "7"}, {"000", "0"}, {"+4790", "4790"}, {" 12 ", "12"}, {"123456789012345678901234", "123456789012345678901234"},
        {"", std::nullopt}, {"+", std::nullopt}, {"ops@example.com", std::nullopt}, {"12-34", std::nullopt},
        {"++1", std::nullopt}};
    for (const auto& [address, number] : cases) EXPECT_EQ(ReportingAddressNumber(address), number) << address.toStdString();
}

}  // namespace
