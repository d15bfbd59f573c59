#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "tools/meter-render/series_line.h"

namespace torvane {

// The values one frame shows.
struct TFrameValues {
    double Value = 0;
    std::optional<double> ValueSec;  // absent: the second needle is not written
};

// The number of frame times start + k / fps (k = 0, 1, ...) before `time`, or up to it
// with `inclusive`; computed, not counted, so that a jump of the time by 1e12 seconds
// costs nothing. Beyond 2^53 frames the count is that of 2^53 (beyond any bound).
std::int64_t CountFrameTimes(double start, double time, double fps, bool inclusive);

// How the value between two samples is found.
enum class TSeriesBlend { Linear, Hold };

// Turns samples, as they arrive in time order, into frames at a fixed rate: frame k shows
// the series at time t0 + k / fps, t0 being the first sample's time, and frames are made
// up to the last sample's time. Between two samples the value is linear in time, or the
// earlier sample's with Hold; a NaN or infinite value is never blended (the earlier
// sample's value holds until the next sample), so it reaches the meter only as itself.
// Of samples at one time the last counts. Only the last sample is kept: memory does not
// grow with the series.
class TSeriesResampler {
public:
    using TEmit = std::function<void(const TFrameValues&)>;

    TSeriesResampler(double fps, TSeriesBlend blend, TEmit emit);

    // Emits every frame whose time lies before the sample's; the sample is not earlier
    // than the one before (TSeriesReader sees to that).
    void Add(const TSeriesSample& sample);
    // Emits the frame at the last sample's time, when it falls on one.
    void Finish();

    // The frames emitted so far.
    std::int64_t Frames() const { return FNext; }
    // The frames emitted in all once a sample at `time` is added (not earlier than the
    // last one); with `finished`, once Finish follows it too.
    std::int64_t FramesThrough(double time, bool finished) const;

private:
    double FrameTime(std::int64_t k) const;
    TFrameValues Between(const TSeriesSample& next, double time) const;

    double FFps;
    TSeriesBlend FBlend;
    TEmit FEmit;
    std::optional<TSeriesSample> FLast;
    double FStart = 0;
    std::int64_t FNext = 0;
};

}  // namespace torvane
