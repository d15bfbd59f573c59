/*
 * Checks the mapping from a mouse position to a meter value. PosToMeterValue takes the point, the
 * centre, the dial's span in degrees, the two bounds and a logarithmic flag; it returns whether
 * the direction lies on the dial and writes the value through its last argument. A parameterised
 * table covers the main directions, and the single tests after it cover window edges, the full
 * circle, the round trip through ValueToAngle, logarithmic scales and equal bounds.
 */
#include "torvane/meter/scale/mouse_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "torvane/meter/scale/dial_geometry.h"

namespace torvane {

namespace {

// The value is checked even when withinRange is false, so such a row must give what the call
// writes on failure.
struct MouseCase {
    const char* name;
    int x, y;
    bool withinRange;
    double value;
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in
// failure messages.
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

// The demonstration meter in mlCirc300: centre (152, 114), range -120..120, linear.
class DemoMouseMapping : public ::testing::TestWithParam<MouseCase> {};

TEST_P(DemoMouseMapping, MapsTheDirectionToTheValue)
{
    const MouseCase& c = GetParam();
    // A start value outside -120..120 shows that the call writes its result even out of range: the
    // Below row expects 0, not 12345.
    double value = 12345;
    EXPECT_EQ(PosToMeterValue(c.x, c.y, 152, 114, 300, -120, 120, false, value), c.withinRange);
    // With 300 degrees the dial starts 30 degrees clockwise from straight down. Left is at 90, so
    // (90 - 30) / 300 = 0.2 of the range, and -120 + 0.2 * 240 = -72.
    EXPECT_EQ(value, c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DemoMouseMapping,
    ::testing::Values(MouseCase{"Above", 152, 50, true, 0}, MouseCase{"OnCentre", 152, 114, true, 0},
                      MouseCase{"Left", 100, 114, true, -72}, MouseCase{"Right", 200, 114, true, 72},
                      MouseCase{"Below", 152, 200, false, 0},
                      // Only the direction counts, not the distance.
                      MouseCase{"FarLeft", -5000, 114, true, -72}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PosToMeterValue, HalfCircleEndsGiveTheBoundsExactly)
{
    double value = 0;
    EXPECT_TRUE(PosToMeterValue(10, 100, 152, 100, 180, -120, 120, false, value));
    EXPECT_EQ(value, -120);
    EXPECT_TRUE(PosToMeterValue(300, 100, 152, 100, 180, -120, 120, false, value));
    EXPECT_EQ(value, 120);
}

TEST(PosToMeterValue, DirectionsOutsideTheWindowAreOutOfRange)
{
    // mlCirc270 spans 45..315 degrees clockwise from straight down.
    double value = 0;
    // 50 left and 48 down is about 46.17 degrees, 1.17 past the start; four pixels lower it is
    // about 43.9, before the window.
    EXPECT_TRUE(PosToMeterValue(100, 148, 150, 100, 270, 0, 270, false, value));
    EXPECT_NEAR(value, 1.16, 0.01);
    value = 7;
    EXPECT_FALSE(PosToMeterValue(100, 152, 150, 100, 270, 0, 270, false, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(PosToMeterValue(200, 152, 150, 100, 270, 0, 270, false, value));
    EXPECT_TRUE(PosToMeterValue(200, 148, 150, 100, 270, 0, 270, false, value));
    EXPECT_NEAR(value, 268.84, 0.01);
}

TEST(PosToMeterValue, FullCircleStraightBelowIsExactlyTheMaximum)
{
    double value = 0;
    // Straight below could be read as 0 or 360 degrees; the full circle takes it as 360, the end
    // of the scale.
    EXPECT_TRUE(PosToMeterValue(152, 200, 152, 108, 360, -120, 120, false, value));
    EXPECT_EQ(value, 120);
    // The angle lands on 360 only through its double stores; a fraction a hair below 1
    // would show here as a value near -9.
    EXPECT_TRUE(PosToMeterValue(152, 200, 152, 108, 360, -1e18, 1, false, value));
    EXPECT_EQ(value, 1);
}

TEST(PosToMeterValue, FullCircleJustLeftOfBelowIsJustAboveTheMinimum)
{
    double value = 0;
    // One pixel left over 92 down is about 0.62 degrees, which gives about -119.6.
    EXPECT_TRUE(PosToMeterValue(151, 200, 152, 108, 360, -120, 120, false, value));
    EXPECT_GT(value, -120);
    EXPECT_LT(value, -119);
}

TEST(PosToMeterValue, IsTheInverseOfValueToAngle)
{
    for (double v : {-100.0, -37.5, 0.0, 12.0, 99.0}) {
        const long double a = ValueToAngle(v, -120, 120, false, 300) * 3.14159265358979323851L / 180;
        // At radius 1000, rounding to whole pixels turns the direction by about 0.04 degrees at
        // most, or 0.03 in value, well inside the tolerance.
        const int x = 152 + static_cast<int>(std::lround(1000 * std::cos(static_cast<double>(a))));
        const int y = 114 - static_cast<int>(std::lround(1000 * std::sin(static_cast<double>(a))));
        double value = 0;
        EXPECT_TRUE(PosToMeterValue(x, y, 152, 114, 300, -120, 120, false, value));
        EXPECT_NEAR(value, v, 0.3) << v;
    }
}

TEST(PosToMeterValue, LogarithmicGivesTheGeometricMeanStraightUp)
{
    double value = 0;
    // The centre itself counts as straight up, halfway along the scale: 1 * 100^0.5 = 10.
    EXPECT_TRUE(PosToMeterValue(152, 114, 152, 114, 300, 1, 100, true, value));
    EXPECT_NEAR(value, 10, 1e-13);
    EXPECT_TRUE(PosToMeterValue(100, 114, 152, 114, 180, 1, 100, true, value));
    EXPECT_NEAR(value, 1, 1e-15);
}

TEST(PosToMeterValue, LogarithmicWithANonPositiveBoundFallsBackToLinear)
{
    double value = 1;
    // Halfway is 50 on the linear scale; a zero bound has no logarithm.
    EXPECT_TRUE(PosToMeterValue(152, 50, 152, 114, 300, 0, 100, true, value));
    EXPECT_EQ(value, 50);
    EXPECT_TRUE(PosToMeterValue(200, 114, 152, 114, 180, -100, 100, true, value));
    EXPECT_EQ(value, 100);
}

TEST(PosToMeterValue, EqualBoundsGiveTheBound)
{
    double value = 0;
    EXPECT_TRUE(PosToMeterValue(200, 114, 152, 114, 300, 5, 5, false, value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(PosToMeterValue(200, 114, 152, 114, 300, 5, 5, true, value));
    EXPECT_EQ(value, 5);
}

}  // namespace

}  // namespace torvane
