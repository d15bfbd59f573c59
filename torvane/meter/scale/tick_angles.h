#pragma once

namespace torvane {
// Dial angles of the major ticks, in degrees and held as doubles. The share of the scale
// is formed as span * (distance from the minimum) / (length of the range), in extended
// precision, the product taken before the division; the minor ticks instead take
// span * ValueToPos(x), the quotient first.

// span/2 + 90 - span * (x - minValue) / (maxValue - minValue). Equal bounds give the angle
// of the scale's start.
double LinearTickAngle(long double x, double minValue, double maxValue, int span);

// span/2 + 90 - span * (ln x - ln minValue) / (ln maxValue - ln minValue), with natural
// logarithms; for bounds above zero. Equal bounds give the angle of the scale's start.
double LogTickAngle(long double x, double minValue, double maxValue, int span);

}  // namespace torvane
