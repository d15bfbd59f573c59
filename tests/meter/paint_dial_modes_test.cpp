// Where the major ticks and labels go in each mode (linear, logarithmic under a decade,
// decade mode), on stored states the setters never produce, and that no range makes the
// tick loops run without end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/meter/paint_dial_fixture.h"

namespace torvane {

namespace {

constexpr long double kPi = 3.14159265358979323851L;

// The demonstration meter (mlCirc300) with a stored range, mode, step count and decimals.
std::unique_ptr<TMeter> RangeMeter(double min, double max, bool logarithmic, int nrTicks, int decimals)
{
    auto meter = MakeDemoDialMeter();
    WriteAsLoaded(*meter, [&](TMeter& m) {
        m.SetMeterMinValue(min);
        m.SetMeterMaxValue(max);
        // The thresholds sit on the bounds and the value on the minimum, so the range alone
        // decides the dial. With a NaN minimum the value is NaN too.
        m.SetThresholdLow(min);
        m.SetThresholdHigh(max);
        m.SetValue(min);
        m.SetLogarithmic(logarithmic);
        m.SetMeterNrTicks(nrTicks);
        m.SetMeterDecPlaces(decimals);
    });
    return meter;
}

TPoint SumPoint(const TMeter& m, long double r, long double theta)
{
    return {static_cast<int>(std::nearbyint(m.DialCenterX() + r * std::cos(theta))),
            static_cast<int>(std::nearbyint(m.DialCenterY() - r * std::sin(theta)))};
}

// The major tick at a normalised scale position of the 300-degree dial.
TTick MajorTickAt(const TMeter& m, long double position)
{
    // Position 0 is at 240 degrees, 0.5 straight up at 90 and 1 at -60. The tick runs 8 pixels
    // inwards from the scale radius.
    const long double theta = kPi * (240 - 300 * position) / 180;
    const long double r = m.ScaleRadius();
    return {SumPoint(m, r, theta), SumPoint(m, r - 8, theta)};
}

// Expected place of a value on the scale, 0 at min and 1 at max. The logarithmic form needs two
// positive bounds, so a flag on -120 to 120 falls through to the linear one: -100 gives 20 / 240,
// about 0.083, which is 215 degrees.
long double PositionOf(long double v, long double min, long double max, bool logarithmic)
{
    // Equal bounds would divide zero by zero; their one tick belongs at the start.
    if (min == max)
        return 0;
    if (logarithmic && min > 0 && max > 0)
        return (std::log(v) - std::log(min)) / (std::log(max) - std::log(min));
    return (v - min) / (max - min);
}

// majors and labels are separate lists because decade mode can label fewer ticks than it draws: 3
// to 40 has eleven ticks but labels at 5, 10 and 20.
struct ModeCase {
    const char* name;
    double min;
    double max;
    bool logarithmic;
    int nrTicks;
    int decimals;
    std::vector<long double> majors;
    std::vector<std::string> labels;
    int minors;  // -1: not looked at
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PaintDialMajorTicks : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PaintDialMajorTicks, StandWhereTheirModePutsThemWithTheirLabels)
{
    const ModeCase& c = GetParam();
    auto meter = RangeMeter(c.min, c.max, c.logarithmic, c.nrTicks, c.decimals);
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    std::vector<TTick> expected;
    // The places are calculated from the values, apart from the meter's own tick loops, and
    // compared as pixels. Order and number of ticks have to agree as well.
    for (long double v : c.majors)
        expected.push_back(MajorTickAt(*meter, PositionOf(v, c.min, c.max, c.logarithmic)));
    EXPECT_EQ(parts.Major, expected);
    EXPECT_EQ(parts.Labels, c.labels);
    if (c.minors >= 0) {
        EXPECT_EQ(static_cast<int>(parts.Minor.size()), c.minors);
    }
}

// Ticks at 1 to 9 times each power of ten, ascending. The arguments 0 and 2 give 27 values from 1
// to 900; the 1000 that closes the scale starts a further decade and is joined on by the caller.
std::vector<long double> DecadeTicks(int firstDecade, int lastDecade)
{
    std::vector<long double> v;
    for (int d = firstDecade; d <= lastDecade; ++d)
        for (int k = 1; k <= 9; ++k)
            v.push_back(k * std::pow(10.0L, d));
    return v;
}

std::vector<long double> Joined(std::vector<long double> a, const std::vector<long double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PaintDialMajorTicks,
    ::testing::Values(
        // The constructor's range: the last label is within a thousandth of a step of 1.
        ModeCase{"LinearZeroToOne", 0, 1, false, 3, 1, {0, 0.2L, 0.4L, 0.6L, 0.8L, 1},
                 {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}, 15},
        ModeCase{"DecadesOneToAThousand", 1, 1000, true, 3, 0, Joined(DecadeTicks(0, 2), {1000}),
                 {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, -1},
        ModeCase{"DecadesThreeToForty", 3, 40, true, 3, 0, {3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40},
                 {"5", "10", "20"}, -1},
        ModeCase{"OneDecade", 1, 10, true, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"1", "2", "5", "10"}, -1},
        ModeCase{"LogarithmicUnderADecade", 2, 10, true, 3, 1, {2, 4, 6, 8, 10},
                 {"2.0", "4.0", "6.0", "8.0", "10.0"}, -1},
        // Stored states that the setters never produce.
        ModeCase{"LogarithmicWithANegativeMinimumIsLinear", -120, 120, true, 3, 1, {-100, -50, 0, 50, 100},
                 {"-100.0", "-50.0", "0.0", "50.0", "100.0"}, 20},
        ModeCase{"LogarithmicFromZeroIsLinear", 0, 100, true, 3, 1, {0, 20, 40, 60, 80, 100},
                 {"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"}, 15},
        ModeCase{"EqualBoundsGiveOneTickAtTheStart", 5, 5, false, 3, 1, {5}, {"5.0"}, 0},
        ModeCase{"EqualLogarithmicBoundsGiveOneTickAtTheStart", 5, 5, true, 3, 1, {5}, {"5.0"}, 0},
        ModeCase{"DescendingRangeStopsAfterTheFirstTick", 10, 0, false, 3, 1, {10}, {"10.0"}, 0},
        ModeCase{"LabelsFromTenToTheThirtySixAreInExponentForm", 0, 1e37, false, 3, 1,
                 {0, 2e36L, 4e36L, 6e36L, 8e36L, 1e37L},
                 {"0.0", " 2.0E+0036", " 4.0E+0036", " 6.0E+0036", " 8.0E+0036", " 1.0E+0037"}, 15}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PaintDialModes, TheTickOfFourOnTwoToTenSitsAtLnTwoOverLnFive)
{
    auto meter = RangeMeter(2, 10, true, 3, 1);
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    ASSERT_EQ(parts.Major.size(), 5u);
    // (ln 4 - ln 2) / (ln 10 - ln 2) reduces to ln 2 / ln 5, about 0.431 or 110.8 degrees. The
    // linear place 0.25 would be at 165 degrees.
    EXPECT_EQ(parts.Major[1], MajorTickAt(*meter, std::log(2.0L) / std::log(5.0L)));
    EXPECT_NE(parts.Major[1], MajorTickAt(*meter, 0.25L)) << "not the linear place";
}

// A logarithmic flag on a range through zero changes nothing at all: bands, minor ticks
// and labels are those of the linear scale.
TEST(PaintDialModes, ALogarithmicFlagOnARangeThroughZeroDrawsTheLinearDial)
{
    auto linear = RangeMeter(-120, 120, false, 3, 1);
    auto flagged = RangeMeter(-120, 120, true, 3, 1);
    // Had the meter dropped the flag, the comparison below would be between two linear meters and
    // prove nothing.
    ASSERT_TRUE(flagged->Logarithmic());
    EXPECT_EQ(DialTrace(*flagged), DialTrace(*linear));
}

// maxTicks limits minor and major ticks together. It is an upper bound, not an expected count, as
// the point is that the loops end.
struct EndCase {
    const char* name;
    double min;
    double max;
    bool logarithmic;
    int nrTicks;
    std::size_t maxTicks;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PaintDialTickLoops : public ::testing::TestWithParam<EndCase> {};

TEST_P(PaintDialTickLoops, EndOnEveryStoredRange)
{
    const EndCase& c = GetParam();
    auto meter = RangeMeter(c.min, c.max, c.logarithmic, c.nrTicks, 1);
    const TDialLines trace = DialTrace(*meter);
    const TScaleParts parts = SplitScale(trace);
    EXPECT_LE(parts.Minor.size() + parts.Major.size(), c.maxTicks);
    // Caption is empty when the trace has no Font.Assign, and back() on an empty vector is
    // undefined.
    ASSERT_FALSE(parts.Caption.empty());
    EXPECT_TRUE(parts.Caption.back().starts_with("TextOut")) << "the caption closes the dial";
}

// Ordered comparisons with NaN are false, and an infinite bound stays infinite whatever finite
// step is added, so these values can defeat loop conditions that work for ordinary numbers.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PaintDialTickLoops,
    ::testing::Values(EndCase{"NaNMinimum", kNaN, 10, false, 3, 1},
                      EndCase{"NaNMaximum", 0, kNaN, false, 3, 1},
                      EndCase{"InfiniteMaximum", 0, kInf, false, 3, 1},
                      EndCase{"InfiniteMinimum", -kInf, 0, false, 3, 1},
                      EndCase{"InfiniteLogarithmicMaximum", 1, kInf, true, 3, 1},
                      EndCase{"NaNLogarithmicBounds", kNaN, kNaN, true, 3, 1},
                      EndCase{"DescendingLogarithmicDecades", 1000, 1, true, 3, 1},
                      EndCase{"StepBelowTheResolutionOfTheBounds", 1e300, 1e300 * (1 + 1e-15), false, 21, 600},
                      EndCase{"SubnormalRange", 0, 1e-320, false, 21, 600},
                      EndCase{"WidestRange", -1.7e308, 1.7e308, false, 21, 600},
                      // 600 decades of 9 ticks and one at the maximum, besides the 15
                      // minor ticks of the linear steps: thousands, not millions.
                      EndCase{"SixHundredDecades", 1e-300, 1e300, true, 3, 5416}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PaintDialModes, SixHundredDecadesLabelOnlyOneTwoAndFive)
{
    auto meter = RangeMeter(1e-300, 1e300, true, 3, 0);
    const TScaleParts parts = SplitScale(DialTrace(*meter));
    // The decades starting at 1e-300 up to 1e299 number 600, with 9 ticks in each, and 1e300 adds
    // the last: 5400 + 1.
    EXPECT_EQ(parts.Major.size(), 5401u);
    // Three labels a decade make 1800, and the closing 1e300 is the 1 of its own decade and
    // labelled too.
    EXPECT_EQ(parts.Labels.size(), 1801u);
}

}  // namespace

}  // namespace torvane
