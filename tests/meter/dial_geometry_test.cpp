/*
 * Checks the arithmetic that places a dial on the screen, from the control's size to single
 * pixels. CalcDialGeometry turns size, rims and layout into span, radius and centre; ValueToPos
 * and ValueToAngle turn a value into a place on that scale; CalcPaintAngles joins the two for a
 * set of readings; the DialPoint functions turn radius and angle into pixels. PointAngle goes the
 * other way, from an offset to an angle. Expected numbers are compared exactly wherever possible,
 * so a changed literal, rounding rule or floating-point width shows up here.
 */
#include "torvane/meter/scale/dial_geometry.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "torvane/meter/scale/meter_math.h"
#include "tests/case_name.h"

namespace torvane {

namespace {

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, so equal text means an equal number down to the last bit.
std::string Shortest(double d)
{
    // The shortest form of a double needs at most 24 characters, so 32 always suffice. to_chars
    // writes no terminating zero, which is why the string is built from the two pointers.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

// Five measurements and a layout go in, the remaining fields are expected results. The name
// becomes part of the test's name, so it must be unique in the table and hold only letters, digits
// and underscores.
struct GeometryCase {
    const char* name;
    int width, height, rimTop, rimBottom, rimSide;
    TMeterLayout layout;
    int span;
    const char* radius;  // shortest decimal text of the stored double
    int centerX, centerY;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class CalcDialGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(CalcDialGeometryTest, GivesSpanRadiusAndCentreToTheLastDigit)
{
    // Worked for Demo120: the height leaves 217 - 8 - 10 - 16 = 183, the width gives (152.5 - 10 -
    // 8) * 1.1547 = 155.30715, and the smaller one is the radius. The centre is 305 div 2 = 152
    // across and 217 - 10 - 8 = 199 down.
    const GeometryCase& c = GetParam();
    const TDialGeometry g = CalcDialGeometry(c.width, c.height, c.rimTop, c.rimBottom, c.rimSide, c.layout);
    EXPECT_EQ(g.ScaleSpan, c.span);
    EXPECT_EQ(Shortest(g.ScaleRadius), c.radius);
    EXPECT_EQ(g.DialCenterX, c.centerX);
    EXPECT_EQ(g.DialCenterY, c.centerY);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CalcDialGeometryTest,
    ::testing::Values(
        // The demonstration meter, 305 x 217 with rims 8 / 10 / 10.
        GeometryCase{"Demo90", 305, 217, 8, 10, 10, mlCirc90, 90, "183", 152, 199},
        GeometryCase{"Demo120", 305, 217, 8, 10, 10, mlCirc120, 120, "155.30715", 152, 199},
        GeometryCase{"Demo180", 305, 217, 8, 10, 10, mlCirc180, 180, "134", 152, 199},
        GeometryCase{"Demo270", 305, 217, 8, 10, 10, mlCirc270, 270, "107.19934391658369", 152, 123},
        GeometryCase{"Demo300", 305, 217, 8, 10, 10, mlCirc300, 300, "98.07073954983923", 152, 114},
        // Round(107.5) = 108.
        GeometryCase{"Demo360", 305, 217, 8, 10, 10, mlCirc360, 360, "91.5", 152, 108},
        // Round(103.5) = 104.
        GeometryCase{"Default360", 297, 209, 8, 10, 10, mlCirc360, 360, "87.5", 148, 104},
        // A new meter computes with rims of 0 in mlCirc90.
        GeometryCase{"NewMeter", 297, 209, 0, 0, 0, mlCirc90, 90, "193", 148, 201},
        // Width-bound wins in mlCirc90: (152.5 - 8) * 1.414 = 204.323 against 217 - 16.
        GeometryCase{"WidthBound90", 305, 400, 0, 0, 0, mlCirc90, 90, "204.323", 152, 392},
        // Too small for the rims: the radius goes negative without special treatment.
        GeometryCase{"TooSmall360", 40, 20, 8, 10, 10, mlCirc360, 360, "-7", 20, 9},
        GeometryCase{"TooSmall180", 40, 20, 8, 10, 10, mlCirc180, 180, "-14", 20, 2},
        // Rims at the ends of the int range: the integer steps wrap around in 32 bits.
        // Height - RimBottom - RimTop - 16 comes back to 194; Height - RimBottom - 8 wraps.
        GeometryCase{"ExtremeRims180", 297, 209, INT_MAX, INT_MIN, 10, mlCirc180, 180, "130", 148, -2147483447},
        // RimTop + 8 wraps before the radius 97 is added.
        GeometryCase{"ExtremeRims360", 297, 209, INT_MAX, INT_MIN, 10, mlCirc360, 360, "97", 148, -2147483544},
        // (Width div 2) - RimSide - 8 wraps to a negative width-bound candidate.
        GeometryCase{"ExtremeRimSide360", 297, 209, 8, 10, INT_MIN, mlCirc360, 360, "-2147483508", 148,
                     -2147483492}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcDialGeometry, RadiiComeFromTheExtendedLiteralFactors)
{
    // 134.5 is half the width less the side rim and 8. EXPECT_DOUBLE_EQ tolerates a few last-place
    // steps; the exact comparison after it does not.
    const TDialGeometry g120 = CalcDialGeometry(305, 217, 8, 10, 10, mlCirc120);
    EXPECT_DOUBLE_EQ(g120.ScaleRadius, static_cast<double>(134.5L * 1.1547L));
    EXPECT_EQ(g120.ScaleRadius, 155.30715);
    const TDialGeometry g300 = CalcDialGeometry(305, 217, 8, 10, 10, mlCirc300);
    EXPECT_EQ(g300.ScaleRadius, static_cast<double>(183 / 1.866L));
    // The divisor is the four-digit literal 1.866, not 1 + sqrt(3) / 2. The exact root would give
    // about 98.0694 instead of 98.0707, so "improving" the constant changes stored radii.
    EXPECT_NE(g300.ScaleRadius, 183 / (1 + std::sqrt(3.0) / 2));
}

TEST(CalcDialGeometry, AnOutOfRangeLayoutIsTreatedAsNinetyDegrees)
{
    // 17 lies outside the six layouts. The results must match the Demo90 row, so an unknown layout
    // still yields a usable dial.
    const TDialGeometry g = CalcDialGeometry(305, 217, 8, 10, 10, static_cast<TMeterLayout>(17));
    EXPECT_EQ(g.ScaleSpan, 90);
    EXPECT_EQ(g.ScaleRadius, 183);
    EXPECT_EQ(g.DialCenterY, 199);
}

// Angles are in degrees, counterclockwise from the right, with 90 at the top. The expected value
// is long double because ValueToAngle's result is compared before any rounding to double.
struct AngleCase {
    double value;
    long double expected;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << "value " << c.value; }

class ValueToAngleDemoTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ValueToAngleDemoTest, MapsTheDemoRangeInThreeHundredDegrees)
{
    // The scale starts at 90 + 300 / 2 = 240 and falls as values rise. For -20 the position is 100
    // / 240, which takes 125 degrees off and leaves 115.
    EXPECT_EQ(ValueToAngle(GetParam().value, -120, 120, false, 300), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueToAngleDemoTest,
                         ::testing::Values(AngleCase{0, 90}, AngleCase{-20, 115}, AngleCase{50, 27.5L},
                                           AngleCase{-120, 240}, AngleCase{120, -60}),
                         [](const auto& info) { return "Value" + case_name::OfNumber(info.param.value); });

TEST(ValueToAngle, ScaleEndsAndMiddlePerLayout)
{
    // Each scale is symmetric about the top, so the middle value gives 90 in every layout. In
    // mlCirc360 the ends are 270 and -90, the same direction on the dial.
    for (TMeterLayout layout : {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360}) {
        const int span = LayoutScaleSpan(layout);
        EXPECT_EQ(ValueToAngle(0, 0, 1, false, span), 90 + span / 2.0L) << span;
        EXPECT_EQ(ValueToAngle(1, 0, 1, false, span), 90 - span / 2.0L) << span;
        EXPECT_EQ(ValueToAngle(0.5, 0, 1, false, span), 90) << span;
    }
}

TEST(ValueToPos, LogarithmicPutsTheGeometricMeanInTheMiddle)
{
    // ln 10 / ln 100 is one half. The tolerance is finer than the spacing of doubles next to 0.5,
    // so after the cast only 0.5 itself passes; the cast absorbs the error of the extended
    // logarithms.
    EXPECT_NEAR(static_cast<double>(ValueToPos(10, 1, 100, true)), 0.5, 1e-18);
    EXPECT_EQ(ValueToPos(10, 1, 100, false), 9.0L / 99);
}

TEST(ValueToPos, LogarithmicFallsBackToLinearForNonPositiveInputs)
{
    // A value or a minimum of zero or less has no usable logarithm, so the linear formula takes
    // over even though the flag is set: (0 - 1) / 99, then 150 / 200, then 50 / 100.
    EXPECT_EQ(ValueToPos(0, 1, 100, true), -1.0L / 99);
    EXPECT_EQ(ValueToPos(50, -100, 100, true), 0.75L);
    EXPECT_EQ(ValueToPos(50, 0, 100, true), 0.5L);
}

TEST(ValueToPos, IsNotClamped)
{
    // Values off the scale keep their proportion: (-240 + 120) / 240 = -0.5. A caller that needs a
    // place on the scale must limit the value itself.
    EXPECT_EQ(ValueToPos(-240, -120, 120, false), -0.5L);
    EXPECT_EQ(ValueToPos(360, -120, 120, false), 2.0L);
}

TEST(ValueToPos, EqualBoundsPutEveryValueAtTheScaleStart)
{
    // A range of zero width would divide by zero in either formula. Position 0 is the defined
    // answer, even for values outside the range.
    for (bool logarithmic : {false, true}) {
        EXPECT_EQ(ValueToPos(5, 5, 5, logarithmic), 0) << logarithmic;
        EXPECT_EQ(ValueToPos(7, 5, 5, logarithmic), 0) << logarithmic;
        EXPECT_EQ(ValueToPos(-3, 0, 0, logarithmic), 0) << logarithmic;
    }
    EXPECT_EQ(ValueToAngle(7, 5, 5, false, 300), 240);
}

TEST(PaintAngles, EqualBoundsGiveFiniteAnglesAndPoints)
{
    // Carries the zero-width range through the whole chain, from readings to a pixel, since a NaN
    // from the first step would spread to every later one.
    TDialReadings r;
    r.Value = 5;
    r.ValueSec = 9;
    r.ThresholdLow = 5;
    r.ThresholdHigh = 5;
    r.MeterMinValue = 5;
    r.MeterMaxValue = 5;
    const TDialGeometry g = CalcDialGeometry(305, 217, 8, 10, 10, mlCirc300);
    const TPaintAngles a = CalcPaintAngles(r, g);
    for (double angle : {a.ValueAngle, a.ValueSecAngle, a.ThresholdLowAngle, a.ThresholdHighAngle})
        EXPECT_TRUE(std::isfinite(angle));
    EXPECT_EQ(a.ValueAngle, 240);
    // ValueAngle is in degrees and has to be converted first. At 240 degrees the offsets are about
    // -49.04 and 84.93, giving (103, 199).
    EXPECT_EQ(DialPointRoundedSum(152, 114, g.ScaleRadius, DegreesToRadians(a.ValueAngle)), Point(103, 199));
}

// The demonstration meter in mlCirc300: range -120..120, thresholds -20 and 50.
class DemoDial : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so angles must stay below the two members it
    // is computed from.
    TDialGeometry geometry = CalcDialGeometry(305, 217, 8, 10, 10, mlCirc300);
    // Filled by position: value, second value, low and high threshold, minimum, maximum,
    // logarithmic.
    TDialReadings readings{-66, 30, -20, 50, -120, 120, false};
    TPaintAngles angles = CalcPaintAngles(readings, geometry);
};

TEST_F(DemoDial, PaintAnglesAreStoredInTheirUnits)
{
    // The two needle angles are in degrees, while the scale ends and thresholds are in radians.
    // Mixing them up compiles without complaint, so each is pinned in its own unit.
    EXPECT_EQ(angles.ValueAngle, static_cast<double>(ValueToAngle(-66, -120, 120, false, 300)));
    EXPECT_EQ(angles.ValueSecAngle, 52.5);
    EXPECT_EQ(angles.ScaleStartAngle, static_cast<double>(240.0L / 180 * kPi));
    EXPECT_EQ(angles.ThresholdLowAngle, static_cast<double>(115.0L / 180 * kPi));
    EXPECT_EQ(angles.ThresholdHighAngle, static_cast<double>(27.5L / 180 * kPi));
    EXPECT_EQ(angles.ScaleEndAngle, static_cast<double>(-60.0L / 180 * kPi));
    EXPECT_EQ(angles.ScaleRadiusRounded, 98);
}

TEST_F(DemoDial, BandRadialsUseTheRoundedOffsetForm)
{
    // Here the offset is rounded before the centre is added. For the low threshold at 115 degrees
    // it is -41.45 across and 88.88 up, so the point is (152 - 41, 114 - 89) = (111, 25).
    const auto radial = [&](double angle) {
        return DialPointRoundedOffset(geometry.DialCenterX, geometry.DialCenterY, geometry.ScaleRadius, angle);
    };
    EXPECT_EQ(radial(angles.ThresholdLowAngle), Point(111, 25));
    EXPECT_EQ(radial(angles.ScaleStartAngle), Point(103, 199));
    EXPECT_EQ(radial(angles.ThresholdHighAngle), Point(239, 69));
    EXPECT_EQ(radial(angles.ScaleEndAngle), Point(201, 199));
}

// The inner end lies insetR pixels nearer the centre than the outer one, on the same radial.
struct TickCase {
    double degrees;
    int insetR;  // 4 for a minor tick, 8 for a major one
    TPoint outer;
    TPoint inner;
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << (c.insetR == 4 ? "minor" : "major") << " tick at " << c.degrees << " degrees";
}

// DemoDial already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DemoTickEnds : public DemoDial, public ::testing::WithParamInterface<TickCase> {};

TEST_P(DemoTickEnds, UseTheRoundedSumForm)
{
    const TickCase& c = GetParam();
    const long double theta = DegreesToRadians(c.degrees);
    // The unrounded radius is used, not ScaleRadiusRounded. At 90 degrees the major tick runs from
    // 114 - 98.07, rounded to 16, to 114 - 90.07, rounded to 24.
    const long double r = geometry.ScaleRadius;
    EXPECT_EQ(DialPointRoundedSum(152, 114, r, theta), c.outer);
    EXPECT_EQ(DialPointRoundedSum(152, 114, r - c.insetR, theta), c.inner);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DemoTickEnds,
    ::testing::Values(TickCase{240, 4, {103, 199}, {105, 195}}, TickCase{77.5, 4, {173, 18}, {172, 22}},
                      TickCase{215, 8, {72, 170}, {78, 166}}, TickCase{90, 8, {152, 16}, {152, 24}},
                      TickCase{-35, 8, {232, 170}, {226, 166}}),
    [](const auto& info) {
        // Test names may not contain a sign or a decimal point, so -35 and 77.5 cannot be used as
        // they stand.
        return (info.param.insetR == 4 ? "MinorAt" : "MajorAt") + case_name::OfNumber(info.param.degrees);
    });

TEST(DialPoint, FormsDifferOnlyOnExactHalves)
{
    // r cos 0 = 2.5: offset form 152 + Round(2.5) = 154, sum form Round(154.5) = 154;
    // at a centre of 151 they part: 151 + 2 = 153 against Round(153.5) = 154.
    EXPECT_EQ(DialPointRoundedOffset(152, 100, 2.5L, 0), Point(154, 100));
    EXPECT_EQ(DialPointRoundedSum(152, 100, 2.5L, 0), Point(154, 100));
    // Ties go to the even neighbour. Adding an even centre keeps the parity and hides the
    // difference between the forms; an odd centre exposes it.
    EXPECT_EQ(DialPointRoundedOffset(151, 100, 2.5L, 0), Point(153, 100));
    EXPECT_EQ(DialPointRoundedSum(151, 100, 2.5L, 0), Point(154, 100));
}

TEST(DialPoint, NonFiniteRadiusGivesDefinedCoordinates)
{
    // Converting a NaN to an integer is undefined in C++, so the rounding has to catch it. The sum
    // of centre and offset is NaN as a whole, hence 0 and not the centre's 152.
    const TPoint p = DialPointRoundedSum(152, 114, std::nan(""), 1);
    EXPECT_EQ(p, Point(0, 0));
}

// Offsets are in screen direction, with dy growing downwards; the expected angle is in radians.
struct PointAngleCase {
    double dx, dy;
    double expected;
};

void PrintTo(const PointAngleCase& c, std::ostream* os) { *os << "dx " << c.dx << ", dy " << c.dy; }

class PointAngleTest : public ::testing::TestWithParam<PointAngleCase> {};

TEST_P(PointAngleTest, GrowsClockwiseOnTheScreen)
{
    // The sense is opposite to ValueToAngle's: straight down is pi / 2 here and straight up is 3
    // pi / 2.
    EXPECT_EQ(PointAngle(GetParam().dx, GetParam().dy), GetParam().expected);
}

// A zero offset has no direction and gives the same 3 pi / 2 as straight up. The inner cast in the
// last row rounds the arctangent to double before 2 pi is added; leaving it out could shift the
// last digit.
INSTANTIATE_TEST_SUITE_P(
    Table, PointAngleTest,
    ::testing::Values(PointAngleCase{0, 0, 4.71238898038469}, PointAngleCase{0, 5, 1.5707963267948966},
                      PointAngleCase{0, -5, 4.71238898038469}, PointAngleCase{-3, 0, static_cast<double>(kPi)},
                      PointAngleCase{3, 0, 0}, PointAngleCase{3, 3, static_cast<double>(kPi / 4)},
                      // Up and to the right: a negative arctangent lifted by 2 pi.
                      PointAngleCase{3, -3, static_cast<double>(static_cast<double>(-kPi / 4) + 2 * kPi)}),
    [](const auto& info) {
        return "Dx" + case_name::OfNumber(info.param.dx) + "_Dy" + case_name::OfNumber(info.param.dy);
    });

}  // namespace

}  // namespace torvane
