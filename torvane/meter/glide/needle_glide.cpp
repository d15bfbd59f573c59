#include "torvane/meter/glide/needle_glide.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// 1 - (1 - t)^3 for t in [0, 1].
long double EaseOutCubic(long double t)
{
    const long double rest = 1 - t;
    return 1 - rest * rest * rest;
}

}  // namespace

TNeedleGlide::TNeedleGlide(std::int64_t durationMs) { SetDuration(durationMs); }

void TNeedleGlide::SetDuration(std::int64_t durationMs) { FDuration = std::max<std::int64_t>(durationMs, 0); }

void TNeedleGlide::Start(double shown, double target, std::int64_t nowMs, bool logarithmic)
{
    FFrom = shown;
    FTarget = target;
    FStartTime = nowMs;
    FLength = std::isfinite(shown) && std::isfinite(target) ? FDuration : 0;
    FRequestedLogarithmic = logarithmic;
    FLogarithmic = logarithmic && shown > 0 && target > 0;
}

void TNeedleGlide::Retarget(double target, std::int64_t nowMs)
{
    Start(ValueAt(nowMs), target, nowMs, FRequestedLogarithmic);
}

bool TNeedleGlide::Finished(std::int64_t nowMs) const
{
    return FLength == 0 || static_cast<long double>(nowMs) - FStartTime >= FLength;
}

// In extended precision, rounded to double once; the result is kept between the two
// ends, so that no rounding of the logarithms or of a large difference can carry the
// needle past its target or back behind its start.
double TNeedleGlide::ValueAt(std::int64_t nowMs) const
{
    if (Finished(nowMs))
        return FTarget;
    const long double elapsed = std::max(0.0L, static_cast<long double>(nowMs) - FStartTime);
    const long double eased = EaseOutCubic(elapsed / FLength);
    const long double from = FFrom;
    const long double to = FTarget;
    long double value;
    if (FLogarithmic) {
        const long double lnFrom = std::log(from);
        value = std::exp(lnFrom + (std::log(to) - lnFrom) * eased);
    } else {
        value = from + (to - from) * eased;
    }
    return static_cast<double>(std::clamp(value, std::min(from, to), std::max(from, to)));
}

}  // namespace torvane
