#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tidepost::test {

// A text as the name of a parameterised test's case, which GoogleTest allows letters, digits and
// '_' only. A name that is one already stays as it is. Otherwise the words run together, each
// from the second on with its first letter raised ("queued command" -> "QueuedCommand"); the
// control characters of line ends are named ("\r\n" -> "CrLf"); a minus sign before a digit reads
// "Minus" where it starts a word; a separator between two digits becomes '_' ("6.5" -> "6_5");
// an empty text is "Empty".
std::string CaseName(std::string_view text);

// Name generators for INSTANTIATE_TEST_SUITE_P. ByName: cases that carry their text in a member
// `name`. ByText: cases that are a text (a line end, a code page).
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};
struct ByText {
    template <typename Text>
    std::string operator()(const ::testing::TestParamInfo<Text>& info) const {
        return CaseName(info.param);
    }
};

}  // namespace tidepost::test
