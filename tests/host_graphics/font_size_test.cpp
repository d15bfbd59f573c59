// Points and pixel heights of a font: the usual conversions, and sizes whose height does
// not fit an int, which keep their sign instead of wrapping round.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "torvane/host/graphics/font.h"

namespace torvane {

namespace {

struct TSizeCase {
    const char* Name;
    int Points;
    int Height;    // what SetSize stores
    int ReadBack;  // what Size then reports
};

void PrintTo(const TSizeCase& c, std::ostream* os)
{
    *os << c.Name << ": Size " << c.Points << " -> Height " << c.Height << " -> Size " << c.ReadBack;
}

class FontSize : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(FontSize, StoresTheHeightAndReadsItBack)
{
    const TSizeCase& c = GetParam();
    TFont font;
    font.SetSize(c.Points);
    EXPECT_EQ(font.Height(), c.Height);
    EXPECT_EQ(font.Size(), c.ReadBack);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, FontSize,
    ::testing::Values(TSizeCase{"EightPoints", 8, -11, 8}, TSizeCase{"TenPoints", 10, -13, 10},
                      TSizeCase{"NegativeAskForACellHeight", -8, 11, -8},
                      TSizeCase{"LargestThatFits", 1610612735, -2147483647, 1610612735},
                      TSizeCase{"FirstThatDoesNotFit", 1610612736, INT_MIN, 1610612736},
                      TSizeCase{"LargestInteger", INT_MAX, INT_MIN, 1610612736},
                      TSizeCase{"SmallestInteger", INT_MIN, INT_MAX, -1610612735}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace

}  // namespace torvane
