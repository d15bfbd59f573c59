/*
 * Places frames on a fixed time grid that starts at the first sample. Add emits the grid times
 * before the new sample, and Finish the one that may fall on the last; FNext is both the next
 * frame's number and the count so far. CountFrameTimes predicts that count with the same
 * arithmetic.
 */
#include "tools/meter-render/series_resampler.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

std::optional<double> Blend(std::optional<double> a, std::optional<double> b, double fraction, TSeriesBlend blend)
{
    // A value missing on the later side holds the earlier one; missing on the earlier side, it
    // stays absent.
    if (!a || !b || blend == TSeriesBlend::Hold || !std::isfinite(*a) || !std::isfinite(*b))
        return a;
    return *a + (*b - *a) * fraction;
}

}  // namespace

std::int64_t CountFrameTimes(double start, double time, double fps, bool inclusive)
{
    // Up to 2^53 a double holds every whole number exactly.
    constexpr std::int64_t Most = std::int64_t{1} << 53;
    // The very sum the resampler makes for frame k, so that the count is the frames it emits.
    const auto before = [&](std::int64_t k) {
        const double t = start + static_cast<double>(k) / fps;
        return inclusive ? t <= time : t < time;
    };
    const double estimate = (time - start) * fps;
    // Written as a negation so that a NaN estimate ends here too.
    if (!(estimate < static_cast<double>(Most)))
        return Most;
    std::int64_t k = estimate > 0 ? static_cast<std::int64_t>(estimate) : 0;
    // Rounding can put the estimate off either way, so it is stepped to the exact border. From 0
    // to 1 at 25 fps gives 25, or 26 when inclusive.
    while (k > 0 && !before(k - 1))
        --k;
    while (before(k))
        ++k;
    return k;
}

TSeriesResampler::TSeriesResampler(double fps, TSeriesBlend blend, TEmit emit)
    : FFps(fps), FBlend(blend), FEmit(std::move(emit))
{
}

// From the start and the frame number, not by adding up steps, so that a long series
// does not drift.
double TSeriesResampler::FrameTime(std::int64_t k) const { return FStart + static_cast<double>(k) / FFps; }

TFrameValues TSeriesResampler::Between(const TSeriesSample& next, double time) const
{
    // Add asks only for times from the last sample up to, not including, the next, so the divisor
    // is above zero.
    const double fraction = (time - FLast->Time) / (next.Time - FLast->Time);
    return {*Blend(FLast->Value, next.Value, fraction, FBlend),
            Blend(FLast->ValueSec, next.ValueSec, fraction, FBlend)};
}

void TSeriesResampler::Add(const TSeriesSample& sample)
{
    if (!FLast) {
        FStart = sample.Time;
    } else {
        for (double t = FrameTime(FNext); t < sample.Time; t = FrameTime(FNext)) {
            FEmit(Between(sample, t));
            ++FNext;
        }
    }
    // Kept even at an equal time, which is how the last of several samples wins.
    FLast = sample;
}

void TSeriesResampler::Finish()
{
    if (FLast && FrameTime(FNext) <= FLast->Time) {
        FEmit({FLast->Value, FLast->ValueSec});
        ++FNext;
    }
}

std::int64_t TSeriesResampler::FramesThrough(double time, bool finished) const
{
    // Before the first sample, `time` itself would become the start.
    const double start = FLast ? FStart : time;
    return std::max(FNext, CountFrameTimes(start, time, FFps, finished));
}

}  // namespace torvane
