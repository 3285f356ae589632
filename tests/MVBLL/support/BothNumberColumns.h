// The parameterised suites run on both declarations of the number columns:
//     INSTANTIATE_TEST_SUITE_P(Both, Suite, BothNumberColumns(), NumberColumnsName);
#pragma once

#include "OlderLayoutStore.h"

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

inline auto BothNumberColumns()
{
    return ::testing::Values(NumberColumns::Numeric, NumberColumns::Text);
}

inline std::string NumberColumnsName(const ::testing::TestParamInfo<NumberColumns>& info)
{
    return info.param == NumberColumns::Numeric ? "Numeric" : "Text";
}

} // namespace oxa::test
