#include "torvane/meter/scale/scale_ticks.h"

#include <cmath>

#include "torvane/meter/scale/meter_math.h"

namespace torvane {

namespace {

constexpr long double kStepTolerance = 0.001L;
constexpr long double kClassTolerance = 1e-10L;
constexpr long double kSnapLimit = 0.9999999999L;
// Exact arithmetic needs one or two additions; this many means the step no longer
// resolves against the bounds.
constexpr int kMaxFirstTickAdditions = 64;

struct TStepClass {
    long double Exponent;  // log10 of the step
    std::uint16_t MinorIntervals;
};

// Decimal logarithm L of the raw step, snapped to an integer when it is within 1e-10 of
// one, and its fraction F in [0, 1) with Int(L) the exponent of the step (its floor).
TStepClass ClassifyRawStep(long double rawStep)
{
    long double l = std::log(rawStep) / kLn10;
    long double f = l - IntPart(l);
    if (std::fabs(f) < kClassTolerance || std::fabs(f) > kSnapLimit) {
        f = 0;
        l = RoundHalfEven(l);
    }
    if (l < 0 && f != 0)
        l = l - 1;
    if (f < 0)
        f = f + 1;
    if (f < kLog10Of2 + kClassTolerance)
        return {IntPart(l), 5};
    if (f < kLog10Of5 + kClassTolerance)
        return {IntPart(l) + kLog10Of2, 4};
    return {IntPart(l) + kLog10Of5, 5};
}

long double FindFirstTick(long double minValue, long double step, long double direction)
{
    long double first = (IntPart(minValue / step) - 1) * step;
    for (int i = 0; i < kMaxFirstTickAdditions; ++i) {
        if (!(direction * (minValue - first) > kStepTolerance * std::fabs(step)))
            break;
        const long double next = first + step;
        if (next == first)
            break;
        first = next;
    }
    return first;
}

}  // namespace

TScaleTicks CalcScaleTicks(int nrTicks, long double minValue, long double maxValue)
{
    const TScaleTicks noStep{minValue, 0, 1};
    if (minValue == maxValue || !std::isfinite(minValue) || !std::isfinite(maxValue) || nrTicks < 1)
        return noStep;
    const long double direction = minValue < maxValue ? 1 : -1;
    const TStepClass cls = ClassifyRawStep(std::fabs(maxValue - minValue) / nrTicks);
    const long double step = direction * std::exp(cls.Exponent * kLn10);
    if (step == 0 || !std::isfinite(step))
        return noStep;
    return {FindFirstTick(minValue, step, direction), step, cls.MinorIntervals};
}

}  // namespace torvane
