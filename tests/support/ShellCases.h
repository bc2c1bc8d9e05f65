#pragma once
#include <gtest/gtest.h>
#include <string>

#include "sim/SimShell.h"
#include "support/ParamNames.h"

namespace tidepost::test {

// A case of a test run against each kind of transceiver shell: the layout of its listings and the
// line end it puts after each echo and in its replies.
struct LayoutAndLineEnd {
    int layout;
    sim::EchoEnd end;
};

// Name generators for INSTANTIATE_TEST_SUITE_P: "CrLf"; "Layout1CrLf".
struct ByLineEnd {
    std::string operator()(const ::testing::TestParamInfo<sim::EchoEnd>& info) const {
        return CaseName(sim::EchoEndText(info.param).toStdString());
    }
};
struct ByLayoutAndLineEnd {
    std::string operator()(const ::testing::TestParamInfo<LayoutAndLineEnd>& info) const {
        return "Layout" + std::to_string(info.param.layout) + CaseName(sim::EchoEndText(info.param.end).toStdString());
    }
};

}  // namespace tidepost::test
