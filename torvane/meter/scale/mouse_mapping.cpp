#include "torvane/meter/scale/mouse_mapping.h"

#include <cmath>

#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/scale/meter_math.h"

namespace torvane {

namespace {

// Clockwise angle in degrees from straight down to the pointer, within [0, 360]. Each
// intermediate is stored as a double, which is what makes straight down in a full-circle
// layout land exactly on 360.
double DegreesFromBelow(double dx, double dy)
{
    const double phi = PointAngle(dx, dy);
    double g = static_cast<double>(phi * kDegreesPerRadian - 90);
    if (g < 0)
        g = static_cast<double>(static_cast<long double>(g) + 360);
    return g;
}

long double ValueAtFraction(long double p, double minValue, double maxValue, bool logarithmic)
{
    if (logarithmic && minValue > 0 && maxValue > 0) {
        const long double lnMin = std::log(static_cast<long double>(minValue));
        const long double lnMax = std::log(static_cast<long double>(maxValue));
        return std::exp(lnMin + (lnMax - lnMin) * p);
    }
    return minValue + p * (static_cast<long double>(maxValue) - minValue);
}

}  // namespace

bool PosToMeterValue(int x, int y, int dialCenterX, int dialCenterY, int scaleSpan, double minValue, double maxValue,
                     bool logarithmic, double& meterValue)
{
    const double g = DegreesFromBelow(static_cast<double>(x) - dialCenterX, static_cast<double>(y) - dialCenterY);
    const long double lo = 180 - scaleSpan / 2.0L;
    const long double hi = 180 + scaleSpan / 2.0L;
    if (g < lo || g > hi) {
        meterValue = 0;
        return false;
    }
    // A zero span (no valid layout has one) would divide zero by zero.
    const long double p = scaleSpan > 0 ? (g - lo) / scaleSpan : 0;
    meterValue = static_cast<double>(ValueAtFraction(p, minValue, maxValue, logarithmic));
    return true;
}

}  // namespace torvane
