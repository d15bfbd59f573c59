#pragma once
#include <climits>
#include <cmath>

namespace torvane {

// The meter's number conventions. All meter arithmetic runs in 80-bit extended precision
// (long double on x86-64) and is rounded to double only where a result is stored in a
// double. Every conversion of a real to an integer goes through RoundToInt, which is
// defined for every input, so no NaN or out-of-range value ever reaches a C++ cast.

// Extended constants, each the long double nearest to its decimal literal.
inline constexpr long double kPi = 3.14159265358979323851L;
inline constexpr long double kLn10 = 2.3025850929940456840L;
inline constexpr long double kLog10Of2 = 0.30102999566398119521L;
inline constexpr long double kLog10Of5 = 0.69897000433601880479L;
inline constexpr long double kDegreesPerRadian = 57.29577951308232087665L;
// Smallest bound a logarithmic scale accepts.
inline constexpr long double kLogGuard = 1e-100L;

// Nearest integer, halves to even (107.5 -> 108, 103.5 -> 104). NaN gives 0; values
// beyond the int range saturate at INT_MIN / INT_MAX. Inline: every point of a needle's
// outline takes two. std::rint rounds as std::nearbyint does under the default rounding
// mode (halves to even); it only may raise the inexact flag, which nothing reads, and so
// spares the save and restore of the floating-point environment that makes nearbyintl slow.
inline int RoundToInt(long double x)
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

// Nearest integral value, halves to even, kept as an extended value (no range limit).
long double RoundHalfEven(long double x);

// Integer part toward zero, kept as an extended value.
long double IntPart(long double x);

// Largest int not above x, computed as Round then a step down: Round(x), minus one when
// that lies above x. NaN gives 0; values beyond the int range saturate.
int FloorToInt(double x);

// pi * degrees / 180, the conversion the ticks, labels and needles use.
long double DegreesToRadians(long double degrees);

}  // namespace torvane
