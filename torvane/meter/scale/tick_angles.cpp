/*
 * Computes tick angles in degrees by taking a tick's offset from the minimum, plain or
 * logarithmic, and passing it with the range to AngleOf.
 */
#include "torvane/meter/scale/tick_angles.h"

#include <cmath>

namespace torvane {

namespace {

double AngleOf(long double offset, long double range, int span)
{
    const long double start = span / 2.0L + 90;
    // Equal bounds put the tick at the scale's start instead of dividing by zero.
    if (range == 0)
        return static_cast<double>(start);
    return static_cast<double>(start - span * offset / range);
}

}  // namespace

double LinearTickAngle(long double x, double minValue, double maxValue, int span)
{
    return AngleOf(x - minValue, static_cast<long double>(maxValue) - minValue, span);
}

double LogTickAngle(long double x, double minValue, double maxValue, int span)
{
    const long double lnMin = std::log(static_cast<long double>(minValue));
    return AngleOf(std::log(x) - lnMin, std::log(static_cast<long double>(maxValue)) - lnMin, span);
}

}  // namespace torvane
