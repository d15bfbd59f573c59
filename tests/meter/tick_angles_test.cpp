#include "torvane/meter/scale/tick_angles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace torvane {

namespace {

struct AngleCase {
    const char* name;
    bool logarithmic;
    long double x;
    double min;
    double max;
    int span;
    double angle;
};

void PrintTo(const AngleCase& c, std::ostream* out) { *out << c.name; }

class MajorTickAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MajorTickAngle, IsTheStartAngleLessTheSpanTimesTheShareOfTheRange)
{
    const AngleCase& c = GetParam();
    const double angle =
        c.logarithmic ? LogTickAngle(c.x, c.min, c.max, c.span) : LinearTickAngle(c.x, c.min, c.max, c.span);
    EXPECT_EQ(angle, c.angle) << std::hexfloat << angle << " expected " << c.angle;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MajorTickAngle,
    ::testing::Values(
        // The demonstration dial's major ticks.
        AngleCase{"DemoMinusHundred", false, -100, -120, 120, 300, 215},
        AngleCase{"DemoZero", false, 0, -120, 120, 300, 90},
        AngleCase{"DemoHundred", false, 100, -120, 120, 300, -35},
        AngleCase{"DecadeStart", true, 1, 1, 1000, 300, 240},
        AngleCase{"DecadeEnd", true, 1000, 1, 1000, 300, -60},
        // 180 * 94 is exact, so 16920 / 95 is rounded once; the share 94 / 95 taken first
        // and then multiplied by 180 ends one unit lower in the last place (...50d).
        AngleCase{"ProductBeforeDivision", false, -26, -120, -25, 180, 0x1.e50d79435e50ep+0},
        // The decade tick of 80 on 2..104: the share first gives ...bbd.
        AngleCase{"LogProductBeforeDivision", true, 80, 2, 104, 90, 0x1.97ceed2b4fbbcp+5},
        // Stored states only: equal bounds put the one tick at the scale's start.
        AngleCase{"EqualBounds", false, 5, 5, 5, 300, 240},
        AngleCase{"EqualLogarithmicBounds", true, 5, 5, 5, 90, 135}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
