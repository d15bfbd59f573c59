#pragma once
#include <cstdint>

namespace torvane {

// Major scale steps of 1, 2 or 5 times a power of ten.
struct TScaleTicks {
    long double FirstTick = 0;         // value of the first major tick
    long double TickStep = 0;          // major step; negative on a descending range
    std::uint16_t MinorIntervals = 1;  // minor intervals per major step: 5 or 4
};

// Chooses the major step for about nrTicks intervals between minValue and maxValue, the
// first major tick (the first multiple of the step not below minValue, within 0.001 of a
// step, reached by repeated addition) and the minor subdivision. Everything is extended
// precision and handed back unrounded: the step is 1, 2 or 5 times 10^k only to within
// rounding, so callers compare tick positions with a tolerance of 0.001 * TickStep.
//
// TickStep 0 with MinorIntervals 1 and FirstTick = minValue means "no usable step". It is
// the result for equal bounds, and also for inputs that have no finite nonzero step: a
// NaN or infinite bound, nrTicks below 1, or a range whose step overflows or underflows.
// Callers must not advance a tick loop by a zero step.
//
// When the step is too small against the bounds for an addition to move the first tick
// (or it would take more than a few additions), the search for the first tick stops where
// it stands; FirstTick may then lie up to a few steps below minValue.
TScaleTicks CalcScaleTicks(int nrTicks, long double minValue, long double maxValue);

}  // namespace torvane
