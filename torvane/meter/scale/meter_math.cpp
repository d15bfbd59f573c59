#include "torvane/meter/scale/meter_math.h"

#include <climits>
#include <cmath>

namespace torvane {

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
