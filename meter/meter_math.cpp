/*
 * Rounding follows the current floating-point mode, by default ties to even (2.5 gives 2); the int
 * results saturate at the int limits, and NaN gives 0.
 */
#include "meter/meter_math.h"

#include <climits>
#include <cmath>

int RoundToInt(long double x)
{
    if (std::isnan(x))
        return 0;
    const long double r = std::nearbyint(x);
    // The limits are tested before the cast because converting an out-of-range value to int is
    // undefined.
    if (r >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

long double RoundHalfEven(long double x)
{
    return std::nearbyint(x);
}

long double IntPart(long double x)
{
    return std::trunc(x);
}

int FloorToInt(double x)
{
    // Rounding may have gone up, and then one is taken off: 2.7 rounds to 3 and gives 2.
    const int n = RoundToInt(x);
    // At INT_MIN a step down would overflow; saturation keeps INT_MIN.
    if (n > x && n > INT_MIN)
        return n - 1;
    return n;
}

long double DegreesToRadians(long double degrees)
{
    return kPi * degrees / 180;
}
