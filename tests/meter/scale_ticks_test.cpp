#include "torvane/meter/scale/scale_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/render/scale_painter.h"

namespace torvane {

namespace {

struct TicksCase {
    const char* name;
    int nrTicks;
    long double min;
    long double max;
    long double firstTick;
    long double tickStep;
    int minorIntervals;
    int majorCount;         // major ticks the scale painter draws
    const char* lastLabel;  // the label of the last of them, with two decimals
};

void PrintTo(const TicksCase& c, std::ostream* os) { *os << c.name; }

// The labels, one per major tick, that the scale painter draws for these ticks on the
// demonstration dial (linear, two decimals), read through its label hook.
std::vector<std::string> PaintedMajorLabels(const TScaleTicks& t, long double min, long double max)
{
    TBitmap bitmap;
    bitmap.SetSize(305, 217);
    TScaleSetup setup;
    setup.Cx = 152;
    setup.Cy = 114;
    setup.R = 98.07073954983923;
    setup.Span = 300;
    setup.MinValue = static_cast<double>(min);
    setup.MaxValue = static_cast<double>(max);
    setup.DecPlaces = 2;
    std::vector<std::string> labels;
    TScalePainter painter(bitmap.Canvas(), setup, [&](std::string& text, int, int) { labels.push_back(text); });
    painter.MeasureLabelMargins();
    painter.DrawMajorTicks(t);
    return labels;
}

class CalcScaleTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(CalcScaleTicksTest, ChoosesStepFirstTickAndMinorIntervals)
{
    const TicksCase& c = GetParam();
    const TScaleTicks t = CalcScaleTicks(c.nrTicks, c.min, c.max);
    // The step is 1, 2 or 5 times a power of ten only to within extended rounding.
    EXPECT_NEAR(static_cast<double>(t.TickStep), static_cast<double>(c.tickStep),
                std::fabs(static_cast<double>(c.tickStep)) * 1e-15);
    EXPECT_NEAR(static_cast<double>(t.FirstTick), static_cast<double>(c.firstTick),
                std::fabs(static_cast<double>(c.tickStep)) * 1e-12);
    EXPECT_EQ(t.MinorIntervals, c.minorIntervals);
    const std::vector<std::string> labels = PaintedMajorLabels(t, c.min, c.max);
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(c.majorCount));
    if (!labels.empty()) {
        EXPECT_EQ(labels.back(), c.lastLabel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalcScaleTicksTest,
    ::testing::Values(TicksCase{"Demo", 3, -120, 120, -100, 50, 5, 5, "100.00"},
                      // The last label is within a thousandth of a step of the maximum and is drawn.
                      TicksCase{"Unit", 3, 0, 1, 0, 0.2L, 4, 6, "1.00"},
                      TicksCase{"RawStepExactlyTwoFallsToOne", 5, 0, 10, 0, 1, 5, 11, "10.00"},
                      TicksCase{"RawStepExactlyHalfFallsToTwoTenths", 2, 0, 1, 0, 0.2L, 4, 6, "1.00"},
                      TicksCase{"ExactPowerOfTenSnaps", 10, 0, 100, 0, 10, 5, 11, "100.00"},
                      TicksCase{"TwentyOneTicks", 21, 0, 1, 0, 0.02L, 4, 51, "1.00"},
                      TicksCase{"FirstTickSkipsTheMinimum", 3, 1, 1000, 200, 200, 4, 5, "1000.00"},
                      TicksCase{"RawStepExactlyFiveFallsToTwo", 2, 0, 10, 0, 2, 4, 6, "10.00"},
                      // A descending range (only a stored description can give one) draws its first tick.
                      TicksCase{"Descending", 3, 10, 0, 10, -2, 4, 1, "10.00"},
                      TicksCase{"NegativeRange", 3, -0.03L, -0.01L, -0.03L, 0.005L, 5, 5, "-0.01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcScaleTicks, DemoFirstTickIsReachedFromBelowByOneAddition)
{
    // (Int(-2.4) - 1) * 50 = -150, then one addition: exactly -100 in extended arithmetic.
    const TScaleTicks t = CalcScaleTicks(3, -120, 120);
    EXPECT_EQ(t.FirstTick, -150 + t.TickStep);
}

TEST(CalcScaleTicks, EqualBoundsGiveZeroStepAndOneInterval)
{
    const TScaleTicks t = CalcScaleTicks(3, 5, 5);
    EXPECT_EQ(t.FirstTick, 5);
    EXPECT_EQ(t.TickStep, 0);
    EXPECT_EQ(t.MinorIntervals, 1);
}

TEST(CalcScaleTicks, StepJustBelowAPowerOfTenSnapsToIt)
{
    // Raw step 0.99999999999 (relative 1e-11 below 1) takes the step 1.
    const TScaleTicks t = CalcScaleTicks(2, 0, 1.99999999998L);
    EXPECT_NEAR(static_cast<double>(t.TickStep), 1.0, 1e-15);
    EXPECT_EQ(t.MinorIntervals, 5);
}

struct AbsurdCase {
    const char* name;
    int nrTicks;
    long double min;
    long double max;
};

void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.name; }

class CalcScaleTicksAbsurdTest : public ::testing::TestWithParam<AbsurdCase> {};

TEST_P(CalcScaleTicksAbsurdTest, ReturnsTheNoStepResult)
{
    const AbsurdCase& c = GetParam();
    const TScaleTicks t = CalcScaleTicks(c.nrTicks, c.min, c.max);
    EXPECT_EQ(t.TickStep, 0);
    EXPECT_EQ(t.MinorIntervals, 1);
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kHuge = std::numeric_limits<long double>::max();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CalcScaleTicksAbsurdTest,
    ::testing::Values(AbsurdCase{"InfiniteMax", 3, 0, kInf},
                      AbsurdCase{"InfiniteMin", 3, -kInf, 0},
                      AbsurdCase{"NaNMin", 3, kNaN, 1}, AbsurdCase{"NaNMax", 3, 0, kNaN},
                      AbsurdCase{"ZeroTicks", 0, 0, 1}, AbsurdCase{"NegativeTicks", -3, 0, 1},
                      AbsurdCase{"RangeOverflows", 3, -kHuge, kHuge}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcScaleTicks, EndsWhenTheStepCannotMoveTheFirstTick)
{
    // A range two units in the last place of 3e25 wide: the first candidate tick lands
    // below the minimum, and adding the step (far below half a unit in the last place)
    // leaves it unchanged, so a plain search for the first tick would never end.
    const long double min = 3e25L;
    const long double max = std::nextafter(std::nextafter(min, kInf), kInf);
    const TScaleTicks t = CalcScaleTicks(21, min, max);
    EXPECT_GT(t.TickStep, 0);
    EXPECT_EQ(t.FirstTick + t.TickStep, t.FirstTick);
    EXPECT_LT(t.FirstTick, min);
    EXPECT_LE(min - t.FirstTick, 2 * (max - min));
}

}  // namespace

}  // namespace torvane
