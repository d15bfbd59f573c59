#pragma once
#include <string>

namespace torvane {

// Label text of a scale value in fixed-point notation with exactly `decimals` decimals
// (a negative count counts as 0).
//
// - The sign comes from the value itself: a negative value or a negative zero gets a
//   leading "-", even when its digits round to zero (-0.04 with one decimal is "-0.0").
// - Rounding happens twice on the exact decimal value: first to 18 digits with halves to
//   even (one integer digit and 17 decimals below 10, else 18 significant digits), then
//   cut after `decimals` and rounded half up, away from zero. So 0.04999999999999999999
//   gives "0.1" with one decimal, because its first rounding is 0.05000000000000000.
// - The decimal point is always ".", whatever the locale; there is no digit grouping.
// - A value whose first rounding reaches 10^36 or more is written with two significant
//   digits and a four-digit exponent, led by a space when positive and by "-" when
//   negative: " 1.0E+0036", "-2.5E+0040". Such labels do not occur on a usable dial.
// - NaN gives "NAN", infinities "INF" and "-INF".
std::string FormatScaleNumber(long double value, int decimals);

}  // namespace torvane
