#include "torvane/meter/scale/meter_math.h"

#include <climits>
#include <cmath>

namespace torvane {

// std::rint rounds as std::nearbyint does under the default rounding mode (halves to
// even); it only may raise the inexact flag, which nothing reads, and so spares the
// save and restore of the floating-point environment that makes nearbyintl slow.
int RoundToInt(long double x)
{
    if (std::isnan(x))
        return 0;
    const long double r = std::rint(x);
    if (r >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

long double RoundHalfEven(long double x) { return std::rint(x); }

long double IntPart(long double x) { return std::trunc(x); }

int FloorToInt(double x)
{
    const int n = RoundToInt(x);
    // At INT_MIN a step down would overflow; saturation keeps INT_MIN.
    if (n > x && n > INT_MIN)
        return n - 1;
    return n;
}

long double DegreesToRadians(long double degrees) { return kPi * degrees / 180; }

}  // namespace torvane
