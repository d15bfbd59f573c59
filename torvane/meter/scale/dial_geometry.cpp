#include "torvane/meter/scale/dial_geometry.h"

#include <cmath>
#include <cstdint>

#include "torvane/meter/scale/meter_math.h"

namespace torvane {

namespace {

// The integer steps are 32-bit arithmetic that wraps around, so that rims or sizes at the
// ends of the int range give a defined (if useless) geometry instead of an overflow.
int Wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

// The factors are the decimal literals held in extended precision, not the exact roots.
constexpr long double kFactor90 = 1.414L;
constexpr long double kFactor120 = 1.1547L;
constexpr long double kFactor270 = 1.7071L;
constexpr long double kFactor300 = 1.866L;

// mlCirc90 and mlCirc120: the dial sits on the bottom rim; the height-bound candidate is
// stored first and the width-bound one (real half width) replaces it only when smaller.
void FitBottomAnchored(TDialGeometry& g, int width, int height, int rimBottom, int rimSide, int hb,
                       long double widthFactor)
{
    g.ScaleRadius = hb;
    const long double byWidth = (width / 2.0L - rimSide - 8) * widthFactor;
    if (byWidth < g.ScaleRadius)
        g.ScaleRadius = static_cast<double>(byWidth);
    g.DialCenterY = Wrap32(std::int64_t{height} - rimBottom - 8);
}

// The other layouts use the integer half width, stored first; the height-bound candidate
// replaces it only when smaller.
void FitWidthFirst(TDialGeometry& g, int width, long double byHeight, int rimSide)
{
    g.ScaleRadius = Wrap32(std::int64_t{width / 2} - rimSide - 8);
    if (byHeight < g.ScaleRadius)
        g.ScaleRadius = static_cast<double>(byHeight);
}

}  // namespace

TDialGeometry CalcDialGeometry(int width, int height, int rimTop, int rimBottom, int rimSide, TMeterLayout layout)
{
    const int hb = Wrap32(std::int64_t{height} - rimBottom - rimTop - 16);
    TDialGeometry g;
    g.ScaleSpan = LayoutScaleSpan(layout);
    g.DialCenterX = width / 2;
    switch (layout) {
    case mlCirc120: FitBottomAnchored(g, width, height, rimBottom, rimSide, hb, kFactor120); return g;
    case mlCirc180:
        FitWidthFirst(g, width, hb, rimSide);
        g.DialCenterY = Wrap32(std::int64_t{height} - rimBottom - 8);
        return g;
    case mlCirc270: FitWidthFirst(g, width, hb / kFactor270, rimSide); break;
    case mlCirc300: FitWidthFirst(g, width, hb / kFactor300, rimSide); break;
    case mlCirc360: FitWidthFirst(g, width, hb / 2.0L, rimSide); break;
    case mlCirc90:
    default: FitBottomAnchored(g, width, height, rimBottom, rimSide, hb, kFactor90); return g;
    }
    // Rounded from the radius as stored, so a radius ending in .5 ties to even.
    g.DialCenterY = RoundToInt(Wrap32(std::int64_t{rimTop} + 8) + static_cast<long double>(g.ScaleRadius));
    return g;
}

long double ValueToPos(double v, double minValue, double maxValue, bool logarithmic)
{
    long double num;
    long double den;
    if (logarithmic && v > 0 && minValue > 0 && maxValue > 0) {
        const long double lnMin = std::log(static_cast<long double>(minValue));
        num = std::log(static_cast<long double>(v)) - lnMin;
        den = std::log(static_cast<long double>(maxValue)) - lnMin;
    } else {
        num = static_cast<long double>(v) - minValue;
        den = static_cast<long double>(maxValue) - minValue;
    }
    if (den == 0)
        return 0;
    return num / den;
}

long double ValueToAngle(double v, double minValue, double maxValue, bool logarithmic, int scaleSpan)
{
    return (scaleSpan / 2.0L + 90) - scaleSpan * ValueToPos(v, minValue, maxValue, logarithmic);
}

TPoint DialPointRoundedOffset(int cx, int cy, long double r, long double angle)
{
    return {cx + RoundToInt(r * std::cos(angle)), cy - RoundToInt(r * std::sin(angle))};
}

TPoint DialPointRoundedSum(int cx, int cy, long double r, long double angle)
{
    return {RoundToInt(r * std::cos(angle) + cx), RoundToInt(cy - r * std::sin(angle))};
}

TPaintAngles CalcPaintAngles(const TDialReadings& readings, const TDialGeometry& geometry)
{
    const int span = geometry.ScaleSpan;
    const auto angleOf = [&](double v) {
        return ValueToAngle(v, readings.MeterMinValue, readings.MeterMaxValue, readings.Logarithmic, span);
    };
    TPaintAngles a;
    a.ValueAngle = static_cast<double>(angleOf(readings.Value));
    a.ValueSecAngle = static_cast<double>(angleOf(readings.ValueSec));
    a.ScaleStartAngle = static_cast<double>((span / 2.0L + 90) / 180 * kPi);
    a.ThresholdLowAngle = static_cast<double>(angleOf(readings.ThresholdLow) / 180 * kPi);
    a.ThresholdHighAngle = static_cast<double>(angleOf(readings.ThresholdHigh) / 180 * kPi);
    a.ScaleEndAngle = static_cast<double>((90 - span / 2.0L) / 180 * kPi);
    a.ScaleRadiusRounded = RoundToInt(geometry.ScaleRadius);
    return a;
}

double PointAngle(double dx, double dy)
{
    if (dx == 0)
        return dy > 0 ? 1.5707963267948966 : 4.71238898038469;
    long double a = std::atan(static_cast<long double>(dy) / dx);
    if (dx < 0)
        a += kPi;
    double result = static_cast<double>(a);
    if (result < 0)
        result = static_cast<double>(result + 2 * kPi);
    return result;
}

}  // namespace torvane
