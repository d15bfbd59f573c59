/*
 * Feeds tables of floating-point inputs to RoundToInt and FloorToInt and compares the exact int
 * that comes back, with rows for halves, for values beyond the int range and for NaN. Each row
 * runs as a test of its own, named after its input, so two rows must not produce the same name.
 * Two plain tests then check the long double helpers, whose results stay in floating point.
 */
#include "torvane/meter/scale/meter_math.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"
#include <climits>
#include <cmath>
#include <limits>

namespace torvane {

namespace {

struct RoundCase {
    long double x;
    int expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << static_cast<double>(c.x); }

class RoundToIntTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToIntTest, RoundsHalvesToEvenAndIsDefinedEverywhere)
{
    EXPECT_EQ(RoundToInt(GetParam().x), GetParam().expected) << static_cast<double>(GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundToIntTest,
                         ::testing::Values(RoundCase{107.5L, 108}, RoundCase{103.5L, 104}, RoundCase{0.5L, 0},
                                           RoundCase{-0.5L, 0}, RoundCase{-1.5L, -2}, RoundCase{2.4999L, 2},
                                           RoundCase{-2.5001L, -3}, RoundCase{2147483647.4L, INT_MAX},
                                           RoundCase{2147483647.5L, INT_MAX}, RoundCase{1e30L, INT_MAX},
                                           RoundCase{-2147483648.5L, INT_MIN}, RoundCase{-1e30L, INT_MIN},
                                           RoundCase{std::numeric_limits<long double>::infinity(), INT_MAX},
                                           RoundCase{-std::numeric_limits<long double>::infinity(), INT_MIN},
                                           RoundCase{std::numeric_limits<long double>::quiet_NaN(), 0}),
                         [](const auto& info) { return case_name::OfNumber(info.param.x); });

struct FloorCase {
    double x;
    int expected;
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.x; }

class FloorToIntTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorToIntTest, GivesLargestIntNotAbove)
{
    EXPECT_EQ(FloorToInt(GetParam().x), GetParam().expected) << GetParam().x;
}

// The literal -1.0000000000000002 is the closest double below -1, so even the smallest step past
// an integer must floor to -2.
INSTANTIATE_TEST_SUITE_P(Table, FloorToIntTest,
                         ::testing::Values(FloorCase{2.5, 2}, FloorCase{-2.5, -3}, FloorCase{3, 3},
                                           FloorCase{-0.0000001, -1}, FloorCase{-3.0, -3}, FloorCase{3.5, 3},
                                           FloorCase{-1.0000000000000002, -2},
                                           // Beyond the int range the result saturates instead of overflowing.
                                           FloorCase{-3e9, INT_MIN}, FloorCase{3e9, INT_MAX},
                                           FloorCase{std::nan(""), 0}),
                         [](const auto& info) { return case_name::OfNumber(info.param.x); });

TEST(ExtendedHelpers, IntPartTruncatesAndRoundKeepsExtendedRange)
{
    EXPECT_EQ(IntPart(-2.4L), -2.0L);
    EXPECT_EQ(IntPart(1.9999L), 1.0L);
    EXPECT_EQ(RoundHalfEven(-0.5L), 0.0L);
    EXPECT_EQ(RoundHalfEven(-1.5L), -2.0L);
    // 1e25 exceeds a 64-bit integer, so rounding by way of an integer type would fail here.
    EXPECT_EQ(RoundHalfEven(1e25L), 1e25L);
}

TEST(ExtendedHelpers, DegreesToRadiansMultipliesByPiBeforeDividing)
{
    // Compared exactly: dividing by 180 first could change the last bits of the result.
    EXPECT_EQ(DegreesToRadians(77.5L), kPi * 77.5L / 180);
    EXPECT_NEAR(static_cast<double>(DegreesToRadians(180)), M_PI, 1e-15);
}

}  // namespace

}  // namespace torvane
