#include "tools/meter-render/series_resampler.h"

#include <cmath>

namespace torvane {

namespace {

std::optional<double> Blend(std::optional<double> a, std::optional<double> b, double fraction, TSeriesBlend blend)
{
    if (!a || !b || blend == TSeriesBlend::Hold || !std::isfinite(*a) || !std::isfinite(*b))
        return a;
    return *a + (*b - *a) * fraction;
}

}  // namespace

TSeriesResampler::TSeriesResampler(double fps, TSeriesBlend blend, TEmit emit)
    : FFps(fps), FBlend(blend), FEmit(std::move(emit))
{
}

// From the start and the frame number, not by adding up steps, so that a long series
// does not drift.
double TSeriesResampler::FrameTime(std::int64_t k) const { return FStart + static_cast<double>(k) / FFps; }

TFrameValues TSeriesResampler::Between(const TSeriesSample& next, double time) const
{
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
    FLast = sample;
}

void TSeriesResampler::Finish()
{
    if (FLast && FrameTime(FNext) <= FLast->Time) {
        FEmit({FLast->Value, FLast->ValueSec});
        ++FNext;
    }
}

}  // namespace torvane
